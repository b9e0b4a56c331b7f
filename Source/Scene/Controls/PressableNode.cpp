#include "Scene/Controls/PressableNode.h"

#include "Framework/IEnable.h"
#include "Scene/Controls/ControlHelpers.h"
#include "Scene/Tree/SceneNode.h"

using namespace Tavrin;

void Pressable::ConnectPress(SceneNode& node, IEnable& enable, const boost::function<void()>& click,
                             bool leaveNeedsEnabled)
{
    SceneNode* self = &node;
    IEnable* enabled = &enable;
    node.ConnectMouseDown([this, self, enabled](SceneNode*, MouseButton, int, int) {
        if (!enabled->IsEnabled())
            return;
        hot = true;
        self->SetCapture();
        PlayListSound(sounds, "Down");
    });
    node.ConnectMouseUp([self, enabled, click](SceneNode*, MouseButton, int, int) {
        // Only a press that began here clicks; the capture goes whatever the enabled flag, so a
        // control disabled while held does not keep the mouse.
        if (enabled->IsEnabled() && self->HasCapture())
            click();
        self->ReleaseCapture();
    });
    node.ConnectMouseEnter([this, enabled](SceneNode*) {
        if (!enabled->IsEnabled())
            return;
        hot = true;
        PlayListSound(sounds, "Hot");
    });
    node.ConnectMouseLeave([this, enabled, leaveNeedsEnabled](SceneNode*) {
        if (!leaveNeedsEnabled || enabled->IsEnabled())
            hot = false;
    });
    node.ConnectMouseUpOutside([self](SceneNode*, MouseButton, int, int) { self->ReleaseCapture(); });
}

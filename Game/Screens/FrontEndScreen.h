#pragma once
#include "Base/Label.h"
#include "Scene/Tree/SceneApplicationMode.h"

#include <string>

namespace Tavrin {
class KeyboardFocusController;
}

// The frame of a front-end screen: entry up to the layout (scene root, keyboard-focus object,
// resource group, layout, cursor sparkle), the sparkle's per-frame move, its hiding while an
// overlay is above, and node events matched by name. A screen whose group fails to load keeps
// its empty root and is marked unbuilt: the frame and the screen then skip everything that
// would use its layout or sparkle.
class FrontEndScreen : public SceneApplicationMode
{
public:
    // What the frame builds for a screen; empty strings for what it has none of.
    struct Frame
    {
        std::wstring group;  // resource group loaded on entry
        std::string layout;  // first layout, instantiated under the root
        std::string sparkleUnder;  // the layout's top node that receives the cursor sparkle
        bool keyboardFocus = false;
        bool hidesSparkle = false;  // Suspend hides it, Resume shows it
        // Drawn only while it is the top screen: the overlays queued before a level's play
        // wait unseen beneath the one being read.
        bool onlyOnTop = false;
    };

    // SceneApplicationMode::Update, then the sparkle follows the pointer.
    void Update(float dt) override;
    // Nothing while an overlay with onlyOnTop lies beneath another screen.
    void Draw() override;
    void Resume() override;
    void Suspend() override;
    // "ButtonClick", "RadioButtonClick", "SliderValueChange" and "CheckBoxClick" from a named
    // subject reach OnNodeEvent; nothing reaches it on an unbuilt screen.
    void HandleEvent(const Tavrin::Event& event) override;

    // False until the frame's entry succeeded, and for good after a failed group load.
    bool IsBuilt() const { return built; }
    SceneNode* GetSparkleRoot() const { return sparkleRoot; }

    static const Tavrin::Label& ButtonClickEvent();
    static const Tavrin::Label& RadioButtonClickEvent();
    static const Tavrin::Label& SliderValueChangeEvent();
    static const Tavrin::Label& CheckBoxClickEvent();

protected:
    explicit FrontEndScreen(Frame frame);

    // The frame's steps of Enter, in order; false when the group failed (Enter stops there).
    bool EnterFrame();
    // One of the four event names, and the object name of its subject.
    virtual void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) = 0;
    // Fades flash in and out, each way taking the float value timeName (seconds), and hides it
    // while the pointer is over button. Either node may be null.
    void StartButtonFlash(SceneNode* flash, SceneNode* button, const char* timeName);

private:
    Frame frame;
    bool built = false;
    SceneNode* sparkleRoot = nullptr;  // owned by the database
};

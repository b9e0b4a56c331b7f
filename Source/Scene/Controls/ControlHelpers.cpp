/*
 * Small helpers the controls share: broadcasting an event to the object database, playing a sound
 * from an optional list, reading an attribute as a label, building draw settings for a node, and
 * probing the alpha of an image list's first image.
 */
#include "Scene/Controls/ControlHelpers.h"

#include "Audio/SoundList.h"
#include "Base/IAttributeContainer.h"
#include "Framework/ObjectDatabase.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/IImageList.h"
#include "Scene/Tree/SceneNode.h"

using namespace Tavrin;

void BroadcastNodeEvent(SceneNode* node, const char* eventName)
{
    if (ObjectDatabase* database = GetObjectDatabase())
        database->Broadcast(Event(node->GetKey(), Label(eventName)));
}

void PlayListSound(SoundList* list, const char* name)
{
    if (list)
        list->Play(Label(name));
}

Label AttributeLabel(const IAttributeContainer& attributes, const wchar_t* name)
{
    return Label(ToNarrow(attributes.GetStringCopy(name)));
}

Graphics::DrawSettings NodeDrawSettings(SceneNode& node)
{
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    // Only the alpha comes from the node; the colour channels stay those of the current settings.
    settings.imageColor.a = node.GetWorldColor().a;
    if (node.IsClipEnabled())
        settings.clipRect = node.GetClipRect();
    return settings;
}

int PictureAlphaAt(IImageList* images, bool threeBrush, int x, int y, int width)
{
    if (!images || images->GetCount() <= 0)
        return 0;
    if (threeBrush)
        return Graphics::ThreeBrushHitTest(images, 0, x, y, width);
    // Single-image mode checks the bounds itself before sampling image 0.
    if (x < 0 || y < 0 || x >= images->GetWidth(0) || y >= images->GetHeight(0))
        return 0;
    return images->GetAlpha(0, x, y);
}

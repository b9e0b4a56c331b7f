/*
 * Builds a vertical scroll bar from a channel picture and two arrow buttons. The constructor sizes
 * the bar from the channel list's first frame and adds an up and a down ButtonNode as children at
 * its top and bottom. It listens for each arrow's removal and registers both arrows with the
 * object database when one exists. The destructor deletes an arrow only if it is still a child and
 * no database took it. Draw paints only the channel; the factory turns layout labels into image
 * lists and builds an unnamed bar.
 */
#include "Scene/Controls/ScrollBarNode.h"

#include "Base/IAttributeContainer.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/IImageList.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Controls/ControlHelpers.h"

#include <algorithm>
#include <string>

using namespace Tavrin;

ScrollBarNode::ScrollBarNode(Label name, const Vector2<float>& position, IImageList* channelImages,
                             IImageList* thumbImages, IImageList* upArrowImages, IImageList* downArrowImages,
                             float height)
    : SceneNode(name),
      channelImages(channelImages),
      thumbImages(thumbImages)
{
    SetPosition(position);
    // The width comes from frame 0 of the channel list, so a null list gives a bar 0 wide.
    SetWidth(channelImages ? float(channelImages->GetWidth(0)) : 0.0f);
    SetHeight(height);
    // An empty name gives an empty prefix, which is how a layout-built bar gets arrows named
    // exactly "ScrollUp" and "ScrollDown".
    const std::string base = name.IsEmpty() ? std::string() : std::string(name.GetText());
    upArrow = new ButtonNode(Label(base + "ScrollUp"), upArrowImages, 0.0f, nullptr, nullptr, OpaqueBlack());
    upArrow->SetPosition(0.0f, 0.0f);
    downArrow = new ButtonNode(Label(base + "ScrollDown"), downArrowImages, 0.0f, nullptr, nullptr, OpaqueBlack());
    // A missing list counts as a picture 0 high.
    const float downHeight = downArrowImages ? float(downArrowImages->GetHeight(0)) : 0.0f;
    // The down arrow's bottom edge meets the bar's bottom: a height of 200 with a 16-high arrow
    // picture puts it at y 184.
    downArrow->SetPosition(0.0f, height - downHeight);
    AddChild(upArrow);
    AddChild(downArrow);
    // The callbacks null the matching pointer, so SetSounds and the destructor never touch an
    // arrow that has left the bar.
    upRemoved = upArrow->ConnectRemoved([this](SceneNode* arrow) { OnArrowRemoved(arrow); });
    downRemoved = downArrow->ConnectRemoved([this](SceneNode* arrow) { OnArrowRemoved(arrow); });
    // With no database the arrows keep NoObjectKey, and the destructor deletes them itself.
    if (ObjectDatabase* database = GetObjectDatabase())
    {
        database->Add(upArrow);
        database->Add(downArrow);
    }
}

ScrollBarNode::~ScrollBarNode()
{
    // Disconnected first, so no removal callback reaches OnArrowRemoved while the bar is being
    // torn down.
    upRemoved.disconnect();
    downRemoved.disconnect();
    // A child deleted first has left the list, so only listed children are dereferenced.
    const auto& children = GetChildren();
    for (ButtonNode* arrow : {upArrow, downArrow})
    {
        // Converted to SceneNode* so std::find compares against the children list's own element
        // type.
        SceneNode* node = arrow;
        // An arrow holding a database key is left alone, so it is not deleted twice.
        if (arrow && std::find(children.begin(), children.end(), node) != children.end() &&
            arrow->GetKey() == NoObjectKey)
            delete arrow;
    }
}

void ScrollBarNode::OnArrowRemoved(SceneNode* arrow)
{
    if (arrow == upArrow)
        upArrow = nullptr;
    if (arrow == downArrow)
        downArrow = nullptr;
}

void ScrollBarNode::SetSounds(SoundList* list)
{
    sounds = list;
    // Through the pointers: a layout-built bar's arrows are not named after the bar.
    if (upArrow)
        upArrow->SetSounds(list);
    if (downArrow)
        downArrow->SetSounds(list);
}

void ScrollBarNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible() || !channelImages)
        return;
    const Rect<float>& world = GetWorldBounds();
    Graphics::DrawSettings settings = NodeDrawSettings(*this);
    // The brush length is the bar's full local height, so the channel also runs behind both
    // arrows.
    Graphics::DrawThreeBrushV(channelImages, world.x + offset.x, world.y + offset.y, GetLocalBounds().height, settings,
                              Graphics::GetCurrentCanvas());
}

SceneNodeDescriptor* ScrollBarNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new ScrollBarNodeDescriptor;
    d->height = attributes.GetFloat(L"height", 0.0f);
    d->channelImages = AttributeLabel(attributes, L"channelImages");
    d->thumbImages = AttributeLabel(attributes, L"thumbImages");
    d->upArrowImages = AttributeLabel(attributes, L"upArrowImages");
    d->downArrowImages = AttributeLabel(attributes, L"downArrowImages");
    return d;
}

SceneNode* ScrollBarNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const ScrollBarNodeDescriptor&>(descriptor);
    // The label is empty and the position is (0, 0), so the arrows get the plain "ScrollUp" and
    // "ScrollDown" names.
    return new ScrollBarNode(Label(), Vector2<float>(), ResourceHandle<IImageList>(d.channelImages).Get(),
                             ResourceHandle<IImageList>(d.thumbImages).Get(),
                             ResourceHandle<IImageList>(d.upArrowImages).Get(),
                             ResourceHandle<IImageList>(d.downArrowImages).Get(), d.height);
}

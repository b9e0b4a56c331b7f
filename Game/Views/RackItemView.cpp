/*
 * Builds one rack item's spot from its layout, shows its pictures through RackPictures, and turns
 * pointer input and the item's signals into drags, unwraps, highlights and sounds. The same class
 * serves as the rack copy, which hangs in a slot and takes presses, and as the dragged copy, which
 * only follows the pointer. Every signal hookup is kept in `connections`, so they all end when the
 * view is destroyed. A wrapped item first takes presses on its garment bag only, and gets its item
 * input once `OnUnwrapped` runs.
 */
#include "Views/RackItemView.h"

#include "Views/HintTagNames.h"

#include "Views/RackItemNames.h"

#include "App/GameAudioNames.h"

#include "App/GameConstants.h"
#include "Application/Looper.h"
#include "Audio/Audio.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SelfDestructTask.h"
#include "App/GlobalValues.h"
#include "Framework/ValueHandle.h"
#include "Graphics/ImageList.h"
#include "Play/BackstageHelper.h"
#include "Play/ClothingItem.h"
#include "Play/GameLevel.h"
#include "Play/PowerUpManager.h"
#include "Play/RackItem.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Views/HintTag.h"
#include "Views/ModelFigure.h"
#include "Views/RackPictures.h"

#include <algorithm>
#include <cmath>
#include <list>

using namespace Tavrin;

namespace {

// Outline points never go below this y; see GetOutlinePath.
const float OutlineBottomLimit = 590.0f;
// Alpha threshold handed to SetAlphaSensitivity for the item and bag sprites' hit tests.
const int ItemHitAlpha = 100;

// The hanger picture list of the type when it holds the frame, else the body one.
std::string ImageListNameFor(int type, int index)
{
    // The hanger list is used only when it has a frame at that index; for example, with 3 hanger
    // frames, index 3 falls back to the model list.
    const std::string hanger = GetHangerImageListName(type);
    ResourceHandle<ImageList> list{Label(hanger)};
    if (list && list->GetCount() > index)
        return hanger;
    return GetModelImageListName(type);
}

// A node tree in no database: nothing else deletes its nodes (a parent never deletes children).
void DeleteDetachedTree(SceneNode* node)
{
    if (!node)
        return;
    // The children are copied first, so the walk does not rely on the parent's list while its
    // children are deleted.
    const std::list<SceneNode*> children = node->GetChildren();
    for (SceneNode* child : children)
        DeleteDetachedTree(child);
    delete node;
}

}

RackItemView::RackItemView(RackItem* item, bool draggedCopy)
    : item(item),
      pictureScale(RackPictures::Scale),
      draggedCopy(draggedCopy)
{
    ResourceHandle<SceneLayout> layout{Label(RackItemNames::SpotLayout)};
    // Made with no database; the fallback keeps rootNode non-null from here on, even when the
    // layout is missing.
    rootNode = Instantiate(layout.Get(), nullptr);
    if (!rootNode)
        rootNode = new SceneNode;
    itemSprite = dynamic_cast<StaticSpriteNode*>(GetSpotNode(RackItemNames::Item));
    // A wrapped item shows its bag and takes presses there; the item's own input waits for
    // OnUnwrapped, so EnableItemInput is connected only once.
    if (item && item->IsWrapped())
    {
        if (SceneNode* bag = GetSpotNode(RackItemNames::GarmentBag))
            bag->SetVisible(true);
        ShowGarmentBag();
    }
    else
    {
        EnableItemInput();
    }
    RefreshImages();
    // With no item there are no signals to hook up, and the view stays static.
    if (!item)
        return;
    // The dragged copy does not follow later item changes; it keeps the images set just above.
    if (!draggedCopy)
        connections.emplace_back(item->ConnectItemChanged([this] { RefreshImages(); }));
    connections.emplace_back(item->ConnectUnwrapped([this] { OnUnwrapped(); }));
    connections.emplace_back(item->ConnectDragStarted([this] { OnDragStarted(); }));
    connections.emplace_back(item->ConnectDroppedOff([this] { OnDroppedOnCustomer(); }));
    connections.emplace_back(item->ConnectDragEnded([this] { OnDragEnded(); }));
    connections.emplace_back(item->ConnectRemoved([this] { OnItemRemoved(); }));
}

RackItemView::~RackItemView()
{
    // A tree never attached is still ours, children and all; an attached one belongs to the mode.
    if (!everAttached)
        DeleteDetachedTree(rootNode);
}

float RackItemView::GetUnwrapSpotX()
{
    return rootNode ? rootNode->GetWorldBounds().x : 0.0f;
}

SceneNode* RackItemView::GetSpotNode(const char* name) const
{
    return rootNode ? rootNode->GetChild(ObjectID(name)) : nullptr;
}

void RackItemView::RefreshImages()
{
    // Nothing changes until both the clothing and the shared picture cache exist.
    ClothingItem* clothing = item ? item->GetClothingItem() : nullptr;
    RackPictures* pictures = GetRackPictures();
    if (!clothing || !pictures)
        return;
    const int type = clothing->GetClothingType();
    // Bottoms hang from the front hanger, every other type from the back one; the dragged copy
    // shows no hanger.
    if (!draggedCopy)
        if (auto* hanger = dynamic_cast<StaticSpriteNode*>(
                GetSpotNode(type == ClothingBottom ? RackItemNames::HangerFront : RackItemNames::HangerBack)))
            hanger->SetImage(pictures->Get(RackItemNames::Hangers.name, type, pictureScale));
    if (SceneNode* clickRect = GetSpotNode(RackItemNames::ClickRect))
        clickRect->SetHeight(ArrayEntry<float>(RackItemNames::ClickRectHeights, type) * pictureScale);
    IImage* picture = pictures->Get(ImageListNameFor(type, clothing->GetIndex()), clothing->GetIndex(), pictureScale);
    const Vector2<float> at = ArrayEntry<Vector2<float>>(RackItemNames::ImageOffsets, type) * pictureScale;
    // The bag sprite gets the same picture and offset, so it is placed over the garment.
    for (const char* name : {RackItemNames::Item, RackItemNames::GarmentBag})
        if (auto* sprite = dynamic_cast<StaticSpriteNode*>(GetSpotNode(name)))
        {
            sprite->SetImage(picture);
            sprite->SetPosition(at);
        }
}

void RackItemView::SetPictureScale(float scale)
{
    // Non-positive or NaN scales, and the unchanged scale, are ignored.
    if (!(scale > 0.0f) || scale == pictureScale)
        return;
    // The layout places the click area and the hint anchor for pictures at RackPictures::Scale.
    const float factor = scale / pictureScale;
    if (SceneNode* clickRect = GetSpotNode(RackItemNames::ClickRect))
    {
        clickRect->SetPosition(clickRect->GetPosition() * factor);
        clickRect->SetWidth(clickRect->GetWidth() * factor);
    }
    if (SceneNode* anchor = GetSpotNode(RackItemNames::HighlightHint))
        anchor->SetPosition(anchor->GetPosition() * factor);
    if (rootNode)
    {
        rootNode->SetWidth(rootNode->GetWidth() * factor);
        rootNode->SetHeight(rootNode->GetHeight() * factor);
    }
    pictureScale = scale;
    RefreshImages();
}

void RackItemView::ShowGarmentBag()
{
    auto* bag = dynamic_cast<StaticSpriteNode*>(GetSpotNode(RackItemNames::GarmentBag));
    if (!bag)
        return;
    // The bag's press handler stays connected after unwrapping, but the hit test is switched off
    // then.
    bag->SetHitTest(true);
    bag->SetAlphaSensitivity(ItemHitAlpha);
    connections.emplace_back(bag->ConnectMouseDown([this](SceneNode*, MouseButton, int, int) { RequestUnwrap(); }));
}

void RackItemView::RequestUnwrap()
{
    if (BackstageHelper* helper = GetBackstageHelper())
        helper->QueueUnwrap(GetKey());
}

void RackItemView::OnUnwrapped()
{
    if (GameLevel* level = GetGameLevel())
        level->AddScore(int(std::trunc(ValueHandle<float>(RackItemNames::UnwrapPoints).GetValue())));
    if (SceneNode* bag = GetSpotNode(RackItemNames::GarmentBag))
    {
        // The hit test is switched off before the bag destroys itself, so no further press can
        // queue another unwrap.
        bag->SetHitTest(false);
        bag->AddTask(new SelfDestructTask);
    }
    EnableItemInput();
}

void RackItemView::EnableItemInput()
{
    SceneNode* clickRect = GetSpotNode(RackItemNames::ClickRect);
    // The dragged copy gets no hit tests, but its handlers are still connected.
    if (!draggedCopy)
    {
        if (itemSprite)
        {
            itemSprite->SetHitTest(true);
            itemSprite->SetAlphaSensitivity(ItemHitAlpha);
        }
        if (clickRect)
            clickRect->SetHitTest(true);
    }
    for (SceneNode* node : {static_cast<SceneNode*>(itemSprite), clickRect})
    {
        if (!node)
            continue;
        connections.emplace_back(node->ConnectMouseDown([this](SceneNode*, MouseButton, int, int) { OnMouseDown(); }));
        connections.emplace_back(node->ConnectMouseEnter([this](SceneNode*) { OnMouseEnter(); }));
        connections.emplace_back(node->ConnectMouseLeave([this](SceneNode*) { OnMouseLeave(); }));
        connections.emplace_back(node->ConnectMouseUp([](SceneNode*, MouseButton, int, int) {}));
    }
}

void RackItemView::OnMouseDown()
{
    if (!item)
        return;
    // With nothing carried, a press picks this item up if it is available. A press on the carried
    // item itself ends its drag. While another rack item is carried, any press ends that item's
    // drag.
    DragSource<RackItem*>* carried = GetCurrentDragSource<RackItem*>();
    if (!carried)
    {
        if (item->IsAvailable())
            item->BeginDrag();
    }
    else if (carried == item)
    {
        item->EndDrag();
    }
    else if (auto* other = dynamic_cast<RackItem*>(carried))
    {
        other->EndDrag();
    }
}

void RackItemView::OnMouseEnter()
{
    // The highlight shows only while the power-up's highlight is active and the item can be taken.
    if (PowerUpManager* powerUps = GetPowerUpManager())
        if (powerUps->IsHighlightActive() && item && item->IsAvailable())
            SetHighlight(true);
    // The hover fade applies only to a rack copy that is not being carried.
    if (!draggedCopy && !dragging && itemSprite)
        itemSprite->SetAlpha(0.5f);
}

void RackItemView::OnMouseLeave()
{
    SetHighlight(false);
    // While carried, the slot's picture stays hidden.
    if (itemSprite)
        itemSprite->SetAlpha(dragging ? 0.0f : 1.0f);
}

void RackItemView::OnDragStarted()
{
    dragging = true;
    SetHighlight(false);
    Audio::PlaySoundNamedA(GameAudioNames::PickupClothing);
    if (itemSprite)
        itemSprite->SetAlpha(0.0f);
}

void RackItemView::OnDragEnded()
{
    dragging = false;
    if (itemSprite)
        itemSprite->SetAlpha(1.0f);
}

void RackItemView::OnDroppedOnCustomer()
{
    Audio::PlaySoundNamedA(GameAudioNames::DropOffClothing);
}

void RackItemView::OnItemRemoved()
{
    SetHighlight(false);
    // The view removes itself only if the database still holds this very object under its key.
    if (ObjectDatabase* database = GetObjectDatabase())
        if (database->Find(GetKey()) == this)
            database->Remove(GetKey());
}

void RackItemView::OnUpdate(float dt)
{
    (void)dt;
    // Only a dragged copy that has a parent follows the pointer.
    if (!draggedCopy || !rootNode || !rootNode->GetParent())
        return;
    const Vector2<int> mouse = GetMousePosition();
    // The copy is centred horizontally on the pointer and placed 30 above it. For example, a
    // pointer at (400, 300) and a tree 120 wide give (340, 270) on screen, which is then converted
    // into the parent's space.
    const Vector2<float> target(float(mouse.x) - rootNode->GetTreeWidth() / 2.0f, float(mouse.y) - 30.0f);
    rootNode->SetPosition(rootNode->GetParent()->ScreenToLocal(target));
}

void RackItemView::SetHighlight(bool on)
{
    ClothingItem* clothing = item ? item->GetClothingItem() : nullptr;
    // Only types up to ClothingShoes get a hint tag.
    if (!clothing || clothing->GetClothingType() > ClothingShoes)
        return;
    if (!on)
    {
        RemoveHintTag(hintTag);
        return;
    }
    // A tag that is already shown is kept, so repeated enters do not stack tags.
    if (hintTag)
        return;
    // Items right of x 400 use the right-hand layout.
    const bool right = rootNode->GetWorldBounds().x > 400.0f;
    Vector2<float> offset;
    if (SceneNode* anchor = GetSpotNode(RackItemNames::HighlightHint))
        offset = anchor->GetWorldBounds().GetPosition();
    std::vector<Label> styles;
    item->GetWantedStylesByScore(styles);
    hintTag =
        ShowHintTag(right ? HintTagNames::RightLayout : HintTagNames::LeftLayout, offset, styles, &clothing->GetData());
}

std::array<Vector2<float>, 6> RackItemView::GetOutlinePath()
{
    if (itemSprite)
    {
        const Rect<float>& box = itemSprite->GetWorldBounds();
        // Both y values are clamped. For example, a box at y 500 with height 150 gets its bottom
        // at 590 instead of 650.
        const float left = box.x, top = std::min(box.y, OutlineBottomLimit);
        const float right = box.x + box.width, bottom = std::min(box.y + box.height, OutlineBottomLimit);
        outlinePath = {Vector2<float>(right, top), Vector2<float>(right, bottom), Vector2<float>(left, bottom),
                       Vector2<float>(left, top),  Vector2<float>(right, top),    Vector2<float>(right, bottom)};
    }
    // Without a sprite, the last path is returned; that path is all zeros if none was ever
    // computed.
    return outlinePath;
}

void UseRackItemDraggedViews()
{
    // Every rack item that starts a drag gets a fresh dragged copy made by this maker. RackView
    // sets it each time one is built.
    RackItem::SetDraggedViewMaker([](RackItem* item) -> Tavrin::Object* { return new RackItemView(item, true); });
}

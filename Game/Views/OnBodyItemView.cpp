/*
 * Shows one worn rack item on an in-game customer's figure through a FigureSlot. SetItem clears
 * the slot, applies the headpiece hair rule and redraws. Hovering shows a hint tag while the
 * highlight power-up is active; leaving the item, removal or a new item takes the tag away. A
 * press plays a sound, carries the item again and takes it off the customer.
 */
#include "Views/OnBodyItemView.h"

#include "Views/HintTagNames.h"

#include "Views/FigureNames.h"

#include "App/GameAudioNames.h"

#include "App/GameConstants.h"
#include "Audio/Audio.h"
#include "Framework/ObjectDatabase.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Play/PowerUpManager.h"
#include "Play/RackItem.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/HintTag.h"

#include <vector>

using namespace Tavrin;

namespace {

}

OnBodyItemView::OnBodyItemView(int slot, SceneNode* figureRoot, Customer* customer)
    : HeldObject<OnBodyItemView>(true),
      customer(customer),
      slot(slot),
      figureRoot(figureRoot),
      sprites(slot)
{
}

OnBodyItemView::~OnBodyItemView() = default;

void OnBodyItemView::OnEvent(const Event& event)
{
    if (event.name == ObjectDatabase::RemoveEventName)
        SetHighlight(false);
    Object::OnEvent(event);
}

void OnBodyItemView::SetItem(RackItem* newItem)
{
    item = newItem;
    SetHighlight(false);
    sprites.Clear();
    ClothingItem* clothing = item ? item->GetClothingItem() : nullptr;
    // The hair changes only for an empty slot or for a rack item that has a clothing item. A rack
    // item without one leaves the hair as it was.
    if (slot == ClothingHeadpiece && (!item || clothing))
        FitHairToHeadpiece(figureRoot, clothing ? clothing->GetItemName() : Label());
    if (clothing)
        sprites.Put(figureRoot, &clothing->GetData(), GetObjectDatabase());
}

void OnBodyItemView::SetHighlight(bool on)
{
    // Slots numbered after the shoes never get a hint tag.
    if (slot > ClothingShoes)
        return;
    if (!on)
    {
        RemoveHintTag(hintTag);
        return;
    }
    StaticSpriteNode* itemSprite = sprites.GetItemSprite();
    ClothingItem* clothing = item ? item->GetClothingItem() : nullptr;
    if (hintTag || !itemSprite || !clothing)
        return;
    // An item right of x 400 gets the right-hand layout, moved 80 to the left. For example, an
    // anchor at (500, 300) puts the tag at (420, 300).
    const bool right = itemSprite->GetWorldBounds().x > 400.0f;
    Vector2<float> offset(right ? -80.0f : 0.0f, 0.0f);
    const ObjectID anchorPath[] = {FigureNames::HintAnchors[slot], ObjectID()};
    if (SceneNode* anchor = FindNode(figureRoot, anchorPath))
        offset += anchor->GetWorldBounds().GetPosition();
    std::vector<Label> styles;
    item->GetWantedStylesByScore(styles);
    hintTag =
        ShowHintTag(right ? HintTagNames::RightLayout : HintTagNames::LeftLayout, offset, styles, &clothing->GetData());
}

void OnBodyItemView::SetClickable(bool on)
{
    if (!on)
    {
        sprites.RemoveClickRects();
        return;
    }
    FigureSlot::PressHandlers handlers;
    handlers.down = [this] { OnMouseDown(); };
    handlers.enter = [this] { OnMouseEnter(); };
    handlers.leave = [this] { OnMouseLeave(); };
    sprites.ShowClickRects(handlers);
}

void OnBodyItemView::OnMouseDown()
{
    // A press does nothing once the customer is at or past the runway state.
    if (!item || (customer && customer->GetState() >= Customer::OnRunway))
        return;
    Audio::PlaySoundNamedA(GameAudioNames::PickupClothing);
    // Carried again straight from the body: no drag-started signal, and the item stays
    // unavailable on its rack.
    item->DragSource<RackItem*>::BeginDrag();
    if (customer)
        customer->RemoveItem(ClothingType(slot));
}

void OnBodyItemView::OnMouseEnter()
{
    if (PowerUpManager* powerUps = GetPowerUpManager())
        if (powerUps->IsHighlightActive())
            SetHighlight(true);
}

void OnBodyItemView::OnMouseLeave()
{
    SetHighlight(false);
}

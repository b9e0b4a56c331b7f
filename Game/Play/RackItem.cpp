/*
 * Carries a rack item through its drag and announces each step to its views. Picking it up fires
 * DragStarted and makes it unavailable; putting it back, or a drop nothing took, fires DragEnded
 * and makes it available again. Replaced clothing gets a self-destruct task instead of being
 * removed at once. One dragged-view maker, set by the view layer, serves every item.
 */
#include "Play/RackItem.h"

#include "App/StyleManager.h"
#include "Framework/SelfDestructTask.h"
#include "Play/ClothingItem.h"
#include "Play/DragInputManager.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"

#include <algorithm>

namespace {

RackItem::DraggedViewMaker& Maker()
{
    // A function-local static exists on first use, so the maker can be set before any item is
    // made, and every item shares it.
    static RackItem::DraggedViewMaker maker;
    return maker;
}

}

RackItem::RackItem(ClothingItem* clothing, bool isWrapped) : wrapped(isWrapped), clothingItem(clothing)
{
}

bool RackItem::IsOfType(int type) const
{
    return clothingItem && clothingItem->GetClothingType() == type;
}

void RackItem::BeginDrag()
{
    dragStarted();
    DragSource<RackItem*>::BeginDrag();
    available = false;
}

void RackItem::EndDrag()
{
    dragEnded();
    // Availability returns only after the put-back, so DragEnded listeners still see the item as
    // unavailable.
    PutBack();
    available = true;
}

void RackItem::OnDropUndelivered()
{
    // The same signal and availability as EndDrag, but with no PutBack call.
    dragEnded();
    available = true;
}

void RackItem::AnnounceDroppedOff()
{
    droppedOff();
}

void RackItem::Unwrap()
{
    if (wrapped)
        unwrapped();
    wrapped = false;
}

void RackItem::Remove()
{
    removed();
    RemoveSelf();
}

void RackItem::SetClothingItem(ClothingItem* clothing)
{
    // Setting the same clothing again keeps it and still fires ItemChanged; only a different old
    // item is retired.
    if (clothingItem && clothingItem != clothing)
        clothingItem->AddTask(new Tavrin::SelfDestructTask);
    clothingItem = clothing;
    itemChanged();
}

void RackItem::OnDragStart()
{
    // Without a maker no dragged controller is set.
    if (Maker())
        GetDragInputManager()->SetDraggedController(Maker()(this));
}

void RackItem::SetDraggedViewMaker(const DraggedViewMaker& maker)
{
    Maker() = maker;
}

void RackItem::GetWantedStylesByScore(std::vector<Tavrin::Label>& styles) const
{
    // Cleared first, so an item outside a level or without clothing leaves an empty list.
    styles.clear();
    GameLevel* level = GetGameLevel();
    if (!level || !clothingItem)
        return;
    for (const DressingRoom* room : level->GetDressingRooms())
        if (!room->GetStyleEntry().style.IsEmpty())
            styles.push_back(room->GetStyleEntry().style);
    const StyleManager& manager = StyleManager::Instance();
    const ClothingItemData* record = &clothingItem->GetData();
    // Best points first, ties in Label order: points A 3, B 5, C 3 sort to B, A, C.
    std::sort(styles.begin(), styles.end(), [&](const Tavrin::Label& a, const Tavrin::Label& b) {
        const int pointsA = manager.ScoreItemForStyle(record, a, false);
        const int pointsB = manager.ScoreItemForStyle(record, b, false);
        return pointsA != pointsB ? pointsA > pointsB : a < b;
    });
    // Equal labels score alike, so duplicates end up side by side and unique drops them.
    styles.erase(std::unique(styles.begin(), styles.end()), styles.end());
}

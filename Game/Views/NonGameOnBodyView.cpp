/*
 * Wraps a FigureSlot for one clothing slot of a figure outside play. Setting an item clears the
 * old sprites and press rectangles, records the item's name, draws the item, and shows the
 * rectangles again if the view is clickable. A press emits the slot and that name.
 */
#include "Views/NonGameOnBodyView.h"

#include "Framework/ObjectDatabase.h"
#include "Play/ClothingItem.h"

using namespace Tavrin;

NonGameOnBodyView::NonGameOnBodyView(int slot, SceneNode* figureRoot, bool clickable)
    : HeldObject<NonGameOnBodyView>(true),
      slot(slot),
      figureRoot(figureRoot),
      clickable(clickable),
      sprites(slot)
{
}

NonGameOnBodyView::~NonGameOnBodyView() = default;

void NonGameOnBodyView::SetItem(const ClothingItem* item)
{
    SetItemData(item ? &item->GetData() : nullptr);
}

void NonGameOnBodyView::SetItemData(const ClothingItemData* data)
{
    itemName = Label();
    SetClickable(false);
    sprites.Clear();
    if (!data)
        return;
    itemName = data->name;
    sprites.Put(figureRoot, data, GetObjectDatabase());
    SetClickable(clickable);
}

void NonGameOnBodyView::SetClickable(bool on)
{
    // The clickable flag is fixed at construction and gates both showing and removing the
    // rectangles.
    if (!clickable)
        return;
    if (!on)
    {
        sprites.RemoveClickRects();
        return;
    }
    FigureSlot::PressHandlers handlers;
    handlers.down = [this] { OnMouseDown(); };
    sprites.ShowClickRects(handlers);
}

void NonGameOnBodyView::OnMouseDown()
{
    if (!itemName.IsEmpty())
        pressed(slot, itemName);
}

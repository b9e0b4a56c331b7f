#include "Play/RackItem.h"

#include "Framework/SelfDestructTask.h"
#include "Play/ClothingItem.h"
#include "Play/DragInputManager.h"

namespace {

RackItem::DraggedViewMaker& Maker()
{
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
    PutBack();
    available = true;
}

void RackItem::OnDropUndelivered()
{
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
    if (clothingItem && clothingItem != clothing)
        clothingItem->AddTask(new Tavrin::SelfDestructTask);
    clothingItem = clothing;
    itemChanged();
}

void RackItem::OnDragStart()
{
    if (Maker())
        GetDragInputManager()->SetDraggedController(Maker()(this));
}

void RackItem::SetDraggedViewMaker(const DraggedViewMaker& maker)
{
    Maker() = maker;
}

void RackItem::GetWantedStylesByScore(std::vector<Tavrin::Label>& styles) const
{
    styles.clear();
}

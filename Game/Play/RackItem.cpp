#include "Play/RackItem.h"

#include "Play/ClothingItem.h"

RackItem::RackItem(ClothingItem* clothing, bool isWrapped) : wrapped(isWrapped), clothingItem(clothing)
{
}
bool RackItem::IsOfType(int type) const
{
    return clothingItem && clothingItem->GetClothingType() == type;
}
void RackItem::BeginDrag()
{
}
void RackItem::EndDrag()
{
}
void RackItem::AnnounceDroppedOff()
{
    droppedOff();
}
void RackItem::Unwrap()
{
}
void RackItem::Remove()
{
}
void RackItem::SetClothingItem(ClothingItem* clothing)
{
    clothingItem = clothing;
}
void RackItem::OnDragStart()
{
}
void RackItem::GetWantedStylesByScore(std::vector<Tavrin::Label>& styles) const
{
    styles.clear();
}
void RackItem::SetDraggedViewMaker(const DraggedViewMaker&)
{
}
void RackItem::OnDropUndelivered()
{
}

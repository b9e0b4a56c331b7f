/*
 * Copies the record's name, frame index and type into separate members.
 */
#include "Play/ClothingItem.h"

ClothingItem::ClothingItem(const ClothingItemData& record)
    : itemName(record.name),
      index(record.index),
      data(record),
      clothingType(record.type)
{
}

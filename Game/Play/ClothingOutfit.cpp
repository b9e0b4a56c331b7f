/*
 * Holds the worn garments, one per clothing type. They are kept as rack items while the player
 * dresses and, after Finalize, only as keys of their clothing items in the current database. PutOn
 * and TakeOff change the worn rack items. Finalize fixes the style, sums the accessories' points
 * and collects attribute combos. The getters read whichever state is current.
 */
#include "Play/ClothingOutfit.h"

#include "App/SharedNames.h"

#include "App/DataNumbers.h"
#include "App/OutfitAttributeDataList.h"
#include "App/StyleManager.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Play/ClothingItem.h"
#include "Play/RackItem.h"

#include <algorithm>
#include <iterator>

ClothingOutfit::ClothingOutfit()
{
    finalItems.fill(Tavrin::NoObjectKey);
}

void ClothingOutfit::OnEvent(const Tavrin::Event& event)
{
    // Once finalised, the outfit holds its clothing items only by key. An event with the
    // database's remove name takes each of them out of the current database before the base
    // handler sees it.
    if (event.name == Tavrin::ObjectDatabase::RemoveEventName && finalised)
        if (Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase())
            for (Tavrin::ObjectKey key : finalItems)
                if (key != Tavrin::NoObjectKey)
                    database->Remove(key);
    Tavrin::Object::OnEvent(event);
}

void ClothingOutfit::PutOn(RackItem* item)
{
    if (!item || !item->GetClothingItem())
        return;
    const int type = item->GetClothingItem()->GetClothingType();
    if (type < 0 || type >= ClothingTypeCount)
        return;
    // A different item in the same slot ends its drag; putting on the item already worn ends
    // nothing.
    if (wornItems[type] && wornItems[type] != item)
        wornItems[type]->EndDrag();
    // A suit excludes top and bottom both ways. For example, with top and bottom worn, putting on
    // a suit ends both their drags and fills only the suit slot.
    if ((type == ClothingTop || type == ClothingBottom) && wornItems[ClothingSuit])
        wornItems[ClothingSuit]->EndDrag();
    if (type == ClothingSuit)
    {
        if (wornItems[ClothingTop])
            wornItems[ClothingTop]->EndDrag();
        if (wornItems[ClothingBottom])
            wornItems[ClothingBottom]->EndDrag();
    }
    wornItems[type] = item;
}

void ClothingOutfit::TakeOff(ClothingType slot)
{
    if (slot >= 0 && slot < ClothingTypeCount)
        wornItems[slot] = nullptr;
}

ClothingItem* ClothingOutfit::GetItem(ClothingType slot) const
{
    if (slot < 0 || slot >= ClothingTypeCount)
        return nullptr;
    if (finalised)
    {
        Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
        return database ? dynamic_cast<ClothingItem*>(database->Find(finalItems[slot])) : nullptr;
    }
    return wornItems[slot] ? wornItems[slot]->GetClothingItem() : nullptr;
}

RackItem* ClothingOutfit::GetRackItem(ClothingType slot) const
{
    return slot >= 0 && slot < ClothingTypeCount ? wornItems[slot] : nullptr;
}

bool ClothingOutfit::IsComplete() const
{
    const auto worn = [this](int slot) {
        return finalised ? finalItems[slot] != Tavrin::NoObjectKey : wornItems[slot] != nullptr;
    };
    // Shoes are needed in every case, then either top and bottom together or a suit. So shoes, top
    // and suit is complete, while shoes and top alone is not.
    if (!worn(ClothingShoes))
        return false;
    return (worn(ClothingTop) && worn(ClothingBottom)) || worn(ClothingSuit);
}

void ClothingOutfit::Finalize(const Tavrin::Label& wantedStyle)
{
    // Set first, so that GetItem in the loop below reads the kept keys rather than the rack items
    // cleared just after.
    finalised = true;
    style = wantedStyle;
    accessoryPoints = 0;
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
        if (wornItems[slot] && wornItems[slot]->GetClothingItem())
            finalItems[slot] = wornItems[slot]->GetClothingItem()->GetKey();
    // The rack items leave their racks now; only the clothing items are kept.
    wornItems.fill(nullptr);

    for (int slot = 0; slot < ClothingTypeCount; ++slot)
    {
        ClothingItem* item = GetItem(static_cast<ClothingType>(slot));
        // Garments gather combos. Accessories add their style scores instead and are never scored
        // as top.
        if (!IsAccessoryType(slot))
            GatherCombos(item);
        else if (item)
        {
            accessoryPoints = AddSaturated(accessoryPoints,
                                           StyleManager::Instance().ScoreItemForStyle(&item->GetData(), style, false));
            hasAccessories = true;
        }
    }

    // Each unordered pair of distinct attributes is kept once, in the set's own order.
    for (auto pair = matchedCombos.begin(); pair != matchedCombos.end(); ++pair)
        if (pair->first != pair->second)
            matchedCombos.erase(std::make_pair(pair->second, pair->first));
}

// Only garments are passed in, but every other worn piece, accessories included, is searched. If
// the garment has x, whose partners include y, and another piece has y, then (x, y) goes in, once,
// because found is a set.
void ClothingOutfit::GatherCombos(ClothingItem* garment)
{
    if (!garment)
        return;
    const OutfitAttributeDataList* list =
        Tavrin::ResourceHandle<OutfitAttributeDataList>(SharedNames::AllAttributeCombos).Get();
    if (!list)
        return;
    for (const Tavrin::Label& attribute : garment->GetAttributes())
    {
        auto partners = list->partners.find(attribute);
        if (partners == list->partners.end())
            continue;
        std::set<Tavrin::Label> found;
        for (int slot = 0; slot < ClothingTypeCount; ++slot)
        {
            ClothingItem* other = GetItem(static_cast<ClothingType>(slot));
            if (!other || other == garment)
                continue;
            const std::set<Tavrin::Label>& otherAttributes = other->GetAttributes();
            std::set_intersection(partners->second.begin(), partners->second.end(), otherAttributes.begin(),
                                  otherAttributes.end(), std::inserter(found, found.end()));
        }
        for (const Tavrin::Label& partner : found)
            matchedCombos.insert(std::make_pair(attribute, partner));
    }
}

// Zero for an empty or out-of-range slot; asTop is passed on to the style scoring.
int ClothingOutfit::GetItemStylePoints(ClothingType slot, bool asTop) const
{
    ClothingItem* item = GetItem(slot);
    return item ? StyleManager::Instance().ScoreItemForStyle(&item->GetData(), style, asTop) : 0;
}

std::set<Tavrin::Label> ClothingOutfit::GetItemMatchingAttributes(ClothingType slot, bool asTop) const
{
    ClothingItem* item = GetItem(slot);
    return item ? StyleManager::Instance().GetMatchingAttributes(&item->GetData(), style, asTop)
                : std::set<Tavrin::Label>();
}

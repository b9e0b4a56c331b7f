/*
 * Drives one model through her states: a first room sets Dressing, each garment added or removed
 * goes through her outfit, and a complete outfit sets Dressed and tells the room it may be ready.
 * The outfit is kept by key and looked up in the current object database on every call.
 * LeaveForRunway finalises it against the room's style, matches a signature outfit, queues her on
 * the runway, frees the room, takes the worn items off the racks and picks a ring-up sound from
 * the summed style points. The getters forward to the outfit and return empty values when it is
 * not found.
 */
#include "Play/Customer.h"

#include "Play/GameLevelNames.h"

#include "App/DataNumbers.h"
#include "App/GameProgress.h"
#include "App/GameAudioManager.h"
#include "App/StyleManager.h"
#include "App/TutorialManager.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ValueHandle.h"
#include "Play/ClothingItem.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/LevelViews.h"
#include "Play/RackItem.h"

#include <vector>

namespace {

// Returned by reference from GetMatchedCombos when the outfit is not found, so the reference
// outlives the call.
const ClothingOutfit::ComboSet noCombos;

}

Customer::Customer(const ModelLook& look, ILevelViews& views) : look(look), views(views)
{
    // Without a current database the key stays NoObjectKey, so every outfit getter returns its
    // empty value.
    if (Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase())
        outfit = database->Add(new ClothingOutfit);
}

ClothingOutfit* Customer::GetOutfit() const
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    return database ? dynamic_cast<ClothingOutfit*>(database->Find(outfit)) : nullptr;
}

void Customer::EnterDressingRoom(DressingRoom* newRoom)
{
    // Once seated she ignores later rooms; a null room leaves her without one and her state
    // unchanged.
    if (room)
        return;
    room = newRoom;
    if (room)
        SetState(Dressing);
}

Tavrin::Label Customer::GetRoomStyle() const
{
    return room ? room->GetStyleEntry().style : Tavrin::Label();
}

void Customer::AddItem(RackItem* item)
{
    ClothingOutfit* clothes = GetOutfit();
    // On the runway the outfit is finalised, so no item is taken then.
    if (!item || !item->GetClothingItem() || !clothes || state == OnRunway)
        return;
    ClothingItem* clothing = item->GetClothingItem();
    const int type = clothing->GetClothingType();
    if (type < 0 || type >= ClothingTypeCount)
        return;

    clothes->PutOn(item);
    PlayHint(clothing, static_cast<ClothingType>(type));

    // The excluded slots are emptied here, after PutOn, so each fires slotCleared; a suit put on
    // empties top and bottom and fires two signals.
    if (type == ClothingTop || type == ClothingBottom)
        RemoveItem(ClothingSuit);
    else if (type == ClothingSuit)
    {
        RemoveItem(ClothingTop);
        RemoveItem(ClothingBottom);
    }

    // Checked after the exclusions because RemoveItem may just have set Dressing; a complete
    // outfit sets Dressed again.
    if (clothes->IsComplete())
    {
        if (room)
            room->UpdateReadyState(true);
        SetState(Dressed);
    }
    if (GameLevel* level = GetGameLevel())
        level->BreakModelChain();
}

void Customer::PlayHint(ClothingItem* item, ClothingType type)
{
    GameLevel* level = GetGameLevel();
    const Tavrin::Label style = GetRoomStyle();
    // Hints play only for styles the level marks; a customer without a room has an empty style.
    if (!level || !level->IsPlayHintStyle(style))
        return;
    if (IsAccessoryType(type))
    {
        GameAudioManager::Instance().PlayAccessoryDropped();
        return;
    }
    // Missing thresholds play no hint.
    const Tavrin::ValueHandle<int> negative(GameLevelNames::NegativeHintMatches);
    const Tavrin::ValueHandle<int> positive(GameLevelNames::PositiveHintMatches);
    if (!negative || !positive)
        return;
    // Example: with thresholds 1 and 3, one or no matching attribute plays the negative hint, two
    // plays nothing, three or more the positive hint.
    const int matches = StyleManager::Instance().CountMatchingAttributes(&item->GetData(), style, false);
    if (matches <= *negative.Get())
        GameAudioManager::Instance().PlayClothingHint(false);
    else if (matches >= *positive.Get())
        GameAudioManager::Instance().PlayClothingHint(true);
}

void Customer::RemoveItem(ClothingType slot)
{
    ClothingOutfit* clothes = GetOutfit();
    if (!clothes || slot < 0 || slot >= ClothingTypeCount)
        return;
    clothes->TakeOff(slot);
    slotCleared(slot);
    // On the runway slots may empty but the state stays OnRunway.
    if (!clothes->IsComplete() && state != OnRunway)
    {
        if (room)
            room->UpdateReadyState(false);
        SetState(Dressing);
    }
    if (GameLevel* level = GetGameLevel())
        level->BreakModelChain();
}

void Customer::LeaveForRunway()
{
    if (state == OnRunway)
        return;
    GameLevel* level = GetGameLevel();
    ClothingOutfit* clothes = GetOutfit();
    // Copied before ClearOccupant below resets the room's entry.
    const StyleEntry entry = room ? room->GetStyleEntry() : StyleEntry();

    // Set first, so stateChanged handlers already see OnRunway and AddItem refuses items from here
    // on.
    SetState(OnRunway);
    if (level)
        level->CreditModelTime();
    TutorialManager::Instance().CountEvent();
    // Finalised before the loops below, which read worn items and style points from it.
    if (clothes)
        clothes->Finalize(entry.style);

    // Indexed by slot; an empty slot keeps an empty label.
    std::vector<Tavrin::Label> names(ClothingTypeCount);
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
        if (ClothingItem* item = GetWornItem(static_cast<ClothingType>(slot)))
            names[slot] = item->GetItemName();
    signatureOutfitIndex = GameProgress::Instance().MatchSignatureOutfit(names);

    views.GetRunway().QueueModel(this);
    stylePowerUp = entry.powerUp;
    if (room)
        room->ClearOccupant();

    quickTotal = 0;
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
    {
        const ClothingType type = static_cast<ClothingType>(slot);
        if (ClothingItem* item = GetWornItem(type))
            if (level)
                level->RemoveItemFromRacks(item);
        if (clothes)
        {
            quickTotal = AddSaturated(quickTotal, clothes->GetItemStylePoints(type, false));
            if (type == ClothingSuit)
                quickTotal = AddSaturated(quickTotal, clothes->GetItemStylePoints(type, true));
        }
    }

    // Fired after quickTotal is summed, so handlers can read GetQuickTotal.
    leftForRunway();

    // Sound 0 for a low score, 2 for a top score, 1 otherwise; the low test is checked first and
    // wins if both hold.
    if (level)
        GameAudioManager::Instance().PlayRingup(level->IsLowOutfitScore(quickTotal)   ? 0
                                                : level->IsTopOutfitScore(quickTotal) ? 2
                                                                                      : 1);
}

void Customer::Remove()
{
    // The outfit goes by its key first; RemoveSelf then takes the customer out.
    if (Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase())
        database->Remove(outfit);
    RemoveSelf();
}

void Customer::SetState(State newState)
{
    // A repeated state fires nothing, so RemoveItem on a customer already dressing stays silent.
    if (newState == state)
        return;
    state = newState;
    stateChanged(state);
}

void Customer::SetSuperModel(bool on)
{
    // Unlike SetState, this fires even when the flag does not change.
    superModel = on;
    superModelChanged();
}

ClothingItem* Customer::GetWornItem(ClothingType slot) const
{
    ClothingOutfit* clothes = GetOutfit();
    return clothes ? clothes->GetItem(slot) : nullptr;
}

RackItem* Customer::GetWornRackItem(ClothingType slot) const
{
    ClothingOutfit* clothes = GetOutfit();
    return clothes ? clothes->GetRackItem(slot) : nullptr;
}

bool Customer::IsOutfitComplete() const
{
    ClothingOutfit* clothes = GetOutfit();
    return clothes && clothes->IsComplete();
}

int Customer::GetItemStylePoints(ClothingType slot, bool asTop) const
{
    ClothingOutfit* clothes = GetOutfit();
    return clothes ? clothes->GetItemStylePoints(slot, asTop) : 0;
}

std::set<Tavrin::Label> Customer::GetItemMatchingAttributes(ClothingType slot, bool asTop) const
{
    ClothingOutfit* clothes = GetOutfit();
    return clothes ? clothes->GetItemMatchingAttributes(slot, asTop) : std::set<Tavrin::Label>();
}

Tavrin::Label Customer::GetOutfitStyle() const
{
    ClothingOutfit* clothes = GetOutfit();
    return clothes ? clothes->GetStyle() : Tavrin::Label();
}

const ClothingOutfit::ComboSet& Customer::GetMatchedCombos() const
{
    ClothingOutfit* clothes = GetOutfit();
    return clothes ? clothes->GetMatchedCombos() : noCombos;
}

bool Customer::HasAccessories() const
{
    ClothingOutfit* clothes = GetOutfit();
    return clothes && clothes->HasAccessories();
}

int Customer::GetAccessoryPoints() const
{
    ClothingOutfit* clothes = GetOutfit();
    return clothes ? clothes->GetAccessoryPoints() : 0;
}

#pragma once
#include "App/GameConstants.h"
#include "App/ModelLook.h"
#include "Base/Label.h"
#include "Framework/Object.h"
#include "Framework/ObjectKey.h"
#include "Play/ClothingOutfit.h"

#include <boost/function.hpp>
#include <boost/signals2.hpp>
#include <boost/signals2/trackable.hpp>
#include <set>

class ClothingItem;
class DressingRoom;
class ILevelViews;
class RackItem;

// One model of the level: seated in a dressing room, dressed by the player with rack items,
// sent to the runway. Owns her outfit (an object of the same database) and announces every
// change through signals that her figure follows.
class Customer : public Tavrin::Object, public boost::signals2::trackable
{
public:
    enum State
    {
        Created = 1,
        Dressing = 2,
        Dressed = 3,
        OnRunway = 4
    };

    using SlotClearedHandler = void(ClothingType);
    using StateChangedHandler = void(State);
    using NotifyHandler = void();

    // Creates her outfit and adds it to the current database; the caller adds her. views: the
    // level's (not owned); she queues on their runway.
    Customer(const ModelLook& look, ILevelViews& views);

    // Only the first call with a room counts: state 2.
    void EnterDressingRoom(DressingRoom* room);
    void AddItem(RackItem* item);
    void RemoveItem(ClothingType slot);
    void LeaveForRunway();
    // Removes her outfit and herself from the current database.
    void Remove();
    // Announces only a change.
    void SetState(State newState);
    void SetSuperModel(bool on);

    State GetState() const { return state; }
    ModelLook GetModelLook() const { return look; }
    bool IsSuperModel() const { return superModel; }
    DressingRoom* GetDressingRoom() const { return room; }
    ClothingOutfit* GetOutfit() const;

    ClothingItem* GetWornItem(ClothingType slot) const;
    ClothingItem* GetTop() const { return GetWornItem(ClothingTop); }
    ClothingItem* GetBottom() const { return GetWornItem(ClothingBottom); }
    ClothingItem* GetShoes() const { return GetWornItem(ClothingShoes); }
    ClothingItem* GetSuit() const { return GetWornItem(ClothingSuit); }
    RackItem* GetWornRackItem(ClothingType slot) const;
    bool IsOutfitComplete() const;
    int GetSignatureOutfitIndex() const { return signatureOutfitIndex; }
    int GetStylePowerUp() const { return stylePowerUp; }

    // The outfit's, once she has left for the runway.
    int GetItemStylePoints(ClothingType slot, bool asTop) const;
    std::set<Tavrin::Label> GetItemMatchingAttributes(ClothingType slot, bool asTop) const;
    Tavrin::Label GetOutfitStyle() const;
    const ClothingOutfit::ComboSet& GetMatchedCombos() const;
    bool HasAccessories() const;
    int GetAccessoryPoints() const;

    // The sum the ring-up sound is chosen by, taken when she left (slots as bottoms, the suit
    // once more as a top).
    int GetQuickTotal() const { return quickTotal; }

    boost::signals2::connection ConnectSlotCleared(const boost::function<SlotClearedHandler>& slot)
    {
        return slotCleared.connect(slot);
    }
    boost::signals2::connection ConnectStateChanged(const boost::function<StateChangedHandler>& slot)
    {
        return stateChanged.connect(slot);
    }
    boost::signals2::connection ConnectLeftForRunway(const boost::function<NotifyHandler>& slot)
    {
        return leftForRunway.connect(slot);
    }
    boost::signals2::connection ConnectSuperModelChanged(const boost::function<NotifyHandler>& slot)
    {
        return superModelChanged.connect(slot);
    }
    boost::signals2::connection ConnectTakeDraggedItem(const boost::function<NotifyHandler>& slot)
    {
        return takeDraggedItem.connect(slot);
    }
    // Asks her figure to take the rack item now dragged (the GetMatching power-up).
    void EmitTakeDraggedItem() { takeDraggedItem(); }

private:
    // The room's wanted style; empty without a room.
    Tavrin::Label GetRoomStyle() const;
    void PlayHint(ClothingItem* item, ClothingType type);

    boost::signals2::signal<SlotClearedHandler> slotCleared;
    State state = Created;
    Tavrin::ObjectKey outfit = Tavrin::NoObjectKey;
    DressingRoom* room = nullptr;
    boost::signals2::signal<StateChangedHandler> stateChanged;
    boost::signals2::signal<NotifyHandler> leftForRunway;
    boost::signals2::signal<NotifyHandler> superModelChanged;
    boost::signals2::signal<NotifyHandler> takeDraggedItem;
    ModelLook look;
    ILevelViews& views;
    int signatureOutfitIndex = -1;
    bool superModel = false;
    int stylePowerUp = -1;
    int quickTotal = 0;
};

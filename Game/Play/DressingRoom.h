#pragma once
#include "App/LevelData.h"
#include "Framework/Object.h"

#include <boost/function.hpp>
#include <boost/signals2.hpp>

class Customer;
class ILevelViews;
class SceneNode;

// One dressing room: its occupant and the style she is to be dressed in, taken from the style
// board as she enters. Announces every change to its view. Owns no customer.
class DressingRoom : public Tavrin::Object
{
public:
    using Connection = boost::signals2::connection;

    // views: the level's (not owned); their runway decides when an occupant may go.
    explicit DressingRoom(ILevelViews& views) : views(views) {}
    ~DressingRoom() override = default;

    Connection ConnectOccupancyChanged(const boost::function<void(bool)>& slot)
    {
        return occupancyChanged.connect(slot);
    }
    Connection ConnectStyleChanged(const boost::function<void()>& slot) { return styleChanged.connect(slot); }
    Connection ConnectReadyChanged(const boost::function<void(bool)>& slot) { return readyChanged.connect(slot); }
    Connection ConnectWarningChanged(const boost::function<void(bool)>& slot) { return warningChanged.connect(slot); }
    Connection ConnectStyleChoiceRequested(const boost::function<void()>& slot)
    {
        return styleChoiceRequested.connect(slot);
    }

    // The queue seats a customer: she enters, then the room takes the board's front style.
    void SetOccupant(Customer* customer);
    // The board's front entry (or the empty entry), then the board drops it.
    void AssignStyle();
    // She has left: no occupant, the empty entry.
    void ClearOccupant();
    // SwapStyle's pick: the entry becomes (style, no power-up).
    void SetStyle(const Tavrin::Label& style);
    void BeginStyleChoice();
    bool IsChoosingStyle() const { return choosingStyle; }
    // Announces whether the occupant may go to the runway now.
    void UpdateReadyState(bool allowReady);
    void SetWarning(bool on);
    // The go button: she leaves, unless a style is being chosen.
    void SendOccupantToRunway();
    void MakeOccupantSuperModel();

    Customer* GetOccupant() const { return occupant; }
    const StyleEntry& GetStyleEntry() const { return entry; }
    void SetCharacterAttachNode(SceneNode* node) { characterAttachNode = node; }
    SceneNode* GetCharacterAttachNode() const { return characterAttachNode; }

private:
    boost::signals2::signal<void(bool)> occupancyChanged;
    boost::signals2::signal<void()> styleChanged;
    boost::signals2::signal<void(bool)> readyChanged;
    boost::signals2::signal<void(bool)> warningChanged;
    boost::signals2::signal<void()> styleChoiceRequested;
    ILevelViews& views;
    bool choosingStyle = false;
    Customer* occupant = nullptr;
    SceneNode* characterAttachNode = nullptr;
    StyleEntry entry;
};

#pragma once
#include "Base/Label.h"
#include "Base/Vector2.h"
#include "Framework/Object.h"
#include "Framework/ObjectKey.h"

#include <list>

class ILevelViews;
class IPowerUpViews;

// The power-ups of a level ("POWERUP_MANAGER"): awards wait in a queue until they become
// buttons (at most five on screen); immediate kinds act on a click, aimed kinds (GetMatching,
// SwapStyle, SuperModel) start a drag that a click on a dressing room applies. The buttons, the
// pop-up and the masks are its views'; the manager holds the buttons' keys.
class PowerUpManager : public Tavrin::Object
{
public:
    static constexpr int MaxButtons = 5;

    // The level's views (not owned): the bar is made with its power-up views; the level's mask
    // covers the playfield while a style is picked. With the null ones no button is made and
    // nothing is shown.
    PowerUpManager(ILevelViews& levelViews, IPowerUpViews& views);
    ~PowerUpManager() override = default;

    Tavrin::Label GetName() const override;

    // types are PowerUpType values; -1 is none.
    void QueueAward(int type);
    void GrantQueuedAwards();
    // A full bar forces "Tutorial.TooManyPowerUps" and loses the award; so does a screen without
    // a bar, silently.
    void AddPowerUpButton(int type);
    // A press on the button of that type, granted at grantedAt (the shuffle's start point): an
    // immediate kind acts and the button goes, an aimed kind starts its drag.
    void PressButton(Tavrin::ObjectKey button, int type, Tavrin::Vector2<float> grantedAt);
    // Forgets a button that has left the screen.
    void RemoveButton(Tavrin::ObjectKey button);
    void ApplyPowerUp(int type);
    void BeginPowerUpDrag(int type, Tavrin::ObjectKey button);
    void SetChooseModelPopupVisible(int type, bool visible);
    // A click on a room's power-up target during an aimed drag.
    void ApplyToDressingRoom(Tavrin::ObjectKey room);
    // SwapStyle's second step.
    void CompleteSwapStyle(Tavrin::ObjectKey room, const Tavrin::Label& style);
    void SetHighlightActive(bool on) { highlightActive = on; }
    bool IsHighlightActive() const { return highlightActive; }

    // The buttons on screen, oldest first.
    const std::list<Tavrin::ObjectKey>& GetButtons() const { return buttons; }
    const std::list<int>& GetAwardQueue() const { return awardQueue; }
    int GetPendingType() const { return pendingType; }
    Tavrin::Vector2<float> GetLastButtonPosition() const { return lastButtonPosition; }

private:
    ILevelViews& levelViews;
    IPowerUpViews& views;
    std::list<Tavrin::ObjectKey> buttons;
    std::list<int> awardQueue;
    bool highlightActive = false;
    Tavrin::Vector2<float> lastButtonPosition;
    int pendingType = -1;
    Tavrin::ObjectKey draggedButton = Tavrin::NoObjectKey;
};

// The current mode's manager; where no level made one, created and added on first use, with
// the null views (no bar).
PowerUpManager* GetPowerUpManager();

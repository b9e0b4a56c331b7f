#pragma once
#include "Base/Label.h"
#include "Base/Vector2.h"
#include "Framework/Object.h"
#include "Framework/ObjectKey.h"

#include <boost/signals2.hpp>

#include <list>
#include <vector>

class ButtonNode;
class SceneNode;

// The power-ups of a level ("POWERUP_MANAGER"): awards wait in a queue until they become
// buttons (at most five on screen); immediate kinds act on a click, aimed kinds (GetMatching,
// SwapStyle, SuperModel) start a drag that a click on a dressing room applies.
class PowerUpManager : public Tavrin::Object
{
public:
    static constexpr int MaxButtons = 5;

    // Instantiates the hidden tool tip.
    PowerUpManager();
    ~PowerUpManager() override;

    Tavrin::Label GetName() const override;
    // Places the buttons on their attach points.
    void OnUpdate(float dt) override;

    // types are PowerUpType values; -1 is none.
    void QueueAward(int type);
    void GrantQueuedAwards();
    // A full container forces "Tutorial.TooManyPowerUps" and loses the award.
    void AddPowerUpButton(int type);
    void SetToolTipVisible(bool visible, int type, Tavrin::ObjectKey button);
    void RemoveButton(ButtonNode* button);
    void ApplyPowerUp(int type);
    void BeginPowerUpDrag(int type, Tavrin::ObjectKey button);
    void SetChooseModelPopupVisible(int type, bool visible);
    // A click on a room's power-up target during an aimed drag.
    void ApplyToDressingRoom(Tavrin::ObjectKey room);
    // SwapStyle's second step.
    void CompleteSwapStyle(Tavrin::ObjectKey room, const Tavrin::Label& style);
    void SetHighlightActive(bool on) { highlightActive = on; }
    bool IsHighlightActive() const { return highlightActive; }

    const std::list<ButtonNode*>& GetButtons() const { return buttons; }
    const std::list<int>& GetAwardQueue() const { return awardQueue; }
    int GetPendingType() const { return pendingType; }
    Tavrin::ObjectKey GetChooseModelPopup() const { return chooseModelPopup; }
    Tavrin::Vector2<float> GetLastButtonPosition() const { return lastButtonPosition; }
    SceneNode* GetToolTip() const { return toolTip; }

private:
    void HookMaskLayers();

    std::list<ButtonNode*> buttons;
    std::list<int> awardQueue;
    bool highlightActive = false;
    Tavrin::Vector2<float> lastButtonPosition;
    int pendingType = -1;
    Tavrin::ObjectKey draggedButton = Tavrin::NoObjectKey;
    Tavrin::ObjectKey chooseModelPopup = Tavrin::NoObjectKey;
    SceneNode* toolTip = nullptr;
    bool maskLayersHooked = false;
    std::vector<boost::signals2::scoped_connection> maskConnections;
};

// The current mode's manager, created and added on first use.
PowerUpManager* GetPowerUpManager();

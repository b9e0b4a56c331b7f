#pragma once
#include "Base/Label.h"
#include "Base/Vector2.h"
#include "Framework/Object.h"
#include "Framework/ObjectKey.h"
#include "Play/PowerUpViews.h"

#include <boost/signals2/connection.hpp>

#include <vector>

class SceneNode;

// The game screen's power-up bar: the buttons of the current PowerUpManager on their attach
// points (in the manager's order), their tool tip, the choose pop-up of an aimed power-up and
// the masks it raises. One a mode, made with the mode's PowerUpManager.
class PowerUpBar : public Tavrin::Object
{
public:
    // Instantiates the hidden tool tip.
    PowerUpBar();
    ~PowerUpBar() override;

    Tavrin::Label GetName() const override;
    // Places the buttons on their attach points and fits the masks to them.
    void OnUpdate(float dt) override;

    // The buttons in the bar's container, -1 when the screen has none.
    int CountButtons() const;
    // A button for a power-up of that type at the container's corner; its press, hovering and
    // removal go to the current manager and the tool tip. NoObjectKey without a container.
    Tavrin::ObjectKey AddButton(int type);
    void RemoveButton(Tavrin::ObjectKey button);
    // The container's place plus the data's attach point of that index.
    bool FindButtonPlace(int index, Tavrin::Rect<float>& place) const;
    // The tip stands on the button and tells the power-up's text.
    void SetToolTipVisible(bool visible, int type, Tavrin::ObjectKey button);
    void ShowChooseModelPopup(int type, int rooms);
    void HideChooseModelPopup();
    void ShowButtonMask(bool show);

    Tavrin::ObjectKey GetChooseModelPopup() const { return chooseModelPopup; }
    SceneNode* GetToolTip() const { return toolTip; }

private:
    // The pick layer takes the pointer and a press on it cancels the aimed drag; the bar's mask
    // swallows presses.
    void HookMaskLayers();
    // The masks over the buttons ("mask" and the walk's "mask2") reach down to the lowest
    // button, so that a shown mask greys the buttons and no empty place below them.
    void FitMasks();

    Tavrin::ObjectKey chooseModelPopup = Tavrin::NoObjectKey;
    SceneNode* toolTip = nullptr;
    bool maskLayersHooked = false;
    std::vector<boost::signals2::scoped_connection> maskConnections;
};

// The current mode's bar, made and added on first use; null without a database.
PowerUpBar* GetPowerUpBar();

// The power-ups' views as the game makes them: the current mode's bar and the carried picture.
class GamePowerUpViews : public IPowerUpViews
{
public:
    void CreateBar() override;
    int CountButtons() override;
    Tavrin::ObjectKey AddButton(int type) override;
    void RemoveButton(Tavrin::ObjectKey button) override;
    bool FindButtonPlace(int index, Tavrin::Rect<float>& place) override;
    void ShowChooseModelPopup(int type, int rooms) override;
    void HideChooseModelPopup() override;
    void ShowButtonMask(bool show) override;
    Tavrin::Object* CreateCarriedPicture(int type) override;
};

#pragma once
// The power-ups' one link to their views: the bar of buttons with its tool tip, the choose pop-up
// and masks of an aimed power-up, the picture carried during its drag. The level's screen hands
// them; without them there is no bar (no button is made, no award is kept) and nothing
// is shown, so a level also runs headless.
#include "Base/Rect.h"
#include "Base/Vector2.h"
#include "Framework/ObjectKey.h"

namespace Tavrin {
class Object;
}

class IPowerUpViews
{
public:
    virtual ~IPowerUpViews() = default;

    // The current screen's bar with its hidden tool tip; called as the manager is made.
    virtual void CreateBar() = 0;
    // Buttons on the current screen's bar, -1 when the screen has no bar.
    virtual int CountButtons() = 0;
    // A new button for a power-up of that type at the bar's corner; its presses go to the current
    // PowerUpManager. NoObjectKey when there is no bar.
    virtual Tavrin::ObjectKey AddButton(int type) = 0;
    // Takes the button off the screen (it leaves the manager's list as it goes).
    virtual void RemoveButton(Tavrin::ObjectKey button) = 0;
    // The screen place of the bar's button of that index, where the next update puts it; false
    // without that button or its attach point in the data.
    virtual bool FindButtonPlace(int index, Tavrin::Rect<float>& place) = 0;
    // The choose pop-up of an aimed power-up of that type (a PowerUpType) with arrows for that
    // many rooms, and the mask over the rooms; a second show replaces the first.
    virtual void ShowChooseModelPopup(int type, int rooms) = 0;
    virtual void HideChooseModelPopup() = 0;
    // The mask over the buttons while a style is being picked.
    virtual void ShowButtonMask(bool show) = 0;
    // The picture that follows the pointer during an aimed drag (for the drag input to hold), null
    // when there is none.
    virtual Tavrin::Object* CreateCarriedPicture(int type) = 0;
};

// A screen without a bar: no button is made (-1 buttons), nothing is shown or carried.
class NullPowerUpViews : public IPowerUpViews
{
public:
    void CreateBar() override {}
    int CountButtons() override { return -1; }
    Tavrin::ObjectKey AddButton(int) override { return Tavrin::NoObjectKey; }
    void RemoveButton(Tavrin::ObjectKey) override {}
    bool FindButtonPlace(int, Tavrin::Rect<float>&) override { return false; }
    void ShowChooseModelPopup(int, int) override {}
    void HideChooseModelPopup() override {}
    void ShowButtonMask(bool) override {}
    Tavrin::Object* CreateCarriedPicture(int) override { return nullptr; }
};

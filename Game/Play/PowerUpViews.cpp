/*
 * Free functions that pass each power-up view request to one installed IPowerUpViews. Install
 * replaces the stored pointer, and passing null removes it. With nothing installed, each function
 * answers as NullPowerUpViews does: -1 buttons, NoObjectKey, false or null, and it shows nothing.
 */
#include "Play/PowerUpViews.h"

namespace {

// Install only stores this pointer; the shown code never deletes it.
IPowerUpViews* installedPowerUpViews = nullptr;

}

namespace PowerUpViews {

void Install(IPowerUpViews* views)
{
    installedPowerUpViews = views;
}

void CreateBar()
{
    if (installedPowerUpViews)
        installedPowerUpViews->CreateBar();
}

int CountButtons()
{
    return installedPowerUpViews ? installedPowerUpViews->CountButtons() : -1;
}

Tavrin::ObjectKey AddButton(int type)
{
    return installedPowerUpViews ? installedPowerUpViews->AddButton(type) : Tavrin::NoObjectKey;
}

void RemoveButton(Tavrin::ObjectKey button)
{
    if (installedPowerUpViews)
        installedPowerUpViews->RemoveButton(button);
}

bool FindButtonPlace(int index, Tavrin::Rect<float>& place)
{
    // Short-circuits, so place is left untouched when no views are installed.
    return installedPowerUpViews && installedPowerUpViews->FindButtonPlace(index, place);
}

void ShowChooseModelPopup(int type, int rooms)
{
    if (installedPowerUpViews)
        installedPowerUpViews->ShowChooseModelPopup(type, rooms);
}

void HideChooseModelPopup()
{
    if (installedPowerUpViews)
        installedPowerUpViews->HideChooseModelPopup();
}

void ShowButtonMask(bool show)
{
    if (installedPowerUpViews)
        installedPowerUpViews->ShowButtonMask(show);
}

Tavrin::Object* CreateCarriedPicture(int type)
{
    return installedPowerUpViews ? installedPowerUpViews->CreateCarriedPicture(type) : nullptr;
}

}

/*
 * Keeps one installed ICarriedViews and forwards to it. Before Install, or after installing null,
 * Attach answers false and SetVisible does nothing.
 */
#include "Play/CarriedViews.h"

namespace {

ICarriedViews* installedCarriedViews = nullptr;

}

namespace CarriedViews {

void Install(ICarriedViews* views)
{
    installedCarriedViews = views;
}

bool Attach(Tavrin::Object* view, bool gameScreen)
{
    return installedCarriedViews && installedCarriedViews->Attach(view, gameScreen);
}

void SetVisible(Tavrin::Object* view, bool visible)
{
    if (installedCarriedViews)
        installedCarriedViews->SetVisible(view, visible);
}

}

#pragma once
#include "Play/CarriedViews.h"

// Hangs a carried view (a SceneLayoutController) on the current screen's effects layer.
class GameCarriedViews : public ICarriedViews
{
public:
    bool Attach(Tavrin::Object* view, bool gameScreen) override;
    void SetVisible(Tavrin::Object* view, bool visible) override;
};

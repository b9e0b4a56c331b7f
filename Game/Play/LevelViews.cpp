#include "Play/LevelViews.h"

#include "Play/CarriedViews.h"
#include "Play/DragTargetViews.h"
#include "Play/PowerUpViews.h"

LevelViewSet NoLevelViews()
{
    // One of each serves every level; never destroyed, so a mode that goes at exit still reaches
    // them.
    static NullLevelViews& level = *new NullLevelViews;
    static NullPowerUpViews& powerUps = *new NullPowerUpViews;
    static NullDragTargetViews& dragTargets = *new NullDragTargetViews;
    static NullCarriedViews& carried = *new NullCarriedViews;
    return {level, powerUps, dragTargets, carried};
}

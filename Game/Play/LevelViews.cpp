#include "Play/LevelViews.h"

#include "Play/CarriedViews.h"
#include "Play/DragTargetViews.h"
#include "Play/PowerUpViews.h"

LevelViewSet NoLevelViews()
{
    // Stateless, so one of each serves every level.
    static NullLevelViews level;
    static NullPowerUpViews powerUps;
    static NullDragTargetViews dragTargets;
    static NullCarriedViews carried;
    return {level, powerUps, dragTargets, carried};
}

#include "Play/LevelViews.h"

// Each view's class plugs in here when it lands; until then the level runs without it.

namespace LevelViews {

void CreateRunwayView()
{
}

void CreateRackView(Rack*, SceneNode*)
{
}

void CreatePointsView(SceneNode*, GameLevel*, ScoreManager*)
{
}

void CreateStyleBoardView(StyleBoard*)
{
}

int CreatePosterModel(int, SceneNode*)
{
    return -1;
}

void CreateDressingRoomView(DressingRoom*, SceneNode*)
{
}

void CreateCustomerView(Customer*, SceneNode*)
{
}

void NotifyPoster(int, int)
{
}

bool RunwayExists()
{
    return false;
}

bool RunwayIsBusy()
{
    return false;
}

bool RunwayHasModelOnRunway()
{
    return false;
}

bool RunwayQueueModel(Customer*)
{
    return false;
}

void RunwayStartNextModel()
{
}

void RunwayStartHurryUp()
{
}

void RunwayStopHurryUp()
{
}

void RunwayStartDazzle()
{
}

void RunwayStopDazzle()
{
}

}

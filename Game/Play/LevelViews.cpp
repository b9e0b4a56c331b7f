#include "Play/LevelViews.h"

#include "Framework/ObjectDatabase.h"
#include "Views/PosterModel.h"
#include "Views/RackView.h"

// Each view's class plugs in here when it lands; until then the level runs without it.

namespace LevelViews {

void CreateRunwayView()
{
}

void CreateRackView(Rack* rack, SceneNode* playfield)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (rack && playfield && database)
        database->Add(new RackView(rack, playfield));
}

void CreatePointsView(SceneNode*, GameLevel*, ScoreManager*)
{
}

void CreateStyleBoardView(StyleBoard*)
{
}

int CreatePosterModel(int index, SceneNode* posterBackground)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!posterBackground || !database)
        return Tavrin::NoObjectKey;
    return database->Add(new PosterModel(index, posterBackground));
}

void CreateDressingRoomView(DressingRoom*, SceneNode*)
{
}

void CreateCustomerView(Customer*, SceneNode*)
{
}

void NotifyPoster(int posterKey, int index)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (auto* poster = database ? dynamic_cast<PosterModel*>(database->Find(posterKey)) : nullptr)
        poster->OnSignatureOutfitAchieved(index);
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

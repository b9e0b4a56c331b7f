#include "Play/LevelViews.h"

#include "Framework/ObjectDatabase.h"
#include "Views/PosterModel.h"
#include "Views/RackView.h"
#include "Views/CustomerView.h"
#include "Views/DressingRoomView.h"
#include "Views/StyleBoardView.h"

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

void CreateStyleBoardView(StyleBoard* board)
{
    if (Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase())
        database->Add(new StyleBoardView(board));
}

int CreatePosterModel(int index, SceneNode* posterBackground)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!posterBackground || !database)
        return Tavrin::NoObjectKey;
    return database->Add(new PosterModel(index, posterBackground));
}

void CreateDressingRoomView(DressingRoom* room, SceneNode* roomNode)
{
    if (Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase())
        database->Add(new DressingRoomView(room, roomNode));
}

void CreateCustomerView(Customer* customer, SceneNode* parent)
{
    if (Tavrin::GetObjectDatabase())
        (new CustomerView(customer))->Attach(parent);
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

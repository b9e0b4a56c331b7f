#include "Play/LevelViews.h"

#include "Framework/ObjectDatabase.h"
#include "Views/CustomerView.h"
#include "Views/DressingRoomView.h"
#include "Views/StyleBoardView.h"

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

void CreateStyleBoardView(StyleBoard* board)
{
    if (Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase())
        database->Add(new StyleBoardView(board));
}

int CreatePosterModel(int, SceneNode*)
{
    return -1;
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

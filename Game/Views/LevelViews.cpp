/*
 * Free functions that make the level's views from nodes the caller passes in, and forward runway
 * calls to the current RunwayView. The creation functions add views to the current object database
 * and do nothing when it, or a needed node, is absent. The runway functions do nothing, or report
 * false, when GetRunwayView finds no runway.
 */
#include "Play/LevelViews.h"

#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Platform/System/Log.h"
#include "Play/ScoreManager.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Views/PointsView.h"
#include "Views/PosterModel.h"
#include "Views/RackView.h"
#include "Views/CustomerView.h"
#include "Views/DressingRoomView.h"
#include "Views/StyleBoardView.h"
#include "Views/RunwayView.h"

// Each view's class plugs in here when it lands; until then the level runs without it.

namespace LevelViews {

void CreateRunwayView()
{
    // A level run on data without the runway's files (tests) has no runway.
    if (!Tavrin::ResourceHandle<SceneLayout>("RunwayWindowLayout"))
    {
        Tavrin::Log("LevelViews: no \"RunwayWindowLayout\", the level runs without its runway\n");
        return;
    }
    auto* runway = new RunwayView;
    runway->Attach(nullptr);
}

void CreateRackView(Rack* rack, SceneNode* playfield, bool alone)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    // A missing rack, playfield node or database skips the view without logging.
    if (rack && playfield && database)
        database->Add(new RackView(rack, playfield, alone));
}

void CreatePointsView(SceneNode* uiNode, GameLevel* level, ScoreManager* scores)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database || !scores)
        return;
    auto* view = new PointsView(uiNode, level);
    database->Add(view);
    const Tavrin::ObjectKey key = view->GetKey();
    // The view goes with the mode's database; the score manager may outlive it there.
    scores->ConnectScoreChanged([key] {
        if (Tavrin::ObjectDatabase* current = Tavrin::GetObjectDatabase())
            if (auto* shown = dynamic_cast<PointsView*>(current->Find(key)))
                shown->OnScoreChanged();
    });
    // This fills the view with the present score at once.
    view->OnScoreChanged();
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
    // The returned key is what NotifyPoster later expects as posterKey.
    return database->Add(new PosterModel(index, posterBackground));
}

void CreateDressingRoomView(DressingRoom* room, SceneNode* roomNode)
{
    // roomNode is not checked here; the view is made whenever a database exists.
    if (Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase())
        database->Add(new DressingRoomView(room, roomNode));
}

void CreateCustomerView(Customer* customer, SceneNode* parent)
{
    // The customer view is attached to parent and is not added to the database here.
    if (Tavrin::GetObjectDatabase())
        (new CustomerView(customer))->Attach(parent);
}

void NotifyPoster(int posterKey, int index)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    // A key that finds nothing, or finds something other than a PosterModel, does nothing.
    if (auto* poster = database ? dynamic_cast<PosterModel*>(database->Find(posterKey)) : nullptr)
        poster->OnSignatureOutfitAchieved(index);
}

bool RunwayExists()
{
    return GetRunwayView() != nullptr;
}

bool RunwayIsBusy()
{
    RunwayView* runway = GetRunwayView();
    // No runway reads as not busy.
    return runway && runway->IsBusy();
}

bool RunwayHasModelOnRunway()
{
    RunwayView* runway = GetRunwayView();
    // No runway reads as no model on the runway.
    return runway && runway->HasModelOnRunway();
}

bool RunwayQueueModel(Customer* customer)
{
    // Returns whether a runway took the customer; without one the customer is not queued.
    RunwayView* runway = GetRunwayView();
    if (!runway)
        return false;
    runway->QueueModel(customer);
    return true;
}

void RunwayStartNextModel()
{
    // This call, and the hurry-up and dazzle calls below it, are dropped when no runway exists.
    if (RunwayView* runway = GetRunwayView())
        runway->StartNextModel();
}

void RunwayStartHurryUp()
{
    if (RunwayView* runway = GetRunwayView())
        runway->StartHurryUp();
}

void RunwayStopHurryUp()
{
    if (RunwayView* runway = GetRunwayView())
        runway->StopHurryUp();
}

void RunwayStartDazzle()
{
    if (RunwayView* runway = GetRunwayView())
        runway->StartDazzle();
}

void RunwayStopDazzle()
{
    if (RunwayView* runway = GetRunwayView())
        runway->StopDazzle();
}

}

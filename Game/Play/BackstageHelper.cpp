/*
 * Serves the helper's unwrap requests one at a time: QueueUnwrap only records a request, and
 * OnUpdate starts the front one once the working channel holds no task. Starting a request builds
 * one serial task on that channel. The task waits for the figure's walk when there is a figure,
 * then waits the level's UnwrapTime, then calls code that finds the view again and unwraps its
 * item. GetBackstageHelper finds the mode's helper by name or makes one.
 */
#include "Play/BackstageHelper.h"

#include "Play/GameLevelNames.h"

#include "App/GameConstants.h"
#include "Framework/CuePoint.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Play/LevelViews.h"
#include "Play/RackItem.h"
#include "Scene/Tasks/FunctionTask.h"

using Tavrin::Label;

namespace {

const char* const UnwrapTimeName = GameLevelNames::UnwrapTime;
// The helper counts as working while this channel holds a task, so once the task ends the next
// request can start.
const char* const WorkingChannel = "HELPER_WORKING_TASK";

IUnwrapSpot* FindView(Tavrin::ObjectKey key)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    return database ? dynamic_cast<IUnwrapSpot*>(database->Find(key)) : nullptr;
}

template <typename T>
T ValueOr(const char* name, T fallback)
{
    Tavrin::ValueHandle<T> value(name);
    return value ? *value.Get() : fallback;
}

}

BackstageHelper::BackstageHelper(ILevelViews& views) : figure(views.CreateHelperFigure())
{
}

BackstageHelper::~BackstageHelper() = default;

Label BackstageHelper::GetName() const
{
    return Label(BackstageHelperName);
}

bool BackstageHelper::IsWorking() const
{
    return HasChannelTasks(Label(WorkingChannel));
}

void BackstageHelper::OnUpdate(float)
{
    if (IsWorking() || requests.empty())
        return;
    // Copied before the pop, which destroys the front element.
    const Request request = requests.front();
    requests.pop_front();
    StartRequest(request);
}

void BackstageHelper::QueueUnwrap(Tavrin::ObjectKey view)
{
    requests.push_back(Request{HelperUnwrap, view});
}

void BackstageHelper::StartRequest(const Request& request)
{
    IUnwrapSpot* view = FindView(request.view);
    // A request whose view is gone is dropped without a task, so the next update goes on to the
    // following one.
    if (!view)
        return;
    // With no UnwrapTime value, the work takes no time after the walk.
    const float workTime = ValueOr(UnwrapTimeName, 0.0f);
    auto* work = new Tavrin::SerialTask;
    if (figure)
    {
        // The work starts when the walk has reached the cue.
        Tavrin::CuePoint* cue = Tavrin::CuePoint::Create();
        figure->WalkTo(view->GetUnwrapSpotX(), cue);
        work->Add(new Tavrin::CuePointTask(cue));
    }
    work->Add(new Tavrin::TimedTask(workTime));
    const HelperAction action = request.action;
    // The lambda keeps the key, not the view pointer. The view is looked up again when the work
    // ends, and a view removed meanwhile means no unwrap.
    const Tavrin::ObjectKey viewKey = request.view;
    work->Add(new SimpleFunctionTask<BackstageHelper>(
        [action, viewKey](BackstageHelper*, float) { RunAction(action, viewKey); }));
    SetChannelTask(Label(WorkingChannel), work);
}

void BackstageHelper::RunAction(HelperAction action, Tavrin::ObjectKey viewKey)
{
    IUnwrapSpot* view = FindView(viewKey);
    if (!view || !view->GetItem())
        return;
    if (action == HelperUnwrap)
        view->GetItem()->Unwrap();
}

BackstageHelper* GetBackstageHelper()
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database)
        return nullptr;
    if (auto* found = dynamic_cast<BackstageHelper*>(database->FindByName(Label(BackstageHelperName))))
        return found;
    auto* created = new BackstageHelper(NoLevelViews().level);
    database->Add(created);
    return created;
}

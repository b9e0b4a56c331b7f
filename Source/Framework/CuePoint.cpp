/*
 * Keeps a name-keyed registry of cue points, which it does not own, and lets each point count its
 * tasks. Tasks register when constructed, mark their arrival in Update, and unregister when they
 * pass or are destroyed. The point deletes itself once the last one has left.
 */
#include "Framework/CuePoint.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace Tavrin {

namespace {

// Not owning: cue points delete themselves.
std::map<Label, CuePoint*>& Registry()
{
    static std::map<Label, CuePoint*> registry;
    return registry;
}

std::uint32_t nextCuePointNumber = 0;

void Erase(std::vector<CuePointTask*>& tasks, CuePointTask* task)
{
    tasks.erase(std::remove(tasks.begin(), tasks.end(), task), tasks.end());
}

}

CuePoint* CuePoint::Create()
{
    const Label name = FormatLabel("Tavrin::CuePoint:%u", static_cast<unsigned>(nextCuePointNumber));
    ++nextCuePointNumber;
    return new CuePoint(name);
}

CuePoint* CuePoint::Get(Label name)
{
    if (CuePoint* point = Find(name))
        return point;
    return new CuePoint(name);
}

CuePoint* CuePoint::Find(Label name)
{
    auto found = Registry().find(name);
    return found != Registry().end() ? found->second : nullptr;
}

CuePoint::CuePoint(Label name) : name(name)
{
    Registry()[name] = this;
}

CuePoint::~CuePoint()
{
    // A newer point that took over the name keeps its entry.
    auto found = Registry().find(name);
    if (found != Registry().end() && found->second == this)
        Registry().erase(found);
}

void CuePoint::Register(CuePointTask* task)
{
    registered.push_back(task);
}

void CuePoint::Arrive(CuePointTask* task)
{
    // Repeated arrivals are ignored, so a task updated again while waiting counts once; AllArrived
    // compares the two counts and relies on this.
    if (std::find(arrived.begin(), arrived.end(), task) == arrived.end())
        arrived.push_back(task);
}

bool CuePoint::AllArrived() const
{
    return registered.size() == arrived.size();
}

void CuePoint::Unregister(CuePointTask* task)
{
    Erase(registered, task);
    Erase(arrived, task);
    if (registered.empty() && arrived.empty())
    {
        OnRelease();
        // Nothing may touch the point after this call returns.
        delete this;
    }
}

CuePointTask::CuePointTask(CuePoint* point) : point(point)
{
    if (point)
        point->Register(this);
}

// Get makes the point when none is registered, so the first task naming it creates it.
CuePointTask::CuePointTask(Label name) : CuePointTask(CuePoint::Get(name))
{
}

CuePointTask::~CuePointTask()
{
    if (point)
        point->Unregister(this);
}

TaskStatus CuePointTask::Update(Object*, float)
{
    if (!point)
        return TaskStatus::Finished;
    point->Arrive(this);
    if (!point->AllArrived())
        return TaskStatus::Running;
    CuePoint* passed = point;
    // Cleared before unregistering so the destructor does not unregister again from a point that
    // may have deleted itself.
    point = nullptr;
    passed->Unregister(this);
    return TaskStatus::Finished;
}

}

/*
 * Runs child task lists side by side. Update hands the same owner and dt to every child and keeps
 * the largest time any child used. IsDone then decides from the children's busy flags whether the
 * whole task is over, by any child or by all of them depending on finishWhenAnyDone. Clone
 * rebuilds the set of children, cloning each list in turn.
 */
#include "Framework/ParallelTask.h"

#include <algorithm>

namespace Tavrin {

ParallelTask::ParallelTask(bool finishWhenAnyDone) : finishWhenAnyDone(finishWhenAnyDone)
{
}

ParallelTask::ParallelTask(bool finishWhenAnyDone, Task* task) : ParallelTask(finishWhenAnyDone)
{
    Add(task);
}

ParallelTask::ParallelTask(bool finishWhenAnyDone, Task* first, Task* second) : ParallelTask(finishWhenAnyDone)
{
    Add(first);
    Add(second);
}

void ParallelTask::Add(Task* task)
{
    auto list = std::make_unique<TaskList>();
    list->Add(task);
    children.push_back(std::move(list));
}

Task* ParallelTask::Clone() const
{
    auto copy = std::make_unique<ParallelTask>(finishWhenAnyDone);
    for (const auto& child : children)
        copy->children.push_back(child->Clone());
    return copy.release();
}

bool ParallelTask::IsDone() const
{
    // In this mode one idle child is enough. An empty task counts as not done here, but as done in
    // the other mode, where none_of over no children is true.
    if (finishWhenAnyDone)
        return std::any_of(children.begin(), children.end(), [](const auto& child) { return !child->IsBusy(); });
    return std::none_of(children.begin(), children.end(), [](const auto& child) { return child->IsBusy(); });
}

TaskStatus ParallelTask::Update(Object* owner, float dt)
{
    float maxUsed = 0.0f;
    // Index walk: a child may add to this task while it runs.
    for (std::size_t i = 0; i < children.size(); ++i)
        maxUsed = std::max(maxUsed, children[i]->Update(owner, dt));
    // Reports the longest time a child used, e.g. 0.5 when the children used 0.2 and 0.5 of the
    // step.
    if (IsDone())
        return TaskStatus::FinishedAfter(maxUsed);
    return TaskStatus::Running;
}

bool ParallelTask::HandleEvent(Object* owner, const Event& event)
{
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->HandleEvent(owner, event);
    // Every child gets the event even after some have finished. The return value tells whether
    // this task still runs.
    return !IsDone();
}

}

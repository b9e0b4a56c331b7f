#include "Framework/TaskList.h"

namespace Tavrin {

// Counts nested walks of one list, so that a walk re-entered from a task's own call (an
// event broadcast from a handler, say) never deletes entries under the outer walk.
class TaskList::WalkGuard
{
public:
    explicit WalkGuard(int& depth) : depth(depth) { ++depth; }
    ~WalkGuard() { --depth; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    int& depth;
};

TaskList::~TaskList()
{
    walkDepth = 0;
    CancelAll();
    CleanUp();
}

void TaskList::Add(Task* task)
{
    if (task)
        active.push_back(Entry{EntryRunning, std::unique_ptr<Task>(task)});
}

void TaskList::CancelAll()
{
    if (!active.empty() || !finished.empty())
        dirty = true;
    for (Entry& entry : finished)
        entry.state = EntryCancelled;
    for (Entry& entry : active)
        entry.state = EntryCancelled;
}

bool TaskList::IsBusy() const
{
    for (const Entry& entry : active)
        if (entry.state == EntryRunning)
            return true;
    return false;
}

float TaskList::Update(Object* owner, float dt)
{
    // Most lists are empty most of the time.
    if (active.empty() && !dirty)
        return 0.0f;
    float total = 0.0f;
    {
        WalkGuard guard(walkDepth);
        // Index walk: tasks may append to this list while they run.
        for (std::size_t i = 0; i < active.size(); ++i)
        {
            if (!(dt > 0.0f))
                break;
            if (active[i].state != EntryRunning)
                continue;
            const TaskStatus status = active[i].task->Update(owner, dt);
            total += status.timeUsed;
            dt -= status.timeUsed;
            if (status.IsRunning())
                break;
            // A task that cancelled its own list stays cancelled.
            if (active[i].state == EntryRunning)
            {
                active[i].state = EntryFinished;
                dirty = true;
            }
        }
    }
    CleanUp();
    return total;
}

void TaskList::HandleEvent(Object* owner, const Event& event)
{
    if (active.empty() && !dirty)
        return;
    {
        WalkGuard guard(walkDepth);
        for (std::size_t i = 0; i < active.size(); ++i)
        {
            if (active[i].state != EntryRunning)
                continue;
            if (!active[i].task->HandleEvent(owner, event) && active[i].state == EntryRunning)
            {
                active[i].state = EntryFinished;
                dirty = true;
            }
        }
    }
    CleanUp();
}

std::unique_ptr<TaskList> TaskList::Clone() const
{
    auto copy = std::make_unique<TaskList>();
    for (const std::vector<Entry>* entries : {&finished, &active})
        for (const Entry& entry : *entries)
            if (entry.state != EntryCancelled)
                copy->Add(entry.task->Clone());
    return copy;
}

void TaskList::CleanUp()
{
    if (walkDepth > 0 || !dirty)
        return;
    dirty = false;
    // Tasks are deleted only after both lists are consistent again: a task's destructor may
    // reach back into this list.
    std::vector<std::unique_ptr<Task>> doomed;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active.size(); ++i)
    {
        Entry& entry = active[i];
        if (entry.state == EntryFinished)
            finished.push_back(std::move(entry));
        else if (entry.state == EntryCancelled)
            doomed.push_back(std::move(entry.task));
        else
        {
            if (kept != i)
                active[kept] = std::move(entry);
            ++kept;
        }
    }
    active.resize(kept);
    kept = 0;
    for (std::size_t i = 0; i < finished.size(); ++i)
    {
        Entry& entry = finished[i];
        if (entry.state == EntryCancelled)
            doomed.push_back(std::move(entry.task));
        else
        {
            if (kept != i)
                finished[kept] = std::move(entry);
            ++kept;
        }
    }
    finished.resize(kept);
    doomed.clear();
}

}

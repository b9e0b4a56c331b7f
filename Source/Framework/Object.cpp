/*
 * Runs an object's task lists and tells its database when the object needs updating. Update and
 * HandleEvent pass through the main list, then each channel, then the class hook. Update reports
 * whether the object should stay due. Calls that add or cancel tasks call Wake, which asks the
 * home database to mark the key due again.
 */
#include "Framework/Object.h"

#include "Framework/ObjectDatabase.h"
#include "Framework/TaskList.h"

namespace Tavrin {

Object::Object() = default;

Object::~Object() = default;

bool Object::Update(float dt)
{
    if (mainTasks)
        mainTasks->Update(this, dt);
    if (channels)
        for (auto& channel : *channels)
            channel.second->Update(this, dt);
    OnUpdate(dt);
    // Example: a class without its own OnUpdate clears ownUpdate on its first step. It then
    // returns false once its lists hold no work, and its database skips it until Wake.
    return ownUpdate || HasTaskWork();
}

void Object::OnUpdate(float dt)
{
    (void)dt;
    ownUpdate = false;
}

bool Object::HasTaskWork() const
{
    return (mainTasks && mainTasks->HasWork()) || AnyChannel(&TaskList::HasWork);
}

bool Object::AnyChannel(bool (TaskList::*test)() const) const
{
    if (channels)
        for (const auto& channel : *channels)
            if ((*channel.second.*test)())
                return true;
    return false;
}

void Object::Wake()
{
    if (home)
        home->Wake(key);
}

void Object::HandleEvent(const Event& event)
{
    if (mainTasks)
        mainTasks->HandleEvent(this, event);
    if (channels)
        for (auto& channel : *channels)
            channel.second->HandleEvent(this, event);
    OnEvent(event);
}

void Object::AddTask(Task* task)
{
    if (!task)
        return;
    if (!mainTasks)
        mainTasks = std::make_unique<TaskList>();
    mainTasks->Add(task);
    Wake();
}

bool Object::HasTasks() const
{
    return mainTasks && mainTasks->IsBusy();
}

void Object::ClearTasks()
{
    if (mainTasks)
        mainTasks->CancelAll();
    Wake();
}

TaskList& Object::Channel(Label channel)
{
    if (!channels)
        channels = std::make_unique<ChannelMap>();
    // operator[] inserts an empty pointer for a new label, and the list is made just below.
    std::unique_ptr<TaskList>& list = (*channels)[channel];
    if (!list)
        list = std::make_unique<TaskList>();
    return *list;
}

void Object::SetChannelTask(Label channel, Task* task)
{
    TaskList& list = Channel(channel);
    // Cancelling first makes the new task the only live one on the channel.
    list.CancelAll();
    list.Add(task);
    Wake();
}

void Object::ClearChannel(Label channel)
{
    Channel(channel).CancelAll();
    Wake();
}

bool Object::HasChannelTasks(Label channel) const
{
    if (!channels)
        return false;
    auto found = channels->find(channel);
    return found != channels->end() && found->second->IsBusy();
}

bool Object::HasAnyChannelTasks() const
{
    return AnyChannel(&TaskList::IsBusy);
}

void Object::RemoveSelf()
{
    if (ObjectDatabase* database = GetObjectDatabase())
        database->Remove(key);
}

}

#include "Framework/Object.h"

#include "Framework/ObjectDatabase.h"
#include "Framework/TaskList.h"

namespace Tavrin {

Object::Object() = default;

Object::~Object() = default;

void Object::Update(float dt)
{
    if (mainTasks)
        mainTasks->Update(this, dt);
    for (auto& channel : channels)
        channel.second->Update(this, dt);
    OnUpdate(dt);
}

void Object::HandleEvent(const Event& event)
{
    if (mainTasks)
        mainTasks->HandleEvent(this, event);
    for (auto& channel : channels)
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
}

bool Object::HasTasks() const
{
    return mainTasks && mainTasks->IsBusy();
}

void Object::ClearTasks()
{
    if (mainTasks)
        mainTasks->CancelAll();
}

TaskList& Object::Channel(Label channel)
{
    std::unique_ptr<TaskList>& list = channels[channel];
    if (!list)
        list = std::make_unique<TaskList>();
    return *list;
}

void Object::SetChannelTask(Label channel, Task* task)
{
    TaskList& list = Channel(channel);
    list.CancelAll();
    list.Add(task);
}

void Object::ClearChannel(Label channel)
{
    Channel(channel).CancelAll();
}

bool Object::HasChannelTasks(Label channel) const
{
    auto found = channels.find(channel);
    return found != channels.end() && found->second->IsBusy();
}

bool Object::HasAnyChannelTasks() const
{
    for (const auto& channel : channels)
        if (channel.second->IsBusy())
            return true;
    return false;
}

void Object::RemoveSelf()
{
    if (ObjectDatabase* database = GetObjectDatabase())
        database->Remove(key);
}

}

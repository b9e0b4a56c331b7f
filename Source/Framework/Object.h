#pragma once
#include <map>
#include <memory>

#include "Base/Label.h"
#include "Framework/Event.h"
#include "Framework/ObjectKey.h"

namespace Tavrin {

class Task;
class TaskList;

// Base of everything kept in an object database. Carries its key, a main task list (tasks
// run one after another) and named task channels (each a list of its own, run side by side
// with the main list). Deleted only by its database.
class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The name and group the database files the object under when it is added; the empty
    // Label for none.
    virtual Label GetName() const { return Label(); }
    virtual Label GetGroup() const { return Label(); }
    // Per-step hook, after the tasks; dt in seconds.
    virtual void OnUpdate(float dt) { (void)dt; }
    // Event hook, after the tasks.
    virtual void OnEvent(const Event& event) { (void)event; }

    ObjectKey GetKey() const { return key; }
    // For the database only.
    void SetKey(ObjectKey newKey) { key = newKey; }

    // The main list, then each channel (in the map's order), then OnUpdate.
    void Update(float dt);
    // The main list, then each channel, then OnEvent.
    void HandleEvent(const Event& event);

    // Appends to the main list; takes ownership.
    void AddTask(Task* task);
    bool HasTasks() const;
    // Cancels the main list's tasks (deleted at its next clean-up).
    void ClearTasks();
    // Cancels everything on the channel (creating it if needed), then appends the task.
    void SetChannelTask(Label channel, Task* task);
    // Cancels everything on the channel, creating it if needed.
    void ClearChannel(Label channel);
    // False for a channel never used (which is not created).
    bool HasChannelTasks(Label channel) const;
    bool HasAnyChannelTasks() const;

    // Removes this object from the current mode's database; it is deleted at the end of that
    // database's next update. Call it while the object's own mode is current.
    void RemoveSelf();

private:
    TaskList& Channel(Label channel);

    ObjectKey key = NoObjectKey;
    // Created with the first task; kept from then on (a running task may hold on to it).
    std::unique_ptr<TaskList> mainTasks;
    std::map<Label, std::unique_ptr<TaskList>> channels;
};

}

#pragma once
#include <map>
#include <memory>

#include "Base/HugePageArena.h"
#include "Base/Label.h"
#include "Framework/Event.h"
#include "Framework/ObjectKey.h"

namespace Tavrin {

class ObjectDatabase;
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
    // Storage from the huge-page arena (see HugePageArena.h), for every derived type too.
    static void* operator new(std::size_t size) { return HugePageArena::Allocate(size); }
    static void operator delete(void* storage, std::size_t size) noexcept { HugePageArena::Free(storage, size); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The name and group the database files the object under when it is added; the empty
    // Label for none.
    virtual Label GetName() const { return Label(); }
    virtual Label GetGroup() const { return Label(); }
    // Event hook, after the tasks.
    virtual void OnEvent(const Event& event) { (void)event; }

    ObjectKey GetKey() const { return key; }
    // For the database only: the key, and the database to wake when a task list changes.
    void SetKey(ObjectKey newKey, ObjectDatabase* newHome)
    {
        key = newKey;
        home = newHome;
    }

    // The main list, then each channel (in the map's order), then OnUpdate. False when later
    // steps have nothing to do until a task list changes: no task list holds work and the
    // class has no OnUpdate of its own.
    bool Update(float dt);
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
    // Per-step hook, after the tasks; dt in seconds. Overrides may sit in any section. This
    // default is private so that no override can call it: when it runs, the class has no
    // per-step work of its own.
    virtual void OnUpdate(float dt);

    TaskList& Channel(Label channel);
    bool HasTaskWork() const;
    // Whether test holds for some channel's list.
    bool AnyChannel(bool (TaskList::*test)() const) const;
    void Wake();

    using ChannelMap = std::map<Label, std::unique_ptr<TaskList>>;

    // Kept small: a frame reads the first cache line of every drawn scene node.
    ObjectKey key = NoObjectKey;
    bool ownUpdate = true;
    ObjectDatabase* home = nullptr;
    // Created with the first task; kept from then on (a running task may hold on to it).
    std::unique_ptr<TaskList> mainTasks;
    // Created with the first channel, kept from then on.
    std::unique_ptr<ChannelMap> channels;
};

}

#pragma once
#include <vector>

#include "Base/Label.h"
#include "Framework/Task.h"

namespace Tavrin {

class CuePointTask;

// A rendezvous of task sequences on different objects: no sequence passes its cue-point task
// until every task registered on the point has reached it. Cue points are registered by name
// and delete themselves once their last task has passed or been destroyed.
class CuePoint
{
public:
    // A new point named "Tavrin::CuePoint:<n>", n counting from 0.
    static CuePoint* Create();
    // The registered point of that name, created when there is none.
    static CuePoint* Get(Label name);
    // The registered point of that name, or null.
    static CuePoint* Find(Label name);

    // Registers under the name, replacing an earlier point of that name in the registry.
    explicit CuePoint(Label name);
    virtual ~CuePoint();
    CuePoint(const CuePoint&) = delete;
    CuePoint& operator=(const CuePoint&) = delete;

    Label GetName() const { return name; }

protected:
    // Called just before the point deletes itself.
    virtual void OnRelease() {}

private:
    friend class CuePointTask;

    void Register(CuePointTask* task);
    void Arrive(CuePointTask* task);
    bool AllArrived() const;
    // May delete this point.
    void Unregister(CuePointTask* task);

    Label name;
    std::vector<CuePointTask*> registered;
    std::vector<CuePointTask*> arrived;
};

// Waits at its cue point until every registered task has arrived, then finishes (using the
// rest of the step). A task destroyed before passing no longer holds the others back.
// Cannot be cloned.
class CuePointTask : public Task
{
public:
    explicit CuePointTask(CuePoint* point);
    explicit CuePointTask(Label name);
    ~CuePointTask() override;

    TaskStatus Update(Object* owner, float dt) override;

private:
    CuePoint* point;
};

}

#pragma once
#include "Framework/Task.h"

namespace Tavrin {

// Removes its owner from the current mode's object database (deleted at the end of that
// database's update) and finishes. Cannot be cloned.
class SelfDestructTask : public Task
{
public:
    TaskStatus Update(Object* owner, float dt) override;
};

}

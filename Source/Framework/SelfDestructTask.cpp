/*
 * Finishes at its first update, after asking a non-null owner to remove itself.
 */
#include "Framework/SelfDestructTask.h"

#include "Framework/Object.h"

namespace Tavrin {

TaskStatus SelfDestructTask::Update(Object* owner, float)
{
    if (owner)
        owner->RemoveSelf();
    return TaskStatus::Finished;
}

}

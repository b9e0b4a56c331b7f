/*
 * Task defaults: cloning throws, naming the run-time type; updating finishes at once; events keep
 * the task running.
 */
#include "Framework/Task.h"

#include "Base/Errors.h"
#include "Framework/TypeName.h"

namespace Tavrin {

Task* Task::Clone() const
{
    throw engine_error("Source\\Framework\\Task", 13, GetTypeName(typeid(*this)) + " does not implement Task::Clone.");
}

TaskStatus Task::Update(Object*, float)
{
    return TaskStatus::Finished;
}

bool Task::HandleEvent(Object*, const Event&)
{
    return true;
}

}

#pragma once
#include "Framework/Task.h"

#include <boost/function.hpp>

// Calls a function once with the owner as a T and dt, and finishes, taking the rest of the
// step. An empty function, or an owner that is not a T (or none), finishes without a call.
template <typename T>
class SimpleFunctionTask : public Tavrin::Task
{
public:
    using Function = boost::function<void(T*, float)>;

    explicit SimpleFunctionTask(const Function& function) : function(function) {}

    Tavrin::Task* Clone() const override { return new SimpleFunctionTask<T>(function); }
    Tavrin::TaskStatus Update(Tavrin::Object* owner, float dt) override
    {
        if (function)
            if (T* object = dynamic_cast<T*>(owner))
                function(object, dt);
        return Tavrin::TaskStatus::Finished;
    }

private:
    Function function;
};

namespace Tavrin {

// Calls a function every step until it returns a finished status, which is passed on as it is.
template <typename T>
class FunctionTask : public Task
{
public:
    using Function = boost::function<TaskStatus(T*, float)>;

    explicit FunctionTask(const Function& function) : function(function) {}

    Task* Clone() const override { return new FunctionTask<T>(function); }
    TaskStatus Update(Object* owner, float dt) override
    {
        if (!function)
            return TaskStatus::Finished;
        return function(dynamic_cast<T*>(owner), dt);
    }

private:
    Function function;
};

}

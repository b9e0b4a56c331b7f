// One fixed update of an object database holding 10,000 objects against the same objects updated
// through a plain vector and a virtual call, in two cases with a target: each object running a
// serial list of three timed tasks, and objects with a per-step hook of their own and no tasks (the
// cost of the database walk itself). Objects with neither are passed over by the database after
// their first update; that case is printed for information. The two cases with a target are
// measured twice: on storage as the program's earlier cases left it, and on recycled storage (the
// same population made, deleted and made again just before). Each target fails when the
// database's update is done twice (tasks 2.0-2.1, own step 2.2-2.3 here).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchTiming.h"

#include "Framework/Object.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"

namespace {

constexpr int ObjectCount = 10000;
constexpr float Step = 0.02f;
constexpr double TasksTarget = 1.5, OwnStepTarget = 1.6;

class BenchObject : public Tavrin::Object
{
public:
    virtual void Tick(float dt) { Update(dt); }
};

// Moves along a line every step: work of its own, so the database never passes it over.
class SteppingObject : public BenchObject
{
public:
    float position = 0.0f;

private:
    void OnUpdate(float dt) override { position += 3.0f * dt; }
};

// Updates of the database against the vector in alternating batches; medians of each.
double Ratio(Tavrin::ObjectDatabase& database, const std::vector<BenchObject*>& plain, const char* label)
{
    auto updateDatabase = [&] { database.UpdateAll(Step); };
    auto updateVector = [&] {
        for (BenchObject* object : plain)
            object->Tick(Step);
        benchmark::ClobberMemory();
    };
    const auto [vectorTime, databaseTime, ratio] = BenchTiming::MeasurePair(updateVector, updateDatabase, 20, 31);
    std::printf("%s: object database %.1f us, plain vector %.1f us per update of %d objects\n", label, databaseTime,
                vectorTime, ObjectCount);
    return ratio;
}

}

int main()
{
    std::printf("medians of 31 alternating batches of 20 updates each\n");
    // The same objects in the database and in the plain vector, each made by make; when recycled,
    // on the storage of as many objects made and deleted just before.
    auto compare = [](auto make, const char* what, bool recycled = false) {
        if (recycled)
        {
            Tavrin::ObjectDatabase thrown;
            for (int i = 0; i < ObjectCount; ++i)
                thrown.Add(make());
        }
        Tavrin::ObjectDatabase database;
        std::vector<BenchObject*> plain;
        for (int i = 0; i < ObjectCount; ++i)
        {
            BenchObject* object = make();
            database.Add(object);
            plain.push_back(object);
        }
        return Ratio(database, plain, what);
    };
    auto withTasks = [] {
        auto* object = new BenchObject;
        // Long enough never to finish during the run: every update walks into a running task.
        auto* serial = new Tavrin::SerialTask(new Tavrin::TimedTask(1e6f), new Tavrin::TimedTask(1e6f));
        serial->Add(new Tavrin::TimedTask(1e6f));
        object->AddTask(serial);
        return object;
    };
    const double tasks = compare(withTasks, "three serial timed tasks each");
    BenchTiming::Report("database vs plain vector, objects running tasks", tasks, false, TasksTarget);
    const double tasksRecycled = compare(withTasks, "three serial timed tasks each, recycled storage", true);
    BenchTiming::Report("database vs plain vector, objects running tasks, recycled storage", tasksRecycled, false,
                        TasksTarget);
    auto stepping = []() -> BenchObject* { return new SteppingObject; };
    const double own = compare(stepping, "a step of their own, no tasks");
    BenchTiming::Report("database vs plain vector, objects with their own step", own, false, OwnStepTarget);
    const double ownRecycled = compare(stepping, "a step of their own, no tasks, recycled storage", true);
    BenchTiming::Report("database vs plain vector, objects with their own step, recycled storage", ownRecycled, false,
                        OwnStepTarget);
    const double quiet = compare([] { return new BenchObject; }, "nothing to do (passed over by the database)");
    BenchTiming::ReportInfo("database vs plain vector, quiet objects", quiet);
    return BenchTiming::ExitStatus();
}

// One fixed update of an object database holding 10,000 objects, each running a serial list of
// three timed tasks, against the same objects updated through a plain vector and a virtual call.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "Framework/Object.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"

namespace {

constexpr int ObjectCount = 10000;
constexpr float Step = 0.02f;

class BenchObject : public Tavrin::Object
{
public:
    virtual void Tick(float dt) { Update(dt); }
};

template <typename Body>
double BestMicroseconds(int rounds, int updatesPerRound, Body body)
{
    double best = 1e300;
    for (int round = 0; round < rounds; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < updatesPerRound; ++i)
            body();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(end - start).count() / updatesPerRound);
    }
    return best;
}

}

int main()
{
    Tavrin::ObjectDatabase database;
    std::vector<BenchObject*> plain;
    plain.reserve(ObjectCount);
    for (int i = 0; i < ObjectCount; ++i)
    {
        auto* object = new BenchObject;
        // Long enough never to finish during the run: every update walks into a running task.
        auto* serial = new Tavrin::SerialTask(new Tavrin::TimedTask(1e6f), new Tavrin::TimedTask(1e6f));
        serial->Add(new Tavrin::TimedTask(1e6f));
        object->AddTask(serial);
        database.Add(object);
        plain.push_back(object);
    }

    auto updateDatabase = [&] { database.UpdateAll(Step); };
    auto updateVector = [&] {
        for (BenchObject* object : plain)
            object->Tick(Step);
        benchmark::ClobberMemory();
    };

    // Interleaved rounds so that both see the same machine state; best round of each.
    double databaseTime = 1e300;
    double vectorTime = 1e300;
    for (int pass = 0; pass < 10; ++pass)
    {
        databaseTime = std::min(databaseTime, BestMicroseconds(5, 20, updateDatabase));
        vectorTime = std::min(vectorTime, BestMicroseconds(5, 20, updateVector));
    }

    std::printf("object database: %.1f us per update of %d objects\n", databaseTime, ObjectCount);
    std::printf("plain vector:    %.1f us per update of %d objects\n", vectorTime, ObjectCount);
    std::printf("ratio: %.3f (target: at most 2)\n", databaseTime / vectorTime);
    return 0;
}

/*
 * Tests the scene node tasks (alpha, location, scale, orientation, Bezier, Catmull-Rom path and
 * visibility) by running each on a SceneNode with fixed steps. Each row of the endCases table
 * gives a task's start state, its step, the update it should finish on, the time that update
 * should report used, and the node's state afterwards. RunToEnd drives every row. Further tests
 * sample the paths at known times, and check that the start is read at the first update that has
 * time, that leftover time passes through SerialTask to the next task, that clones measure their
 * start again, and that owners that are not nodes get a runtime_error naming the task.
 */
#include "Scene/Tasks/NodeTasks.h"

#include "Framework/Object.h"
#include "Framework/RepeatingTask.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"
#include "Scene/Tree/SceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

// Converts degrees to the radian value that Angle stores.
float Degrees(float degrees)
{
    return Angle::FromDegrees(degrees).radians;
}

// Runs task on node with steps of dt until it finishes; returns the finishing update (1-based)
// and its status. Gives up after 1000 updates.
std::pair<int, TaskStatus> RunToEnd(Task& task, SceneNode& node, float dt)
{
    // A result of update 0 with Running means the task did not finish within 1000 updates, so it
    // fails any expected update count.
    for (int update = 1; update <= 1000; ++update)
    {
        const TaskStatus status = task.Update(&node, dt);
        if (status.IsFinished())
            return {update, status};
    }
    return {0, TaskStatus::Running};
}

// One row of the end-state table. make returns a new task, which the test holds in a unique_ptr.
struct EndCase
{
    const char* name;
    std::function<Task*()> make;
    std::function<void(SceneNode&)> start;  // the node's state when the task begins
    float dt;
    // The 1-based update on which Update first returns finished.
    int finishingUpdate;
    // For example, alpha over 0.5 s with 0.03 s steps finishes in update 17 and uses 0.5 - 16 ×
    // 0.03 = 0.02 s of that step. Immediate tasks use 0.
    float timeUsed;  // by the finishing update
    std::function<void(SceneNode&)> check;
};

// Start state for rows that leave the node as it was constructed.
void NoStart(SceneNode&)
{
}

// name / task / start state / step / finishing update / time used / end state
const EndCase endCases[] = {
    {"alpha linear 0.02", [] { return new NodeAlphaTask(0.0f, 0.5f); }, NoStart, 0.02f, 25, 0.02f,
     [](SceneNode& n) { EXPECT_EQ(n.GetAlpha(), 0.0f); }},
    {"alpha linear 0.03", [] { return new NodeAlphaTask(0.0f, 0.5f); }, NoStart, 0.03f, 17, 0.02f,
     [](SceneNode& n) { EXPECT_EQ(n.GetAlpha(), 0.0f); }},
    {"alpha immediate", [] { return new NodeAlphaTask(0.25f); }, NoStart, 0.02f, 1, 0.0f,
     [](SceneNode& n) { EXPECT_EQ(n.GetAlpha(), 0.25f); }},
    {"location ints", [] { return new NodeLocationTask(50, 80, 0.125f); },
     [](SceneNode& n) { n.SetPosition(10.0f, 20.0f); }, 0.03125f, 4, 0.03125f,
     [](SceneNode& n) { EXPECT_EQ(n.GetPosition(), Vector2<float>(50.0f, 80.0f)); }},
    {"location smooth", [] { return new NodeLocationTask(Vector2<float>(-5.0f, 7.5f), 0.25f, 2.0f); }, NoStart, 0.0625f,
     4, 0.0625f, [](SceneNode& n) { EXPECT_EQ(n.GetPosition(), Vector2<float>(-5.0f, 7.5f)); }},
    {"scale immediate", [] { return new NodeScaleTask(2.0f, 0.5f); }, NoStart, 0.02f, 1, 0.0f,
     [](SceneNode& n) { EXPECT_EQ(n.GetScale(), Vector2<float>(2.0f, 0.5f)); }},
    {"scale given interpolator", [] { return new NodeScaleTask(3, 3, 0.5f, std::make_shared<LinearInterpolator>()); },
     NoStart, 0.125f, 4, 0.125f, [](SceneNode& n) { EXPECT_EQ(n.GetScale(), Vector2<float>(3.0f, 3.0f)); }},
    {"orientation 350 to 10", [] { return new NodeOrientationTask(Angle(Degrees(10.0f)), 0.5f); },
     [](SceneNode& n) { n.SetOrientation(Angle(Degrees(350.0f))); }, 0.125f, 4, 0.125f,
     [](SceneNode& n) { EXPECT_NEAR(n.GetOrientation().radians, Degrees(10.0f) + TwoPi(), 1e-5f); }},
    {"orientation 10 to 350", [] { return new NodeOrientationTask(Angle(Degrees(350.0f)), 0.5f); },
     [](SceneNode& n) { n.SetOrientation(Angle(Degrees(10.0f))); }, 0.125f, 4, 0.125f,
     [](SceneNode& n) { EXPECT_NEAR(n.GetOrientation().radians, Degrees(-10.0f), 1e-5f); }},
    {"orientation -30 to 30", [] { return new NodeOrientationTask(Angle(Degrees(30.0f)), 0.5f); },
     [](SceneNode& n) { n.SetOrientation(Angle(Degrees(-30.0f))); }, 0.125f, 4, 0.125f,
     [](SceneNode& n) { EXPECT_NEAR(n.GetOrientation().radians, Degrees(30.0f) + TwoPi(), 1e-5f); }},
    {"bezier",
     [] {
         // End (10, 0) with controls (0, 10) and (10, 10) over 1 s, so four 0.25 s steps finish
         // it.
         return new NodeBezierLocationTask({10, 0}, {0, 10}, {10, 10}, 1.0f);
     },
     NoStart, 0.25f, 4, 0.25f, [](SceneNode& n) { EXPECT_EQ(n.GetPosition(), Vector2<float>(10.0f, 0.0f)); }},
    {"catmull-rom",
     [] {
         // Three points over 3 s, so 0.5 s steps finish it on the sixth update. With no points,
         // the next row finishes at once and leaves the node where it started.
         return new NodeCatmullRomPathTask({{10, 0}, {20, 5}, {30, 0}}, 3.0f);
     },
     NoStart, 0.5f, 6, 0.5f, [](SceneNode& n) { EXPECT_EQ(n.GetPosition(), Vector2<float>(30.0f, 0.0f)); }},
    {"catmull-rom empty", [] { return new NodeCatmullRomPathTask({}, 3.0f); },
     [](SceneNode& n) { n.SetPosition(4.0f, 4.0f); }, 0.5f, 1, 0.0f,
     [](SceneNode& n) { EXPECT_EQ(n.GetPosition(), Vector2<float>(4.0f, 4.0f)); }},
    {"visible", [] { return new NodeVisibleTask(false); }, NoStart, 0.02f, 1, 0.0f,
     [](SceneNode& n) { EXPECT_FALSE(n.IsVisible()); }},
};

TEST(NodeTasksTest, EachTaskReachesItsEndValueAtTheRightStep)
{
    for (const EndCase& c : endCases)
    {
        SCOPED_TRACE(c.name);
        SceneNode node;
        // The start state is set before the task exists, so the task can only read it during an
        // update.
        c.start(node);
        std::unique_ptr<Task> task(c.make());
        const auto [update, status] = RunToEnd(*task, node, c.dt);
        EXPECT_EQ(update, c.finishingUpdate);
        // The orientation rows check the end radians as the task leaves them, which can lie
        // outside 0 to 2π, such as 10° + 2π for 350° to 10°.
        EXPECT_NEAR(status.timeUsed, c.timeUsed, 1e-4f);
        c.check(node);
    }
}

TEST(NodeTasksTest, PathsPassTheirKnownPoints)
{
    // Bezier (0,0) -> controls (0,10), (10,10) -> (10,0): Bernstein values at t = 1/4 and 1/2.
    // Catmull-Rom from (0,0) through (10,0), (20,0), (30,0): points at whole seconds; the first
    // segment's middle with the automatic end (start repeated) is 4.375.
    struct Sample
    {
        float time;
        Vector2<float> position;
    };
    const struct
    {
        const char* name;
        std::function<Task*()> make;
        std::vector<Sample> samples;
    } cases[] = {
        {"bezier",
         [] {
             return new NodeBezierLocationTask({10, 0}, {0, 10}, {10, 10}, 1.0f);
         },
         {{0.25f, {1.5625f, 5.625f}}, {0.5f, {5.0f, 7.5f}}, {1.0f, {10.0f, 0.0f}}}},
        {"straight bezier",
         [] {
             // With the end and both controls at (8, 4), the position is (8, 4) × (1 - (1 - t)³),
             // which gives (7, 3.5) at t = 1/2.
             return new NodeBezierLocationTask({8, 4}, {8, 4}, {8, 4}, 1.0f);
         },
         {{0.5f, {7.0f, 3.5f}}, {1.0f, {8.0f, 4.0f}}}},
        {"catmull-rom",
         [] {
             // The first segment runs from (0, 0) to (10, 0) with (0, 0) repeated before it and
             // (20, 0) after it. At t = 1/2 the Catmull-Rom sum is 0.5 × (5 + 20 × 0.25 - 10 ×
             // 0.125) = 4.375.
             return new NodeCatmullRomPathTask({{10, 0}, {20, 0}, {30, 0}}, 3.0f);
         },
         {{0.5f, {4.375f, 0.0f}},
          {1.0f, {10.0f, 0.0f}},
          {1.5f, {15.0f, 0.0f}},
          {2.0f, {20.0f, 0.0f}},
          {3.0f, {30.0f, 0.0f}}}},
        {"catmull-rom explicit ends",
         [] {
             // With ends -10 and 20 spaced evenly on one line, the segment from 0 to 10 is
             // straight and evenly paced: 5 at half time.
             return new NodeCatmullRomPathTask({{10, 0}}, {-10, 0}, {20, 0}, 1.0f);
         },
         {{0.5f, {5.0f, 0.0f}}, {1.0f, {10.0f, 0.0f}}}},
        {"catmull-rom one point",
         [] {
             // Both ends are repeated (the start and the single point). At t = 1/4, x = 0.5 × (6 ×
             // 0.25 + 18 × 0.0625 - 12 × 0.015625) = 1.21875.
             return new NodeCatmullRomPathTask({{6, -6}}, 1.0f);
         },
         {{0.25f, {1.21875f, -1.21875f}}, {1.0f, {6.0f, -6.0f}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SceneNode node;
        std::unique_ptr<Task> task(c.make());
        float now = 0.0f;
        for (const Sample& sample : c.samples)
        {
            // Each update advances by the gap to the next sample, so sample times count from the
            // task's start.
            task->Update(&node, sample.time - now);
            now = sample.time;
            EXPECT_NEAR(node.GetX(), sample.position.x, 1e-4f) << "at " << sample.time;
            EXPECT_NEAR(node.GetY(), sample.position.y, 1e-4f) << "at " << sample.time;
        }
    }
}

TEST(NodeTasksTest, StartIsTakenAtTheFirstUpdateWithTime)
{
    SceneNode node;
    node.SetPosition(10.0f, 20.0f);
    NodeLocationTask task(Vector2<float>(90.0f, 20.0f), 1.0f);
    node.SetPosition(50.0f, 20.0f);
    task.Update(&node, 0.0f);  // no time: nothing captured for good
    node.SetPosition(70.0f, 20.0f);
    // The start is read here as 70, so halfway to 90 gives 80. A start read at construction (10)
    // or at the zero step (50) would give 50 or 70.
    task.Update(&node, 0.5f);
    EXPECT_EQ(node.GetPosition(), Vector2<float>(80.0f, 20.0f));
}

TEST(NodeTasksTest, LeftoverTimeGoesToTheNextTask)
{
    SceneNode node;
    // A visible task hands on the whole step; the alpha task finishing at 0.5 s hands on 0.01 s.
    auto* sequence = new SerialTask(new NodeVisibleTask(false), new NodeAlphaTask(0.0f, 0.5f));
    auto* timed = new TimedTask(0.03f);
    // Added after construction, so it runs third in the sequence.
    sequence->Add(timed);
    node.AddTask(sequence);
    int updates = 0;
    while (node.HasTasks() && updates < 100)
    {
        // The 100-update cap ends the loop even if the tasks never finish.
        node.Update(0.03f);
        ++updates;
    }
    EXPECT_FALSE(node.IsVisible());
    EXPECT_EQ(node.GetAlpha(), 0.0f);
    // 17 steps reach 0.51 s: the alpha task ends 0.01 s into the 17th, the timed task needs
    // 0.03 s more, so it ends in the 18th.
    EXPECT_EQ(updates, 18);
}

TEST(NodeTasksTest, RepeatingClonesMeasureTheStartAgain)
{
    SceneNode node;
    node.SetPosition(0.0f, 0.0f);
    // RepeatingTask replays copies of a 0.5 s move to x = 10.
    node.AddTask(new RepeatingTask(new NodeLocationTask(10.0f, 0.0f, 0.5f)));
    node.Update(0.5f);
    EXPECT_EQ(node.GetX(), 10.0f);
    node.SetPosition(30.0f, 0.0f);
    // The next copy reads its start at its first update (30), so a quarter second, half its time,
    // gives 20.
    node.Update(0.25f);
    EXPECT_EQ(node.GetX(), 20.0f) << "the clone starts from where the node is now";

    // Every class clones; the Bezier clone eases linearly whatever the original did.
    std::unique_ptr<Task> bezier(new NodeBezierLocationTask({8, 0}, {8, 0}, {8, 0}, 1.0f, 3.0f));
    // The original passes a fifth argument of 3.0, and only the clone's result is checked.
    std::unique_ptr<Task> clone(bezier->Clone());
    SceneNode other;
    clone->Update(&other, 0.5f);
    EXPECT_FLOAT_EQ(other.GetX(), 7.0f);  // 8 (3 t - 3 t^2 + t^3) at t = 1/2
}

TEST(NodeTasksTest, OtherObjectsAreRefused)
{
    const struct
    {
        std::function<Task*()> make;
        const char* message;
    } cases[] = {
        {[] { return new NodeVisibleTask(true); }, "NodeVisibleTask must be applied to a SceneNode"},
        {[] { return new NodeAlphaTask(1.0f, 1.0f); }, "NodeAlphaTask must be applied to a SceneNode"},
        {[] { return new NodeLocationTask(1, 1, 1.0f); }, "NodeLocationTask must be applied to a SceneNode"},
        {[] { return new NodeScaleTask(1, 1, 1.0f); }, "NodeScaleTask must be applied to a SceneNode"},
        {[] { return new NodeOrientationTask(Angle(1.0f), 1.0f); },
         "NodeOrientationTask must be applied to a SceneNode"},
        {[] { return new NodeBezierLocationTask({}, {}, {}, 1.0f); },
         "NodeBezierLocationTask must be applied to a SceneNode"},
        {[] {
             return new NodeCatmullRomPathTask({{1, 1}}, 1.0f);
         },
         "NodeCatmullRomPathTask must be applied to a SceneNode"},
    };
    Object plain;
    for (const auto& c : cases)
    {
        std::unique_ptr<Task> task(c.make());
        try
        {
            task->Update(&plain, 0.1f);
            // Reached only if Update returned without throwing.
            ADD_FAILURE() << c.message;
        }
        catch (const std::runtime_error& error)
        {
            // The message must match exactly, naming the task class.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}

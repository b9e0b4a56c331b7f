/*
 * Tests the function-wrapping tasks and the text count task, driving them either directly through
 * Task::Update with an owner and a step, or through an object's task list with Object::Update.
 * SimpleFunctionTask is expected to call its function once and report finished, using the whole
 * step, so a task after it in a SerialTask only starts on the next update. FunctionTask instead
 * returns whatever status its function gives, including time handed on. TextNodeCountTask runs
 * against a TextNode that records every text it is set, so the whole sequence of shown numbers can
 * be compared with the expected truncated values.
 */
#include "Scene/Tasks/FunctionTask.h"

#include "Framework/Object.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Nodes/TextComponent.h"
#include "Scene/Tasks/TextNodeCountTask.h"

#include <boost/bind/bind.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

// Object that counts its calls, so it can own a task list and also serve as a bound target or an
// owner. Call only counts; RunFor also reports whether the count has reached steps.
class Counter : public Object
{
public:
    void Call() { ++calls; }
    TaskStatus RunFor(int steps)
    {
        ++calls;
        // With steps 4, calls 1 to 3 return Running and the fourth returns Finished.
        return calls >= steps ? TaskStatus::Finished : TaskStatus::Running;
    }
    int calls = 0;
};

// Adapts RunFor to the (owner, step) form that FunctionTask<Counter> calls. The step is ignored.
TaskStatus RunForFour(Counter* counter, float)
{
    return counter->RunFor(4);
}

TaskStatus HandOn(Counter*, float)
{
    // Finishes at once while reporting 0.005 s used, which the test reads back as timeUsed.
    return TaskStatus::FinishedAfter(0.005f);
}

// A node with text that records every text it is given.
class TextNode : public SceneNode, public TextComponent
{
public:
    // Forwards to the component first so GetText still returns the latest text, then records it.
    void SetText(const std::wstring& text) override
    {
        TextComponent::SetText(text);
        shown.push_back(text);
    }
    std::vector<std::wstring> shown;
};

TEST(FunctionTaskTest, SimpleFunctionRunsOnceThenTheListMovesOnNextStep)
{
    Counter counter;
    Counter owner;
    // The bound object is the counter; the task runs on another object of the same class.
    auto* first = new SimpleFunctionTask<Counter>(boost::bind(&Counter::Call, &counter));
    // 0.09 s rather than 0.1: five float steps of 0.02 add up to just under 0.1.
    auto* wait = new TimedTask(0.09f);
    // The serial task runs first and then wait, and the owner's list holds the serial task.
    owner.AddTask(new SerialTask(first, wait));
    int steps = 0;
    // The cap of 50 steps ends the loop even if the list never empties.
    while (owner.HasTasks() && steps < 50)
    {
        owner.Update(0.02f);
        ++steps;
        if (steps == 1)
        {
            EXPECT_EQ(counter.calls, 1);
            // An elapsed time of 0 after step one shows the function task reported the whole 0.02
            // s as used.
            EXPECT_EQ(wait->GetElapsed(), 0.0f) << "the function takes the whole first step";
        }
    }
    EXPECT_EQ(counter.calls, 1);
    // Step 1 goes to the function. Steps 2 to 6 give the wait 0.02 s each, and the fifth of them
    // brings it to about 0.1, which passes 0.09, so the list is empty after step 6.
    EXPECT_EQ(steps, 6);

    // The clone calls the same bound counter, so the count reaches 2.
    std::unique_ptr<Task> clone(first->Clone());
    clone->Update(&owner, 0.02f);
    EXPECT_EQ(counter.calls, 2);
    // An empty function is never called, yet the task still reports finished.
    SimpleFunctionTask<Counter>::Function none;
    SimpleFunctionTask<Counter> empty(none);
    EXPECT_TRUE(empty.Update(&owner, 0.02f).IsFinished());
}

// An owner of another class, or none, gets no call (not even of a fully bound function), and
// the task still finishes.
TEST(FunctionTaskTest, SimpleFunctionSkipsAnOwnerOfAnotherClass)
{
    Counter counter;
    // The bound call needs no owner, but the task checks the owner's class first. A Counter or a
    // null owner gets no call.
    SimpleFunctionTask<SceneNode> bound(boost::bind(&Counter::Call, &counter));
    Counter notANode;
    EXPECT_TRUE(bound.Update(&notANode, 0.02f).IsFinished());
    EXPECT_TRUE(bound.Update(nullptr, 0.02f).IsFinished());
    EXPECT_EQ(counter.calls, 0);

    std::vector<SceneNode*> owners;
    // The lambda receives the owner as a SceneNode, so the owners vector shows which owners got
    // through.
    SimpleFunctionTask<SceneNode> recording([&](SceneNode* node, float) { owners.push_back(node); });
    SceneNode node;
    EXPECT_TRUE(recording.Update(&notANode, 0.02f).IsFinished());
    EXPECT_TRUE(recording.Update(&node, 0.02f).IsFinished());
    EXPECT_EQ(owners, std::vector<SceneNode*>{&node});
    EXPECT_TRUE(bound.Update(&node, 0.02f).IsFinished());
    // The same bound task does call once it is given a real SceneNode.
    EXPECT_EQ(counter.calls, 1);
}

TEST(FunctionTaskTest, FunctionDecidesWhenItFinishes)
{
    Counter counter;
    // FunctionTask passes its function's status straight back to the caller.
    FunctionTask<Counter> task(&RunForFour);
    int updates = 0;
    while (!task.Update(&counter, 0.02f).IsFinished())
        ++updates;
    EXPECT_EQ(counter.calls, 4);
    // updates counts only the Running results. Calls 1 to 3 run, and the fourth finishes and
    // leaves the loop.
    EXPECT_EQ(updates, 3);
    FunctionTask<Counter> handsOn(&HandOn);
    EXPECT_EQ(handsOn.Update(&counter, 0.02f).timeUsed, 0.005f);
    FunctionTask<Counter>::Function none;
    FunctionTask<Counter> empty(none);
    EXPECT_TRUE(empty.Update(&counter, 0.02f).IsFinished());
}

TEST(TextNodeCountTaskTest, CountsTruncatingTowardZero)
{
    // from / to / seconds / step / texts shown, in order
    const struct
    {
        int from, to;
        float seconds, dt;
        std::vector<std::wstring> shown;
    } cases[] = {
        {0, 100, 0.125f, 0.03125f, {L"0", L"25", L"50", L"75", L"100"}},
        {10, 0, 1.0f, 0.0625f, {L"10", L"9", L"8"}},
        {-5, 5, 1.0f, 0.04f, {L"-5", L"-4"}},
        {3, 7, 0.0f, 0.02f, {L"3", L"7"}},
    };
    for (const auto& c : cases)
    {
        TextNode node;
        TextNodeCountTask task(c.from, c.to, c.seconds);
        // The first update is expected to show both the start value and the value after its step,
        // so n updates give n + 1 texts. For example, -5 to 5 over 1 s after 0.04 s gives -4.6,
        // which shows as "-4".
        for (size_t update = 1; update < c.shown.size(); ++update)
            task.Update(&node, c.dt);
        EXPECT_EQ(node.shown, c.shown) << c.from << " to " << c.to;
    }

    TextNode node;
    // Without a duration, the count is expected to jump to the end on its first update.
    TextNodeCountTask immediate(1, 42);
    EXPECT_TRUE(immediate.Update(&node, 0.02f).IsFinished());
    EXPECT_EQ(node.GetText(), L"42");

    // A clone counts the same way again, not at once.
    TextNodeCountTask counting(0, 100, 1.0f);
    std::unique_ptr<Task> clone(counting.Clone());
    TextNode other;
    // Half of 1 s on the clone gives 50 from 0 and leaves it running.
    EXPECT_FALSE(clone->Update(&other, 0.5f).IsFinished());
    EXPECT_EQ(other.GetText(), L"50");

    Object plain;
    // An owner that is a plain Object and not a text node makes Update throw runtime_error.
    EXPECT_THROW(counting.Update(&plain, 0.02f), std::runtime_error);
}

}

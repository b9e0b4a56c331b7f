/*
 * Tests tasks run on an Object's main list and its named channels: timed, serial, parallel,
 * repeating and self-destructing tasks, how leftover time passes from task to task, cloning, and
 * the order in which events reach tasks and the object. Mark tasks append "<tag>@<step>" to the
 * shared marks list, where step is the number of the update being run, so each expectation checks
 * both which tasks ran and in which update. UntilStop keeps running until a "Stop" event and can
 * report its deletion through a bool. SetUp resets both globals before each test because every
 * helper class writes to them.
 */
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/Errors.h"
#include "Application/ApplicationMode.h"
#include "Framework/BetterTimedTask.h"
#include "Application/Looper.h"
#include "Framework/Object.h"
#include "Framework/ParallelTask.h"
#include "Framework/RepeatingTask.h"
#include "Framework/SelfDestructTask.h"
#include "Framework/SerialTask.h"
#include "Framework/TaskList.h"
#include "Framework/TimedTask.h"

using namespace Tavrin;

namespace {

// Written by Mark, EventProbe and the local Listen tasks; cleared in SetUp so each test sees only
// its own notes.
std::vector<std::string> marks;
// Run raises it before each update, so the first update is step 1; tests that call Update directly
// raise it themselves.
int step = 0;

// Notes "<tag>@<step>" when it runs; finishes at once, handing on the time or using it up.
class Mark : public Task
{
public:
    // With handsTimeOn false the task reports plain Finished, which the tests treat as using up
    // the rest of the step, so the following task waits for the next update.
    explicit Mark(std::string tag, bool handsTimeOn = true) : tag(std::move(tag)), handsTimeOn(handsTimeOn) {}
    // Repeating tasks and TaskList::Clone rely on this; the copy keeps both the tag and the time
    // rule.
    Task* Clone() const override { return new Mark(tag, handsTimeOn); }
    TaskStatus Update(Object*, float) override
    {
        marks.push_back(tag + "@" + std::to_string(step));
        return handsTimeOn ? TaskStatus::FinishedAfter(0.0f) : TaskStatus::Finished;
    }

private:
    std::string tag;
    bool handsTimeOn;
};

// Runs until it receives an event named "Stop"; notes its deletion.
class UntilStop : public Task
{
public:
    // deleted is optional; with nullptr the destructor records nothing.
    explicit UntilStop(bool* deleted = nullptr) : deleted(deleted) {}
    ~UntilStop() override
    {
        if (deleted)
            *deleted = true;
    }
    // The clone gets no deletion flag, so only the original ever reports its deletion.
    Task* Clone() const override { return new UntilStop(); }
    // Never finishes by time passing; only HandleEvent can end it.
    TaskStatus Update(Object*, float) override { return TaskStatus::Running; }
    // Returns false only for "Stop", which the tests below use to end the task; any other event
    // keeps it running.
    bool HandleEvent(Object*, const Event& event) override { return event.name != Label("Stop"); }

private:
    bool* deleted;
};

// Records events that reach the object itself, prefixed "object:" to tell them apart from notes
// made by tasks.
class EventProbe : public Object
{
public:
    void OnEvent(const Event& event) override { marks.push_back(std::string("object:") + event.name.GetText()); }
};

class TaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        marks.clear();
        step = 0;
    }

    // Every update uses the same dt; marks made during an update carry that update's step.
    void Run(Object& object, int steps, float dt)
    {
        for (int i = 0; i < steps; ++i)
        {
            ++step;
            object.Update(dt);
        }
    }

    Object object;
};

TEST_F(TaskTest, LeftoverTimePassesToTheNextTask)
{
    // Trace with dt 0.02: the 0.05 timer reaches 0.06 in step 3 with 0.01 to spare, so "first"
    // runs in step 3 and the 0.1 timer starts with that 0.01; it reaches 0.11 in step 8, where
    // "second" runs.
    object.AddTask(new TimedTask(0.05f));
    object.AddTask(new Mark("first"));
    object.AddTask(new TimedTask(0.1f));
    object.AddTask(new Mark("second"));
    Run(object, 10, 0.02f);
    EXPECT_EQ((std::vector<std::string>{"first@3", "second@8"}), marks);
    EXPECT_FALSE(object.HasTasks());
}

TEST_F(TaskTest, TimedTaskReportsTheTimeItUsed)
{
    TimedTask task(0.05f);
    // The second update shows that a running task reports FLT_MAX as time used, meaning the whole
    // step; the third reaches 0.06 and reports only the 0.01 it needed.
    EXPECT_TRUE(task.Update(nullptr, 0.02f).IsRunning());
    EXPECT_EQ(FLT_MAX, task.Update(nullptr, 0.02f).timeUsed);
    const TaskStatus last = task.Update(nullptr, 0.02f);
    EXPECT_TRUE(last.IsFinished());
    EXPECT_NEAR(0.01f, last.timeUsed, 1e-6f);
    // A zero duration finishes on the very first update.
    EXPECT_TRUE(TimedTask(0.0f).Update(nullptr, 0.02f).IsFinished());
}

TEST_F(TaskTest, OneShotTaskUsesUpTheRestOfItsStep)
{
    // "shot" uses the rest of step 1, so "next" waits for step 2 even though time was left over.
    object.AddTask(new Mark("shot", false));
    object.AddTask(new Mark("next"));
    Run(object, 2, 0.02f);
    EXPECT_EQ((std::vector<std::string>{"shot@1", "next@2"}), marks);
}

TEST_F(TaskTest, ZeroStepRunsNothing)
{
    object.AddTask(new Mark("m"));
    // With dt 0 no task is updated, so "m" runs only in the second update.
    Run(object, 1, 0.0f);
    EXPECT_TRUE(marks.empty());
    Run(object, 1, 0.02f);
    EXPECT_EQ((std::vector<std::string>{"m@2"}), marks);
}

TEST_F(TaskTest, EmptySerialTaskFinishesAtOnceWithoutUsingTime)
{
    // With no children the serial task finishes and hands on the whole 0.02.
    object.AddTask(new SerialTask());
    object.AddTask(new TimedTask(0.015f));  // finishes in step 1 only with the whole dt
    object.AddTask(new Mark("after"));
    Run(object, 1, 0.02f);
    EXPECT_EQ((std::vector<std::string>{"after@1"}), marks);
}

TEST_F(TaskTest, SerialTaskRunsInOrderAndPassesTimeOut)
{
    // Children from the constructor come first and Add appends after them; in step 1 the 0.125
    // timer leaves 0.125, so "a" runs then and the 0.25 timer starts with that 0.125.
    auto* serial = new SerialTask(new TimedTask(0.125f), new Mark("a"));
    serial->Add(new TimedTask(0.25f));
    object.AddTask(serial);
    object.AddTask(new Mark("b"));
    Run(object, 3, 0.25f);
    // 0.125 + 0.25 = 0.375 ends in step 2 with 0.125 to spare, which reaches "b".
    EXPECT_EQ((std::vector<std::string>{"a@1", "b@2"}), marks);
}

TEST_F(TaskTest, ParallelTaskAllAndAnyModes)
{
    ParallelTask all(false, new TimedTask(0.125f), new TimedTask(0.375f));
    // Step 1: the first child ends; the second is at 0.25 of its 0.375.
    EXPECT_TRUE(all.Update(nullptr, 0.25f).IsRunning());
    // Step 2: the second child needs only 0.125 of the step, and a parallel waiting for all
    // reports the time its slowest child used.
    const TaskStatus done = all.Update(nullptr, 0.25f);
    EXPECT_TRUE(done.IsFinished());
    EXPECT_EQ(0.125f, done.timeUsed) << "the time the longer child used";

    ParallelTask any(true, new TimedTask(0.125f), new TimedTask(0.375f));
    // Waiting for any child, the first child to finish ends the whole parallel task in step 1.
    const TaskStatus first = any.Update(nullptr, 0.25f);
    EXPECT_TRUE(first.IsFinished());
    EXPECT_EQ(FLT_MAX, first.timeUsed) << "the running child takes the rest of the step";

    ParallelTask waiting(false, new UntilStop(), new UntilStop());
    // Two UntilStop children keep the parallel task running on other events; on "Stop" it reports
    // itself ended.
    EXPECT_TRUE(waiting.HandleEvent(nullptr, Event(Label("Other"))));
    EXPECT_FALSE(waiting.HandleEvent(nullptr, Event(Label("Stop"))));
}

TEST_F(TaskTest, EveryWithAOneShotTaskRunsEvery51Steps)
{
    // 1.0 / 0.02 gives a period of 50 steps; the one-shot body then uses up one more step of its
    // own, so ticks come 51 steps apart.
    object.AddTask(Every(1.0f, new Mark("tick", false)));
    Run(object, 102, 0.02f);
    EXPECT_EQ((std::vector<std::string>{"tick@51", "tick@102"}), marks);
}

TEST_F(TaskTest, EveryPassesLeftoverTimeIntoTheNextPeriod)
{
    object.AddTask(Every(0.3125f, new Mark("tick")));
    Run(object, 4, 0.25f);
    // Periods end at 0.3125, 0.625 and 0.9375 seconds: within steps 2, 3 and 4.
    EXPECT_EQ((std::vector<std::string>{"tick@2", "tick@3", "tick@4"}), marks);
}

// Bodies that use no time must not spin for ever inside one update: one pass per step.
TEST_F(TaskTest, RepeatingBodyThatUsesNoTimeRunsOncePerStep)
{
    object.AddTask(MakeRepeating(new Mark("body")));
    // A RepeatingTask with no body and an Every with a zero period are checked too, each on its
    // own channel.
    object.SetChannelTask(Label("empty"), new RepeatingTask());
    object.SetChannelTask(Label("zero"), Every(0.0f, new Mark("zero")));
    Run(object, 2, 0.02f);
    // Main list first, then channels; the empty repeat adds no note.
    EXPECT_EQ((std::vector<std::string>{"body@1", "zero@1", "body@2", "zero@2"}), marks);
    EXPECT_TRUE(object.HasTasks()) << "a repeating task never finishes by update";
}

TEST_F(TaskTest, RepeatingTaskEndsWhenAnEventEndsItsBody)
{
    // UntilStop keeps the repeat busy, so "after" can run only once the repeat ends.
    object.AddTask(MakeRepeating(new UntilStop()));
    object.AddTask(new Mark("after"));
    Run(object, 1, 0.02f);
    // "Stop" ends the body between updates, which ends the repeat, so "after" runs in step 2.
    object.HandleEvent(Event(Label("Stop")));
    Run(object, 1, 0.02f);
    EXPECT_EQ((std::vector<std::string>{"after@2"}), marks);
}

TEST_F(TaskTest, CloningATaskWithoutCloneThrows)
{
    TaskList list;
    list.Add(new TimedTask(1.0f));
    // SelfDestructTask has no Clone of its own, so cloning the list throws when it reaches that
    // element.
    list.Add(new SelfDestructTask());
    try
    {
        list.Clone();
        FAIL() << "no exception";
    }
    catch (const engine_error& error)
    {
        EXPECT_STREQ("Tavrin::SelfDestructTask does not implement Task::Clone.", error.what());
        EXPECT_EQ(13, error.GetLine());
    }

    // The same fault surfaces when a repeating body holding such a task ends.
    object.AddTask(MakeRepeating(new Task()));
    EXPECT_THROW(Run(object, 1, 0.02f), engine_error);
}

TEST_F(TaskTest, ClonedListRestartsTheWholeSequence)
{
    // Step 1 with 0.25 runs "a" and leaves the 0.5 timer half done; the clone starts again from
    // "a" with the timer reset, and its 1.0 runs "a", the whole 0.5 timer and "b", all noted as
    // step 1 since step is not raised.
    TaskList list;
    list.Add(new Mark("a"));
    list.Add(new TimedTask(0.5f));
    list.Add(new Mark("b"));
    ++step;
    list.Update(nullptr, 0.25f);
    std::unique_ptr<TaskList> copy = list.Clone();
    marks.clear();
    copy->Update(nullptr, 1.0f);
    EXPECT_EQ((std::vector<std::string>{"a@1", "b@1"}), marks);
}

TEST_F(TaskTest, TaskClearingItsOwnListStopsTheRest)
{
    bool laterDeleted = false;
    // Clears the very list that is being walked, from inside its own Update.
    class Clearer : public Task
    {
    public:
        TaskStatus Update(Object* owner, float) override
        {
            owner->ClearTasks();
            return TaskStatus::FinishedAfter(0.0f);
        }
    };
    object.AddTask(new Clearer());
    // The second task is still in the list when Clearer runs; the test expects it gone and deleted
    // by the end of that same update.
    object.AddTask(new UntilStop(&laterDeleted));
    Run(object, 1, 0.02f);
    EXPECT_TRUE(laterDeleted) << "deleted at the end of that update";
    EXPECT_FALSE(object.HasTasks());
}

TEST_F(TaskTest, ChannelsRunBesideTheMainList)
{
    // Asking about an unknown channel and clearing one must not create it.
    EXPECT_FALSE(object.HasChannelTasks(Label("fade")));
    EXPECT_FALSE(object.HasAnyChannelTasks()) << "the query created no channel";
    object.ClearChannel(Label("blink"));
    EXPECT_FALSE(object.HasAnyChannelTasks());

    bool oldDeleted = false;
    // Step 1 runs "main" and the channel's UntilStop side by side.
    object.SetChannelTask(Label("fade"), new UntilStop(&oldDeleted));
    object.AddTask(new Mark("main"));
    Run(object, 1, 0.02f);
    // Replacing a channel's task deletes the task it held before.
    object.SetChannelTask(Label("fade"), new Mark("fade"));
    Run(object, 1, 0.02f);
    EXPECT_TRUE(oldDeleted);
    EXPECT_EQ((std::vector<std::string>{"main@1", "fade@2"}), marks);
    // Once "fade" finishes, the channel reports no tasks.
    EXPECT_FALSE(object.HasChannelTasks(Label("fade")));
}

TEST_F(TaskTest, TasksHearEventsBeforeTheObject)
{
    EventProbe probe;
    class Listen : public Task
    {
    public:
        bool HandleEvent(Object*, const Event& event) override
        {
            marks.push_back(std::string("task:") + event.name.GetText());
            // Returning true keeps the task running after the event.
            return true;
        }
    };
    probe.AddTask(new Listen());
    probe.SetChannelTask(Label("c"), new Listen());
    // Expected order: the main-list task, then the channel task, then the object's own OnEvent.
    probe.HandleEvent(Event(Label("Ping")));
    EXPECT_EQ((std::vector<std::string>{"task:Ping", "task:Ping", "object:Ping"}), marks);
}

TEST_F(TaskTest, SelfDestructRemovesTheOwnerAtTheEndOfThatUpdate)
{
    ApplicationMode mode;
    ScopedCurrentMode current(&mode);
    auto* probe = new EventProbe();
    const ObjectKey key = mode.Add(probe);
    // With dt 0.02 the delay has reached 0.02 and 0.04 after two updates, so the object is still
    // found; the third update reaches 0.06 and removes it.
    probe->AddTask(After(0.05f, new SelfDestructTask()));
    mode.UpdateAll(0.02f);
    mode.UpdateAll(0.02f);
    EXPECT_EQ(probe, mode.Find(key));
    mode.UpdateAll(0.02f);
    EXPECT_EQ(nullptr, mode.Find(key));
    // The mode sends the object an Add event when it is added and a Remove event when it is taken
    // out.
    EXPECT_EQ((std::vector<std::string>{"object:Add", "object:Remove"}), marks);
}

TEST_F(TaskTest, BetterTimedTaskDrawsItsDurationOncePerRun)
{
    class Counter : public NumberGenerator<float>
    {
    public:
        // Yields 0.25, 0.5, 0.75 and so on, one value per call.
        float Generate() override { return value += 0.25f; }
        std::shared_ptr<NumberGenerator<float>> Clone() const override { return nullptr; }
        float value = 0.0f;
    };
    auto source = std::make_shared<Counter>();
    BetterTimedTask task(source);
    // The first run draws 0.25: still running after 0.125, finished after 0.25.
    EXPECT_TRUE(task.Update(nullptr, 0.125f).IsRunning());
    EXPECT_EQ(0.25f, task.GetDuration());
    EXPECT_TRUE(task.Update(nullptr, 0.125f).IsFinished());
    std::unique_ptr<Task> clone(task.Clone());
    // The clone draws from the same counter, so its run gets the next value, 0.5.
    clone->Update(nullptr, 0.125f);
    EXPECT_EQ(0.5f, static_cast<BetterTimedTask&>(*clone).GetDuration()) << "a fresh draw";
}

TEST_F(TaskTest, CancelledFinishedTasksAreDeletedByTheNextWalkEvenWithNothingRunning)
{
    // Either walk (a step or an event) runs the clean-up.
    for (bool byEvent : {false, true})
    {
        SCOPED_TRACE(byEvent ? "event" : "update");
        Object owner;
        bool deleted = false;
        // "Stop" finishes the task; the next update drops it from the list but keeps it alive, and
        // only after ClearTasks does a later walk delete it.
        owner.AddTask(new UntilStop(&deleted));
        owner.HandleEvent(Event(Label("Stop")));
        owner.Update(0.02f);
        EXPECT_FALSE(owner.HasTasks());
        EXPECT_FALSE(deleted) << "finished tasks are kept";
        owner.ClearTasks();
        if (byEvent)
            owner.HandleEvent(Event(Label("Ping")));
        else
            owner.Update(0.02f);
        EXPECT_TRUE(deleted);
    }

    TaskList list;
    list.Add(new Mark("a"));
    ++step;
    list.Update(nullptr, 0.02f);
    // Cancels after "a" has finished; the following update removes it from the list's sequence, so
    // a clone no longer contains it.
    list.CancelAll();
    list.Update(nullptr, 0.02f);
    marks.clear();
    list.Clone()->Update(nullptr, 0.02f);
    EXPECT_TRUE(marks.empty()) << "the cancelled task is gone from the sequence";
}

TEST_F(TaskTest, ObjectWithoutTasksGetsItsMainListFromATaskAddedMidUpdate)
{
    EXPECT_FALSE(object.HasTasks());
    object.ClearTasks();
    // A null task is ignored and does not make the list non-empty.
    object.AddTask(nullptr);
    EXPECT_FALSE(object.HasTasks());
    class Spawn : public Task
    {
    public:
        TaskStatus Update(Object* owner, float) override
        {
            owner->AddTask(new Mark("spawned"));
            return TaskStatus::FinishedAfter(0.0f);
        }
    };
    // The channel task adds to the main list during step 1, after the main list has already been
    // walked, so "spawned" runs in step 2.
    object.SetChannelTask(Label("c"), new Spawn());
    Run(object, 2, 0.02f);
    EXPECT_EQ((std::vector<std::string>{"spawned@2"}), marks) << "the main list was walked before the channel";
}

}

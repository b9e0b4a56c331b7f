/*
 * Tests cue points, where every participating task waits until all participants have arrived and
 * then each passes on. The global marks and step record which update step each Mark task ran in.
 * SetUp resets both, and Run advances step before updating every object with a 0.02 s delta. The
 * tests check the waiting, release when a participant is destroyed, generated names, and deletion
 * of the point once no task uses it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Framework/CuePoint.h"
#include "Framework/Object.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"

using namespace Tavrin;

namespace {

std::vector<std::string> marks;
int step = 0;

class Mark : public Task
{
public:
    explicit Mark(std::string tag) : tag(std::move(tag)) {}
    TaskStatus Update(Object*, float) override
    {
        // Logs "tag@step" and finishes at once, so a mark's position in marks gives the order and
        // its suffix gives the step it ran in.
        marks.push_back(tag + "@" + std::to_string(step));
        return TaskStatus::Finished;
    }

private:
    std::string tag;
};

class CuePointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        marks.clear();
        step = 0;
    }

    void Run(std::initializer_list<Object*> objects, int steps)
    {
        for (int i = 0; i < steps; ++i)
        {
            // Incremented before the updates, so anything logged during the first pass reads step
            // 1.
            ++step;
            for (Object* object : objects)
                object->Update(0.02f);
        }
    }
};

TEST_F(CuePointTest, EverySequenceWaitsForTheLastToArrive)
{
    const Label name("Runway");
    Object walker;
    Object camera;
    // The Mark added after the serial task runs only once that task has finished, which is why
    // each mark trails its own cue-point task.
    walker.AddTask(new SerialTask(new TimedTask(0.1f), new CuePointTask(name)));
    walker.AddTask(new Mark("A"));
    camera.AddTask(new SerialTask(new TimedTask(0.3f), new CuePointTask(name)));
    camera.AddTask(new Mark("B"));
    // Constructing a cue-point task by name already registers the point, before any update has
    // run.
    ASSERT_NE(nullptr, CuePoint::Find(name));

    // The camera's wait ends in step 15 (0.3 s at 0.02 s steps, give or take float rounding):
    // its cue-point task completes the set and passes in the same update; the walker's passes
    // one update later. Each mark follows one step after its own cue-point task.
    Run({&walker, &camera}, 20);
    ASSERT_EQ(2u, marks.size());
    // The camera's mark comes first, and its step is parsed from after the two characters "B@".
    const int cameraStep = std::stoi(marks[0].substr(2));
    EXPECT_EQ("B@" + std::to_string(cameraStep), marks[0]);
    // 0.3 / 0.02 = 15 steps, so the cue passes in step 15 or 16 depending on rounding, and the
    // mark lands one step later, in 16 or 17.
    EXPECT_GE(cameraStep, 16);
    EXPECT_LE(cameraStep, 17);
    EXPECT_EQ("A@" + std::to_string(cameraStep + 1), marks[1]);
    EXPECT_EQ(nullptr, CuePoint::Find(name)) << "deleted by the last task to pass";
}

TEST_F(CuePointTest, DestroyedParticipantReleasesTheOthers)
{
    auto doomed = std::make_unique<Object>();
    Object survivor;
    // The generated name is kept so the point can still be looked up after it has been deleted.
    CuePoint* point = CuePoint::Create();
    const Label name = point->GetName();
    doomed->AddTask(new CuePointTask(point));
    survivor.AddTask(new CuePointTask(point));
    survivor.AddTask(new Mark("go"));
    // Only the survivor is updated, and its cue-point task keeps waiting for the doomed object's
    // task.
    Run({&survivor}, 3);
    EXPECT_TRUE(marks.empty()) << "still waiting for the other participant";
    // Destroying the object deletes its cue-point task, which leaves the point; the survivor
    // passes in step 4 and its mark logs "go@5".
    doomed.reset();
    Run({&survivor}, 2);
    EXPECT_EQ((std::vector<std::string>{"go@5"}), marks);
    EXPECT_EQ(nullptr, CuePoint::Find(name));
}

TEST_F(CuePointTest, CreatedNamesCountUpAndGetReusesAPoint)
{
    CuePoint* first = CuePoint::Create();
    CuePoint* second = CuePoint::Create();
    const std::string a = first->GetName().GetText();
    const std::string b = second->GetName().GetText();
    const std::string prefix = "Tavrin::CuePoint:";
    ASSERT_EQ(prefix, a.substr(0, prefix.size()));
    // Created names share the prefix and carry numbers that count up by one from each point to the
    // next.
    EXPECT_EQ(std::stoul(a.substr(prefix.size())) + 1, std::stoul(b.substr(prefix.size())));
    EXPECT_EQ(second, CuePoint::Get(second->GetName()));

    // Participants that come and go delete the points.
    delete new CuePointTask(first);
    delete new CuePointTask(second);
    // New Labels are built from the saved text because the point pointers are no longer valid.
    EXPECT_EQ(nullptr, CuePoint::Find(Label(a.c_str())));
    EXPECT_EQ(nullptr, CuePoint::Find(Label(b.c_str())));
}

TEST_F(CuePointTest, CuePointTasksCannotBeCloned)
{
    CuePointTask task(Label("Lonely"));
    // Clone throws, so the delete never runs; it is there only so the expression would not leak if
    // Clone returned.
    EXPECT_THROW(delete task.Clone(), std::runtime_error);
}

}

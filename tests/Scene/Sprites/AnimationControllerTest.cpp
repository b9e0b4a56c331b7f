/*
 * Tests the timing rules of AnimationController, using frame times that are powers of two so fixed
 * steps add up exactly. A frame advances only when its time is strictly exceeded, and ping-pong
 * counts each direction as one play. A linked follow-on keeps the leftover time, while a queued
 * one starts at zero. Further cases cover Play with and without restart, PlayNow, Enqueue, Stop
 * and null arguments. MakeAnimation builds SpriteAnimation values directly, and FrameChanges
 * records the index sequence over fixed steps.
 */
#include "Scene/Sprites/AnimationController.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Frame times are powers of two so that fixed steps add up exactly.
SpriteAnimation MakeAnimation(const char* name, std::vector<int> indices, float frameSeconds, int plays = 1,
                              bool pingPong = false)
{
    SpriteAnimation animation;
    animation.name = Tavrin::Label(name);
    // Every frame gets the same duration; the tests below pass plays -1 to loop for ever.
    animation.frames.clear();
    for (int index : indices)
        animation.frames.push_back(SpriteAnimationFrame{index, frameSeconds});
    animation.numPlays = plays;
    animation.pingPong = pingPong;
    return animation;
}

// The frame index each time it changes, over steps of dt, starting with the current one.
std::vector<int> FrameChanges(AnimationController& controller, float dt, int steps)
{
    // The starting index is stored first and only changes are appended, so several steps on one
    // frame show up as a single entry.
    std::vector<int> seen{controller.GetFrameIndex()};
    for (int i = 0; i < steps; ++i)
    {
        controller.OnUpdate(dt);
        if (controller.GetFrameIndex() != seen.back())
            seen.push_back(controller.GetFrameIndex());
    }
    return seen;
}

TEST(AnimationControllerTest, FramesAdvanceOnlyAfterStrictlyMoreThanTheirTime)
{
    // Four steps of 0.03125 add to exactly 0.125, the frame's time, so frame 3 stays; a fifth step
    // exceeds it and moves to 4.
    SpriteAnimation walk = MakeAnimation("walk", {3, 4, 5, 6, 7}, 0.125f, -1);
    AnimationController controller;
    controller.Play(&walk, false);
    EXPECT_EQ(controller.GetFrameIndex(), 3);
    for (int step = 0; step < 4; ++step)
        controller.OnUpdate(0.03125f);  // exactly the frame's time
    EXPECT_EQ(controller.GetFrameIndex(), 3);
    controller.OnUpdate(0.03125f);
    EXPECT_EQ(controller.GetFrameIndex(), 4);

    // Several frames pass in one long update.
    controller.Play(&walk, true);
    // The restart puts frame 3 first. 0.4375 s passes frames 3, 4 and 5 (0.375 s) and leaves
    // 0.0625 s spent on frame 6.
    controller.OnUpdate(0.375f + 0.0625f);
    EXPECT_EQ(controller.GetFrameIndex(), 6);
    // Looping for ever goes round to the first frame.
    controller.OnUpdate(0.25f);
    EXPECT_EQ(controller.GetFrameIndex(), 3);
    EXPECT_TRUE(controller.IsPlaying(&walk));
}

TEST(AnimationControllerTest, PingPongCountsEachDirectionAsAPlay)
{
    SpriteAnimation bounce = MakeAnimation("bounce", {0, 1, 2}, 0.125f, 3, true);
    AnimationController controller;
    controller.Play(&bounce, false);
    // Three ping-pong plays go forward 0,1,2, back 1,0, then forward 1,2. The 200 steps of 1/64 s
    // make 3.125 s, far more than the 0.875 s these seven frames need.
    EXPECT_EQ(FrameChanges(controller, 0.015625f, 200), (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
    EXPECT_TRUE(controller.IsIdle());
    EXPECT_EQ(controller.GetCurrentAnimationName(), Tavrin::Label());
    EXPECT_EQ(controller.GetFrameIndex(), 2) << "stays on the last frame reached";
}

TEST(AnimationControllerTest, LinkedAnimationContinuesTheClockQueuedOneStartsAfresh)
{
    SpriteAnimation idle = MakeAnimation("idle", {4, 5}, 0.125f, -1);
    SpriteAnimation jump = MakeAnimation("jump", {0, 1, 2}, 0.125f);
    jump.linked = &idle;
    SpriteAnimation land = MakeAnimation("land", {0, 1, 2}, 0.125f);

    AnimationController linked;
    linked.Play(&jump, false);
    // 0.5 s passes jump's three frames (0.375 s) and moves to idle with 0.125 s left. That equals
    // frame 4's time exactly, so frame 4 still shows.
    linked.OnUpdate(0.5f);
    EXPECT_EQ(linked.GetCurrentAnimationName(), Tavrin::Label("idle"));
    EXPECT_EQ(linked.GetFrameIndex(), 4);
    linked.OnUpdate(0.0078125f);  // the 0.125 s left over plus this is more than frame 4's time
    EXPECT_EQ(linked.GetFrameIndex(), 5);

    AnimationController queued;
    queued.Play(&land, false);
    queued.Enqueue(&idle);
    EXPECT_TRUE(queued.IsPlaying(&land)) << "a queued animation waits";
    queued.OnUpdate(0.5f);
    EXPECT_TRUE(queued.IsPlaying(&idle));
    // The queued idle started with its clock at zero, and 1/128 s is far short of frame 4's 0.125
    // s.
    queued.OnUpdate(0.0078125f);
    EXPECT_EQ(queued.GetFrameIndex(), 4) << "the rest of the finishing update is dropped";
}

TEST(AnimationControllerTest, PlayRestartPlayNowAndStop)
{
    SpriteAnimation walk = MakeAnimation("walk", {0, 1, 2, 3}, 0.125f, -1);
    SpriteAnimation wave = MakeAnimation("wave", {7, 8}, 0.125f);
    SpriteAnimation nod = MakeAnimation("nod", {9}, 0.125f);
    AnimationController controller;
    controller.Play(&walk, false);
    // 0.3125 s passes frames 0 and 1 and leaves 0.0625 s spent on frame 2.
    controller.OnUpdate(0.25f + 0.0625f);
    ASSERT_EQ(controller.GetFrameIndex(), 2);

    // Already current without restart: carries on, but the followers are dropped.
    controller.Enqueue(&nod);
    controller.Play(&walk, false);
    EXPECT_EQ(controller.GetFrameIndex(), 2);
    // The 0.0625 already spent plus 0.125 exceeds frame 2's time, which is why frame 3 shows.
    controller.OnUpdate(0.125f);
    EXPECT_EQ(controller.GetFrameIndex(), 3) << "timing carried on";
    controller.Play(&walk, true);
    EXPECT_EQ(controller.GetFrameIndex(), 0);

    // PlayNow interrupts; the interrupted animation restarts afterwards.
    controller.OnUpdate(0.1875f);
    controller.PlayNow(&wave);
    EXPECT_EQ(controller.GetFrameIndex(), 7);
    // Wave's two frames take 0.25 s, so this update ends wave, and walk restarts from frame 0.
    controller.OnUpdate(0.25f + 0.0625f);
    EXPECT_TRUE(controller.IsPlaying(&walk));
    EXPECT_EQ(controller.GetFrameIndex(), 0);

    controller.PlayNow(nullptr);
    controller.Enqueue(nullptr);
    EXPECT_TRUE(controller.IsPlaying(&walk)) << "null does nothing";
    // Stop leaves the controller idle showing the given index, and the long update after it does
    // not change that index.
    controller.Stop(5);
    EXPECT_TRUE(controller.IsIdle());
    controller.OnUpdate(3.0f);
    EXPECT_EQ(controller.GetFrameIndex(), 5);
    controller.Play(&walk, false);
    // Play with null stops the current animation, and the shown index becomes 0.
    controller.Play(nullptr, false);
    EXPECT_TRUE(controller.IsIdle());
    EXPECT_EQ(controller.GetFrameIndex(), 0);
}

TEST(AnimationControllerTest, FramesTooShortToMoveTheClockDoNotHang)
{
    // With zero frame time, every update would pass any number of frames. The test requires only
    // that OnUpdate returns and that the looping animation stays current.
    SpriteAnimation blur = MakeAnimation("blur", {0, 1}, 0.0f, -1);
    AnimationController controller;
    controller.Play(&blur, false);
    controller.OnUpdate(1.0f);
    controller.OnUpdate(1.0f);
    EXPECT_TRUE(controller.IsPlaying(&blur));
}

}

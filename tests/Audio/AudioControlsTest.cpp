/*
 * Checks BASSAudioControls groups chained by parent pointer. Reads combine with every group above:
 * volume and rate multiply, pan adds and is limited, and mute and pause reach down but not up.
 * Writes mark a group dirty until Update, and fades and delayed pause or resume advance only by
 * the time handed to Update.
 */
#include "Audio/BASSAudioControls.h"

#include <gtest/gtest.h>

using Tavrin::BASSAudioControls;

namespace {

// A master, one kind group under it and a channel's private group under that.
struct GroupTree
{
    // Members are built in declaration order, so each parent exists before the child that takes
    // its address; the master gets null.
    GroupTree() : master(nullptr), kind(&master), own(&kind) {}
    BASSAudioControls master;
    BASSAudioControls kind;
    BASSAudioControls own;
};

}

TEST(AudioControlsTest, ReadsCombineWithEveryGroupAbove)
{
    GroupTree tree;
    tree.master.SetVolume(0.5f);
    tree.kind.SetVolume(0.5f);
    // 0.5 (master) × 0.5 (kind) × 1.0 (own) = 0.25, while the own value stays at its start of 1.0.
    EXPECT_FLOAT_EQ(0.25f, tree.own.GetVolume());
    EXPECT_FLOAT_EQ(1.0f, tree.own.GetOwnVolume());

    tree.kind.SetRate(2.0f);
    tree.own.SetRate(0.75f);
    // 1.0 × 2.0 × 0.75 = 1.5.
    EXPECT_FLOAT_EQ(1.5f, tree.own.GetRate());

    tree.kind.SetPan(0.5f);
    tree.own.SetPan(0.8f);
    // 0.5 + 0.8 = 1.3 is held to 1.0; after the next set, 0.5 + (-0.2) = 0.3.
    EXPECT_FLOAT_EQ(1.0f, tree.own.GetPan()) << "pans add and are limited";
    tree.own.SetPan(-0.2f);
    EXPECT_FLOAT_EQ(0.3f, tree.own.GetPan());

    tree.master.SetMuted(true);
    EXPECT_TRUE(tree.own.IsMuted());
    EXPECT_FALSE(tree.own.IsOwnMuted());
    tree.kind.Pause();
    EXPECT_TRUE(tree.own.IsPaused());
    EXPECT_FALSE(tree.master.IsPaused());
}

TEST(AudioControlsTest, DirtyIsSetByWritesClearedByUpdateAndSeenBelow)
{
    GroupTree tree;
    EXPECT_TRUE(tree.own.IsDirty()) << "new groups start dirty";
    // Parents are updated first because own's dirty reading also counts theirs; until then own
    // cannot report clean.
    tree.master.Update(0.02f);
    tree.kind.Update(0.02f);
    EXPECT_FALSE(tree.own.Update(0.02f));
    EXPECT_FALSE(tree.own.IsDirty());

    tree.master.SetVolume(0.1f);
    EXPECT_TRUE(tree.own.IsDirty()) << "a parent's change reaches the channels below";
    // Own's flag was already cleared, so clearing the master's is enough for own to read clean
    // again.
    tree.master.Update(0.02f);
    EXPECT_FALSE(tree.own.IsDirty());
}

TEST(AudioControlsTest, OneSecondFadeInFiftiethsEndsOnTheFiftyFirstStep)
{
    BASSAudioControls group(nullptr);
    group.FadeVolume(0.0f, 1.0f);
    group.FadeRate(2.0f, 1.0f);
    // One 0.02 s step of a 1 s fade moves a fiftieth of the way: volume 1 → 0.98, rate 1 → 1.02.
    group.Update(0.02f);
    EXPECT_FLOAT_EQ(0.98f, group.GetVolume());
    EXPECT_FLOAT_EQ(1.02f, group.GetRate());
    for (int step = 2; step <= 50; ++step)
    {
        EXPECT_TRUE(group.Update(0.02f)) << "step " << step;
        ASSERT_GT(group.GetVolume(), 0.0f) << "step " << step;
        ASSERT_LT(group.GetRate(), 2.0f) << "step " << step;
    }
    // Only the 51st step lands exactly on the targets; steps 2 to 50 stay strictly short of them.
    EXPECT_TRUE(group.Update(0.02f));
    EXPECT_EQ(0.0f, group.GetVolume());
    EXPECT_EQ(2.0f, group.GetRate());
    EXPECT_FALSE(group.Update(0.02f)) << "a finished fade changes nothing";
}

TEST(AudioControlsTest, ZeroTimeFadeReachesItsTargetAtTheNextUpdateAndSetStopsAFade)
{
    BASSAudioControls group(nullptr);
    group.FadePan(-1.0f, 0.0f);
    // A zero-time fade changes nothing at the call.
    EXPECT_EQ(0.0f, group.GetPan());
    EXPECT_TRUE(group.Update(0.02f));
    EXPECT_EQ(-1.0f, group.GetPan());

    group.FadeVolume(0.0f, 1.0f);
    group.Update(0.5f);
    group.SetVolume(0.7f);
    // SetVolume during the fade ends it, so the second half second leaves 0.7 alone.
    group.Update(0.5f);
    EXPECT_FLOAT_EQ(0.7f, group.GetVolume());
}

TEST(AudioControlsTest, DelayedPauseAndResumeRunInTheStepThatReachesThem)
{
    BASSAudioControls group(nullptr);
    group.PauseAfter(0.05f);
    group.Update(0.02f);
    group.Update(0.02f);
    EXPECT_FALSE(group.IsPaused());
    // The delay is 0.05 s: the steps reach 0.02 and 0.04 s, and the third reaches 0.06 s and
    // pauses.
    EXPECT_TRUE(group.Update(0.02f)) << "the pause makes the group dirty";
    EXPECT_TRUE(group.IsPaused());

    group.ResumeAfter(0.02f);
    // A 0.02 s delay is reached by exactly one 0.02 s step.
    group.Update(0.02f);
    EXPECT_FALSE(group.IsPaused());

    group.PauseAfter(0.0f);
    group.PauseAfter(-1.0f);
    for (int i = 0; i < 5; ++i)
        group.Update(0.02f);
    EXPECT_FALSE(group.IsPaused()) << "a delay of 0 or less does nothing";
}

/*
 * Plays sounds from a Sounds.xml written by each test, pulls the mixer by hand and judges the
 * output samples. The tests cover loop counts, per-play volume, pan and rate, pausing and stopping
 * groups, fades, refused duplicate starts, and channel lifetimes. They also cover random sounds
 * whose repeats are picked while mixing. Audible frames are turned into plays with beep.wav's 441
 * frames at level 0.5. The last test mixes on a real device thread instead.
 */
#include "AudioEngineFixture.h"

#include "Audio/BASSSoundChannel.h"
#include "Audio/IAudioControls.h"
#include "Base/BoostRandomNumberStream.h"
#include "Platform/System/Clock.h"

#include <algorithm>

using namespace Tavrin;
using AudioTest::AudioEngineTest;
using AudioTest::ConstantWav;

namespace {

// Level 0.5 in the file is heard at 0.25 under the effects group's 0.5.
const float heard = 0.25f;
// 441 frames at 44100 Hz is 10 ms of sound.
const int beepFrames = 441;

class SoundPlayingTest : public AudioEngineTest
{
protected:
    void SetUp() override
    {
        AudioEngineTest::SetUp();
        // Every test here can use "beep" as a source.
        WriteFile("beep.wav", ConstantWav(beepFrames, 0.5f));
    }

    // One frame per pull: a file picked at the end of another starts at the next pull, so
    // the files of a random sound follow each other without overlapping.
    static std::vector<float> MixFrameByFrame(int frames)
    {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i)
        {
            std::vector<float> frame = Mix(1);
            out.insert(out.end(), frame.begin(), frame.end());
        }
        return out;
    }

    // A finite number of plays, each heard whole and back to back; -1 when still playing.
    static int CountPlays(const std::vector<float>& mix)
    {
        // The size counts two floats per frame, so this is true only when every frame sounded,
        // which is read as still playing.
        int sounding = CountSounding(mix);
        if (sounding * 2 == static_cast<int>(mix.size()))
            return -1;
        // For example, 3 plays sound 1323 of 2646 frames, giving 3. A count that is not a whole
        // number of beeps gives -2, which matches no expected value.
        return sounding % beepFrames == 0 ? sounding / beepFrames : -2;
    }
};

struct SoundLoopCase
{
    const char* attribute;  // the "loop" attribute, or null
    int plays;  // -1: for ever
};

// Google Test uses this overload to name each table case in its output.
void PrintTo(const SoundLoopCase& c, std::ostream* os)
{
    *os << "loop " << (c.attribute ? c.attribute : "absent");
}

class SoundLoopTest : public SoundPlayingTest, public ::testing::WithParamInterface<SoundLoopCase>
{};

}

TEST_P(SoundLoopTest, LoopAttributeGivesThatManyPlays)
{
    const SoundLoopCase& c = GetParam();
    // This gives ` loop="3"` or nothing at all, so that a missing attribute is also covered.
    std::string loop = c.attribute ? std::string(" loop=\"") + c.attribute + "\"" : "";
    LoadResources("<sound name=\"beep\" src=\"beep\"" + loop + "/>\n");

    SoundChannelHandle channel;
    Audio::PlaySoundNamedA("beep", channel);
    ASSERT_TRUE(channel);
    // Six beeps of frames is room for three plays followed by silence; a looping sound fills all
    // of it.
    EXPECT_EQ(c.plays, CountPlays(Mix(beepFrames * 6)));

    if (c.plays < 0)
    {
        EXPECT_TRUE(channel->IsPlaying());
        channel->Stop();
        // The stop takes effect at once: the next beep's worth of frames is silent.
        EXPECT_EQ(0, CountSounding(Mix(beepFrames)));
    }
    EXPECT_FALSE(channel->IsPlaying());
    channel.reset();
    platform->Update(0.02f);
    // The channel is freed only after it has finished, its handle is dropped and the platform
    // updates.
    EXPECT_EQ(0u, platform->GetChannelCount()) << "a finished, released channel is freed";
}

INSTANTIATE_TEST_SUITE_P(Table, SoundLoopTest,
                         ::testing::Values(
                             // "loop"     plays
                             SoundLoopCase{nullptr, 1}, SoundLoopCase{"1", 1}, SoundLoopCase{"3", 3},
                             SoundLoopCase{"forever", -1}, SoundLoopCase{"0", -1}, SoundLoopCase{"-1", -1}));

TEST_F(SoundPlayingTest, ParameterLoopsOverrideTheSoundsOwnCountUnlessNegative)
{
    LoadResources("<sound name=\"beep\" src=\"beep\" loop=\"2\"/>\n");
    Audio::PlaySoundParams params;
    params.loops = 3;
    Audio::PlaySoundNamedA("beep", params);
    // loops = 3 overrides the file's loop="2"; the six beeps mixed also finish those plays before
    // the next call.
    EXPECT_EQ(3, CountPlays(Mix(beepFrames * 6)));

    params.loops = -1;
    Audio::PlaySoundNamedA("beep", params);
    // A negative loops value leaves the sound's own count of 2.
    EXPECT_EQ(2, CountPlays(Mix(beepFrames * 6)));
}

namespace {

struct SoundGainCase
{
    float volume, pan, rate;  // play parameters; -FLT_MAX leaves the sound's own
    float left, right;  // first frame heard
    int frames;  // frames heard
};

void PrintTo(const SoundGainCase& c, std::ostream* os)
{
    *os << "volume " << c.volume << " pan " << c.pan << " rate " << c.rate;
}

class SoundGainTest : public SoundPlayingTest, public ::testing::WithParamInterface<SoundGainCase>
{};

}

TEST_P(SoundGainTest, VolumePanAndRateShapeTheSamples)
{
    const SoundGainCase& c = GetParam();
    LoadResources("<sound name=\"beep\" src=\"beep\"/>\n");
    Audio::PlaySoundParams params;
    params.volume = c.volume;
    params.pan = c.pan;
    params.rate = c.rate;
    Audio::PlaySoundNamedA("beep", params);

    // Three beeps of frames fit the 882 frames of a half-rate play.
    std::vector<float> mix = Mix(beepFrames * 3);
    EXPECT_NEAR(c.left, mix[0], 1e-6);
    EXPECT_NEAR(c.right, mix[1], 1e-6);
    // A two-frame tolerance allows for where a resampled play starts and ends.
    EXPECT_NEAR(c.frames, CountSounding(mix), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundGainTest,
                         ::testing::Values(
                             // volume    pan       rate        left          right        frames
                             SoundGainCase{-FLT_MAX, -FLT_MAX, -FLT_MAX, heard, heard, beepFrames},
                             SoundGainCase{0.5f, -FLT_MAX, -FLT_MAX, heard / 2, heard / 2, beepFrames},
                             SoundGainCase{0.0f, -FLT_MAX, -FLT_MAX, 0.0f, 0.0f, 0},
                             SoundGainCase{-FLT_MAX, -1.0f, -FLT_MAX, heard, 0.0f, beepFrames},
                             SoundGainCase{-FLT_MAX, 0.5f, -FLT_MAX, heard / 2, heard, beepFrames},
                             SoundGainCase{-FLT_MAX, -FLT_MAX, 2.0f, heard, heard, beepFrames / 2},
                             SoundGainCase{-FLT_MAX, -FLT_MAX, 0.5f, heard, heard, beepFrames * 2}));

TEST_F(SoundPlayingTest, PausedGroupSilencesItsChannelsAndResumesThem)
{
    LoadResources("<sound name=\"beep\" src=\"beep\" loop=\"forever\"/>\n"
                  "<sound name=\"tune\" src=\"beep\" type=\"music\" loop=\"forever\"/>\n");
    Audio::PlaySoundNamedA("beep");
    EXPECT_EQ(100, CountSounding(Mix(100)));

    // "beep" has no type, and pausing group 0 silences it, so it plays in that group.
    Audio::GetControls(0)->Pause();
    // The pause reaches the channel only through the platform update.
    platform->Update(0.02f);
    EXPECT_EQ(0, CountSounding(Mix(100)));
    platform->Update(0.02f);
    // A second update still keeps the paused channel.
    EXPECT_EQ(1u, platform->GetChannelCount()) << "a paused channel is kept";

    Audio::GetControls(0)->Resume();
    platform->Update(0.02f);
    std::vector<float> mix = Mix(100);
    EXPECT_EQ(100, CountSounding(mix));
    EXPECT_NEAR(heard, mix[0], 1e-6);

    Audio::GetMasterControls()->Pause();
    platform->Update(0.02f);
    EXPECT_EQ(0, CountSounding(Mix(100))) << "pausing the master pauses every kind";
    Audio::GetMasterControls()->Resume();
    platform->Update(0.02f);
    EXPECT_EQ(100, CountSounding(Mix(100)));
}

TEST_F(SoundPlayingTest, VolumeFadeReachesItsTargetAfterItsTime)
{
    LoadResources("<sound name=\"beep\" src=\"beep\" loop=\"forever\"/>\n");
    Audio::PlaySoundParams params;
    // The fade starts at 0.5, where the first mixed sample is 0.125, and rises to 1.0 over 2 s.
    params.SetVolume(0.5f).volumeFadeTarget = 1.0f;
    params.volumeFadeTime = 2.0f;
    Audio::PlaySoundNamedA("beep", params);
    float level = Mix(10)[0];
    EXPECT_NEAR(heard / 2, level, 1e-6);

    // 103 steps of 0.02 s run to 2.06 s, which is past the fade's 2 s. The level must never drop
    // between steps.
    for (int step = 1; step <= 103; ++step)
    {
        platform->Update(0.02f);
        float next = Mix(10)[0];
        ASSERT_GE(next, level - 1e-6f) << "step " << step;
        level = next;
        if (step == 50)
        {
            EXPECT_GT(level, heard / 2);
        }
    }
    EXPECT_NEAR(heard, level, 1e-6);
}

TEST_F(SoundPlayingTest, StopAfterOnTheMusicGroupStopsOnlyMusic)
{
    LoadResources("<sound name=\"beep\" src=\"beep\" loop=\"forever\"/>\n"
                  "<sound name=\"tune\" src=\"beep\" type=\"music\" loop=\"forever\"/>\n");
    SoundChannelHandle effect, music;
    Audio::PlaySoundNamedA("beep", effect);
    Audio::PlaySoundNamedA("tune", music);
    ASSERT_TRUE(effect && music);
    // The stop is reached by the third 0.02 s update (0.06 s ≥ 0.05 s). The effect in group 0 is
    // outside the music group and keeps playing.
    Audio::GetControls(2)->StopAfter(0.05f);
    platform->Update(0.02f);
    platform->Update(0.02f);
    EXPECT_TRUE(music->IsPlaying());
    platform->Update(0.02f);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(SoundPlayingTest, ChannelsPlacedUnderAGivenGroupFollowIt)
{
    LoadResources("<sound name=\"beep\" src=\"beep\" loop=\"forever\"/>\n"
                  "<sound name=\"beep2\" src=\"beep\" loop=\"forever\"/>\n");
    // The new group hangs under the music group, so its channel hears 1.0 × 0.5.
    IAudioControls* group = Audio::CreateControls(Audio::GetControls(2));
    Audio::PlaySoundParams params;
    params.controls = group;
    SoundChannelHandle inGroup, outside;
    Audio::PlaySoundNamedA("beep", inGroup, params);
    Audio::PlaySoundNamedA("beep2", outside);
    ASSERT_TRUE(inGroup && outside);
    EXPECT_FLOAT_EQ(0.5f, inGroup->GetControls()->GetVolume()) << "under the music group's 0.5";

    // Stopping the group stops its channel without a platform update.
    group->Stop();
    EXPECT_FALSE(inGroup->IsPlaying());
    // The group made by CreateControls is handed back through Release.
    group->Release();
}

TEST_F(SoundPlayingTest, SameSoundTwiceWithinTwentyMillisecondsStartsOnce)
{
    LoadResources("<sound name=\"beep\" src=\"beep\"/>\n");
    ISoundChannel* first = nullptr;
    // The pointer starts non-null, so the test can see the refused call write null into it.
    ISoundChannel* second = reinterpret_cast<ISoundChannel*>(1);
    Audio::PlaySoundNamedWithChannelA("beep", &first);
    Audio::PlaySoundNamedWithChannelA("beep", &second);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(nullptr, second);
    // The check uses a 20 ms window, and the first start is still inside it.
    EXPECT_TRUE(platform->IsSoundRecentlyStarted(FindSound("beep"), 20));

    first->Stop();
    EXPECT_FALSE(platform->IsSoundRecentlyStarted(FindSound("beep"), 20)) << "only while it plays";
    first->Release();

    // An unknown name also yields null.
    Audio::PlaySoundNamedWithChannelA("nosuchsound", &first);
    EXPECT_EQ(nullptr, first);
}

TEST_F(SoundPlayingTest, HeldChannelOutlivesItsSoundUntilReleased)
{
    LoadResources("<sound name=\"beep\" src=\"beep\"/>\n");
    SoundChannelHandle channel;
    Audio::PlaySoundNamedA("beep", channel);
    // Two beeps' worth of frames let the single play end. The channel is still counted afterwards
    // because the handle holds it.
    Mix(beepFrames * 2);
    platform->Update(0.02f);
    platform->Update(0.02f);
    EXPECT_EQ(1u, platform->GetChannelCount());
    EXPECT_FALSE(channel->IsPlaying());
    channel.reset();
    platform->Update(0.02f);
    EXPECT_EQ(0u, platform->GetChannelCount());
    // Four groups remain once the channel's private group has been freed along with the channel.
    EXPECT_EQ(4u, platform->GetGroupCount()) << "the private group went with its channel";
}

// The mixing thread picks a random sound's next file without touching the engine's streams.
TEST_F(SoundPlayingTest, RandomSoundRepeatsPickFilesWithoutDrawingFromTheEngineStream)
{
    WriteFile("low.wav", ConstantWav(100, 0.25f));
    WriteFile("high.wav", ConstantWav(100, 0.5f));
    LoadResources("<randomsound name=\"either\" loop=\"forever\">"
                  "<sound src=\"low\"/><sound src=\"high\"/></randomsound>\n");
    ASSERT_EQ(2u, FindSound("either")->GetFileCount());

    // Both streams use the same seed, so after equal draws their next values must match.
    BoostRandomNumberStream engine(77), twin(77);
    PushRandomStream(&engine);
    Audio::PlaySoundNamedA("either");
    // The twin makes the one draw that the main thread's first pick took from the engine.
    twin.RandomInt(0, 1);  // the first pick is the main thread's
    // 100-frame files over 60 plays' worth of frames, pulled one frame at a time.
    std::vector<float> mix = MixFrameByFrame(100 * 60);
    PopRandomStream();

    EXPECT_EQ(twin.NextInt(), engine.NextInt()) << "repeats drew from the engine stream";
    bool low = false, high = false;
    for (std::size_t i = 0; i < mix.size(); i += 2)
    {
        // Low is 0.25 × 0.5 = 0.125 heard, and high is 0.5 × 0.5 = 0.25 heard.
        low = low || std::abs(mix[i] - 0.125f) < 1e-6f;
        high = high || std::abs(mix[i] - 0.25f) < 1e-6f;
    }
    EXPECT_TRUE(low && high) << "both files are heard";
}

// Each file of a random sound plays at its own sample rate, also when a repeat switches files.
TEST_F(SoundPlayingTest, RandomSoundRepeatsKeepEachFilesOwnRate)
{
    WriteFile("slow.wav", ConstantWav(100, 0.5f, 22050));  // 200 output frames, heard at 0.25
    WriteFile("fast.wav", ConstantWav(100, 0.25f));  // 100 output frames, heard at 0.125
    // The first pick is the fast file, so that a rate kept from it would be wrong for the slow one.
    BoostRandomNumberStream engine(5);
    // A second stream with seed 5 predicts the engine's first draw. The files are ordered so that
    // a draw of 0 picks the fast file.
    bool fastFirst = BoostRandomNumberStream(5).RandomInt(0, 1) == 0;
    std::string fast = "<sound src=\"fast\"/>", slow = "<sound src=\"slow\"/>";
    LoadResources("<randomsound name=\"either\" loop=\"forever\">" + (fastFirst ? fast + slow : slow + fast) +
                  "</randomsound>\n");
    PushRandomStream(&engine);
    Audio::PlaySoundNamedA("either");
    PopRandomStream();
    std::vector<float> mix = MixFrameByFrame(100 * 80);

    // Runs of equal level, the last (cut off) one left out: back-to-back plays of one file.
    // A file repeating itself may leave a one-frame gap at a pull boundary; gaps are skipped.
    int slowRuns = 0;
    // Start indexes the first float of the current run of equal left samples.
    std::size_t start = 0;
    for (std::size_t i = 2; i < mix.size(); i += 2)
    {
        if (mix[i] == mix[start])
            continue;
        int length = static_cast<int>((i - start) / 2);
        if (std::abs(mix[start] - 0.25f) < 1e-6f)
        {
            // The slow file's 100 frames at 22050 Hz become 200 output frames at 44100 Hz.
            EXPECT_EQ(0, length % 200) << "slow file run of " << length << " frames at frame " << start / 2;
            ++slowRuns;
        }
        else if (mix[start] != 0.0f)
        {
            EXPECT_EQ(0, length % 100) << "fast file run of " << length << " frames at frame " << start / 2;
        }
        // The loop ends without judging the last run, which the mix cuts off.
        start = i;
    }
    // At least two complete slow runs must appear, so the slow file is played after the fast first
    // pick.
    EXPECT_GT(slowRuns, 1);
}

namespace {

// The output device's own thread mixes and runs the end-of-channel callbacks.
class DeviceThreadTest : public AudioEngineTest
{
protected:
    // The default output device replaces the no-device setup; the fixture skips the test when the
    // library does not start on it.
    int Device() const override { return Host::BASS_DEVICE_DEFAULT; }
};

}

// Loops repeat on the audio thread while the main thread plays, stops, releases and frees
// channels: the callbacks must never touch a freed channel (run under the sanitizers).
TEST_F(DeviceThreadTest, LoopsOnTheAudioThreadSurviveMainThreadStopsAndReleases)
{
    // These are tiny files, so the audio thread loops and switches files often; b.wav's 48 frames
    // at 22050 Hz become 96 output frames.
    WriteFile("a.wav", ConstantWav(32, 0.25f));
    WriteFile("b.wav", ConstantWav(48, 0.5f, 22050));
    LoadResources("<randomsound name=\"tick\" loop=\"forever\"><sound src=\"a\"/><sound src=\"b\"/></randomsound>\n"
                  "<sound name=\"tock\" src=\"a\" loop=\"3\"/>\n");
    std::vector<SoundChannelHandle> held(4);
    for (int step = 0; step < 150; ++step)
    {
        // Four handles are used in turn against three actions, so every handle meets play, stop
        // and release over the run.
        SoundChannelHandle& channel = held[static_cast<std::size_t>(step) % held.size()];
        // Odd steps play "tick" and even steps play "tock".
        if (step % 3 == 0)
            Audio::PlaySoundNamedA(step % 2 ? "tick" : "tock", channel);
        else if (step % 3 == 1 && channel)
            channel->Stop();
        else
            channel.reset();
        if (step % 10 == 0)
            Audio::GetControls(0)->FadeVolume(step % 20 ? 1.0f : 0.2f, 0.05f);
        platform->Update(0.02f);
        // The 2 ms sleep lets the device thread mix and run its callbacks between main-thread
        // calls.
        Tavrin::Sleep(2);
    }
    held.clear();
    // Both sounds play in group 0, so stopping it ends every remaining channel; one update then
    // frees them all.
    Audio::GetControls(0)->Stop();
    platform->Update(0.02f);
    EXPECT_EQ(0u, platform->GetChannelCount());
}

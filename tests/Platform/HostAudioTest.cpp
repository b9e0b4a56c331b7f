/*
 * Drives a host implementation of the BASS audio API without a sound device. Streams, samples and
 * tracker modules are created from files held in memory. AudioMixToBuffer pulls interleaved stereo
 * float frames from the mixer, so each output sample can be checked against a known signal written
 * by small WAV builders. End-sync callbacks count ends or restart channels the way the sound
 * platform repeats them. The tests cover play, pause, stop and resume, gain and rate, looping at
 * any block boundary, sample channel limits, broken or damaged data, bad handles, calls made while
 * another thread mixes, and the default device.
 */
#include "Platform/Host/HostAudio.h"

#include "SoundFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace Host;

namespace {

// Writes the low byte first, since WAV fields are little-endian.
void Put16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A 16-bit PCM WAV file of the given interleaved samples (-1..1).
std::vector<unsigned char> MakeWav(const std::vector<float>& samples, int channels, unsigned rate)
{
    std::vector<unsigned char> out;
    unsigned dataBytes = static_cast<unsigned>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows this field: "WAVE" (4), the fmt chunk with its header (24)
    // and the data chunk header (8), 36 in all, plus the samples.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    // A 16-byte fmt chunk with format tag 1, plain PCM.
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(channels));
    Put32(out, rate);
    // Bytes per second, then bytes per frame, at 16 bits per sample: mono at 44100 gives 88200 and
    // 2.
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<unsigned>(channels * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    // Each level is scaled by 32768 and rounded, then cut to 16 bits so negatives come out in
    // two's complement. -1 maps to -32768, and only levels below 1.0 stay in range.
    for (float s : samples)
        Put16(out, static_cast<unsigned>(static_cast<int>(std::lround(s * 32768.0f))) & 0xFFFF);
    return out;
}

// Mono constant level: exact in 16 bits for multiples of 1/32768.
std::vector<unsigned char> ConstantWav(int frames, float level, unsigned rate = BASS_OUTPUT_FREQUENCY)
{
    return MakeWav(std::vector<float>(static_cast<std::size_t>(frames), level), 1, rate);
}

// Mono ramp: frame i has the value i / 256.
std::vector<unsigned char> RampWav(int frames, unsigned rate = BASS_OUTPUT_FREQUENCY)
{
    std::vector<float> s;
    // 256 frames end at 255/256, still below 1.0 and exact in 16 bits.
    for (int i = 0; i < frames; ++i)
        s.push_back(static_cast<float>(i) / 256.0f);
    return MakeWav(s, 1, rate);
}

std::string ReadFixture(const std::string& name)
{
    return TestSupport::ReadDataFile("Audio/" + name);
}

std::vector<float> Mix(int frames)
{
    // Filled with 99 first, so any sample the mixer did not write counts as sounding instead of
    // passing for silence. There are two floats per frame, left then right.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    AudioMixToBuffer(out.data(), frames);
    return out;
}

// Frames whose left or right sample is not silent.
int CountSounding(const std::vector<float>& mix)
{
    int n = 0;
    for (std::size_t i = 0; i < mix.size(); i += 2)
        if (mix[i] != 0.0f || mix[i + 1] != 0.0f)
            ++n;
    return n;
}

class HostAudioTest : public ::testing::Test
{
protected:
    // BASS_DEVICE_NOSOUND opens no real output, so nothing is mixed unless the test calls
    // AudioMixToBuffer itself.
    void SetUp() override { ASSERT_TRUE(BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr)); }
    void TearDown() override { BASS_Free(); }

    HSTREAM Stream(const std::vector<unsigned char>& file, std::uint32_t flags = 0)
    {
        // The file is stored before the stream is created on it, since the stream reads these
        // bytes while it plays. Each inner vector keeps its buffer when the outer one grows,
        // because vectors are moved rather than copied, so earlier streams keep valid data.
        files.push_back(file);
        // A first argument of 1 tells BASS the data is in memory, read from offset 0 for the
        // block's full length.
        HSTREAM h = BASS_StreamCreateFile(1, files.back().data(), 0, files.back().size(), flags);
        EXPECT_NE(h, 0u) << "error " << BASS_ErrorGetCode();
        return h;
    }

    std::vector<std::vector<unsigned char>> files;  // streams read from these blocks
};

struct SyncCounter
{
    // Atomic because the callback may run on another thread than the test's: the mixing thread in
    // the race test, or the device thread.
    std::atomic<int> calls{0};
    std::atomic<int> restartsLeft{0};
    std::uint32_t channel = 0;
};

void CountEnd(HSYNC, std::uint32_t channel, std::uint32_t data, void* user)
{
    // Checks that the callback came for the counted channel with data 0, then counts it. While
    // restarts remain, it restarts the channel from frame 0 so it plays again.
    auto* counter = static_cast<SyncCounter*>(user);
    EXPECT_EQ(data, 0u);
    EXPECT_EQ(channel, counter->channel);
    ++counter->calls;
    if (counter->restartsLeft > 0)
    {
        --counter->restartsLeft;
        EXPECT_TRUE(BASS_ChannelPlay(channel, 1));
    }
}

// Repeats as the audio platform does: on each end remove the sync, restart, register again while
// repeats remain.
struct PlatformLikeLoop
{
    std::uint32_t channel = 0;
    HSYNC sync = 0;
    // Plays still to go, with 0 meaning endless; ends counts the callbacks.
    int loops = 0;
    int ends = 0;
};

void RepeatLikePlatform(HSYNC, std::uint32_t, std::uint32_t, void* user);

void RegisterRepeat(PlatformLikeLoop& loop)
{
    loop.sync = BASS_ChannelSetSync(loop.channel, BASS_SYNC_END, 0, RepeatLikePlatform, &loop);
    // ASSERT in a void helper returns only from the helper, not from the calling test.
    ASSERT_NE(loop.sync, 0u);
}

void RepeatLikePlatform(HSYNC, std::uint32_t, std::uint32_t, void* user)
{
    auto& loop = *static_cast<PlatformLikeLoop*>(user);
    ++loop.ends;
    // The firing sync is removed inside its own callback, and a new one is registered only while
    // repeats remain, so at most one is attached at a time. With loops 3, the first end lowers it
    // to 2 and registers again. The second end lowers it to 1 and registers nothing.
    EXPECT_TRUE(BASS_ChannelRemoveSync(loop.channel, loop.sync));
    loop.sync = 0;
    if (loop.loops > 1)
        --loop.loops;
    if (loop.loops > 1 || loop.loops == 0)
        RegisterRepeat(loop);
    // The restart happens even when no further sync was registered, so the last of n plays runs
    // unwatched and stops at its end.
    EXPECT_TRUE(BASS_ChannelPlay(loop.channel, 1));
}

}

TEST_F(HostAudioTest, StreamPlaysItsFramesOnceThenStops)
{
    HSTREAM h = Stream(ConstantWav(100, 0.5f));
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_STOPPED);
    EXPECT_EQ(CountSounding(Mix(50)), 0) << "a stream is silent until played";
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_PLAYING);
    std::vector<float> mix = Mix(150);
    for (int i = 0; i < 150; ++i)
    {
        // The mono 0.5 is heard at full level on both sides at default volume and centre pan. Once
        // its 100 frames are used, the rest is silence.
        float expected = i < 100 ? 0.5f : 0.0f;
        ASSERT_EQ(mix[2 * i], expected) << "frame " << i;
        ASSERT_EQ(mix[2 * i + 1], expected) << "frame " << i;
    }
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_STOPPED);

    std::uint32_t frequency = 0;
    ASSERT_TRUE(BASS_ChannelGetAttributes(h, &frequency, nullptr, nullptr));
    EXPECT_EQ(frequency, 44100u);
}

namespace {

struct GainCase
{
    int volume, pan;
    float left, right;
};

}

class HostAudioGainTest : public HostAudioTest, public ::testing::WithParamInterface<GainCase>
{};

TEST_P(HostAudioGainTest, VolumeAndPanScaleEachSide)
{
    const GainCase& c = GetParam();
    HSTREAM h = Stream(ConstantWav(64, 0.5f));
    // -1 keeps the frequency. Volume 0 to 100 scales both sides, and pan lowers only the far side:
    // pan 50 halves the left to 0.25 and keeps the right at 0.5.
    ASSERT_TRUE(BASS_ChannelSetAttributes(h, -1, c.volume, c.pan));
    std::uint32_t volume = 0;
    int pan = 0;
    ASSERT_TRUE(BASS_ChannelGetAttributes(h, nullptr, &volume, &pan));
    EXPECT_EQ(volume, static_cast<std::uint32_t>(c.volume));
    EXPECT_EQ(pan, c.pan);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    std::vector<float> mix = Mix(64);
    for (int i = 0; i < 64; ++i)
    {
        ASSERT_NEAR(mix[2 * i], c.left, 1e-6) << "frame " << i;
        ASSERT_NEAR(mix[2 * i + 1], c.right, 1e-6) << "frame " << i;
    }
}

// In {50, -50}, volume halves 0.5 to 0.25 on both sides, then pan -50 halves the right again to
// 0.125. Pan -100 or 100 silences one side completely.
INSTANTIATE_TEST_SUITE_P(Table, HostAudioGainTest,
                         ::testing::Values(
                             // volume, pan     left,   right (source level 0.5)
                             GainCase{100, 0, 0.5f, 0.5f}, GainCase{50, 0, 0.25f, 0.25f}, GainCase{0, 0, 0.0f, 0.0f},
                             GainCase{100, -100, 0.5f, 0.0f}, GainCase{100, 100, 0.0f, 0.5f},
                             GainCase{100, 50, 0.25f, 0.5f}, GainCase{50, -50, 0.25f, 0.125f}));

namespace {

struct RateCase
{
    unsigned fileRate;  // the file's own rate
    int frequency;  // set on the channel; 0 keeps the file's rate
    int heardFrames;  // output frames for 256 source frames
};

}

class HostAudioRateTest : public HostAudioTest, public ::testing::WithParamInterface<RateCase>
{};

TEST_P(HostAudioRateTest, RateStretchesAndInterpolates)
{
    const RateCase& c = GetParam();
    // A ramp of 256 frames, so each output value tells which source position was played.
    HSTREAM h = Stream(RampWav(256, c.fileRate));
    if (c.frequency)
    {
        // Sets the playback rate in Hz, only for cases that give one.
        ASSERT_TRUE(BASS_ChannelSetAttributes(h, c.frequency, -1, -101));
    }
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    std::vector<float> mix = Mix(2000);
    // Frame 0 is 0 and therefore silent; every later frame of the ramp sounds.
    EXPECT_EQ(CountSounding(mix) + 1, c.heardFrames);
    std::uint32_t frequency = 0;
    ASSERT_TRUE(BASS_ChannelGetAttributes(h, &frequency, nullptr, nullptr));
    EXPECT_EQ(frequency, c.fileRate) << "the own rate, so that rate factors do not compound";
    // Each output frame moves the source on by playback rate / 44100. At 22050 that is 0.5, so
    // output frame i should hold source position i × 0.5, interpolated between the ramp values
    // around it.
    double step = static_cast<double>(c.frequency ? c.frequency : c.fileRate) / 44100.0;
    for (int i = 0; i < c.heardFrames - 1; ++i)
    {
        // Clamped at 255, the last source frame, which the final output frames reach: at 0.75,
        // frame 341 would be 255.75.
        double sourceFrame = std::min(i * step, 255.0);
        ASSERT_NEAR(mix[2 * i], sourceFrame / 256.0, 1e-4) << "frame " << i;
    }
}

// A 22050-Hz file plays at its own rate by default, resampled to the 44100 output, so it takes
// twice the output frames (512). Setting 44100 on it plays it at double its own speed (256).
INSTANTIATE_TEST_SUITE_P(Table, HostAudioRateTest,
                         ::testing::Values(RateCase{44100, 0, 256}, RateCase{44100, 22050, 512},
                                           RateCase{44100, 88200, 128},
                                           RateCase{22050, 0, 512},  // resampled to the output rate
                                           RateCase{22050, 44100, 256},
                                           RateCase{44100, 33075, 342}));  // 0.75: ceil(256 / 0.75)

TEST_F(HostAudioTest, PausedChannelIsSilentAndResumesWhereItWas)
{
    HSTREAM h = Stream(RampWav(200));
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    Mix(30);
    ASSERT_TRUE(BASS_ChannelPause(h));
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_PAUSED);
    // Pausing a channel that is already paused fails and sets an error code.
    EXPECT_FALSE(BASS_ChannelPause(h));
    EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
    // 100 paused frames are silent and do not move the position from source frame 30.
    EXPECT_EQ(CountSounding(Mix(100)), 0);
    // Restart 0 resumes where it was: output frame 0 is source frame 30, and index 18, the left
    // sample of frame 9, is source frame 39.
    ASSERT_TRUE(BASS_ChannelPlay(h, 0));
    std::vector<float> mix = Mix(10);
    EXPECT_FLOAT_EQ(mix[0], 30 / 256.0f);
    EXPECT_FLOAT_EQ(mix[18], 39 / 256.0f);

    // Stop keeps the position for a resume; restart goes back to frame 0.
    ASSERT_TRUE(BASS_ChannelStop(h));
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_STOPPED);
    // Stopped, the channel is silent and its position stays put; a stopped channel cannot be
    // paused either.
    EXPECT_EQ(CountSounding(Mix(10)), 0);
    EXPECT_FALSE(BASS_ChannelPause(h));
    EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
    // Resume carries on at 40, after the ten frames played before the stop.
    ASSERT_TRUE(BASS_ChannelPlay(h, 0));
    EXPECT_FLOAT_EQ(Mix(1)[0], 40 / 256.0f);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    std::vector<float> restarted = Mix(2);
    EXPECT_FLOAT_EQ(restarted[0], 0.0f);
    EXPECT_FLOAT_EQ(restarted[2], 1 / 256.0f);

    // Once it has ended, a resume starts from the beginning again.
    Mix(300);
    // The 300 frames ran the 200-frame ramp out, so the channel has ended; resuming it now starts
    // again, and index 2 is frame 1.
    ASSERT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_STOPPED);
    ASSERT_TRUE(BASS_ChannelPlay(h, 0));
    EXPECT_FLOAT_EQ(Mix(2)[2], 1 / 256.0f);
}

TEST_F(HostAudioTest, PausedOutputHoldsEveryChannel)
{
    HSTREAM h = Stream(RampWav(200));
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    Mix(20);
    // BASS_Pause holds the whole output, and a second pause fails.
    ASSERT_TRUE(BASS_Pause());
    EXPECT_FALSE(BASS_Pause());
    EXPECT_EQ(CountSounding(Mix(50)), 0);
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_PLAYING);
    ASSERT_TRUE(BASS_Start());
    // The channel still reports playing while the output is held, and BASS_Start resumes at frame
    // 20, where output stopped.
    EXPECT_FLOAT_EQ(Mix(1)[0], 20 / 256.0f);
}

TEST_F(HostAudioTest, StreamHandleIsOneVoiceForEveryPlay)
{
    HSTREAM h = Stream(ConstantWav(100, 0.25f));
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    Mix(60);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));  // a second play restarts, it does not add a voice
    std::vector<float> mix = Mix(200);
    // Frame 0 of this mix is 0.25, not the 0.5 two voices would sum to, and 100 frames sound in
    // all, so the second play went back to frame 0.
    EXPECT_EQ(mix[0], 0.25f);
    EXPECT_EQ(CountSounding(mix), 100);
}

TEST_F(HostAudioTest, EndSyncFiresOncePerEndAndNeverOnStop)
{
    HSTREAM h = Stream(ConstantWav(100, 0.5f));
    SyncCounter counter;
    counter.channel = h;
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, CountEnd, &counter), 0u);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    Mix(50);
    // Stopped at frame 50; the 200 frames after it bring no end callback.
    ASSERT_TRUE(BASS_ChannelStop(h));
    Mix(200);
    EXPECT_EQ(counter.calls, 0) << "stop is not an end";
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    // 400 frames let the 100-frame stream end, firing the sync once.
    Mix(400);
    EXPECT_EQ(counter.calls, 1);
    Mix(400);
    EXPECT_EQ(counter.calls, 1) << "a finished channel does not end again";

    // Restart from the callback: continues in the same block with no gap.
    counter.restartsLeft = 2;
    // With two restarts left, three plays of 100 run back to back in the 1000-frame mix. Three
    // more ends bring calls to 4, and frames 0 to 299 are all 0.5, with no silent frame at either
    // join.
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    std::vector<float> mix = Mix(1000);
    EXPECT_EQ(counter.calls, 4);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(mix[2 * i], 0.5f) << "frame " << i;
    EXPECT_EQ(CountSounding(mix), 300);
}

TEST_F(HostAudioTest, OneTimeAndRemovedSyncsStopFiring)
{
    HSTREAM h = Stream(ConstantWav(10, 0.5f));
    SyncCounter once, removed;
    once.channel = removed.channel = h;
    // The ONETIME sync fires on its first end and is then dropped; the other stays until it is
    // removed.
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_END | BASS_SYNC_ONETIME, 0, CountEnd, &once), 0u);
    HSYNC sync = BASS_ChannelSetSync(h, BASS_SYNC_END, 0, CountEnd, &removed);
    ASSERT_NE(sync, 0u);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    // The 10-frame stream ends within these 20 frames, firing both syncs once.
    Mix(20);
    ASSERT_TRUE(BASS_ChannelRemoveSync(h, sync));
    EXPECT_FALSE(BASS_ChannelRemoveSync(h, sync));
    // The second play ends with neither sync attached, so both counts stay at 1.
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    Mix(20);
    EXPECT_EQ(once.calls, 1);
    EXPECT_EQ(removed.calls, 1);
    // A sync type the host does not accept is refused with handle 0 and an error code.
    EXPECT_EQ(BASS_ChannelSetSync(h, 7, 0, CountEnd, &once), 0u);
    EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
}

// The repeat scheme of the audio platform on top of end sync and restart: n plays n times in all,
// 0 until stopped, 1 once (no sync at all).
class HostAudioLoopTest : public HostAudioTest, public ::testing::WithParamInterface<int>
{};

TEST_P(HostAudioLoopTest, LoopCountGivesThatManyPlays)
{
    const int loops = GetParam();
    HSTREAM h = Stream(ConstantWav(100, 0.5f));
    PlatformLikeLoop loop;
    loop.channel = h;
    loop.loops = loops;
    if (loops > 1 || loops == 0)
        RegisterRepeat(loop);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    std::vector<float> mix = Mix(1000);
    // Endless play fills all 1000 frames, and n plays fill 100 × n, such as 300 for 3, with 0.5 in
    // each.
    int heard = loops == 0 ? 1000 : 100 * loops;
    EXPECT_EQ(CountSounding(mix), heard);
    for (int i = 0; i < heard; ++i)
        ASSERT_EQ(mix[2 * i], 0.5f) << "gap at frame " << i;
    if (loops == 0)
    {
        EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_PLAYING);
        // An endless loop is ended by removing its sync and stopping the channel, after which 300
        // frames are silent.
        ASSERT_TRUE(BASS_ChannelRemoveSync(h, loop.sync));
        ASSERT_TRUE(BASS_ChannelStop(h));
        EXPECT_EQ(CountSounding(Mix(300)), 0);
    }
    else
    {
        EXPECT_EQ(loop.ends, loops > 1 ? loops - 1 : 0) << "the last play runs without a sync";
        EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_STOPPED);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, HostAudioLoopTest, ::testing::Values(1, 2, 3, 0));

TEST_F(HostAudioTest, LoopFlagWrapsWithoutStoppingAndStillSignalsEachEnd)
{
    // BASS_SAMPLE_LOOP wraps the stream by itself. 450 frames are four and a half passes of 100,
    // the end sync fires at each of the four completed ends, and the channel keeps playing.
    HSTREAM h = Stream(ConstantWav(100, 0.5f), BASS_SAMPLE_LOOP);
    SyncCounter counter;
    counter.channel = h;
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, CountEnd, &counter), 0u);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    EXPECT_EQ(CountSounding(Mix(450)), 450);
    EXPECT_EQ(counter.calls, 4);
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_PLAYING);
}

namespace {

// Frame i of a mono pattern that never repeats within a few hundred frames and is never silent;
// multiples of 1/512 stay exact in 16 bits.
float PatternLevel(int i)
{
    return static_cast<float>((i * 37) % 251 + 1) / 512.0f;
}

struct BlockEndCase
{
    int block;  // frames per mix call
    int offset;  // the data is 3 blocks long plus this
    bool loopFlag;  // BASS_SAMPLE_LOOP, else restarted from its end sync as the sound channel does
    bool sample;  // a sample's channel, else a stream
};

// Found by argument-dependent lookup, this lets gtest name each parameter case in failure output.
void PrintTo(const BlockEndCase& c, std::ostream* os)
{
    *os << "blocks of " << c.block << ", data " << 3 * c.block + c.offset << (c.loopFlag ? ", loop flag" : ", end sync")
        << (c.sample ? ", sample" : ", stream");
}

}

class HostAudioBlockEndTest : public HostAudioTest, public ::testing::WithParamInterface<BlockEndCase>
{};

// A channel that loops, by the flag or by its end sync, joins its end to its start at the very next
// frame wherever the end falls: inside a block, or exactly at a block's end.
TEST_P(HostAudioBlockEndTest, LoopJoinsSampleExactlyAtAnyBlockBoundary)
{
    const BlockEndCase& c = GetParam();
    // Offset -1 ends the data one frame before a block boundary, 0 exactly on one and 1 just
    // after: block 1024 with offset -1 gives 3071 frames.
    const int length = 3 * c.block + c.offset;
    std::vector<float> pattern;
    for (int i = 0; i < length; ++i)
        pattern.push_back(PatternLevel(i));
    files.push_back(MakeWav(pattern, 1, BASS_OUTPUT_FREQUENCY));
    const std::uint32_t flags = c.loopFlag ? BASS_SAMPLE_LOOP : 0;
    std::uint32_t channel;
    if (c.sample)
    {
        // Loaded from memory with at most one channel, so the single channel returned below is the
        // one that loops.
        HSAMPLE s =
            BASS_SampleLoad(1, files.back().data(), 0, static_cast<std::uint32_t>(files.back().size()), 1, flags);
        ASSERT_NE(s, 0u) << "error " << BASS_ErrorGetCode();
        channel = BASS_SampleGetChannel(s, 1);
    }
    else
        channel = Stream(files.back(), flags);
    ASSERT_NE(channel, 0u);
    PlatformLikeLoop loop;
    loop.channel = channel;
    // Without the loop flag, the end sync restarts the channel; loops stays 0, so it repeats for
    // ever.
    if (!c.loopFlag)
        RegisterRepeat(loop);
    ASSERT_TRUE(BASS_ChannelPlay(channel, 1));

    const int plays = 4;
    // Four passes are checked block by block, with at counting source frames across plays. Each
    // frame must equal the pattern at at % length, so a lost or repeated frame at a join shifts
    // every later frame and fails.
    for (int at = 0; at < plays * length;)
    {
        std::vector<float> mix = Mix(c.block);
        for (int i = 0; i < c.block; ++i, ++at)
        {
            const float expected = PatternLevel(at % length);
            ASSERT_EQ(mix[2 * i], expected) << "play " << at / length + 1 << ", frame " << at % length << " of "
                                            << length << " (block frame " << i << ")";
            ASSERT_EQ(mix[2 * i + 1], expected) << "right, frame " << at;
        }
    }
    EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_PLAYING);
    if (!c.loopFlag)
    {
        // There are at least three ends for four plays; the frames mixed past the fourth full play
        // can add one more.
        EXPECT_GE(loop.ends, plays - 1);
    }
}

// columns: frames per block, data length against 3 blocks, loop flag, sample channel
INSTANTIATE_TEST_SUITE_P(Table, HostAudioBlockEndTest,
                         ::testing::Values(BlockEndCase{1024, 0, false, false}, BlockEndCase{1024, -1, false, false},
                                           BlockEndCase{1024, 1, false, false}, BlockEndCase{441, 0, false, false},
                                           BlockEndCase{64, 0, false, false}, BlockEndCase{64, 1, false, false},
                                           BlockEndCase{1024, 0, true, false}, BlockEndCase{1024, -1, true, false},
                                           BlockEndCase{1024, 1, true, false}, BlockEndCase{441, 0, true, false},
                                           BlockEndCase{1024, 0, false, true}, BlockEndCase{441, -1, false, true},
                                           BlockEndCase{64, 0, true, true}));

namespace {

// Reports from inside an end sync what any other thread would see of the channel at that instant.
struct ActiveProbe
{
    bool stopFirst = false;
    std::vector<std::uint32_t> seen;
};

// Optionally stops the channel first, then records the state the channel reports from inside the
// end sync.
void ProbeActive(HSYNC, std::uint32_t channel, std::uint32_t, void* user)
{
    auto* probe = static_cast<ActiveProbe*>(user);
    if (probe->stopFirst)
    {
        EXPECT_TRUE(BASS_ChannelStop(channel));
    }
    probe->seen.push_back(BASS_ChannelIsActive(channel));
}

}

// Between a channel's end and the return of its end syncs it still counts as playing, so that a
// caller who restarts a stopped channel never races the sync that restarts it; once no sync
// restarted it, it is stopped.
TEST_F(HostAudioTest, ChannelCountsAsPlayingUntilItsEndSyncsHaveRun)
{
    HSTREAM h = Stream(ConstantWav(100, 0.5f));
    ActiveProbe probe;
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, ProbeActive, &probe), 0u);
    SyncCounter counter;
    counter.channel = h;
    counter.restartsLeft = 1;
    // Two syncs on the same end: the probe records the state, and the counter restarts the channel
    // once.
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, CountEnd, &counter), 0u);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    EXPECT_EQ(CountSounding(Mix(100)), 100);
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_PLAYING) << "its end is met in the next block";
    // The next 300 frames hold one restarted play of 100; its end then finds no restart left, and
    // the channel stops.
    EXPECT_EQ(CountSounding(Mix(300)), 100) << "restarted once, then ended";
    EXPECT_EQ(counter.calls, 2);
    // Inside both ends the channel still counted as playing, even at the second, after which
    // nothing restarted it.
    EXPECT_EQ(probe.seen, (std::vector<std::uint32_t>{BASS_ACTIVE_PLAYING, BASS_ACTIVE_PLAYING}));
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_STOPPED);

    // A stop is seen at once, even with the end's syncs still to run.
    probe.stopFirst = true;
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    Mix(200);
    // The probe's own stop shows at once inside the callback, and the channel stays stopped
    // afterwards.
    EXPECT_EQ(probe.seen.back(), BASS_ACTIVE_STOPPED);
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_STOPPED);
}

// A channel with nothing to play that its sync restarts for ever costs a couple of sync calls a
// block, not one for every pass the mixer allows.
TEST_F(HostAudioTest, EmptyStreamRestartedByItsSyncGivesUpTheBlock)
{
    // A zero-frame file, so the stream reaches its end as soon as it starts.
    HSTREAM h = Stream(ConstantWav(0, 0.5f));
    SyncCounter counter;
    counter.channel = h;
    // A count the test never uses up, so the sync restarts the channel at every end.
    counter.restartsLeft = 1000000;
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, CountEnd, &counter), 0u);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    for (int block = 0; block < 3; ++block)
        EXPECT_EQ(CountSounding(Mix(1024)), 0);
    // Three to six calls over three blocks is about one or two a block. The mixer stops retrying
    // the empty channel for the rest of a block instead of calling its sync over and over.
    EXPECT_GE(counter.calls, 3);
    EXPECT_LE(counter.calls, 6);
}

TEST_F(HostAudioTest, SampleChannelsPlayTogetherUpToTheirMaximum)
{
    std::vector<unsigned char> wav = ConstantWav(100, 0.25f);
    // At most two channels of this sample can play at once.
    HSAMPLE twice = BASS_SampleLoad(1, wav.data(), 0, static_cast<std::uint32_t>(wav.size()), 2, 0);
    ASSERT_NE(twice, 0u);
    wav.assign(wav.size(), 0);  // the sample keeps its own copy
    HCHANNEL a = BASS_SampleGetChannel(twice, 1);
    HCHANNEL b = BASS_SampleGetChannel(twice, 1);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(a, b);
    ASSERT_TRUE(BASS_ChannelPlay(a, 0));
    ASSERT_TRUE(BASS_ChannelPlay(b, 0));
    // A third channel, while both still play, is refused with an error code.
    EXPECT_EQ(BASS_SampleGetChannel(twice, 1), 0u);
    EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
    std::vector<float> mix = Mix(200);
    // Two channels of 0.25 sum to 0.5 in the same frame, and both run their 100 frames together,
    // so only 100 frames sound.
    EXPECT_EQ(mix[0], 0.5f);
    EXPECT_EQ(CountSounding(mix), 100);
    EXPECT_NE(BASS_SampleGetChannel(twice, 1), 0u) << "a finished channel is handed out again";

    std::vector<unsigned char> other = ConstantWav(100, 0.25f);
    // BASS_SAMPLE_OVER_POS with one channel: asking for another while it plays reuses it, stopping
    // the first handle.
    HSAMPLE over =
        BASS_SampleLoad(1, other.data(), 0, static_cast<std::uint32_t>(other.size()), 1, BASS_SAMPLE_OVER_POS);
    HCHANNEL first = BASS_SampleGetChannel(over, 1);
    ASSERT_TRUE(BASS_ChannelPlay(first, 1));
    HCHANNEL second = BASS_SampleGetChannel(over, 1);
    ASSERT_NE(second, 0u) << "the longest playing channel is taken over";
    EXPECT_EQ(BASS_ChannelIsActive(first), BASS_ACTIVE_STOPPED);
    EXPECT_FALSE(BASS_ChannelPlay(first, 1)) << "the taken-over handle is gone";

    ASSERT_TRUE(BASS_SampleFree(twice));
    // Freeing the sample also invalidates its channels.
    EXPECT_FALSE(BASS_ChannelPlay(b, 1));
    EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
}

struct BrokenCase
{
    const char* name;
    std::vector<unsigned char> bytes;
};

// Every failure leaves a reason for the log; which one is nobody's business but the log's.
TEST_F(HostAudioTest, BrokenDataFailsInEveryLoader)
{
    std::vector<unsigned char> wav = ConstantWav(100, 0.5f);
    std::vector<unsigned char> garbage;
    // Fixed filler bytes, the same on every run.
    for (int i = 0; i < 4096; ++i)
        garbage.push_back(static_cast<unsigned char>((i * 7919 + 13) >> 3));
    std::vector<unsigned char> mod = TestSupport::ShortTrackerModule();
    const BrokenCase cases[] = {
        {"garbage", garbage},
        {"text", std::vector<unsigned char>(200, 'x')},
        {"cut header", std::vector<unsigned char>(wav.begin(), wav.begin() + 20)},
        {"one byte", {0}},
        {"empty", {}},
        {"module as stream", mod},
    };
    for (const BrokenCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const unsigned char* data = c.bytes.empty() ? nullptr : c.bytes.data();
        auto size = static_cast<std::uint32_t>(c.bytes.size());
        EXPECT_EQ(BASS_StreamCreateFile(1, data, 0, size, 0), 0u);
        EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
        EXPECT_EQ(BASS_SampleLoad(1, data, 0, size, 4, 0), 0u);
        EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
        // The module bytes are left out of this check, since they are valid music data.
        if (std::string(c.name) != "module as stream")
        {
            EXPECT_EQ(BASS_MusicLoad(1, data, 0, size, 0, 0), 0u);
            EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
        }
    }
    // A valid WAV file is not music either.
    EXPECT_EQ(BASS_MusicLoad(1, wav.data(), 0, static_cast<std::uint32_t>(wav.size()), 0, 0), 0u);
    EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);

    // A file cut inside its data plays what is there.
    std::vector<unsigned char> cut(wav.begin(), wav.begin() + 44 + 60 * 2);
    // The 44-byte header plus 60 two-byte samples: the header still announces 100 frames, but only
    // the 60 present play.
    HSTREAM h = Stream(cut);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    EXPECT_EQ(CountSounding(Mix(200)), 60);
}

TEST_F(HostAudioTest, BadHandlesAndCallsOutsideInitFail)
{
    EXPECT_FALSE(BASS_ChannelPlay(12345, 1));
    EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
    // An unknown handle reads as stopped rather than failing.
    EXPECT_EQ(BASS_ChannelIsActive(0), BASS_ACTIVE_STOPPED);
    EXPECT_FALSE(BASS_ChannelSetAttributes(0, 44100, 100, 0));
    EXPECT_FALSE(BASS_StreamFree(0));
    std::vector<unsigned char> wav = ConstantWav(10, 0.5f);
    HSAMPLE sample = BASS_SampleLoad(1, wav.data(), 0, static_cast<std::uint32_t>(wav.size()), 1, 0);
    // Sample handles are rejected both as a stream and as a channel.
    EXPECT_FALSE(BASS_StreamFree(sample)) << "a sample is not a stream";
    EXPECT_FALSE(BASS_ChannelPlay(sample, 1)) << "a sample is not a channel";
    EXPECT_FALSE(BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr));
    EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
    EXPECT_EQ(BASS_GetDeviceDescription(0), nullptr);

    // Free succeeds once; afterwards stream creation and pause fail, and mixing gives silence.
    ASSERT_TRUE(BASS_Free());
    EXPECT_FALSE(BASS_Free());
    EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
    EXPECT_EQ(BASS_StreamCreateFile(1, wav.data(), 0, wav.size(), 0), 0u);
    EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
    EXPECT_FALSE(BASS_Pause());
    EXPECT_EQ(CountSounding(Mix(10)), 0);
    // Initialised again so that TearDown's BASS_Free acts on an initialised library.
    ASSERT_TRUE(BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr));
}

TEST_F(HostAudioTest, TrackerModulePlaysAndEnds)
{
    std::vector<unsigned char> mod = TestSupport::ShortTrackerModule();
    HMUSIC h = BASS_MusicLoad(1, mod.data(), 0, static_cast<std::uint32_t>(mod.size()), 0, 0);
    ASSERT_NE(h, 0u) << "error " << BASS_ErrorGetCode();
    mod.assign(mod.size(), 0);  // the module keeps its own copy
    SyncCounter counter;
    counter.channel = h;
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, CountEnd, &counter), 0u);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    // 44100 frames, one second of output, is enough for the short module to finish and fire its
    // end sync.
    int heard = CountSounding(Mix(44100));
    EXPECT_GT(heard, 100);
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_STOPPED);
    EXPECT_EQ(counter.calls, 1);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    // A restart plays the whole song again, with the same count of sounding frames.
    EXPECT_EQ(CountSounding(Mix(44100)), heard) << "a restart plays the song again";
    EXPECT_FALSE(BASS_StreamFree(h)) << "music is freed as music";
    EXPECT_TRUE(BASS_MusicFree(h));
}

TEST_F(HostAudioTest, MainThreadCallsRaceSafelyWithMixing)
{
    HSTREAM h = Stream(ConstantWav(300, 0.25f));
    SyncCounter counter;
    counter.channel = h;
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, CountEnd, &counter), 0u);
    std::atomic<bool> done{false};
    // The mixing thread pulls 256-frame blocks until done is set, while the test thread keeps
    // changing the same channel.
    std::thread mixer([&] {
        std::vector<float> block(256 * 2);
        while (!done)
            AudioMixToBuffer(block.data(), 256);
    });
    for (int i = 0; i < 2000; ++i)
    {
        BASS_ChannelPlay(h, i % 3 == 0);
        // The values vary with i: frequency rises from 22050 in steps of 10, volume cycles 0 to
        // 100 and pan -100 to 100. Restart is requested on every third play.
        BASS_ChannelSetAttributes(h, 22050 + i * 10, i % 101, i % 201 - 100);
        if (i % 7 == 0)
            BASS_ChannelPause(h);
        if (i % 11 == 0)
            BASS_ChannelStop(h);
        BASS_ChannelIsActive(h);
    }
    BASS_ChannelStop(h);
    done = true;
    // Joined before the checks, so the final state is read with no mixing under way.
    mixer.join();
    AudioWaitForSyncs();
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_STOPPED);
    EXPECT_EQ(CountSounding(Mix(512)), 0);
}

struct FileCase
{
    const char* file;
    std::uint32_t frequency;
    int outputFrames;  // at 44.1 kHz
    int tolerance;  // codec padding
};

class HostAudioFileTest : public HostAudioTest, public ::testing::WithParamInterface<FileCase>
{};

// Half-amplitude tones (440 Hz left, 880 Hz right, or mono 440 Hz) encoded by libsndfile.
TEST_P(HostAudioFileTest, EncodedFilesStreamRestartAndLoadAsSamples)
{
    const FileCase& c = GetParam();
    std::string bytes = ReadFixture(c.file);
    ASSERT_FALSE(bytes.empty());
    HSTREAM h = Stream(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    std::uint32_t frequency = 0;
    ASSERT_TRUE(BASS_ChannelGetAttributes(h, &frequency, nullptr, nullptr));
    // The channel reports the file's own rate, 22050 for the MP3 and AIFF, although output is at
    // 44100.
    EXPECT_EQ(frequency, c.frequency);

    for (int play = 0; play < 2; ++play)
    {
        SCOPED_TRACE(play == 0 ? "first play" : "restart");
        ASSERT_TRUE(BASS_ChannelPlay(h, 1));
        // 4000 extra frames leave room past the expected end and any codec padding.
        std::vector<float> mix = Mix(c.outputFrames + 4000);
        EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_STOPPED);
        int last = 0;
        float peak = 0.0f;
        for (int i = 0; i < static_cast<int>(mix.size() / 2); ++i)
            if (mix[2 * i] != 0.0f || mix[2 * i + 1] != 0.0f)
            {
                last = i;
                peak = std::max(peak, std::fabs(mix[2 * i]));
            }
        // The last sounding frame must lie near the expected length in output frames.
        EXPECT_NEAR(last, c.outputFrames, c.tolerance);
        EXPECT_NEAR(peak, 0.5f, 0.08f);
    }

    HSAMPLE sample = BASS_SampleLoad(1, bytes.data(), 0, static_cast<std::uint32_t>(bytes.size()), 1, 0);
    ASSERT_NE(sample, 0u) << "error " << BASS_ErrorGetCode();
    HCHANNEL channel = BASS_SampleGetChannel(sample, 1);
    ASSERT_TRUE(BASS_ChannelPlay(channel, 1));
    Mix(c.outputFrames + 4000);
    EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_STOPPED);
}

INSTANTIATE_TEST_SUITE_P(Formats, HostAudioFileTest,
                         ::testing::Values(FileCase{"tone.ogg", 44100, 11025, 64},
                                           FileCase{"tone.mp3", 22050, 11025, 2400},
                                           FileCase{"tone.aif", 22050, 4410, 4}),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                             std::string name = info.param.file;
                             return name.substr(name.find('.') + 1);
                         });

// Cut and damaged copies of every encoded fixture: a load fails with an error code or gives a
// stream that plays to completion; never a crash (run under the sanitizers).
TEST_F(HostAudioTest, DamagedFilesFailOrPlayButNeverCrash)
{
    // A fixed seed, printed, so that any failing round can be repeated.
    unsigned seed = 12345;
    std::printf("seed %u\n", seed);
    for (const char* name : {"tone.ogg", "tone.mp3", "tone.aif"})
    {
        std::string original = ReadFixture(name);
        ASSERT_FALSE(original.empty()) << name;
        for (int round = 0; round < 24; ++round)
        {
            std::string bytes = original;
            // A linear congruential step drives each round. Even rounds cut the file to seed %
            // size bytes, and odd rounds XOR eight pseudo-random positions with a value from 1 to
            // 128, which always changes the byte.
            seed = seed * 1664525u + 1013904223u;
            if (round % 2 == 0)
                bytes.resize(seed % bytes.size());
            else
                for (int flip = 0; flip < 8; ++flip)
                {
                    seed = seed * 1664525u + 1013904223u;
                    bytes[(seed >> 8) % bytes.size()] ^= static_cast<char>(1 + (seed & 0x7F));
                }
            auto size = static_cast<std::uint32_t>(bytes.size());
            HSTREAM stream = BASS_StreamCreateFile(1, bytes.data(), 0, size, 0);
            if (!stream)
            {
                EXPECT_NE(BASS_ErrorGetCode(), BASS_OK) << name << " round " << round;
            }
            else
            {
                EXPECT_TRUE(BASS_ChannelPlay(stream, 1));
            }
            HSAMPLE sample = BASS_SampleLoad(1, bytes.data(), 0, size, 1, 0);
            if (sample)
            {
                EXPECT_TRUE(BASS_ChannelPlay(BASS_SampleGetChannel(sample, 1), 1));
            }
            Mix(20000);
            if (stream)
            {
                EXPECT_TRUE(BASS_StreamFree(stream));
            }
            if (sample)
            {
                EXPECT_TRUE(BASS_SampleFree(sample));
            }
        }
    }
}

// With SDL's dummy driver the default device opens and its own thread pulls the mixer.
TEST(HostAudioDeviceTest, DefaultDeviceRunsCallbacksOnTheAudioThread)
{
    // Skips rather than fails where no device can be opened.
    if (!BASS_Init(BASS_DEVICE_DEFAULT, 44100, 0, nullptr, nullptr))
    {
        EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
        GTEST_SKIP() << "no audio device here, error " << BASS_ErrorGetCode();
    }
    std::vector<unsigned char> wav = ConstantWav(2000, 0.5f);
    HSTREAM h = BASS_StreamCreateFile(1, wav.data(), 0, wav.size(), 0);
    ASSERT_NE(h, 0u);
    SyncCounter counter;
    counter.channel = h;
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, CountEnd, &counter), 0u);
    ASSERT_TRUE(BASS_ChannelPlay(h, 1));
    // The device's own thread runs the mixer here, so the test polls the atomic call count for up
    // to a minute.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (counter.calls == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_STOPPED);
    EXPECT_TRUE(BASS_Free());
}

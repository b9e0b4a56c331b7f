// The crowd's murmur as a player hears it: the built sound and its resource, kept going by the
// director as the level does every step, mixed block by block as the output device pulls it.
#include "App/GameAudioManager.h"
#include "Audio/BASSAudioPlatform.h"
#include "Audio/ISoundChannel.h"
#include "Base/Random.h"
#include "Framework/ResourceManager.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/Host/HostAudioSource.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

const int DeviceBlock = 1024;  // the frames the output device asks for at a time
const int StepFrames = 882;  // one fixed 20 ms step of the game at the output rate

// The murmur's file decoded as the mixer reads it (interleaved stereo).
std::vector<float> DecodeMurmur()
{
    std::ifstream in(std::filesystem::path(TAVRIN_DATA_DIR) / "Sounds" / "SFX_Audience_Ambient.ogg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> frames;
    std::uint32_t frequency = 0;
    if (!Host::DecodeSoundFile(bytes.data(), bytes.size(), 60 * 48000, frames, frequency) ||
        frequency != Host::BASS_OUTPUT_FREQUENCY)
        return {};
    return frames;
}

// A block size whose multiples fall exactly on the file's end, as near the device's as there is.
int BlockEndingWithTheFile(int length)
{
    int best = 0;
    for (int block = 256; block <= 4096; ++block)
        if (length % block == 0 && (best == 0 || std::abs(block - DeviceBlock) < std::abs(best - DeviceBlock)))
            best = block;
    return best;
}

class AudienceAmbienceTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        setenv("TAVRIN_LOG_STDERR", "1", 1);
        files.AddPartition(1, new Win32FileSystemPartition(std::filesystem::path(TAVRIN_DATA_DIR).wstring()));
        CreateRandomStreams(5);
        platform = new BASSAudioPlatform(Host::BASS_DEVICE_NOSOUND);
        platform->Initialize();
        ASSERT_TRUE(BASSAudioPlatform::IsLibraryStarted());
        platform->SetActive(true);
        ResourceManager::Instance().LoadFile(L"AudioResources");
    }

    void TearDown() override
    {
        delete &GameAudioManager::Instance();
        platform->Shutdown();
        if (HasResourceManager())
            delete &ResourceManager::Instance();
        delete platform;
        DestroyRandomStreams();
    }

    Win32FileSystem files;
    BASSAudioPlatform* platform = nullptr;
};

}

// Three and a half rounds of the loop in a level: the output is the file over and over at one
// gain, with no silence and no jump where its end meets its start. Mixed in the device's blocks,
// and in blocks that end exactly where the file does.
TEST_P(AudienceAmbienceTest, TheMurmurRunsOnWithoutAGapWhereItLoops)
{
    const std::vector<float> murmur = DecodeMurmur();
    ASSERT_FALSE(murmur.empty()) << "the built murmur at the output rate";
    const int length = static_cast<int>(murmur.size() / 2);
    const int block = GetParam() ? BlockEndingWithTheFile(length) : DeviceBlock;
    if (block == 0)
        GTEST_SKIP() << "no block size near the device's divides " << length << " frames";
    SCOPED_TRACE("blocks of " + std::to_string(block) + " frames, the file " + std::to_string(length));

    GameAudioManager& audio = GameAudioManager::Instance();
    const int total = length * 7 / 2;
    std::vector<float> out(static_cast<std::size_t>(total / block + 1) * block * 2);
    long nextStep = 0;
    for (int at = 0; at < total; at += block)
    {
        // The level's steps due by now run before the device asks for the next block.
        for (; nextStep <= at; nextStep += StepFrames)
        {
            platform->Update(0.02f);
            audio.PlayAudienceLoop(false);
        }
        Host::AudioMixToBuffer(out.data() + static_cast<std::size_t>(at) * 2, block);
    }

    // The gain the murmur plays at, from its first round (which has no join in it).
    double cross = 0, power = 0;
    for (int i = 0; i < length * 2; ++i)
    {
        cross += double(out[i]) * murmur[i];
        power += double(murmur[i]) * murmur[i];
    }
    const double gain = cross / power;
    ASSERT_GT(gain, 0.01);

    int longestSilence = 0, silence = 0, firstMiss = -1;
    double worst = 0;
    for (int t = 0; t < total; ++t)
    {
        const float* o = &out[static_cast<std::size_t>(t) * 2];
        silence = (o[0] == 0.0f && o[1] == 0.0f) ? silence + 1 : 0;
        longestSilence = std::max(longestSilence, silence);
        const float* m = &murmur[static_cast<std::size_t>(t % length) * 2];
        const double miss = std::max(std::abs(o[0] - gain * m[0]), std::abs(o[1] - gain * m[1]));
        if (miss > 1e-4 && firstMiss < 0)
            firstMiss = t;
        worst = std::max(worst, miss);
    }
    EXPECT_LE(longestSilence, 2) << "frames of exact silence in a row";
    EXPECT_EQ(firstMiss, -1) << "the output leaves the murmur in round " << firstMiss / length + 1 << ", frame "
                             << firstMiss % length << " (largest difference " << worst << ")";
    ASSERT_NE(audio.GetAudienceChannel(), nullptr);
    EXPECT_TRUE(audio.GetAudienceChannel()->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Blocks, AudienceAmbienceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "EndingWithTheFile" : "OfTheDevice";
                         });

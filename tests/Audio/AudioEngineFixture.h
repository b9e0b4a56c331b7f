#pragma once
// A no-device audio platform over a scratch data folder (partition 1) and user folder
// (partition 2), with the mixer pulled by hand. Sound files are written by the tests.
#include "Audio/Audio.h"
#include "Audio/BASSAudioPlatform.h"
#include "Audio/BASSSound.h"
#include "Audio/ISound.h"
#include "Base/Random.h"
#include "Framework/AccountManager.h"
#include "Framework/IResourceDescriptor.h"
#include "Framework/ResourceManager.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace AudioTest {

// A 16-bit PCM mono WAV file of a constant level (exact in 16 bits for multiples of 1/32768).
inline std::string ConstantWav(int frames, float level, unsigned rate = 44100)
{
    auto put = [](std::string& out, unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    unsigned dataBytes = static_cast<unsigned>(frames) * 2;
    std::string out = "RIFF";
    put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, rate, 4);
    put(out, rate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, dataBytes, 4);
    unsigned sample = static_cast<unsigned>(static_cast<int>(std::lround(level * 32768.0f))) & 0xFFFF;
    for (int i = 0; i < frames; ++i)
        put(out, sample, 2);
    return out;
}

class AudioEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("TAVRIN_LOG_STDERR", "1", 1);
        fileSystem.AddPartition(1, new Tavrin::Win32FileSystemPartition(data.WidePath()));
        fileSystem.AddPartition(2, new Tavrin::Win32FileSystemPartition(user.WidePath()));
        Tavrin::CreateRandomStreams(1234);
        platform = new Tavrin::BASSAudioPlatform(Device());
        platform->Initialize();
        if (Device() != Host::BASS_DEVICE_NOSOUND && !Tavrin::BASSAudioPlatform::IsLibraryStarted())
            GTEST_SKIP() << "no audio device here";
        ASSERT_TRUE(Tavrin::BASSAudioPlatform::IsLibraryStarted());
        platform->SetActive(true);
    }

    void TearDown() override
    {
        if (Tavrin::HasAccountManager())
            delete &Tavrin::AccountManager::Instance();
        platform->Shutdown();
        if (Tavrin::HasResourceManager())
            delete &Tavrin::ResourceManager::Instance();
        delete platform;
        Tavrin::DestroyRandomStreams();
    }

    // The device the platform starts on: none by default, the mixer pulled by hand.
    virtual int Device() const { return Host::BASS_DEVICE_NOSOUND; }

    void WriteFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(data.Path() + "/" + name, std::ios::binary) << bytes;
    }

    // Writes the resource file Sounds.xml around the given elements and loads it.
    void LoadResources(const std::string& elements)
    {
        WriteFile("Sounds.xml", "<?xml version=\"1.0\"?>\n<resources>\n" + elements + "</resources>\n");
        Tavrin::ResourceManager::Instance().LoadFile(L"Sounds");
    }

    // The sound resource of that name, or null.
    static Tavrin::BASSSound* FindSound(const char* name)
    {
        return dynamic_cast<Tavrin::BASSSound*>(Tavrin::ResourceManager::Instance().Find(Tavrin::Label(name)));
    }

    // Pulls the next frames from the mixer (interleaved stereo).
    static std::vector<float> Mix(int frames)
    {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
        Host::AudioMixToBuffer(out.data(), frames);
        return out;
    }

    static int CountSounding(const std::vector<float>& mix)
    {
        int n = 0;
        for (std::size_t i = 0; i < mix.size(); i += 2)
            if (mix[i] != 0.0f || mix[i + 1] != 0.0f)
                ++n;
        return n;
    }

    TestSupport::TempFolder data;
    TestSupport::TempFolder user;
    Tavrin::Win32FileSystem fileSystem;
    Tavrin::BASSAudioPlatform* platform = nullptr;
};

}

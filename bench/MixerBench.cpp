// Mixing cost of the host mixer: 10 s of 32 looping 44.1 kHz stereo channels (16 decoded
// streams, 16 sample channels) whose rates change every block, pulled by hand in device-sized
// blocks. Prints the ratio of mixing time to audio duration (target: at most 0.02).
#include "Platform/Host/HostAudio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace Host;

namespace {

void Put(std::vector<unsigned char>& out, unsigned v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

// Two seconds of 16-bit stereo: a tone on the left, noise on the right.
std::vector<unsigned char> MakeStereoWav(unsigned seed)
{
    const unsigned rate = 44100, frames = rate * 2;
    std::vector<unsigned char> out = {'R', 'I', 'F', 'F'};
    Put(out, 36 + frames * 4, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 2, 2);
    Put(out, rate, 4);
    Put(out, rate * 4, 4);
    Put(out, 4, 2);
    Put(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(out, frames * 4, 4);
    for (unsigned i = 0; i < frames; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        auto tone = static_cast<int>(3000 * std::sin(i * 0.05 + seed % 7));
        Put(out, static_cast<unsigned>(tone) & 0xFFFF, 2);
        Put(out, (seed >> 20) & 0xFFF, 2);
    }
    return out;
}

double MixSeconds(const std::vector<std::uint32_t>& channels, int totalFrames, int block)
{
    std::vector<float> out(static_cast<std::size_t>(block) * 2);
    auto start = std::chrono::steady_clock::now();
    int step = 0;
    for (int done = 0; done < totalFrames; done += block, ++step)
    {
        for (std::size_t c = 0; c < channels.size(); ++c)
        {
            // Rates sweep between about 0.5x and 2x of 44.1 kHz.
            double phase = std::sin((step + 13.0 * c) * 0.01);
            int frequency = static_cast<int>(44100 * std::pow(2.0, phase));
            BASS_ChannelSetAttributes(channels[c], frequency, 50, static_cast<int>(c * 6) - 96);
        }
        AudioMixToBuffer(out.data(), std::min(block, totalFrames - done));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}

int main()
{
    if (!BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr))
    {
        std::printf("BASS_Init failed: %d\n", BASS_ErrorGetCode());
        return 1;
    }
    std::vector<std::vector<unsigned char>> files;
    std::vector<std::uint32_t> channels;
    for (unsigned i = 0; i < 16; ++i)
    {
        files.push_back(MakeStereoWav(i + 1));
        HSTREAM stream = BASS_StreamCreateFile(1, files.back().data(), 0, files.back().size(), BASS_SAMPLE_LOOP);
        channels.push_back(stream);
    }
    std::vector<unsigned char> sampleFile = MakeStereoWav(99);
    HSAMPLE sample = BASS_SampleLoad(1, sampleFile.data(), 0, static_cast<std::uint32_t>(sampleFile.size()), 16,
                                     BASS_SAMPLE_LOOP);
    for (int i = 0; i < 16; ++i)
        channels.push_back(BASS_SampleGetChannel(sample, 1));
    for (std::uint32_t c : channels)
    {
        if (!c || !BASS_ChannelPlay(c, 1))
        {
            std::printf("channel set-up failed: %d\n", BASS_ErrorGetCode());
            return 1;
        }
    }

    const double seconds = 10.0;
    const int frames = static_cast<int>(seconds * BASS_OUTPUT_FREQUENCY);
    MixSeconds(channels, static_cast<int>(BASS_OUTPUT_FREQUENCY), 1024);   // warm-up
    double best = 1e9;
    for (int run = 0; run < 3; ++run)
        best = std::min(best, MixSeconds(channels, frames, 1024));
    BASS_Free();

    std::printf("32 channels, %.0f s of audio mixed in %.1f ms (best of 3)\n", seconds, best * 1000.0);
    std::printf("ratio: %.4f (target <= 0.02)\n", best / seconds);
    return 0;
}

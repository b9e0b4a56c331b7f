// libFuzzer target: the host mixer's stream, sample and tracker-music loaders on arbitrary bytes,
// each result played and mixed for a while. The first byte picks the loader.
#include "Platform/Host/HostAudio.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace Host;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr) != 0;
    if (!started)
        std::abort();
    if (size < 2 || size > (1 << 20))
        return 0;
    const std::uint8_t* file = data + 1;
    auto length = static_cast<std::uint32_t>(size - 1);
    std::uint32_t channel = 0;
    HSAMPLE sample = 0;
    switch (data[0] % 3)
    {
    case 0: channel = BASS_StreamCreateFile(1, file, 0, length, 0); break;
    case 1:
        sample = BASS_SampleLoad(1, file, 0, length, 2, 0);
        channel = sample ? BASS_SampleGetChannel(sample, 1) : 0;
        break;
    default: channel = BASS_MusicLoad(1, file, 0, length, 0, 0); break;
    }
    if (!channel)
    {
        if (BASS_ErrorGetCode() == BASS_OK)
            std::abort();  // a failure always carries its reason
        return 0;
    }
    BASS_ChannelSetAttributes(channel, 20000 + data[0] * 300, 80, 0);
    if (!BASS_ChannelPlay(channel, 1))
        std::abort();
    std::vector<float> out(2048 * 2);
    for (int block = 0; block < 64 && BASS_ChannelIsActive(channel); ++block)
        AudioMixToBuffer(out.data(), 2048);
    for (float v : out)
        if (!(v >= -1.0f && v <= 1.0f))
            std::abort();
    if (sample)
        BASS_SampleFree(sample);
    else if (data[0] % 3 == 0)
        BASS_StreamFree(channel);
    else
        BASS_MusicFree(channel);
    return 0;
}

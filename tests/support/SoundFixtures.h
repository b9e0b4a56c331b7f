#pragma once
// Sound files written by tests.
#include <vector>

namespace TestSupport {

// A four-channel ProTracker module: one note of a square-wave sample on the first row, speed 1,
// then a pattern break past the only order, so the song lasts one tick.
inline std::vector<unsigned char> ShortTrackerModule()
{
    std::vector<unsigned char> out(20, 0);
    const int sampleBytes = 1000;
    for (int s = 0; s < 31; ++s)
    {
        std::vector<unsigned char> header(30, 0);
        if (s == 0)
        {
            header[22] = (sampleBytes / 2) >> 8;
            header[23] = (sampleBytes / 2) & 0xFF;
            header[25] = 64;  // volume
        }
        header[29] = 1;  // repeat length 1 word: no loop
        out.insert(out.end(), header.begin(), header.end());
    }
    out.push_back(1);  // song length
    out.push_back(0);
    out.insert(out.end(), 128, 0);
    out.insert(out.end(), {'M', '.', 'K', '.'});
    std::vector<unsigned char> pattern(64 * 4 * 4, 0);
    const int period = 428;
    pattern[0] = (period >> 8) & 0x0F;  // sample 1 (high nibble 0)
    pattern[1] = period & 0xFF;
    pattern[2] = 1 << 4;
    pattern[4 + 2] = 0x0F;  // speed 1
    pattern[4 + 3] = 1;
    pattern[8 + 2] = 0x0D;  // pattern break
    out.insert(out.end(), pattern.begin(), pattern.end());
    for (int i = 0; i < sampleBytes; ++i)
        out.push_back(static_cast<unsigned char>((i / 20) % 2 ? 100 : -100));
    return out;
}

}

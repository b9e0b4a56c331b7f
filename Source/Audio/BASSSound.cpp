/*
 * Keeps a sound resource's playing defaults and its loaded files, and hands out the library
 * channel of one file per play, picked at random. On the main thread the pick uses the engine's
 * current random stream. On the mixing thread, or when there is no current stream, it comes from
 * one mutex-guarded generator seeded from the clock. The file list is read without a lock.
 */
#include "Audio/BASSSound.h"

#include "Audio/SoundFileData.h"
#include "Base/BoostRandomNumberStream.h"
#include "Platform/System/Clock.h"
#include "Base/Random.h"

#include <mutex>

namespace Tavrin {

namespace {

// The engine's random streams belong to the main thread; repeats picked on the mixing
// thread draw from this one.
int MixingThreadRandomIndex(int count)
{
    static std::mutex lock;
    static BoostRandomNumberStream stream(static_cast<int>(GetMilliseconds() & 0x7FFFFFFF));
    std::lock_guard<std::mutex> guard(lock);
    return stream.RandomInt(0, count - 1);
}

}

BASSSound::BASSSound(int kind, float volume, float rate, float pan, int loops)
    : kind(kind),
      volume(volume),
      rate(rate),
      pan(pan),
      loops(loops)
{
}

void BASSSound::AddFile(std::shared_ptr<SoundFileData> file)
{
    if (file)
        files.push_back(std::move(file));
}

std::uint32_t BASSSound::GetChannel(bool onMixingThread)
{
    if (files.empty())
        return 0;
    int count = static_cast<int>(files.size());
    int index;
    if (onMixingThread || !GetCurrentRandomStream())
        index = MixingThreadRandomIndex(count);
    else
        index = RandomInt(0, count - 1);
    // Any index outside 0..count-1 falls back to the first file rather than indexing out of range.
    if (index < 0 || index >= count)
        index = 0;
    return files[static_cast<std::size_t>(index)]->GetChannel();
}

}

#pragma once
#include "Audio/ISound.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tavrin {

class SoundFileData;

// A "sound" or "randomsound" resource: playing defaults and the loaded files, one of which
// is picked at random for every play.
class BASSSound : public ISound
{
public:
    BASSSound(int kind, float volume, float rate, float pan, int loops);

    int GetKind() const override { return kind; }
    float GetVolume() const override { return volume; }
    float GetRate() const override { return rate; }
    float GetPan() const override { return pan; }
    int GetLoops() const override { return loops; }

    // Before the sound is published to other threads (while its factory runs).
    void AddFile(std::shared_ptr<SoundFileData> file);
    std::size_t GetFileCount() const { return files.size(); }

    // A library channel for one play, 0 for none. The main thread draws the file from the
    // engine's current random stream; the mixing thread (a loop repeating) passes
    // onMixingThread and draws from the audio layer's own locked generator instead.
    std::uint32_t GetChannel(bool onMixingThread);

private:
    std::vector<std::shared_ptr<SoundFileData>> files;
    int kind;
    float volume;
    float rate;
    float pan;
    int loops;
};

}

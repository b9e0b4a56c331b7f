#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Decoders behind the mixer's voices (private to the host layer). All output is interleaved
// stereo float at the source's own rate.
namespace Host {

class AudioSource
{
public:
    virtual ~AudioSource() = default;
    // Up to frames stereo frames into out; fewer only at the end, 0 once it is reached.
    virtual int Read(float* out, int frames) = 0;
    // Back to the first frame; false when the data cannot be read again.
    virtual bool Rewind() = 0;
    virtual std::uint32_t GetFrequency() const = 0;
};

// Streams over a block the caller keeps alive (libsndfile: wav, aiff, ogg, mp3, flac...).
// Null when the block is not a readable sound file.
std::unique_ptr<AudioSource> OpenSoundFileStream(const void* data, std::size_t length);

// Tracker modules through libopenmpt, rendered at outputFrequency; the data is copied.
std::unique_ptr<AudioSource> OpenTrackerModule(const void* data, std::size_t length, std::uint32_t outputFrequency);

// Decodes a whole sound file into stereo frames. False for unreadable data or more than
// maxFrames frames.
bool DecodeSoundFile(const void* data, std::size_t length, std::size_t maxFrames, std::vector<float>& frames,
                     std::uint32_t& frequency);

}

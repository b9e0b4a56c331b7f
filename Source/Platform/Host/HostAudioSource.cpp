/*
 * Turns in-memory sound data into AudioSource objects and into fully decoded sample buffers.
 * libsndfile reads through a virtual-IO table whose callbacks move a MemoryFile cursor.
 * SndFileReader wraps that cursor, rejects unusable channel counts and rates, and folds every
 * frame to stereo. StreamSource forwards to a SndFileReader, while ModuleSource renders a
 * libopenmpt module at a fixed rate. The two Open functions return null for empty data or a failed
 * open, and DecodeSoundFile reads a whole file in chunks.
 */
#include "Platform/Host/HostAudioSource.h"

#include <libopenmpt/libopenmpt.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace Host {

namespace {

// The read position stays within 0..size, because MemorySeek refuses any target outside that
// range.
struct MemoryFile
{
    const unsigned char* data;
    sf_count_t size;
    sf_count_t position;
};

sf_count_t MemoryLength(void* user)
{
    return static_cast<MemoryFile*>(user)->size;
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    // Any whence other than SEEK_CUR or SEEK_END counts from 0. With size 100, SEEK_END and offset
    // -10 give position 90.
    sf_count_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->size : 0;
    sf_count_t target = base + offset;
    if (target < 0 || target > file->size)
        return -1;
    file->position = target;
    return target;
}

sf_count_t MemoryRead(void* out, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    // Clamped to the bytes left, so a read at the end returns 0, which libsndfile takes as end of
    // data.
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, file->size - file->position));
    std::memcpy(out, file->data + file->position, static_cast<std::size_t>(n));
    file->position += n;
    return n;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*)
{
    // The data is read-only, so every write reports 0 bytes.
    return 0;
}

sf_count_t MemoryTell(void* user)
{
    return static_cast<MemoryFile*>(user)->position;
}

// The order follows SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO memoryIo = {MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};

// Reads a sound file from memory, folding any channel count to stereo.
class SndFileReader
{
public:
    bool Open(const void* data, std::size_t length)
    {
        file_ = {static_cast<const unsigned char*>(data), static_cast<sf_count_t>(length), 0};
        info_ = SF_INFO();
        // &file_ is the cursor handed to libsndfile, so the reader has to stay at one address
        // while the handle is open.
        handle_ = sf_open_virtual(&memoryIo, SFM_READ, &info_, &file_);
        if (!handle_)
            return false;
        // A file that opens but has 0 or more than 64 channels, or a rate outside 1..1000000 Hz,
        // is closed and refused.
        if (info_.channels < 1 || info_.channels > 64 || info_.samplerate < 1 || info_.samplerate > 1000000)
        {
            Close();
            return false;
        }
        return true;
    }

    ~SndFileReader() { Close(); }

    void Close()
    {
        if (handle_)
            sf_close(handle_);
        handle_ = nullptr;
    }

    int Read(float* out, int frames)
    {
        if (!handle_ || frames <= 0)
            return 0;
        int channels = info_.channels;
        // Stereo data is already in the output layout, so it is read directly with no scratch
        // copy.
        if (channels == 2)
            return static_cast<int>(std::max<sf_count_t>(0, sf_readf_float(handle_, out, frames)));
        scratch_.resize(static_cast<std::size_t>(frames) * channels);
        int n = static_cast<int>(std::max<sf_count_t>(0, sf_readf_float(handle_, scratch_.data(), frames)));
        for (int i = 0; i < n; ++i)
        {
            const float* in = &scratch_[static_cast<std::size_t>(i) * channels];
            out[2 * i] = in[0];
            // Mono is copied to both sides. Files with more channels keep only the first two, so a
            // 6-channel frame gives in[0] and in[1].
            out[2 * i + 1] = channels == 1 ? in[0] : in[1];
        }
        return n;
    }

    bool Rewind()
    {
        // Seeking to frame 0 is tried first. If that fails, the block is reopened, which requires
        // the caller's memory to still exist.
        if (handle_ && sf_seek(handle_, 0, SEEK_SET) == 0)
            return true;
        // Some decoders cannot seek: open the block again.
        const void* data = file_.data;
        std::size_t length = static_cast<std::size_t>(file_.size);
        Close();
        return Open(data, length);
    }

    std::uint32_t GetFrequency() const { return static_cast<std::uint32_t>(info_.samplerate); }

private:
    MemoryFile file_ = {};
    SF_INFO info_ = {};
    SNDFILE* handle_ = nullptr;
    std::vector<float> scratch_;
};

class StreamSource : public AudioSource
{
public:
    SndFileReader reader;
    int Read(float* out, int frames) override { return reader.Read(out, frames); }
    bool Rewind() override { return reader.Rewind(); }
    std::uint32_t GetFrequency() const override { return reader.GetFrequency(); }
};

class ModuleSource : public AudioSource
{
public:
    ModuleSource(openmpt_module* module, std::uint32_t frequency) : module_(module), frequency_(frequency) {}
    ~ModuleSource() override { openmpt_module_destroy(module_); }

    int Read(float* out, int frames) override
    {
        // Once the module has ended, reads return 0 without calling libopenmpt again.
        if (ended_ || frames <= 0)
            return 0;
        std::size_t n = openmpt_module_read_interleaved_float_stereo(module_, static_cast<std::int32_t>(frequency_),
                                                                     static_cast<std::size_t>(frames), out);
        if (n == 0)
            ended_ = true;
        return static_cast<int>(n);
    }

    bool Rewind() override
    {
        // Jumps back to order 0, row 0, and clears ended_ so reading resumes.
        openmpt_module_set_position_order_row(module_, 0, 0);
        ended_ = false;
        return true;
    }

    std::uint32_t GetFrequency() const override { return frequency_; }

private:
    openmpt_module* module_;
    std::uint32_t frequency_;
    bool ended_ = false;
};

}

std::unique_ptr<AudioSource> OpenSoundFileStream(const void* data, std::size_t length)
{
    auto source = std::make_unique<StreamSource>();
    // Null data, an empty block or a failed open all yield null, and the unused source is freed.
    if (!data || length == 0 || !source->reader.Open(data, length))
        return nullptr;
    return source;
}

std::unique_ptr<AudioSource> OpenTrackerModule(const void* data, std::size_t length, std::uint32_t outputFrequency)
{
    if (!data || length == 0)
        return nullptr;
    int error = 0;
    // libopenmpt logs nothing and ignores errors here; failure is seen only as a null module.
    openmpt_module* module = openmpt_module_create_from_memory2(
        data, length, openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr, &error, nullptr, nullptr);
    if (!module)
        return nullptr;
    // A repeat count of 0 plays the song once, so Read returns 0 at its end instead of looping.
    openmpt_module_set_repeat_count(module, 0);
    return std::make_unique<ModuleSource>(module, outputFrequency);
}

bool DecodeSoundFile(const void* data, std::size_t length, std::size_t maxFrames, std::vector<float>& frames,
                     std::uint32_t& frequency)
{
    SndFileReader reader;
    if (!data || length == 0 || !reader.Open(data, length))
        return false;
    frequency = reader.GetFrequency();
    frames.clear();
    const int chunk = 4096;
    std::size_t count = 0;
    for (;;)
    {
        // The buffer grows by 4096 stereo frames each round, and Read fills it from frame count
        // onward.
        frames.resize((count + chunk) * 2);
        int n = reader.Read(frames.data() + count * 2, chunk);
        count += static_cast<std::size_t>(n);
        // Fails as soon as the total passes maxFrames. With a limit of 10000, the third chunk
        // brings the total to 12288, so a 10001-frame file is refused.
        if (count > maxFrames)
            return false;
        // A short read marks the end. A file of exactly 8192 frames takes one more round that
        // reads 0 frames.
        if (n < chunk)
            break;
    }
    // Drops the unfilled tail of the last chunk and frees the spare capacity.
    frames.resize(count * 2);
    frames.shrink_to_fit();
    return true;
}

}

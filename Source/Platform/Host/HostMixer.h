#pragma once
// Private to the host layer: the mixer behind the audio library's stand-in (HostAudio.cpp), its
// voices and its lock. Never included outside Source/Platform/Host.
#include "Platform/Host/HostAudio.h"
#include "Platform/Host/HostAudioSource.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Host {

// Why the calling thread's last call failed: what BASS_ErrorGetCode reports for the log.
constexpr int BASS_ERROR_FILEOPEN = 2;  // no data given
constexpr int BASS_ERROR_DRIVER = 3;  // no audio driver could be started
constexpr int BASS_ERROR_HANDLE = 5;  // not a valid handle of that kind
constexpr int BASS_ERROR_INIT = 8;  // BASS_Init has not succeeded
constexpr int BASS_ERROR_ALREADY = 14;  // already initialised / paused
constexpr int BASS_ERROR_NOCHAN = 18;  // no free sample channel
constexpr int BASS_ERROR_TYPE = 19;  // unknown sync type
constexpr int BASS_ERROR_ILLPARAM = 20;  // an argument is invalid
constexpr int BASS_ERROR_DEVICE = 23;  // no such device
constexpr int BASS_ERROR_NOPLAY = 24;  // the channel is not playing
constexpr int BASS_ERROR_FILEFORM = 41;  // the data is not a file of a supported format

int& LastAudioError();

inline int Fail(int code)
{
    LastAudioError() = code;
    return 0;
}

inline int Succeed()
{
    LastAudioError() = BASS_OK;
    return 1;
}

enum class VoiceKind
{
    Stream,
    Music,
    SampleChannel
};

enum class VoiceState
{
    Stopped,
    Playing,
    Paused
};

struct Sync
{
    HSYNC id;
    SYNCPROC* proc;
    void* user;
    bool oneTime;
};

struct SampleData
{
    std::vector<float> frames;  // stereo
    std::uint32_t frequency = 0;
    std::uint32_t maxChannels = 1;
    std::uint32_t flags = 0;
    std::vector<HCHANNEL> channels;
};

constexpr int kDecodeChunk = 1024;
constexpr std::uint32_t kMaxFrequency = 1000000;
constexpr std::size_t kMaxSampleFrames = std::size_t(1) << 26;

// One playing voice. Streamed sources decode into buffer; sample channels read the sample's
// frames directly. position/fraction index the current data.
struct Voice
{
    HCHANNEL handle = 0;
    VoiceKind kind = VoiceKind::Stream;
    std::uint32_t flags = 0;
    std::unique_ptr<AudioSource> source;
    const SampleData* sample = nullptr;
    HSAMPLE sampleHandle = 0;

    VoiceState state = VoiceState::Stopped;
    bool atEnd = false;
    std::uint64_t startSerial = 0;

    std::uint32_t ownFrequency = BASS_OUTPUT_FREQUENCY;
    std::uint32_t frequency = BASS_OUTPUT_FREQUENCY;
    float volume = 1.0f;
    float pan = 0.0f;

    std::vector<float> buffer;
    const float* data = nullptr;
    int dataFrames = 0;
    bool sourceEnded = false;
    int position = 0;
    std::uint32_t fraction = 0;  // of a frame, in 1/2^32

    int cursor = 0;  // frames of the current mix block already done
    bool lastPassEmpty = false;  // the last pass of this block mixed nothing of it
    // Stopped at an end whose syncs have not all returned yet: still counts as playing, so that
    // no other thread sees the channel stopped in the instant before a sync restarts it.
    bool endSyncsPending = false;
    std::vector<Sync> syncs;

    void Rewind()
    {
        position = 0;
        fraction = 0;
        atEnd = false;
        if (sample)
        {
            data = sample->frames.data();
            dataFrames = static_cast<int>(sample->frames.size() / 2);
            sourceEnded = true;
            return;
        }
        sourceEnded = !source->Rewind();
        dataFrames = 0;
        data = buffer.data();
    }

    // Moves the undecoded rest forward and decodes the next chunk; skips frames the
    // position has already passed.
    void Refill()
    {
        if (position >= dataFrames)
        {
            position -= dataFrames;
            dataFrames = 0;
        }
        else if (position > 0)
        {
            std::memmove(buffer.data(), buffer.data() + position * 2,
                         sizeof(float) * 2 * static_cast<std::size_t>(dataFrames - position));
            dataFrames -= position;
            position = 0;
        }
        if (buffer.size() < static_cast<std::size_t>(dataFrames + kDecodeChunk) * 2)
            buffer.resize(static_cast<std::size_t>(dataFrames + kDecodeChunk) * 2);
        int n = source->Read(buffer.data() + dataFrames * 2, kDecodeChunk);
        if (n <= 0)
            sourceEnded = true;
        else
            dataFrames += n;
        data = buffer.data();
    }

    // Adds up to frames resampled frames into out. Returns the frames produced; ends counts the
    // natural ends met (loops wrap and go on), and the voice stops at an end without the loop flag.
    int Mix(float* out, int frames, int& ends)
    {
        float left = volume * std::min(1.0f, 1.0f - pan);
        float right = volume * std::min(1.0f, 1.0f + pan);
        const std::uint64_t step = (static_cast<std::uint64_t>(frequency) << 32) / BASS_OUTPUT_FREQUENCY;
        int produced = 0;
        int producedSinceWrap = -1;
        while (produced < frames)
        {
            if (position + 1 >= dataFrames && !sourceEnded)
            {
                Refill();
                continue;
            }
            if (position >= dataFrames)
            {
                ++ends;
                if ((flags & BASS_SAMPLE_LOOP) && producedSinceWrap != 0)
                {
                    Rewind();
                    producedSinceWrap = 0;
                    continue;
                }
                state = VoiceState::Stopped;
                atEnd = true;
                break;
            }
            // Fixed-point position (frame << 32 | fraction). Frames before the last one have a
            // successor to interpolate with, so that run needs no checks; the last frame of an
            // ended source is held.
            const float* d = data;
            const int last = dataFrames - 1;
            const int start = produced;
            std::uint64_t at = (static_cast<std::uint64_t>(position) << 32) | fraction;
            const std::uint64_t end = static_cast<std::uint64_t>(last) << 32;
            if (at < end)
            {
                int run = static_cast<int>(std::min<std::uint64_t>(frames - produced, (end - at - 1) / step + 1));
                float* o = out + produced * 2;
                for (int k = 0; k < run; ++k, at += step, o += 2)
                {
                    const float* a = d + (at >> 32) * 2;
                    float f = static_cast<float>(static_cast<std::uint32_t>(at)) * (1.0f / 4294967296.0f);
                    o[0] += (a[0] + (a[2] - a[0]) * f) * left;
                    o[1] += (a[1] + (a[3] - a[1]) * f) * right;
                }
                produced += run;
            }
            else if (sourceEnded)
            {
                const float* a = d + last * 2;
                out[produced * 2] += a[0] * left;
                out[produced * 2 + 1] += a[1] * right;
                ++produced;
                at += step;
            }
            position = static_cast<int>(at >> 32);
            fraction = static_cast<std::uint32_t>(at);
            if (producedSinceWrap >= 0)
                producedSinceWrap += produced - start;
        }
        return produced;
    }
};

struct PendingSync
{
    HCHANNEL channel;
    HSYNC sync;
};

struct Mixer
{
    std::mutex lock;  // all state below
    std::mutex mixing;  // one mix at a time (device and hand pulls)
    std::mutex deviceControl;  // init, free, pause and start of the device; never taken by mixing
    std::condition_variable syncsDone;
    bool initialised = false;
    bool paused = false;
    SDL_AudioDeviceID device = 0;
    std::unordered_map<std::uint32_t, std::unique_ptr<Voice>> voices;
    std::vector<Voice*> order;
    std::unordered_map<std::uint32_t, std::unique_ptr<SampleData>> samples;
    std::uint32_t nextHandle = 1;
    HSYNC nextSync = 1;
    std::uint64_t nextSerial = 1;
    int syncsRunning = 0;
    std::thread::id syncThread;

    std::uint32_t NewHandle()
    {
        std::uint32_t h;
        do
        {
            h = nextHandle++;
        } while (h == 0 || voices.count(h) || samples.count(h));
        return h;
    }

    Voice* FindVoice(std::uint32_t handle)
    {
        auto it = voices.find(handle);
        return it == voices.end() ? nullptr : it->second.get();
    }

    void AddVoice(std::unique_ptr<Voice> voice)
    {
        order.push_back(voice.get());
        voices[voice->handle] = std::move(voice);
    }

    void RemoveVoice(std::uint32_t handle)
    {
        auto it = voices.find(handle);
        if (it == voices.end())
            return;
        order.erase(std::find(order.begin(), order.end(), it->second.get()));
        voices.erase(it);
    }

    void FreeSample(HSAMPLE handle)
    {
        auto it = samples.find(handle);
        if (it == samples.end())
            return;
        for (HCHANNEL channel : it->second->channels)
            RemoveVoice(channel);
        samples.erase(it);
    }
};

Mixer& GetMixer();
// Mixes one block (interleaved stereo) from every playing voice; end syncs run in between.
void MixBlock(float* out, int frames);
void SDLCALL DeviceCallback(void*, Uint8* stream, int length);
void StartVoice(Mixer& m, Voice& voice, bool restart);
std::unique_ptr<Voice> MakeStreamedVoice(Mixer& m, VoiceKind kind, std::unique_ptr<AudioSource> source,
                                         std::uint32_t flags);

}

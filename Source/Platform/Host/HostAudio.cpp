#include "Platform/Host/HostAudio.h"

#include "Platform/Host/HostAudioSource.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>

namespace Host {

namespace {

thread_local int lastError = BASS_OK;

int Fail(int code)
{
    lastError = code;
    return 0;
}

int Succeed()
{
    lastError = BASS_OK;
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
    std::vector<float> frames;   // stereo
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
    std::uint32_t fraction = 0;   // of a frame, in 1/2^32

    int cursor = 0;   // frames of the current mix block already done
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
    std::mutex lock;                    // all state below
    std::mutex mixing;                  // one mix at a time (device and hand pulls)
    std::mutex deviceControl;           // init, free, pause and start of the device; never taken by mixing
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

Mixer& GetMixer()
{
    static Mixer mixer;
    return mixer;
}

void MixBlock(float* out, int frames);

void SDLCALL DeviceCallback(void*, Uint8* stream, int length)
{
    MixBlock(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

// Calls the collected end syncs that are still registered, one at a time, with no lock held.
void RunSyncs(Mixer& m, const std::vector<PendingSync>& pending)
{
    for (const PendingSync& p : pending)
    {
        SYNCPROC* proc = nullptr;
        void* user = nullptr;
        {
            std::lock_guard<std::mutex> guard(m.lock);
            Voice* voice = m.FindVoice(p.channel);
            if (!voice)
                continue;
            auto it = std::find_if(voice->syncs.begin(), voice->syncs.end(),
                                   [&](const Sync& s) { return s.id == p.sync; });
            if (it == voice->syncs.end())
                continue;
            proc = it->proc;
            user = it->user;
            if (it->oneTime)
                voice->syncs.erase(it);
            ++m.syncsRunning;
            m.syncThread = std::this_thread::get_id();
        }
        proc(p.sync, p.channel, 0, user);
        {
            std::lock_guard<std::mutex> guard(m.lock);
            if (--m.syncsRunning == 0)
                m.syncThread = std::thread::id();
        }
        m.syncsDone.notify_all();
    }
}

// Mixes one block in passes: each pass takes every playing voice as far as it goes; end syncs
// met in a pass run between passes, so a voice restarted by its sync continues where it ended.
void MixBlock(float* out, int frames)
{
    if (frames <= 0)
        return;
    std::fill(out, out + frames * 2, 0.0f);
    Mixer& m = GetMixer();
    std::lock_guard<std::mutex> serial(m.mixing);
    std::vector<PendingSync> pending;
    for (int pass = 0; pass < 256; ++pass)
    {
        pending.clear();
        {
            std::lock_guard<std::mutex> guard(m.lock);
            if (!m.initialised || m.paused)
                break;
            for (Voice* voice : m.order)
            {
                if (pass == 0)
                    voice->cursor = 0;
                if (voice->state != VoiceState::Playing || voice->cursor >= frames)
                    continue;
                int ends = 0;
                int n = voice->Mix(out + voice->cursor * 2, frames - voice->cursor, ends);
                voice->cursor += n;
                if (n == 0)
                    voice->cursor = frames;   // empty data: nothing more in this block
                for (int e = 0; e < ends; ++e)
                    for (const Sync& s : voice->syncs)
                        pending.push_back({voice->handle, s.id});
            }
        }
        if (pending.empty())
            break;
        RunSyncs(m, pending);
    }
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::set<std::string>& DeviceNames()
{
    static std::set<std::string> names;
    return names;
}

void StartVoice(Mixer& m, Voice& voice, bool restart)
{
    if (restart || voice.atEnd)
        voice.Rewind();
    if (restart || voice.state == VoiceState::Stopped)
        voice.startSerial = m.nextSerial++;
    voice.state = VoiceState::Playing;
}

std::unique_ptr<Voice> MakeStreamedVoice(Mixer& m, VoiceKind kind, std::unique_ptr<AudioSource> source,
                                         std::uint32_t flags)
{
    auto voice = std::make_unique<Voice>();
    voice->handle = m.NewHandle();
    voice->kind = kind;
    voice->flags = flags;
    voice->ownFrequency = voice->frequency = source->GetFrequency();
    voice->source = std::move(source);
    voice->buffer.resize(static_cast<std::size_t>(kDecodeChunk) * 4);
    voice->data = voice->buffer.data();
    return voice;
}

// What every loader checks first: a started device and bytes in memory; 0 when both hold.
int LoadError(Mixer& m, int memory, const void* file, std::uint64_t length)
{
    {
        std::lock_guard<std::mutex> guard(m.lock);
        if (!m.initialised)
            return BASS_ERROR_INIT;
    }
    return (!memory || !file || length == 0) ? BASS_ERROR_FILEOPEN : 0;
}

// Shared body of the stream and module loaders: `open` decodes the bytes at `file + offset` into a source.
template <typename Open>
std::uint32_t CreateStreamedVoice(VoiceKind kind, int memory, const void* file, std::uint64_t offset,
                                  std::uint64_t length, std::uint32_t flags, Open open)
{
    Mixer& m = GetMixer();
    if (const int error = LoadError(m, memory, file, length))
        return Fail(error);
    std::unique_ptr<AudioSource> source = open(static_cast<const unsigned char*>(file) + offset);
    if (!source)
        return Fail(BASS_ERROR_FILEFORM);
    std::lock_guard<std::mutex> guard(m.lock);
    if (!m.initialised)
        return Fail(BASS_ERROR_INIT);
    auto voice = MakeStreamedVoice(m, kind, std::move(source), flags);
    std::uint32_t handle = voice->handle;
    m.AddVoice(std::move(voice));
    lastError = BASS_OK;
    return handle;
}

// The mixer locked for the object's life, with the voice of handle: null, and the last error set
// (INIT or HANDLE), when there is none.
struct LockedVoice
{
    explicit LockedVoice(std::uint32_t handle) : mixer(GetMixer()), guard(mixer.lock)
    {
        if (!mixer.initialised)
            lastError = BASS_ERROR_INIT;
        else if ((voice = mixer.FindVoice(handle)) == nullptr)
            lastError = BASS_ERROR_HANDLE;
    }

    Mixer& mixer;
    std::lock_guard<std::mutex> guard;
    Voice* voice = nullptr;
};

int FreeVoice(std::uint32_t handle, VoiceKind kind)
{
    LockedVoice locked(handle);
    if (!locked.voice)
        return 0;  // the error is set
    if (locked.voice->kind != kind)
        return Fail(BASS_ERROR_HANDLE);
    locked.mixer.RemoveVoice(handle);
    return Succeed();
}

}

int BASS_Init(int device, std::uint32_t, std::uint32_t, void*, void*)
{
    Mixer& m = GetMixer();
    std::lock_guard<std::mutex> control(m.deviceControl);
    {
        std::lock_guard<std::mutex> guard(m.lock);
        if (m.initialised)
            return Fail(BASS_ERROR_ALREADY);
    }
    if (device < -1)
        return Fail(BASS_ERROR_DEVICE);
    SDL_AudioDeviceID id = 0;
    if (device != BASS_DEVICE_NOSOUND)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return Fail(BASS_ERROR_DRIVER);
        const char* name = nullptr;
        if (device > 0)
        {
            name = SDL_GetAudioDeviceName(device - 1, 0);
            if (!name)
            {
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                return Fail(BASS_ERROR_DEVICE);
            }
        }
        SDL_AudioSpec want = {};
        want.freq = static_cast<int>(BASS_OUTPUT_FREQUENCY);
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = DeviceCallback;
        SDL_AudioSpec have = {};
        id = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
        if (id == 0)
        {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return Fail(BASS_ERROR_DEVICE);
        }
    }
    {
        std::lock_guard<std::mutex> guard(m.lock);
        m.initialised = true;
        m.paused = false;
        m.device = id;
    }
    if (id)
        SDL_PauseAudioDevice(id, 0);
    return Succeed();
}

const char* BASS_GetDeviceDescription(int device)
{
    if (device < 1)
    {
        lastError = BASS_ERROR_DEVICE;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        lastError = BASS_ERROR_DRIVER;
        return nullptr;
    }
    const char* result = nullptr;
    if (device <= SDL_GetNumAudioDevices(0))
    {
        if (const char* name = SDL_GetAudioDeviceName(device - 1, 0))
        {
            static std::mutex namesLock;
            std::lock_guard<std::mutex> guard(namesLock);
            result = DeviceNames().insert(name).first->c_str();   // set entries never move
        }
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    lastError = result ? BASS_OK : BASS_ERROR_DEVICE;
    return result;
}

int BASS_Free()
{
    Mixer& m = GetMixer();
    std::lock_guard<std::mutex> control(m.deviceControl);
    SDL_AudioDeviceID id;
    {
        std::lock_guard<std::mutex> guard(m.lock);
        if (!m.initialised)
            return Fail(BASS_ERROR_INIT);
        m.initialised = false;
        id = m.device;
        m.device = 0;
    }
    if (id)
    {
        SDL_CloseAudioDevice(id);   // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::lock_guard<std::mutex> guard(m.lock);
    m.order.clear();
    m.voices.clear();
    m.samples.clear();
    m.paused = false;
    return Succeed();
}

namespace {

// The device is paused outside the mixer lock: SDL holds its own device lock around the callback,
// which takes the mixer lock. Pausing twice fails; starting a running device succeeds.
int SetDevicePaused(bool pause)
{
    Mixer& m = GetMixer();
    std::lock_guard<std::mutex> control(m.deviceControl);
    SDL_AudioDeviceID id;
    {
        std::lock_guard<std::mutex> guard(m.lock);
        if (!m.initialised)
            return Fail(BASS_ERROR_INIT);
        if (pause && m.paused)
            return Fail(BASS_ERROR_ALREADY);
        m.paused = pause;
        id = m.device;
    }
    if (id)
        SDL_PauseAudioDevice(id, pause ? 1 : 0);
    return Succeed();
}

} // namespace

int BASS_Pause()
{
    return SetDevicePaused(true);
}

int BASS_Start()
{
    return SetDevicePaused(false);
}

int BASS_ErrorGetCode()
{
    return lastError;
}

HSTREAM BASS_StreamCreateFile(int memory, const void* file, std::uint64_t offset, std::uint64_t length,
                              std::uint32_t flags)
{
    return CreateStreamedVoice(VoiceKind::Stream, memory, file, offset, length, flags,
                               [length](const unsigned char* data) {
                                   return OpenSoundFileStream(data, static_cast<std::size_t>(length));
                               });
}

int BASS_StreamFree(HSTREAM handle)
{
    return FreeVoice(handle, VoiceKind::Stream);
}

HMUSIC BASS_MusicLoad(int memory, const void* file, std::uint64_t offset, std::uint32_t length,
                      std::uint32_t flags, std::uint32_t)
{
    return CreateStreamedVoice(VoiceKind::Music, memory, file, offset, length, flags,
                               [length](const unsigned char* data) {
                                   return OpenTrackerModule(data, length, BASS_OUTPUT_FREQUENCY);
                               });
}

int BASS_MusicFree(HMUSIC handle)
{
    return FreeVoice(handle, VoiceKind::Music);
}

HSAMPLE BASS_SampleLoad(int memory, const void* file, std::uint64_t offset, std::uint32_t length,
                        std::uint32_t max, std::uint32_t flags)
{
    Mixer& m = GetMixer();
    if (const int error = LoadError(m, memory, file, length))
        return Fail(error);
    if (max < 1 || max > 65535)
        return Fail(BASS_ERROR_ILLPARAM);
    auto sample = std::make_unique<SampleData>();
    if (!DecodeSoundFile(static_cast<const unsigned char*>(file) + offset, length, kMaxSampleFrames,
                         sample->frames, sample->frequency))
        return Fail(BASS_ERROR_FILEFORM);
    sample->maxChannels = max;
    sample->flags = flags;
    std::lock_guard<std::mutex> guard(m.lock);
    if (!m.initialised)
        return Fail(BASS_ERROR_INIT);
    HSAMPLE handle = m.NewHandle();
    m.samples[handle] = std::move(sample);
    lastError = BASS_OK;
    return handle;
}

HCHANNEL BASS_SampleGetChannel(HSAMPLE handle, int)
{
    Mixer& m = GetMixer();
    std::lock_guard<std::mutex> guard(m.lock);
    if (!m.initialised)
        return Fail(BASS_ERROR_INIT);
    auto it = m.samples.find(handle);
    if (it == m.samples.end())
        return Fail(BASS_ERROR_HANDLE);
    SampleData& sample = *it->second;
    if (sample.channels.size() >= sample.maxChannels)
    {
        // Reuse a stopped channel first, else take over the longest playing one if allowed.
        HCHANNEL victim = 0;
        for (HCHANNEL c : sample.channels)
            if (m.FindVoice(c)->state == VoiceState::Stopped)
            {
                victim = c;
                break;
            }
        if (!victim && (sample.flags & BASS_SAMPLE_OVER_POS))
        {
            std::uint64_t oldest = UINT64_MAX;
            for (HCHANNEL c : sample.channels)
                if (m.FindVoice(c)->startSerial < oldest)
                {
                    oldest = m.FindVoice(c)->startSerial;
                    victim = c;
                }
        }
        if (!victim)
            return Fail(BASS_ERROR_NOCHAN);
        m.RemoveVoice(victim);
        sample.channels.erase(std::find(sample.channels.begin(), sample.channels.end(), victim));
    }
    auto voice = std::make_unique<Voice>();
    voice->handle = m.NewHandle();
    voice->kind = VoiceKind::SampleChannel;
    voice->flags = sample.flags;
    voice->sample = &sample;
    voice->sampleHandle = handle;
    voice->ownFrequency = voice->frequency = sample.frequency;
    voice->Rewind();
    HCHANNEL channel = voice->handle;
    sample.channels.push_back(channel);
    m.AddVoice(std::move(voice));
    lastError = BASS_OK;
    return channel;
}

int BASS_SampleFree(HSAMPLE handle)
{
    Mixer& m = GetMixer();
    std::lock_guard<std::mutex> guard(m.lock);
    if (!m.initialised)
        return Fail(BASS_ERROR_INIT);
    if (!m.samples.count(handle))
        return Fail(BASS_ERROR_HANDLE);
    m.FreeSample(handle);
    return Succeed();
}

int BASS_ChannelPlay(std::uint32_t handle, int restart)
{
    LockedVoice locked(handle);
    Voice* voice = locked.voice;
    if (!voice)
        return 0;  // the error is set
    Mixer& m = locked.mixer;
    StartVoice(m, *voice, restart != 0);
    return Succeed();
}

int BASS_ChannelPause(std::uint32_t handle)
{
    LockedVoice locked(handle);
    Voice* voice = locked.voice;
    if (!voice)
        return 0;  // the error is set
    if (voice->state == VoiceState::Paused)
        return Fail(BASS_ERROR_ALREADY);
    if (voice->state != VoiceState::Playing)
        return Fail(BASS_ERROR_NOPLAY);
    voice->state = VoiceState::Paused;
    return Succeed();
}

int BASS_ChannelStop(std::uint32_t handle)
{
    LockedVoice locked(handle);
    Voice* voice = locked.voice;
    if (!voice)
        return 0;  // the error is set
    voice->state = VoiceState::Stopped;
    return Succeed();
}

std::uint32_t BASS_ChannelIsActive(std::uint32_t handle)
{
    LockedVoice locked(handle);
    const Voice* voice = locked.voice;
    if (!voice)
        return BASS_ACTIVE_STOPPED;
    lastError = BASS_OK;
    switch (voice->state)
    {
    case VoiceState::Playing:
        return BASS_ACTIVE_PLAYING;
    case VoiceState::Paused:
        return BASS_ACTIVE_PAUSED;
    default:
        return BASS_ACTIVE_STOPPED;
    }
}

int BASS_ChannelGetAttributes(std::uint32_t handle, std::uint32_t* frequency, std::uint32_t* volume, int* pan)
{
    LockedVoice locked(handle);
    Voice* voice = locked.voice;
    if (!voice)
        return 0;  // the error is set
    if (frequency)
        *frequency = voice->ownFrequency;
    if (volume)
        *volume = static_cast<std::uint32_t>(voice->volume * 100.0f + 0.5f);
    if (pan)
        *pan = static_cast<int>(voice->pan * 100.0f + (voice->pan < 0 ? -0.5f : 0.5f));
    return Succeed();
}

int BASS_ChannelSetAttributes(std::uint32_t handle, int frequency, int volume, int pan)
{
    LockedVoice locked(handle);
    Voice* voice = locked.voice;
    if (!voice)
        return 0;  // the error is set
    if (frequency == 0)
        voice->frequency = voice->ownFrequency;
    else if (frequency > 0)
        voice->frequency = std::min<std::uint32_t>(static_cast<std::uint32_t>(frequency), kMaxFrequency);
    if (volume >= 0)
        voice->volume = std::min(volume, 100) / 100.0f;
    if (pan >= -100)
        voice->pan = std::min(pan, 100) / 100.0f;
    return Succeed();
}

HSYNC BASS_ChannelSetSync(std::uint32_t handle, std::uint32_t type, std::uint64_t, SYNCPROC* proc, void* user)
{
    LockedVoice locked(handle);
    Voice* voice = locked.voice;
    if (!voice)
        return 0;  // the error is set
    Mixer& m = locked.mixer;
    if ((type & ~BASS_SYNC_ONETIME) != BASS_SYNC_END)
        return Fail(BASS_ERROR_TYPE);
    if (!proc)
        return Fail(BASS_ERROR_ILLPARAM);
    HSYNC id = m.nextSync++;
    if (id == 0)
        id = m.nextSync++;
    voice->syncs.push_back({id, proc, user, (type & BASS_SYNC_ONETIME) != 0});
    lastError = BASS_OK;
    return id;
}

int BASS_ChannelRemoveSync(std::uint32_t handle, HSYNC sync)
{
    LockedVoice locked(handle);
    Voice* voice = locked.voice;
    if (!voice)
        return 0;  // the error is set
    auto it = std::find_if(voice->syncs.begin(), voice->syncs.end(), [&](const Sync& s) { return s.id == sync; });
    if (it == voice->syncs.end())
        return Fail(BASS_ERROR_HANDLE);
    voice->syncs.erase(it);
    return Succeed();
}

void AudioMixToBuffer(float* out, int frames)
{
    MixBlock(out, frames);
}

void AudioWaitForSyncs()
{
    Mixer& m = GetMixer();
    std::unique_lock<std::mutex> guard(m.lock);
    m.syncsDone.wait(guard, [&] {
        return m.syncsRunning == 0 || m.syncThread == std::this_thread::get_id();
    });
}

}

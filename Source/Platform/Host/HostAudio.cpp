// The audio library's stand-in: handles, loaders and channel calls over the mixer.
#include "Platform/Host/HostMixer.h"

#include <set>
#include <string>

namespace Host {

namespace {

// Backing store for the strings BASS_GetDeviceDescription returns. Entries are only ever inserted,
// so each returned pointer stays valid after SDL is shut down again.
std::set<std::string>& DeviceNames()
{
    static std::set<std::string> names;
    return names;
}

// What every loader checks first: a started device and bytes in memory; 0 when both hold.
int LoadError(Mixer& m, int memory, const void* file, std::uint64_t length)
{
    {
        // The lock is held only for this check, so nothing is decoded under it.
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
    // The loader returns as soon as LoadError reports a problem, so a missing device takes
    // priority over missing data.
    if (const int error = LoadError(m, memory, file, length))
        return Fail(error);
    // Decoding runs with the mixer lock released; offset is added here, so the open callback sees
    // only the bytes after it.
    std::unique_ptr<AudioSource> source = open(static_cast<const unsigned char*>(file) + offset);
    if (!source)
        return Fail(BASS_ERROR_FILEFORM);
    std::lock_guard<std::mutex> guard(m.lock);
    // Checked again because BASS_Free may have run on another thread while the bytes were being
    // decoded.
    if (!m.initialised)
        return Fail(BASS_ERROR_INIT);
    auto voice = MakeStreamedVoice(m, kind, std::move(source), flags);
    // The handle is read before the voice is moved into the mixer.
    std::uint32_t handle = voice->handle;
    m.AddVoice(std::move(voice));
    LastAudioError() = BASS_OK;
    return handle;
}

// The mixer locked for the object's life, with the voice of handle: null, and the last error set
// (INIT or HANDLE), when there is none.
struct LockedVoice
{
    // guard is built from mixer, so mixer must stay declared before guard. The lock is held until
    // the LockedVoice leaves scope, which covers the caller's whole body.
    explicit LockedVoice(std::uint32_t handle) : mixer(GetMixer()), guard(mixer.lock)
    {
        if (!mixer.initialised)
            LastAudioError() = BASS_ERROR_INIT;
        else if ((voice = mixer.FindVoice(handle)) == nullptr)
            LastAudioError() = BASS_ERROR_HANDLE;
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
    // Keeps StreamFree from freeing a music handle or a sample channel, and MusicFree from freeing
    // a stream.
    if (locked.voice->kind != kind)
        return Fail(BASS_ERROR_HANDLE);
    locked.mixer.RemoveVoice(handle);
    return Succeed();
}

}

int BASS_Init(int device, std::uint32_t, std::uint32_t, void*, void*)
{
    Mixer& m = GetMixer();
    // deviceControl keeps Init, Free, Pause and Start from running at the same time. The mixer
    // lock is taken only for short spells, so SDL device calls are made without it.
    std::lock_guard<std::mutex> control(m.deviceControl);
    {
        std::lock_guard<std::mutex> guard(m.lock);
        if (m.initialised)
            return Fail(BASS_ERROR_ALREADY);
    }
    // Allowed values are -1 for the default device, 0 for no sound, and 1 or more for a numbered
    // device.
    if (device < -1)
        return Fail(BASS_ERROR_DEVICE);
    SDL_AudioDeviceID id = 0;
    if (device != BASS_DEVICE_NOSOUND)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return Fail(BASS_ERROR_DRIVER);
        const char* name = nullptr;
        // Device n maps to SDL index n - 1. For -1 the name stays null, so SDL opens its default
        // device.
        if (device > 0)
        {
            name = SDL_GetAudioDeviceName(device - 1, 0);
            if (!name)
            {
                // Each failure after SDL_InitSubSystem calls SDL_QuitSubSystem, so the init and
                // quit calls stay paired.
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
        // With no allowed changes (the 0 flag), SDL converts to the requested 44100 Hz stereo
        // float format, so the callback can rely on that format.
        id = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
        if (id == 0)
        {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return Fail(BASS_ERROR_DEVICE);
        }
    }
    {
        std::lock_guard<std::mutex> guard(m.lock);
        // The state is set only after the device has opened. With NOSOUND, id stays 0, and output
        // happens only when AudioMixToBuffer pulls it.
        m.initialised = true;
        m.paused = false;
        m.device = id;
    }
    // SDL opens devices paused. Unpausing comes after initialised is set, so the first callback
    // already sees a started mixer.
    if (id)
        SDL_PauseAudioDevice(id, 0);
    return Succeed();
}

const char* BASS_GetDeviceDescription(int device)
{
    if (device < 1)
    {
        LastAudioError() = BASS_ERROR_DEVICE;
        return nullptr;
    }
    // The audio subsystem is started just for this query and quit again afterwards, so this works
    // before BASS_Init.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        LastAudioError() = BASS_ERROR_DRIVER;
        return nullptr;
    }
    const char* result = nullptr;
    // SDL counts devices from 0, so device n is valid while n is at most the count, and past it
    // the result is null with a DEVICE error.
    if (device <= SDL_GetNumAudioDevices(0))
    {
        if (const char* name = SDL_GetAudioDeviceName(device - 1, 0))
        {
            // Any thread may call this, so insertions into the shared set are serialised.
            static std::mutex namesLock;
            std::lock_guard<std::mutex> guard(namesLock);
            result = DeviceNames().insert(name).first->c_str();  // set entries never move
        }
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    LastAudioError() = result ? BASS_OK : BASS_ERROR_DEVICE;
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
        // The mixer is marked stopped and the device id taken while the lock is held. The device
        // is closed afterwards without the lock, because closing waits for the callback, and the
        // callback takes that lock.
        m.initialised = false;
        id = m.device;
        m.device = 0;
    }
    if (id)
    {
        SDL_CloseAudioDevice(id);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Channels are cleared only after the device is closed, so no running callback can still be
    // reading them.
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
        // Unpausing is always allowed, which makes BASS_Start succeed on a device that is already
        // running.
        m.paused = pause;
        id = m.device;
    }
    if (id)
        SDL_PauseAudioDevice(id, pause ? 1 : 0);
    return Succeed();
}

}  // namespace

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
    return LastAudioError();
}

HSTREAM BASS_StreamCreateFile(int memory, const void* file, std::uint64_t offset, std::uint64_t length,
                              std::uint32_t flags)
{
    // length is the byte count that follows offset, and it is passed on to the decoder.
    return CreateStreamedVoice(
        VoiceKind::Stream, memory, file, offset, length, flags,
        [length](const unsigned char* data) { return OpenSoundFileStream(data, static_cast<std::size_t>(length)); });
}

int BASS_StreamFree(HSTREAM handle)
{
    return FreeVoice(handle, VoiceKind::Stream);
}

HMUSIC BASS_MusicLoad(int memory, const void* file, std::uint64_t offset, std::uint32_t length, std::uint32_t flags,
                      std::uint32_t)
{
    // The module always renders at the output rate; the function's last argument never reaches it.
    return CreateStreamedVoice(
        VoiceKind::Music, memory, file, offset, length, flags,
        [length](const unsigned char* data) { return OpenTrackerModule(data, length, BASS_OUTPUT_FREQUENCY); });
}

int BASS_MusicFree(HMUSIC handle)
{
    return FreeVoice(handle, VoiceKind::Music);
}

HSAMPLE BASS_SampleLoad(int memory, const void* file, std::uint64_t offset, std::uint32_t length, std::uint32_t max,
                        std::uint32_t flags)
{
    Mixer& m = GetMixer();
    if (const int error = LoadError(m, memory, file, length))
        return Fail(error);
    // The max range is checked after LoadError, so init and data errors are reported first.
    if (max < 1 || max > 65535)
        return Fail(BASS_ERROR_ILLPARAM);
    auto sample = std::make_unique<SampleData>();
    // The whole file is decoded with the lock released. DecodeSoundFile fails when the file has
    // more than kMaxSampleFrames frames, and this returns FILEFORM.
    if (!DecodeSoundFile(static_cast<const unsigned char*>(file) + offset, length, kMaxSampleFrames, sample->frames,
                         sample->frequency))
        return Fail(BASS_ERROR_FILEFORM);
    sample->maxChannels = max;
    sample->flags = flags;
    std::lock_guard<std::mutex> guard(m.lock);
    // Checked again because the device may have been freed during decoding.
    if (!m.initialised)
        return Fail(BASS_ERROR_INIT);
    HSAMPLE handle = m.NewHandle();
    m.samples[handle] = std::move(sample);
    LastAudioError() = BASS_OK;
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
    // A new channel is added freely while the sample is under its channel limit. At the limit, one
    // existing channel must be removed first.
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
            // Picks the channel with the smallest startSerial. For serials 7, 3 and 9, the channel
            // with serial 3 is taken.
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
        // The victim is removed both from the mixer and from the sample's list, so its handle
        // stops resolving.
        m.RemoveVoice(victim);
        sample.channels.erase(std::find(sample.channels.begin(), sample.channels.end(), victim));
    }
    auto voice = std::make_unique<Voice>();
    voice->handle = m.NewHandle();
    voice->kind = VoiceKind::SampleChannel;
    voice->flags = sample.flags;
    voice->sample = &sample;
    voice->sampleHandle = handle;
    // ownFrequency stays at the file's rate, which lets SetAttributes restore it when given 0.
    voice->ownFrequency = voice->frequency = sample.frequency;
    voice->Rewind();
    HCHANNEL channel = voice->handle;
    sample.channels.push_back(channel);
    m.AddVoice(std::move(voice));
    LastAudioError() = BASS_OK;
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
    // Reports ALREADY for a paused channel and NOPLAY for a stopped one.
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
    // Clearing this makes IsActive report STOPPED at once, instead of PLAYING while end callbacks
    // are pending.
    voice->endSyncsPending = false;
    return Succeed();
}

std::uint32_t BASS_ChannelIsActive(std::uint32_t handle)
{
    LockedVoice locked(handle);
    const Voice* voice = locked.voice;
    // An unknown handle reads as STOPPED, and LockedVoice has already set the error.
    if (!voice)
        return BASS_ACTIVE_STOPPED;
    LastAudioError() = BASS_OK;
    switch (voice->state)
    {
    case VoiceState::Playing: return BASS_ACTIVE_PLAYING;
    case VoiceState::Paused: return BASS_ACTIVE_PAUSED;
    // A stopped voice whose end syncs are still pending reports PLAYING.
    default: return voice->endSyncsPending ? BASS_ACTIVE_PLAYING : BASS_ACTIVE_STOPPED;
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
    // A frequency of 0 restores the file's rate. Negative values leave it unchanged, and larger
    // values are capped, so 2000000 becomes kMaxFrequency.
    if (frequency == 0)
        voice->frequency = voice->ownFrequency;
    else if (frequency > 0)
        voice->frequency = std::min<std::uint32_t>(static_cast<std::uint32_t>(frequency), kMaxFrequency);
    // Volume is capped at 100, so 150 becomes 1.0. Pan values below -100 leave pan unchanged, and
    // pan 150 becomes 1.0.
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
    // Only the end sync is accepted, with or without ONETIME. The position argument is not used.
    if ((type & ~BASS_SYNC_ONETIME) != BASS_SYNC_END)
        return Fail(BASS_ERROR_TYPE);
    if (!proc)
        return Fail(BASS_ERROR_ILLPARAM);
    // Ids count up across all channels. When the counter comes round to 0, that value is skipped,
    // because 0 is the failure result.
    HSYNC id = m.nextSync++;
    if (id == 0)
        id = m.nextSync++;
    voice->syncs.push_back({id, proc, user, (type & BASS_SYNC_ONETIME) != 0});
    LastAudioError() = BASS_OK;
    return id;
}

int BASS_ChannelRemoveSync(std::uint32_t handle, HSYNC sync)
{
    LockedVoice locked(handle);
    Voice* voice = locked.voice;
    if (!voice)
        return 0;  // the error is set
    // Only this channel's syncs are searched, so a sync id from another channel gives a HANDLE
    // error.
    auto it = std::find_if(voice->syncs.begin(), voice->syncs.end(), [&](const Sync& s) { return s.id == sync; });
    if (it == voice->syncs.end())
        return Fail(BASS_ERROR_HANDLE);
    voice->syncs.erase(it);
    return Succeed();
}

}

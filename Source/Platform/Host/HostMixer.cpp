// The mixer: voices mixed into blocks for the SDL audio device or a caller, and the end syncs.
#include "Platform/Host/HostMixer.h"

namespace Host {

int& LastAudioError()
{
    thread_local int code = BASS_OK;
    return code;
}

Mixer& GetMixer()
{
    static Mixer mixer;
    return mixer;
}

namespace {

// Calls the collected end syncs that are still registered, one at a time, with no lock held;
// then the voices they left stopped count as stopped.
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
            auto it =
                std::find_if(voice->syncs.begin(), voice->syncs.end(), [&](const Sync& s) { return s.id == p.sync; });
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
    std::lock_guard<std::mutex> guard(m.lock);
    for (const PendingSync& p : pending)
        if (Voice* voice = m.FindVoice(p.channel))
            voice->endSyncsPending = false;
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
                {
                    voice->cursor = 0;
                    voice->lastPassEmpty = false;
                }
                if (voice->state != VoiceState::Playing || voice->cursor >= frames)
                    continue;
                int ends = 0;
                int n = voice->Mix(out + voice->cursor * 2, frames - voice->cursor, ends);
                voice->cursor += n;
                // A voice whose end comes before its first frame here (it ended with the last
                // block) may be restarted by its sync and goes on in the next pass; nothing twice
                // in a row is empty data, done for this block.
                if (n == 0 && voice->lastPassEmpty)
                    voice->cursor = frames;
                voice->lastPassEmpty = n == 0;
                if (ends > 0 && voice->state == VoiceState::Stopped && !voice->syncs.empty())
                    voice->endSyncsPending = true;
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

void SDLCALL DeviceCallback(void*, Uint8* stream, int length)
{
    MixBlock(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

void StartVoice(Mixer& m, Voice& voice, bool restart)
{
    voice.endSyncsPending = false;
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

void AudioMixToBuffer(float* out, int frames)
{
    MixBlock(out, frames);
}

void AudioWaitForSyncs()
{
    Mixer& m = GetMixer();
    std::unique_lock<std::mutex> guard(m.lock);
    m.syncsDone.wait(guard, [&] { return m.syncsRunning == 0 || m.syncThread == std::this_thread::get_id(); });
}

}

/*
 * Drives one library channel for a game voice. Play takes a channel from the sound's file, then
 * Apply pushes the control group's combined rate, volume and pan to it and starts, pauses or
 * resumes it. Repeats are done by hand: for several plays or endless play, an end-of-channel sync
 * is registered. OnChannelEnd then runs on the mixing thread, takes a channel again, counts the
 * loop down and restarts it. A registered sync holds one reference on the channel. Whoever removes
 * the sync drops that reference only after leaving the lock, since the release may delete the
 * channel.
 */
#include "Audio/BASSSoundChannel.h"

#include "Audio/BASSAudioControls.h"
#include "Audio/BASSAudioPlatform.h"
#include "Audio/BASSSound.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Log.h"
#include "Base/Mutex.h"
#include "Platform/Host/HostAudio.h"

#include <algorithm>
#include <climits>

namespace Tavrin {

namespace {

// user is the channel given at registration; the sync's reference keeps it alive until this call
// is done.
void EndOfChannel(Host::HSYNC, std::uint32_t, std::uint32_t, void* user)
{
    static_cast<BASSSoundChannel*>(user)->OnChannelEnd();
}

// Truncates toward zero like a plain conversion, but stays within int for absurd factors.
int ToLibraryInt(double value)
{
    // Written as a negated comparison so NaN also lands here. For example, a rate factor of 1e10
    // on a 44100 Hz file yields INT_MAX instead of an undefined conversion.
    if (!(value > INT_MIN))
        return INT_MIN;
    if (value >= INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

void RegisterWithGroup(IAudioControls* group, BASSSoundChannel* channel, bool add)
{
    // Groups not made by this platform are passed over silently.
    auto* controls = dynamic_cast<BASSAudioControls*>(group);
    if (!controls)
        return;
    if (add)
        controls->AddChannel(channel);
    else
        controls->RemoveChannel(channel);
}

}

BASSSoundChannel::BASSSoundChannel() : lock(CreateMutex())
{
}

BASSSoundChannel::~BASSSoundChannel()
{
    // Stop removes any sync first, so the wait below covers only a callback that was already under
    // way.
    Stop();
    // A callback that fetched this channel before its sync was removed may still be running.
    Host::AudioWaitForSyncs();
    if (controls)
    {
        RegisterWithGroup(controls, this, false);
        controls->Release();
        controls = nullptr;
    }
    if (auto* platform = dynamic_cast<BASSAudioPlatform*>(GetAudioPlatform()))
        platform->RemoveChannel(this);
    delete lock;
}

void BASSSoundChannel::AddRef()
{
    ScopedLock guard(lock);
    ++refCount;
}

// The count drops under the lock, but the delete happens outside it, because the destructor
// deletes that lock.
void BASSSoundChannel::Release()
{
    bool last;
    {
        ScopedLock guard(lock);
        last = --refCount == 0;
    }
    if (last)
        delete this;
}

int BASSSoundChannel::GetReferenceCount()
{
    ScopedLock guard(lock);
    return refCount;
}

std::uint32_t BASSSoundChannel::GetStartTime()
{
    ScopedLock guard(lock);
    return startTime;
}

std::uint32_t BASSSoundChannel::GetHandle()
{
    ScopedLock guard(lock);
    return handle;
}

void BASSSoundChannel::Play(ISound* newSound, int newLoops)
{
    if (!BASSAudioPlatform::IsLibraryStarted())
        return;
    // Runs before taking the lock because it may release the sync's reference. It also clears the
    // previous handle, sound and play flags.
    Stop();
    ScopedLock guard(lock);
    auto* bassSound = dynamic_cast<BASSSound*>(newSound);
    if (!bassSound)
        return;
    sound = newSound;
    std::uint32_t channel = bassSound->GetChannel(false);
    if (channel == 0)
        return;
    handle = channel;
    // A loop count of 1 or below zero plays once with no sync. With 3, each end counts down: 3 to
    // 2 sets a new sync, then 2 to 1 sets none, so the third play is the last.
    if (newLoops > 1 || newLoops == 0)
    {
        RegisterSync();
        loops = newLoops;
    }
    startTime = GetMilliseconds();
    // The file's own sample rate, which Apply multiplies by the group's rate.
    ReadFrequency();
    // Apply does nothing without a group, so a channel never starts before SetControls has given
    // it one.
    Apply();
}

void BASSSoundChannel::Stop()
{
    bool dropSyncReference = false;
    {
        ScopedLock guard(lock);
        if (sync != 0)
        {
            RemoveSync();
            dropSyncReference = true;
        }
        // A failed stop is only logged; the fields below are cleared anyway.
        if (handle != 0 && !Host::BASS_ChannelStop(handle))
            Log("BASS_ChannelStop error: %d\n", Host::BASS_ErrorGetCode());
        sync = 0;
        handle = 0;
        sound = nullptr;
        playing = false;
        started = false;
    }
    // Released outside the lock because it may be the last reference and delete the channel
    // together with its lock.
    if (dropSyncReference)
        Release();
}

bool BASSSoundChannel::IsPlaying()
{
    ScopedLock guard(lock);
    // A paused channel still counts as playing; only no handle or a library stopped state counts
    // as not playing.
    return handle != 0 && Host::BASS_ChannelIsActive(handle) != Host::BASS_ACTIVE_STOPPED;
}

ISound* BASSSoundChannel::GetSound()
{
    ScopedLock guard(lock);
    return sound;
}

IAudioControls* BASSSoundChannel::GetControls()
{
    ScopedLock guard(lock);
    return controls;
}

void BASSSoundChannel::SetControls(IAudioControls* group)
{
    ScopedLock guard(lock);
    if (controls)
    {
        RegisterWithGroup(controls, this, false);
        controls->Release();
    }
    controls = group;
    if (controls)
    {
        controls->AddRef();
        RegisterWithGroup(controls, this, true);
    }
}

void BASSSoundChannel::Update(float)
{
    ScopedLock guard(lock);
    // Library settings are pushed only when this group or one above it is dirty, not on every
    // step.
    if (controls && controls->IsDirty() && handle != 0)
        Apply();
}

void BASSSoundChannel::OnChannelEnd()
{
    bool dropSyncReference = false;
    {
        ScopedLock guard(lock);
        // A zero sync means Stop or the destructor already removed the registration and took its
        // reference, so this late call does nothing.
        if (sync == 0)
            return;
        // The registration's reference now belongs to this call: it passes to a new
        // registration or is dropped below.
        RemoveSync();
        dropSyncReference = true;
        auto* bassSound = dynamic_cast<BASSSound*>(sound);
        std::uint32_t channel = bassSound ? bassSound->GetChannel(true) : 0;
        if (channel != 0)
        {
            // A stream or music file hands back the same handle on each pick, so its rate need not
            // be read again.
            bool sameChannel = channel == handle;
            handle = channel;
            if (loops > 1)
                --loops;
            if (loops > 1 || loops == 0)
            {
                // Registered directly, not through RegisterSync, so the reference this call took
                // over is reused instead of adding another.
                sync = Host::BASS_ChannelSetSync(handle, Host::BASS_SYNC_END, 0, &EndOfChannel, this);
                if (sync != 0)
                    dropSyncReference = false;
                else
                    Log("BASS_ChannelSetSync error: %d\n", Host::BASS_ErrorGetCode());
            }
            // Another file of a random sound may have another sample rate.
            if (!sameChannel)
                ReadFrequency();
            // Clearing started makes Apply pass restart 1, so the channel plays again from its
            // start. Clearing playing lets Apply start it at all, unless the group is paused.
            started = false;
            playing = false;
            Apply();
        }
    }
    if (dropSyncReference)
        Release();
}

void BASSSoundChannel::Apply()
{
    if (handle == 0 || !controls)
        return;
    bool paused = controls->IsPaused();
    if (!paused)
    {
        // For example, a group rate of 1.5 on a 44100 Hz file gives 66150.
        int libraryFrequency = ToLibraryInt(static_cast<double>(controls->GetRate()) * frequency);
        if (libraryFrequency < 1)
            libraryFrequency = 1;  // 0 would mean the channel's own rate
        // The 0..1 volume maps to 0..100 with truncation, e.g. 0.377 becomes 37.
        int libraryVolume = controls->IsMuted() ? 0 : ToLibraryInt(static_cast<double>(controls->GetVolume()) * 100.0);
        int libraryPan = ToLibraryInt(static_cast<double>(controls->GetPan()) * 100.0);
        // Out-of-range values would leave the library's setting unchanged.
        libraryVolume = std::clamp(libraryVolume, 0, 100);
        libraryPan = std::clamp(libraryPan, -100, 100);
        if (!Host::BASS_ChannelSetAttributes(handle, libraryFrequency, libraryVolume, libraryPan))
            Log("BASS_ChannelSetAttributes error: %d\n", Host::BASS_ErrorGetCode());
    }
    // While paused, the attributes are left untouched and a playing channel is paused once.
    // playing false then marks it for resuming.
    if (paused && playing)
    {
        if (!Host::BASS_ChannelPause(handle))
            Log("BASS_ChannelPause error: %d\n", Host::BASS_ErrorGetCode());
        playing = false;
        return;
    }
    if (paused || playing)
        return;
    // After a pause, restart 0 resumes from the current position; only the first play of a handle
    // restarts it.
    int restart = started ? 0 : 1;
    started = true;
    if (!Host::BASS_ChannelPlay(handle, restart))
        Log("BASS_ChannelPlay error: %d\n", Host::BASS_ErrorGetCode());
    playing = true;
}

void BASSSoundChannel::RegisterSync()
{
    sync = Host::BASS_ChannelSetSync(handle, Host::BASS_SYNC_END, 0, &EndOfChannel, this);
    if (sync != 0)
        ++refCount;  // the pending callback keeps the channel alive
    else
        Log("BASS_ChannelSetSync error: %d\n", Host::BASS_ErrorGetCode());
}

void BASSSoundChannel::RemoveSync()
{
    if (!Host::BASS_ChannelRemoveSync(handle, sync))
        Log("BASS_ChannelRemoveSync error: %d\n", Host::BASS_ErrorGetCode());
    sync = 0;
}

void BASSSoundChannel::ReadFrequency()
{
    // Only the frequency is read; volume and pan come from the control group.
    if (!Host::BASS_ChannelGetAttributes(handle, &frequency, nullptr, nullptr))
        Log("BASS_ChannelGetAttributes error: %d\n", Host::BASS_ErrorGetCode());
}

}

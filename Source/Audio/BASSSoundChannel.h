#pragma once
#include "Audio/ISoundChannel.h"

#include <cstdint>

namespace Tavrin {

class IMutex;

// A channel of the audio platform over one library channel. Every public operation and the
// end-of-channel callback (on the mixing thread) hold the channel's recursive lock.
class BASSSoundChannel : public ISoundChannel
{
public:
    BASSSoundChannel();
    ~BASSSoundChannel() override;
    BASSSoundChannel(const BASSSoundChannel&) = delete;
    BASSSoundChannel& operator=(const BASSSoundChannel&) = delete;

    void AddRef() override;
    void Release() override;
    void Play(ISound* sound, int loops) override;
    void Stop() override;
    bool IsPlaying() override;
    ISound* GetSound() override;
    IAudioControls* GetControls() override;
    void SetControls(IAudioControls* controls) override;
    void Update(float dt) override;

    int GetReferenceCount();
    // Milliseconds (GetMilliseconds) at the last Play.
    std::uint32_t GetStartTime();
    // The library channel, 0 when none.
    std::uint32_t GetHandle();

    // Called by the library's end-of-channel callback on the mixing thread.
    void OnChannelEnd();

private:
    // The helpers below run under the lock.
    void Apply();
    void RegisterSync();
    // Removes the callback registration; its reference is then the caller's to drop, after
    // leaving the lock.
    void RemoveSync();
    void ReadFrequency();

    IMutex* lock;
    IAudioControls* controls = nullptr;
    ISound* sound = nullptr;
    std::uint32_t handle = 0;
    std::uint32_t sync = 0;
    std::uint32_t startTime = 0;
    std::uint32_t frequency = 0;
    bool started = false;
    bool playing = false;
    int loops = 0;
    int refCount = 1;
};

}

#pragma once
#include "Audio/IAudioControls.h"

#include <atomic>
#include <cfloat>
#include <list>

namespace Tavrin {

class BASSSoundChannel;

// The control group of the audio platform. Main thread only, except that the end-of-channel
// callback reads the settings (through a channel) on the mixing thread: the values it reads
// are atomics.
class BASSAudioControls : public IAudioControls
{
public:
    // Takes a reference on parent (may be null). Made by BASSAudioPlatform::CreateControls.
    explicit BASSAudioControls(IAudioControls* parent);
    ~BASSAudioControls() override;
    BASSAudioControls(const BASSAudioControls&) = delete;
    BASSAudioControls& operator=(const BASSAudioControls&) = delete;

    void AddRef() override { ++refCount; }
    void Release() override;

    bool IsPaused() override;
    void Pause() override;
    void PauseAfter(float seconds) override;
    void Resume() override;
    void ResumeAfter(float seconds) override;
    void Stop() override;
    void StopAfter(float seconds) override;
    bool IsMuted() override;
    void SetMuted(bool muted) override;
    float GetVolume() override;
    void SetVolume(float volume) override;
    void FadeVolume(float target, float seconds) override;
    float GetRate() override;
    void SetRate(float rate) override;
    void FadeRate(float target, float seconds) override;
    float GetPan() override;
    void SetPan(float pan) override;
    void FadePan(float target, float seconds) override;
    bool IsDirty() override;
    bool Update(float dt) override;
    float GetOwnVolume() override { return volume.Get(); }
    bool IsOwnMuted() override { return muted; }

    int GetReferenceCount() const { return refCount; }
    IAudioControls* GetParent() const { return parent; }

    // Registers the channel (no reference) with this group and every group above it.
    void AddChannel(BASSSoundChannel* channel);
    void RemoveChannel(BASSSoundChannel* channel);
    const std::list<BASSSoundChannel*>& GetChannels() const { return channels; }

private:
    // Calls visit on this group and on each BASSAudioControls group above it.
    template <typename Visit>
    void ForEachGroup(Visit visit);

    // A value with an optional linear fade; duration < 0 means no fade runs.
    class FadeValue
    {
    public:
        explicit FadeValue(float initial) : value(initial) {}
        float Get() const { return value.load(std::memory_order_relaxed); }
        void Set(float v);
        void Fade(float target, float seconds);
        // True when the value changed.
        bool Advance(float dt);

    private:
        std::atomic<float> value;
        float from = 0.0f;
        float to = 0.0f;
        float elapsed = 0.0f;
        float duration = -FLT_MAX;
    };

    int refCount = 1;
    IAudioControls* parent;
    std::atomic<bool> paused{false};
    float pauseAfter;
    float resumeAfter;
    float stopAfter;
    std::atomic<bool> muted{false};
    FadeValue volume{1.0f};
    FadeValue rate{1.0f};
    FadeValue pan{0.0f};
    std::atomic<bool> dirty{true};
    std::list<BASSSoundChannel*> channels;
};

}

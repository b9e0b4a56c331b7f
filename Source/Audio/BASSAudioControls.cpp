/*
 * A reference-counted control group whose pause, mute, volume, rate and pan combine with its
 * parent's when read. Volume and rate multiply, pan adds and is clamped to -1..1, and pause and
 * mute hold if they are set anywhere up the chain. Setters only record the value and raise the
 * dirty flag. Update, driven by the platform, runs the delayed pause, resume and stop timers and
 * advances fades. Channels are registered in their own group and in every BASS group above it, so
 * stopping a group stops all channels beneath it.
 */
#include "Audio/BASSAudioControls.h"

#include "Audio/BASSSoundChannel.h"
#include "Framework/Interpolator.h"

#include <algorithm>
#include <cfloat>
#include <vector>

namespace Tavrin {

namespace {

constexpr float NoTime = -FLT_MAX;

// Counts a pending timer down by dt and runs `action` once when it runs out.
template <typename Action>
void CountDown(float& timer, float dt, Action action)
{
    // A timer at or below zero is idle, so a delay of 0 or less never fires. Example: 0.05 s
    // counted down by 0.02 s per call fires on the third call.
    if (timer <= 0.0f)
        return;
    timer -= dt;
    if (timer <= 0.0f)
    {
        action();
        timer = NoTime;
    }
}

}

void BASSAudioControls::FadeValue::Set(float v)
{
    value.store(v, std::memory_order_relaxed);
    duration = NoTime;
}

void BASSAudioControls::FadeValue::Fade(float target, float seconds)
{
    // The fade begins at the present value, whether that value was set directly or is partway
    // through another fade.
    from = Get();
    to = target;
    elapsed = 0.0f;
    duration = seconds;
}

bool BASSAudioControls::FadeValue::Advance(float dt)
{
    // With no fade running, nothing changes and false is returned.
    if (duration < 0.0f)
        return false;
    elapsed += dt;
    // Once elapsed reaches duration, the target is stored exactly and the fade ends, so a fade of
    // 0 seconds lands on the target at the next Advance.
    if (elapsed < duration)
    {
        LinearInterpolator linear;
        value.store(linear.Interpolate(from, to, elapsed, duration), std::memory_order_relaxed);
    }
    else
    {
        value.store(to, std::memory_order_relaxed);
        duration = NoTime;
    }
    return true;
}

BASSAudioControls::BASSAudioControls(IAudioControls* parent)
    : parent(parent),
      pauseAfter(NoTime),
      resumeAfter(NoTime),
      stopAfter(NoTime)
{
    if (parent)
        parent->AddRef();
}

BASSAudioControls::~BASSAudioControls()
{
    if (parent)
        parent->Release();
}

void BASSAudioControls::Release()
{
    if (--refCount == 0)
        delete this;
}

bool BASSAudioControls::IsPaused()
{
    return paused || (parent && parent->IsPaused());
}

void BASSAudioControls::Pause()
{
    paused = true;
    dirty = true;
}

void BASSAudioControls::PauseAfter(float seconds)
{
    pauseAfter = seconds;
    dirty = true;
}

void BASSAudioControls::Resume()
{
    paused = false;
    dirty = true;
}

void BASSAudioControls::ResumeAfter(float seconds)
{
    resumeAfter = seconds;
    dirty = true;
}

void BASSAudioControls::Stop()
{
    // Stopping a channel does not change the lists; the copy guards against callers that do.
    std::vector<BASSSoundChannel*> stopping(channels.begin(), channels.end());
    for (BASSSoundChannel* channel : stopping)
        channel->Stop();
}

void BASSAudioControls::StopAfter(float seconds)
{
    stopAfter = seconds;
    dirty = true;
}

bool BASSAudioControls::IsMuted()
{
    return muted || (parent && parent->IsMuted());
}

void BASSAudioControls::SetMuted(bool value)
{
    muted = value;
    dirty = true;
}

float BASSAudioControls::GetVolume()
{
    // Example: an own volume of 0.5 under a master of 0.8 gives 0.4.
    return volume.Get() * (parent ? parent->GetVolume() : 1.0f);
}

void BASSAudioControls::SetVolume(float value)
{
    volume.Set(value);
    dirty = true;
}

void BASSAudioControls::FadeVolume(float target, float seconds)
{
    volume.Fade(target, seconds);
    dirty = true;
}

float BASSAudioControls::GetRate()
{
    return rate.Get() * (parent ? parent->GetRate() : 1.0f);
}

void BASSAudioControls::SetRate(float value)
{
    rate.Set(value);
    dirty = true;
}

void BASSAudioControls::FadeRate(float target, float seconds)
{
    rate.Fade(target, seconds);
    dirty = true;
}

float BASSAudioControls::GetPan()
{
    // Example: an own pan of 0.7 plus a parent pan of 0.5 is 1.2, clamped to 1.
    float sum = pan.Get() + (parent ? parent->GetPan() : 0.0f);
    return std::clamp(sum, -1.0f, 1.0f);
}

void BASSAudioControls::SetPan(float value)
{
    pan.Set(value);
    dirty = true;
}

void BASSAudioControls::FadePan(float target, float seconds)
{
    pan.Fade(target, seconds);
    dirty = true;
}

bool BASSAudioControls::IsDirty()
{
    return dirty || (parent && parent->IsDirty());
}

bool BASSAudioControls::Update(float dt)
{
    bool nowDirty = false;
    // dirty is cleared first, so after this update it stays set only if a timer fired a pause or
    // resume now or a fade moved.
    dirty = false;
    CountDown(pauseAfter, dt, [this] { Pause(); });
    CountDown(resumeAfter, dt, [this] { Resume(); });
    CountDown(stopAfter, dt, [this] { Stop(); });
    // All three advance at every update.
    bool volumeChanged = volume.Advance(dt);
    bool rateChanged = rate.Advance(dt);
    bool panChanged = pan.Advance(dt);
    nowDirty = dirty || volumeChanged || rateChanged || panChanged;
    dirty = nowDirty;
    return nowDirty;
}

template <typename Visit>
void BASSAudioControls::ForEachGroup(Visit visit)
{
    // The walk stops at the first parent that is not a BASS group; channels are not tracked in
    // such groups.
    for (IAudioControls* group = this; group;)
    {
        auto* controls = dynamic_cast<BASSAudioControls*>(group);
        if (!controls)
            break;
        visit(*controls);
        group = controls->parent;
    }
}

void BASSAudioControls::AddChannel(BASSSoundChannel* channel)
{
    ForEachGroup([channel](BASSAudioControls& controls) { controls.channels.push_back(channel); });
}

void BASSAudioControls::RemoveChannel(BASSSoundChannel* channel)
{
    ForEachGroup([channel](BASSAudioControls& controls) {
        auto found = std::find(controls.channels.begin(), controls.channels.end(), channel);
        // Only the first match in each group is removed, mirroring the single push_back per group
        // in AddChannel.
        if (found != controls.channels.end())
            controls.channels.erase(found);
    });
}

}

#pragma once
#include "Base/IReferenced.h"

namespace Tavrin {

// A control group: volume, rate, pan, pause and mute for every channel below it, with fades
// and delayed actions advanced by the audio platform's Update. Groups form a tree through
// their parent; the reading operations combine the group with every group above it.
// Times are in seconds.
class IAudioControls : public IReferenced
{
public:
    // Paused here or above.
    virtual bool IsPaused() = 0;
    virtual void Pause() = 0;
    virtual void PauseAfter(float seconds) = 0;
    virtual void Resume() = 0;
    virtual void ResumeAfter(float seconds) = 0;
    // Stops every channel registered with this group or a group below it, at once.
    virtual void Stop() = 0;
    virtual void StopAfter(float seconds) = 0;

    // Muted here or above.
    virtual bool IsMuted() = 0;
    virtual void SetMuted(bool muted) = 0;

    // Own volume times the parent's.
    virtual float GetVolume() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void FadeVolume(float target, float seconds) = 0;

    // Own rate times the parent's.
    virtual float GetRate() = 0;
    virtual void SetRate(float rate) = 0;
    virtual void FadeRate(float target, float seconds) = 0;

    // Own pan plus the parent's, limited to -1..1.
    virtual float GetPan() = 0;
    virtual void SetPan(float pan) = 0;
    virtual void FadePan(float target, float seconds) = 0;

    // Dirty here or above: the channels' library settings need refreshing.
    virtual bool IsDirty() = 0;
    // Runs due delays and advances fades; returns whether the group is dirty afterwards.
    virtual bool Update(float dt) = 0;

    // The group's own values, without its parents (what the profile stores).
    virtual float GetOwnVolume() = 0;
    virtual bool IsOwnMuted() = 0;
};

}

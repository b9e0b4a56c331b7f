#pragma once
#include "Audio/ISoundChannel.h"
#include "Base/Label.h"

#include <cfloat>
#include <climits>

namespace Tavrin {

class IAudioControls;
class ISound;

namespace Audio {

// How a sound is played. Floats at -FLT_MAX and loops at INT_MIN are unset and keep the
// sound's own value; a default block plays the sound as its resource defines it.
struct PlaySoundParams
{
    bool muted = false;
    bool paused = false;  // starts the channel paused
    float volume = -FLT_MAX;  // used when >= 0
    float volumeFadeTarget = -FLT_MAX;  // fades when the time is >= 0 and the target in 0..1
    float volumeFadeTime = 0.0f;
    float rate = -FLT_MAX;  // used when > 0
    float rateFadeTarget = -FLT_MAX;  // fades when the time is >= 0 and the target > 0
    float rateFadeTime = 0.0f;
    float pan = -FLT_MAX;  // used when >= -1
    float panFadeTarget = -FLT_MAX;  // fades when the time is >= 0 and the target in -1..1
    float panFadeTime = 0.0f;
    int loops = INT_MIN;  // used when >= 0 (0 = for ever)
    IAudioControls* controls = nullptr;  // the parent group instead of the sound kind's

    PlaySoundParams& SetVolume(float value)
    {
        volume = value;
        return *this;
    }
};

// Builds a default block in storage and returns it.
PlaySoundParams& DefaultPlaySoundParams(PlaySoundParams& storage);

// Play and keep no channel. A sound started less than 20 ms ago that still plays is not
// started again; a null sound, or no audio platform, plays nothing.
void PlaySound(ISound* sound, const PlaySoundParams& params = PlaySoundParams());
// out, when given, receives the playing channel with one reference for the caller, or null.
void PlaySound(ISound* sound, ISoundChannel** out, const PlaySoundParams& params = PlaySoundParams());
// channel takes the new channel (emptied when none was started).
void PlaySound(ISound* sound, SoundChannelHandle& channel, const PlaySoundParams& params = PlaySoundParams());

// By resource name; a missing name or a resource that is not a sound plays nothing.
void PlaySoundNamed(const Label& name, const PlaySoundParams& params = PlaySoundParams());
void PlaySoundNamedWithChannel(const Label& name, ISoundChannel** out,
                               const PlaySoundParams& params = PlaySoundParams());
void PlaySoundNamed(const Label& name, SoundChannelHandle& channel, const PlaySoundParams& params = PlaySoundParams());
void PlaySoundNamedA(const char* name, const PlaySoundParams& params = PlaySoundParams());
void PlaySoundNamedWithChannelA(const char* name, ISoundChannel** out,
                                const PlaySoundParams& params = PlaySoundParams());
void PlaySoundNamedA(const char* name, SoundChannelHandle& channel, const PlaySoundParams& params = PlaySoundParams());

// The audio platform's groups (null without an audio platform): the master, and those of
// sound kind 0 (effects), 1 (ambience) and 2 (music).
IAudioControls* GetMasterControls();
IAudioControls* GetControls(int kind);
// A new group under parent; the caller receives one reference.
IAudioControls* CreateControls(IAudioControls* parent);

// The volume and mute of the master, effects and music groups in the current profile.
// Called by the application: save into the old profile before a switch, load after it.
void LoadSettings();
void SaveSettings();

}

}

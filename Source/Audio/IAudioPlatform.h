#pragma once
#include "Base/Label.h"

namespace Tavrin {

class IAudioControls;
class ISoundChannel;
class ISound;

// The sound back end: owns every playing channel and every volume control group.
class IAudioPlatform
{
public:
    virtual ~IAudioPlatform() = default;
    virtual Label GetName() = 0;
    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;
    // Resumes (true) or pauses (false) the whole output.
    virtual void SetActive(bool active) = 0;
    // Once per fixed step: applies changed settings, advances fades and delays, frees
    // finished channels. dt in seconds.
    virtual void Update(float dt) = 0;
    // The caller receives one reference.
    virtual ISoundChannel* CreateChannel() = 0;
    virtual IAudioControls* GetMasterControls() = 0;
    // Sound kind 0 effects, 1 ambience, 2 music.
    virtual IAudioControls* GetControls(int kind) = 0;
    // parent may be null; the caller receives one reference.
    virtual IAudioControls* CreateControls(IAudioControls* parent) = 0;
    // True when a channel plays this sound and started it at most ms milliseconds ago.
    virtual bool IsSoundRecentlyStarted(ISound* sound, unsigned ms) = 0;
};

bool HasAudioPlatform();
// Null when no audio platform exists.
IAudioPlatform* GetAudioPlatform();

// Creates the process's audio back end (it registers itself); null when none can be made.
IAudioPlatform* CreateAudioPlatform();

namespace Internal {
// Called by an audio platform's constructor.
void SetAudioPlatform(IAudioPlatform* platform);
// Called by its destructor; clears the pointer only if it still points to it.
void ClearAudioPlatform(IAudioPlatform* platform);
}

}

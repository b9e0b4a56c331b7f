/*
 * Holds the one process-wide audio platform pointer, which platforms set and clear themselves. At
 * singleton teardown it deletes whichever platform is current when the audio-platform slot is
 * reached.
 */
#include "Audio/IAudioPlatform.h"

#include "Base/Singleton.h"

namespace Tavrin {

namespace {
IAudioPlatform* currentAudioPlatform = nullptr;
}

bool HasAudioPlatform()
{
    return currentAudioPlatform != nullptr;
}

IAudioPlatform* GetAudioPlatform()
{
    return currentAudioPlatform;
}

namespace Internal {

void SetAudioPlatform(IAudioPlatform* platform)
{
    currentAudioPlatform = platform;
}

void ClearAudioPlatform(IAudioPlatform* platform)
{
    // Clears only when platform is the current one, so a platform destroyed after being replaced
    // does not wipe its successor.
    if (currentAudioPlatform == platform)
        currentAudioPlatform = nullptr;
}

}

// Deletes the audio platform at shut-down.
class AudioPlatformSingletonDestructor : public Internal::SingletonDestructor
{
public:
    AudioPlatformSingletonDestructor() : SingletonDestructor(SingletonOrderAudioPlatform) {}
    void DestroySingleton() override
    {
        IAudioPlatform* instance = GetAudioPlatform();
        Internal::ClearAudioPlatform(instance);
        delete instance;
    }
};

static AudioPlatformSingletonDestructor audioPlatformSingletonDestructor;

}

/*
 * Makes the audio platform on the default output device; its constructor registers it.
 */
#include "Audio/BASSAudioPlatform.h"

namespace Tavrin {

IAudioPlatform* CreateAudioPlatform()
{
    return new BASSAudioPlatform();
}

}

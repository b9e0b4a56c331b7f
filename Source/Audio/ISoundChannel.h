#pragma once
#include "Base/IReferenced.h"

#include <boost/intrusive_ptr.hpp>

namespace Tavrin {

class IAudioControls;
class ISound;

// One playing voice, owned by the audio platform's channel list and by whoever holds a
// reference; the platform frees it once it has stopped and only the list holds it.
class ISoundChannel : public IReferenced
{
public:
    // loops: the number of plays; 0 plays for ever, 1 or less than 0 once.
    virtual void Play(ISound* sound, int loops) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    virtual ISound* GetSound() = 0;
    virtual IAudioControls* GetControls() = 0;
    // Takes a reference on the group and registers the channel with it and every group above.
    virtual void SetControls(IAudioControls* controls) = 0;
    virtual void Update(float dt) = 0;
};

using SoundChannelHandle = boost::intrusive_ptr<ISoundChannel>;

}

#pragma once
#include "Audio/IAudioPlatform.h"

#include <list>

namespace Tavrin {

class BASSAudioControls;
class BASSSoundChannel;

// The audio platform over the audio library (the host mixer). Owns every channel and group
// it made (one reference each in its lists). Registers itself as the audio platform while it
// lives. Main thread only; the end-of-channel callbacks touch only their own channel.
class BASSAudioPlatform : public IAudioPlatform
{
public:
    // device: what BASS_Init tries first: -1 the default output device, 0 no device (the mixer
    // is then pulled by hand, for tests and tools). Devices 1, 2, ... are tried after a failure.
    explicit BASSAudioPlatform(int device = -1);
    ~BASSAudioPlatform() override;
    BASSAudioPlatform(const BASSAudioPlatform&) = delete;
    BASSAudioPlatform& operator=(const BASSAudioPlatform&) = delete;

    Label GetName() override;
    void Initialize() override;
    void Shutdown() override;
    void SetActive(bool active) override;
    void Update(float dt) override;
    ISoundChannel* CreateChannel() override;
    IAudioControls* GetMasterControls() override;
    IAudioControls* GetControls(int kind) override;
    IAudioControls* CreateControls(IAudioControls* parent) override;
    bool IsSoundRecentlyStarted(ISound* sound, unsigned ms) override;

    // Whether the library was started (process-wide). Without it channels never play and
    // sound files are not loaded.
    static bool IsLibraryStarted();

    // Called by a channel's destructor.
    void RemoveChannel(BASSSoundChannel* channel);
    std::size_t GetChannelCount() const { return channels.size(); }
    std::size_t GetGroupCount() const { return groups.size(); }

private:
    void ReleaseAll();

    std::list<BASSSoundChannel*> channels;
    BASSAudioControls* master = nullptr;
    BASSAudioControls* kinds[3] = {nullptr, nullptr, nullptr};
    std::list<BASSAudioControls*> groups;
    bool paused = false;
    int device;
};

}

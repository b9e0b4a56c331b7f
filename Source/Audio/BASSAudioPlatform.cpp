/*
 * Audio platform over the BASS library. It registers the sound resource factories, builds a master
 * group with effects, ambience and music groups under it, and starts the output device, falling
 * back through every listed device if the default fails. It holds one reference to each channel
 * and group it creates, kept in its lists. Update advances them and drops that reference once a
 * group, or a stopped channel, has no other holder. ReleaseAll stops and releases everything, and
 * Shutdown runs it before BASS_Free.
 */
#include "Audio/BASSAudioPlatform.h"

#include "Audio/BASSAudioControls.h"
#include "Audio/BASSSoundChannel.h"
#include "Audio/BASSSoundResourceFactory.h"
#include "Audio/SoundList.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Log.h"
#include "Framework/ResourceManager.h"
#include "Platform/Host/HostAudio.h"

#include <atomic>
#include <vector>

namespace Tavrin {

namespace {

std::atomic<bool> libraryStarted{false};

bool InitializeDevice(int device)
{
    return Host::BASS_Init(device, Host::BASS_OUTPUT_FREQUENCY, 0, nullptr, nullptr) != 0;
}

}

BASSAudioPlatform::BASSAudioPlatform(int device) : device(device)
{
    // Registers itself as the current platform on construction; the destructor clears it only if
    // it is still current.
    Internal::SetAudioPlatform(this);
}

BASSAudioPlatform::~BASSAudioPlatform()
{
    Shutdown();
    ReleaseAll();
    Internal::ClearAudioPlatform(this);
}

bool BASSAudioPlatform::IsLibraryStarted()
{
    return libraryStarted;
}

Label BASSAudioPlatform::GetName()
{
    // Interned at each call: a label kept across calls would outlive a destroyed label pool.
    return Label("BASS Audio");
}

void BASSAudioPlatform::Initialize()
{
    ResourceManager& resources = ResourceManager::Instance();
    resources.RegisterFactory(L"sound", new BASSSoundResourceFactory);
    resources.RegisterFactory(L"randomsound", new BASSRandomSoundResourceFactory);
    resources.RegisterFactory(L"soundlist", new SoundListResourceFactory);

    // Groups are built once, so calling Initialize again keeps the existing groups and their
    // settings.
    if (!master)
    {
        IAudioControls* created = CreateControls(nullptr);
        // CreateControls returns one reference for the caller, kept here as master, while the
        // groups list holds another; ReleaseAll drops both.
        master = static_cast<BASSAudioControls*>(created);
        for (int kind = 0; kind < 3; ++kind)
        {
            kinds[kind] = static_cast<BASSAudioControls*>(CreateControls(master));
            // Each kind group starts at half volume under a master at 1.
            kinds[kind]->SetVolume(0.5f);
        }
    }

    bool started = InitializeDevice(device);
    if (!started)
    {
        Log("BASS Initialization failed on default device\n");
        int count = 0;
        // Device descriptions are queried from 1 upwards until one is missing, which gives the
        // count. Example: entries 1 and 2 give a count of 2, and devices 1 and 2 are then tried in
        // turn until one starts.
        while (Host::BASS_GetDeviceDescription(count + 1))
            ++count;
        for (int d = 1; d <= count && !started; ++d)
        {
            started = InitializeDevice(d);
            if (!started)
                Log("BASS Initialization failed on device %d\n", d);
        }
    }
    libraryStarted = started;
    if (started)
    {
        // paused is cleared first so that SetActive(false) really calls BASS_Pause; output starts
        // paused until the application activates it.
        paused = false;
        SetActive(false);
    }
    else
    {
        Log("BASS Initialization failed on all devices\n");
    }
}

void BASSAudioPlatform::Shutdown()
{
    if (!libraryStarted)
        return;
    // Channels and groups are released while the library is still running.
    ReleaseAll();
    if (!Host::BASS_Free())
        Log("BASS_Free error: %d\n", Host::BASS_ErrorGetCode());
    libraryStarted = false;
}

// Channels are stopped first: a looping channel's pending callback holds a reference that
// would otherwise keep it (and its groups) alive for good.
void BASSAudioPlatform::ReleaseAll()
{
    std::vector<BASSSoundChannel*> released(channels.begin(), channels.end());
    for (BASSSoundChannel* channel : released)
    {
        channel->Stop();
        channel->Release();
    }
    // Channels that callers still hold are theirs alone now.
    channels.clear();

    std::vector<BASSAudioControls*> groupList(groups.begin(), groups.end());
    groups.clear();
    for (BASSAudioControls* group : groupList)
        group->Release();
    for (BASSAudioControls*& kind : kinds)
    {
        if (kind)
            kind->Release();
        kind = nullptr;
    }
    if (master)
        master->Release();
    master = nullptr;
}

void BASSAudioPlatform::SetActive(bool active)
{
    // Before the library starts, or after it is freed, activation changes are ignored.
    if (!libraryStarted)
        return;
    if (!active)
    {
        // The paused flag keeps BASS_Pause or BASS_Start from being called twice in a row.
        if (!paused)
        {
            paused = true;
            if (!Host::BASS_Pause())
                Log("BASS_Pause error: %d\n", Host::BASS_ErrorGetCode());
        }
    }
    else if (paused)
    {
        paused = false;
        if (!Host::BASS_Start())
            Log("BASS_Start error: %d\n", Host::BASS_ErrorGetCode());
    }
}

void BASSAudioPlatform::Update(float dt)
{
    // A copy is walked, so the walk does not depend on the list staying unchanged while the
    // channel updates run.
    std::vector<BASSSoundChannel*> current(channels.begin(), channels.end());
    for (BASSSoundChannel* channel : current)
        channel->Update(dt);

    std::vector<BASSSoundChannel*> finished;
    for (BASSSoundChannel* channel : channels)
        if (!channel->IsPlaying() && channel->GetReferenceCount() == 1)
            finished.push_back(channel);
    // A stopped channel whose only reference is the platform's is released, and the releases run
    // only after the walk over the list has ended.
    for (BASSSoundChannel* channel : finished)
        channel->Release();

    for (auto it = groups.begin(); it != groups.end();)
    {
        BASSAudioControls* group = *it;
        group->Update(dt);
        // A count of 1 means only this list holds the group, so it is taken off the list and
        // released.
        if (group->GetReferenceCount() == 1)
        {
            it = groups.erase(it);
            group->Release();
        }
        else
        {
            ++it;
        }
    }
}

ISoundChannel* BASSAudioPlatform::CreateChannel()
{
    auto* channel = new BASSSoundChannel;
    // The reference taken here belongs to the channels list; Update and ReleaseAll drop it.
    channel->AddRef();
    channels.push_back(channel);
    return channel;
}

IAudioControls* BASSAudioPlatform::GetMasterControls()
{
    return master;
}

IAudioControls* BASSAudioPlatform::GetControls(int kind)
{
    if (kind < 0 || kind > 2)
        return nullptr;
    return kinds[kind];
}

IAudioControls* BASSAudioPlatform::CreateControls(IAudioControls* parent)
{
    auto* group = new BASSAudioControls(parent);
    // The groups list owns this added reference, and the constructor's reference goes to the
    // caller.
    group->AddRef();
    groups.push_back(group);
    return group;
}

bool BASSAudioPlatform::IsSoundRecentlyStarted(ISound* sound, unsigned ms)
{
    // Unsigned subtraction survives the millisecond wrap: a start of 4294967290 and a now of 5
    // give 11, which is within a 20 ms window.
    std::uint32_t now = GetMilliseconds();
    for (BASSSoundChannel* channel : channels)
    {
        if (channel->IsPlaying() && channel->GetSound() == sound && now - channel->GetStartTime() <= ms)
            return true;
    }
    return false;
}

void BASSAudioPlatform::RemoveChannel(BASSSoundChannel* channel)
{
    for (auto it = channels.begin(); it != channels.end(); ++it)
    {
        if (*it == channel)
        {
            // Only the first match is removed, since CreateChannel lists each new channel once.
            channels.erase(it);
            return;
        }
    }
}

}

/*
 * Front end for playing sounds and for keeping group volumes in the player's profile, all routed
 * through whichever audio platform is current. Every PlaySound variant, whether by pointer, by
 * Label or by narrow string name, ends in the one taking an ISoundChannel** out-parameter. That
 * one makes a channel, gives it a fresh control group under the chosen parent, applies the sound's
 * defaults and then the caller's overrides, and starts it. LoadSettings and SaveSettings both fill
 * the same master, effects and music groups, and they act only when those groups and a current
 * account exist.
 */
#include "Audio/Audio.h"

#include "Audio/IAudioControls.h"
#include "Audio/IAudioPlatform.h"
#include "Audio/ISound.h"
#include "Platform/System/Log.h"
#include "Base/XMLReader.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Framework/IResourceDescriptor.h"
#include "Framework/ResourceManager.h"
#include "Platform/IFileSystem.h"

#include <cmath>
#include <string>

namespace Tavrin {

namespace Audio {

namespace {

// Window for IsSoundRecentlyStarted: when the same sound is asked for again within this many
// milliseconds of a start that is still playing, the request is dropped, so a burst of identical
// requests plays once.
const unsigned RecentStartMilliseconds = 20;

ISound* FindSound(const Label& name)
{
    // An empty name or no resource manager gives null without a lookup. The dynamic_cast also
    // gives null for a resource that exists but is not a sound, which PlaySound then ignores.
    if (name.IsEmpty() || !HasResourceManager())
        return nullptr;
    return dynamic_cast<ISound*>(ResourceManager::Instance().Find(name));
}

struct SettingsGroup
{
    IAudioControls* controls;
    const wchar_t* prefix;
};

// The groups kept in the profile, in order; ambience is not kept.
bool GetSettingsGroups(SettingsGroup (&groups)[3])
{
    IAudioPlatform* platform = GetAudioPlatform();
    if (!platform)
        return false;
    groups[0] = {platform->GetMasterControls(), L"Tavrin::Audio::MasterControls"};
    groups[1] = {platform->GetControls(0), L"Tavrin::Audio::SfxControls"};
    groups[2] = {platform->GetControls(2), L"Tavrin::Audio::MusicControls"};
    // All three groups must exist; if any one is missing, both load and save do nothing.
    return groups[0].controls && groups[1].controls && groups[2].controls;
}

Account* GetCurrentAccount()
{
    if (!HasFileSystem() && !HasAccountManager())
        return nullptr;
    return AccountManager::Instance().GetCurrentAccount();
}

// Fills the groups and returns the account they are kept in; null when either is missing.
Account* GetSettingsAccount(SettingsGroup (&groups)[3])
{
    // Groups are filled first, so with no audio platform this returns null without asking the
    // account manager.
    return GetSettingsGroups(groups) ? GetCurrentAccount() : nullptr;
}

}

PlaySoundParams& DefaultPlaySoundParams(PlaySoundParams& storage)
{
    // Overwrites whatever storage held with a default block, so every field is unset again.
    storage = PlaySoundParams();
    return storage;
}

void PlaySound(ISound* sound, ISoundChannel** out, const PlaySoundParams& params)
{
    // Cleared before any early return, so the caller's pointer is null whenever nothing was
    // started.
    if (out)
        *out = nullptr;
    IAudioPlatform* platform = GetAudioPlatform();
    if (!sound || !platform)
        return;
    if (platform->IsSoundRecentlyStarted(sound, RecentStartMilliseconds))
        return;

    ISoundChannel* channel = platform->CreateChannel();
    if (!channel)
        return;
    // params.controls, when given, replaces the sound kind's group as the parent. Either way a new
    // group is made under it, so this playback's volume, rate and pan never change the shared
    // group.
    IAudioControls* parent = params.controls ? params.controls : platform->GetControls(sound->GetKind());
    IAudioControls* group = platform->CreateControls(parent);
    channel->SetControls(group);

    // Each setting takes the sound's value first, then the caller's override, then an optional
    // fade that starts from whichever of the two was set. Example: sound volume 0.8, params.volume
    // 0.3 and a fade to 1 over 2 s plays from 0.3 up to 1.
    group->SetVolume(sound->GetVolume());
    if (params.volume >= 0.0f)
        group->SetVolume(params.volume);
    if (params.volumeFadeTime >= 0.0f && params.volumeFadeTarget >= 0.0f && params.volumeFadeTarget <= 1.0f)
        group->FadeVolume(params.volumeFadeTarget, params.volumeFadeTime);

    group->SetRate(sound->GetRate());
    if (params.rate > 0.0f)
        group->SetRate(params.rate);
    if (params.rateFadeTime >= 0.0f && params.rateFadeTarget > 0.0f)
        group->FadeRate(params.rateFadeTarget, params.rateFadeTime);

    group->SetPan(sound->GetPan());
    if (params.pan >= -1.0f)
        group->SetPan(params.pan);
    if (params.panFadeTime >= 0.0f && params.panFadeTarget >= -1.0f && params.panFadeTarget <= 1.0f)
        group->FadePan(params.panFadeTarget, params.panFadeTime);

    if (params.paused)
        group->Pause();
    else
        group->Resume();
    group->SetMuted(params.muted);
    // Drops the reference that CreateControls handed out. The platform's list keeps its own
    // reference until its Update sees that it is the last one.
    group->Release();

    // INT_MIN, or any negative value, falls back to the sound's own loop count.
    int loops = params.loops >= 0 ? params.loops : sound->GetLoops();
    channel->Play(sound, loops);

    // With no out, the caller's reference is dropped at once, and the platform still lists the
    // channel.
    if (out)
        *out = channel;
    else
        channel->Release();
}

void PlaySound(ISound* sound, const PlaySoundParams& params)
{
    PlaySound(sound, static_cast<ISoundChannel**>(nullptr), params);
}

void PlaySound(ISound* sound, SoundChannelHandle& channel, const PlaySoundParams& params)
{
    ISoundChannel* started = nullptr;
    PlaySound(sound, &started, params);
    channel.reset(started, false);  // adopts the caller's reference
}

void PlaySoundNamed(const Label& name, const PlaySoundParams& params)
{
    PlaySound(FindSound(name), params);
}

void PlaySoundNamedWithChannel(const Label& name, ISoundChannel** out, const PlaySoundParams& params)
{
    PlaySound(FindSound(name), out, params);
}

void PlaySoundNamed(const Label& name, SoundChannelHandle& channel, const PlaySoundParams& params)
{
    PlaySound(FindSound(name), channel, params);
}

void PlaySoundNamedA(const char* name, const PlaySoundParams& params)
{
    PlaySoundNamed(Label(name), params);
}

void PlaySoundNamedWithChannelA(const char* name, ISoundChannel** out, const PlaySoundParams& params)
{
    PlaySoundNamedWithChannel(Label(name), out, params);
}

void PlaySoundNamedA(const char* name, SoundChannelHandle& channel, const PlaySoundParams& params)
{
    PlaySoundNamed(Label(name), channel, params);
}

IAudioControls* GetMasterControls()
{
    IAudioPlatform* platform = GetAudioPlatform();
    return platform ? platform->GetMasterControls() : nullptr;
}

IAudioControls* GetControls(int kind)
{
    IAudioPlatform* platform = GetAudioPlatform();
    return platform ? platform->GetControls(kind) : nullptr;
}

IAudioControls* CreateControls(IAudioControls* parent)
{
    IAudioPlatform* platform = GetAudioPlatform();
    return platform ? platform->CreateControls(parent) : nullptr;
}

// The groups' own volume and mute are stored, so that a master below 1 or muted does not
// shrink or mute the groups under it at every save and load.
void LoadSettings()
{
    SettingsGroup groups[3];
    Account* account = GetSettingsAccount(groups);
    if (!account)
        return;
    try
    {
        for (const SettingsGroup& group : groups)
        {
            std::wstring prefix = group.prefix;
            float current = group.controls->GetOwnVolume();
            // The group's own volume is the default, so a profile without the key keeps the
            // present setting. The negated range test below also rejects NaN, which fails both
            // comparisons.
            float volume = account->GetFloat(prefix + L"::Volume", current);
            // A value out of range in the file keeps the present one.
            if (!(volume >= 0.0f && volume <= 1.0f))
                volume = current;
            group.controls->SetVolume(volume);
            group.controls->SetMuted(account->GetBool(prefix + L"::IsMuted", group.controls->IsOwnMuted()));
        }
    }
    catch (const xml_error& error)
    {
        // Groups applied before the error keep their new values; the rest stay as they were.
        Log("Audio settings could not be read: %s\n", error.what());
    }
}

void SaveSettings()
{
    SettingsGroup groups[3];
    Account* account = GetSettingsAccount(groups);
    if (!account)
        return;
    // Keys are the group prefix with ::Volume and ::IsMuted appended, the same names LoadSettings
    // reads.
    for (const SettingsGroup& group : groups)
    {
        std::wstring prefix = group.prefix;
        account->SetFloat(prefix + L"::Volume", group.controls->GetOwnVolume());
        account->SetBool(prefix + L"::IsMuted", group.controls->IsOwnMuted());
    }
}

}

}

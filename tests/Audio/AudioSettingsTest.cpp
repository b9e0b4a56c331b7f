/*
 * Tests Audio::SaveSettings and LoadSettings against the current account's values. The keys are
 * named like "Tavrin::Audio::SfxControls::Volume", and the tests map SfxControls to group 0 and
 * MusicControls to group 2. The tests check the start values, that each account keeps its own
 * settings, and that only each group's own values are stored. They also check that loaded values
 * reach channels already playing once the platform updates.
 */
#include "AudioEngineFixture.h"

#include "Audio/BASSSoundChannel.h"
#include "Audio/IAudioControls.h"
#include "Framework/Account.h"

using namespace Tavrin;
using AudioTest::AudioEngineTest;

namespace {

class AudioSettingsTest : public AudioEngineTest
{
protected:
    // The pointer is dereferenced unchecked, and the tests use it without creating an account
    // first.
    static Account& Current() { return *AccountManager::Instance().GetCurrentAccount(); }
};

}

TEST_F(AudioSettingsTest, WithoutSavedSettingsLoadingKeepsTheStartValues)
{
    Audio::LoadSettings();
    // The master starts at 1.0 and groups 0 to 2 at 0.5.
    EXPECT_FLOAT_EQ(1.0f, Audio::GetMasterControls()->GetVolume());
    EXPECT_FLOAT_EQ(0.5f, Audio::GetControls(0)->GetVolume());
    EXPECT_FLOAT_EQ(0.5f, Audio::GetControls(1)->GetVolume());
    EXPECT_FLOAT_EQ(0.5f, Audio::GetControls(2)->GetVolume());
    EXPECT_FALSE(Audio::GetControls(2)->IsMuted());
}

TEST_F(AudioSettingsTest, EachProfileKeepsItsOwnVolumesAndMutes)
{
    AccountManager& accounts = AccountManager::Instance();
    accounts.CreateAccount(L"Ann");
    accounts.CreateAccount(L"Bob");

    accounts.SetCurrentAccount(L"Ann");
    Audio::GetControls(0)->SetVolume(0.3f);
    Audio::GetControls(2)->SetMuted(true);
    Audio::SaveSettings();
    EXPECT_FLOAT_EQ(0.3f, Current().GetFloat(L"Tavrin::Audio::SfxControls::Volume", -1.0f));
    EXPECT_TRUE(Current().GetBool(L"Tavrin::Audio::MusicControls::IsMuted", false));
    // The untouched master volume is still written at 1.0, while no AmbientControls volume key is
    // written.
    EXPECT_FLOAT_EQ(1.0f, Current().GetFloat(L"Tavrin::Audio::MasterControls::Volume", -1.0f));
    EXPECT_FALSE(Current().HasValue(L"Tavrin::Audio::AmbientControls::Volume"));

    accounts.SetCurrentAccount(L"Bob");
    Audio::GetControls(0)->SetVolume(0.9f);
    Audio::GetControls(2)->SetMuted(false);
    Audio::GetMasterControls()->SetVolume(0.8f);
    Audio::SaveSettings();

    accounts.SetCurrentAccount(L"Ann");
    Audio::LoadSettings();
    // Loading Ann's values brings the master back to her saved 1.0 after Bob's 0.8.
    EXPECT_FLOAT_EQ(1.0f, Audio::GetMasterControls()->GetVolume());
    EXPECT_FLOAT_EQ(0.3f, Audio::GetControls(0)->GetVolume());
    EXPECT_TRUE(Audio::GetControls(2)->IsMuted());

    accounts.SetCurrentAccount(L"Bob");
    Audio::LoadSettings();
    // The own values are read because the combined ones would include the master: 0.8 × 0.9 = 0.72
    // for group 0.
    EXPECT_FLOAT_EQ(0.8f, Audio::GetMasterControls()->GetOwnVolume());
    EXPECT_FLOAT_EQ(0.9f, Audio::GetControls(0)->GetOwnVolume());
    EXPECT_FALSE(Audio::GetControls(2)->IsMuted());
}

// The groups' own values are stored: a quieter or muted master must not shrink or mute the
// groups below it a little more at every save and load.
TEST_F(AudioSettingsTest, SaveAndLoadCyclesKeepTheValuesUnderAQuietMutedMaster)
{
    Audio::GetMasterControls()->SetVolume(0.5f);
    Audio::GetMasterControls()->SetMuted(true);
    Audio::GetControls(2)->SetVolume(0.4f);
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        Audio::SaveSettings();
        Audio::LoadSettings();
    }
    EXPECT_FLOAT_EQ(0.4f, Audio::GetControls(2)->GetOwnVolume());
    // The own 0.4 times the master's 0.5 gives 0.2, and it is unchanged after three save and load
    // rounds.
    EXPECT_FLOAT_EQ(0.2f, Audio::GetControls(2)->GetVolume());
    EXPECT_FALSE(Audio::GetControls(2)->IsOwnMuted());
    EXPECT_TRUE(Audio::GetControls(2)->IsMuted()) << "through the master";
}

TEST_F(AudioSettingsTest, LoadedVolumesReachThePlayingChannels)
{
    WriteFile("beep.wav", AudioTest::ConstantWav(441, 0.5f));
    LoadResources("<sound name=\"tune\" src=\"beep\" type=\"music\" loop=\"forever\"/>\n");
    Account& account = Current();
    account.SetFloat(L"Tavrin::Audio::MusicControls::Volume", 0.25f);
    // The values are written straight to the account, so that LoadSettings alone decides what
    // reaches the groups.
    account.SetFloat(L"Tavrin::Audio::SfxControls::Volume", 7.0f);  // out of range: ignored
    SoundChannelHandle channel;
    Audio::PlaySoundNamedA("tune", channel);
    ASSERT_TRUE(channel);
    auto* bassChannel = dynamic_cast<BASSSoundChannel*>(channel.get());
    std::uint32_t volume = 0;
    ASSERT_TRUE(Host::BASS_ChannelGetAttributes(bassChannel->GetHandle(), nullptr, &volume, nullptr));
    // The channel attribute reads 50 for the combined 0.5 (music 0.5 × master 1.0) on a 0–100
    // scale.
    EXPECT_EQ(50u, volume);

    Audio::LoadSettings();
    // The out-of-range 7.0 was dropped, so the effects group keeps its 0.5.
    EXPECT_FLOAT_EQ(0.5f, Audio::GetControls(0)->GetVolume());
    // The loaded 0.25 reaches the BASS channel only through this platform update.
    platform->Update(0.02f);
    ASSERT_TRUE(Host::BASS_ChannelGetAttributes(bassChannel->GetHandle(), nullptr, &volume, nullptr));
    EXPECT_EQ(25u, volume);
    // The file's level 0.5 × music 0.25 = 0.125 in the first mixed sample.
    EXPECT_NEAR(0.125f, Mix(10)[0], 1e-6);

    account.SetBool(L"Tavrin::Audio::MasterControls::IsMuted", true);
    Audio::LoadSettings();
    platform->Update(0.02f);
    EXPECT_EQ(0, CountSounding(Mix(10)));
}

// The audio director on the real mixer, on the output device's own thread (SDL's dummy
// driver in tests). Every cue is a short WAV written by the fixture.
#include "App/GameAudioManager.h"
#include "Audio/Audio.h"
#include "Audio/BASSAudioPlatform.h"
#include "Audio/IAudioControls.h"
#include "Audio/ISound.h"
#include "GameTestSupport.h"
#include "Platform/System/Clock.h"

#include <fstream>
#include <functional>
#include <set>
#include <vector>

using namespace Tavrin;

namespace {

// The sounds' own volume in the fixture data, told apart from the director's 1.0 and 0.5.
const float ResourceVolume = 0.7f;

// The effect cues that LoadSounds writes and registers, unless a name is passed in `missing`.
// Names starting with "SFX_Audience_" get the longer one-second file.
const char* const Cues[] = {
    "SFX_OutfitSting_Good", "SFX_OutfitSting_Bad",   "SFX_BetterThanNaked",    "SFX_Audience_Cheer",
    "SFX_Audience_Boo",     "SFX_Audience_Ambient",  "SFX_Audience_Impatient", "SFX_RingupRank_1",
    "SFX_RingupRank_3",     "SFX_RingupRank_5",      "SFX_ClothingHint_Good",  "SFX_ClothingHint_Bad",
    "SFX_GetStar_Minor",    "SFX_GetStar_Major",     "SFX_LevelEnd_Win",       "SFX_LevelEnd_Lose",
    "SFX_AccessoryDropped", "SFX_StyleChainBonus",   "SFX_StyleChainBroken",   "SFX_ModelChainBonus",
    "SFX_ModelChainBroken", "SFX_ItemScore",         "SFX_PavoliDo",           "SFX_PowerUpReceived",
    "SFX_FinalScore",       "SFX_TutorialPopup",     "SFX_SaveFile",           "SFX_SignatureOutfit",
    "SFX_SuitCreated",      "SFX_PowerUpDazzle",     "SFX_PowerUpShuffle",     "SFX_PowerUpGetMatching",
    "SFX_PowerUpSwapStyle", "SFX_PowerUpSuperModel",
};
// The music tracks. LoadSounds always writes all of them, each marked as looping music.
const char* const Music[] = {
    "MUSIC_MainMenu", "MUSIC_DressUpMode", "MUSIC_Game_1", "MUSIC_Game_2",
    "MUSIC_Game_3",   "MUSIC_Game_4",      "MUSIC_Game_5",
};

// 16-bit mono PCM at 22,050 Hz, a constant quiet level.
std::string Wav(float seconds)
{
    // Builds a canonical RIFF/WAVE file: a 44-byte header followed by one 2-byte sample per frame.
    const unsigned rate = 22050;
    // The frame count is truncated. For example, 0.05 s gives 1102.5, which becomes 1102 frames
    // and 2204 data bytes.
    const unsigned frames = static_cast<unsigned>(seconds * rate);
    // Appends value little-endian, using its low `bytes` bytes, as the WAV header requires.
    auto put = [](std::string& out, unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    std::string out = "RIFF";
    // The RIFF chunk size counts everything after this field: 36 header bytes after it plus the
    // data bytes.
    put(out, 36 + frames * 2, 4);
    out += "WAVEfmt ";
    // Writes the fmt chunk, in order: size 16, format 1 (PCM), 1 channel, the sample rate, a byte
    // rate of rate × 2, a block align of 2, and 16 bits per sample.
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, rate, 4);
    put(out, rate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, frames * 2, 4);
    for (unsigned i = 0; i < frames; ++i)
        put(out, 0x0400, 2);
    return out;
}

// The audio platform with every channel it makes kept for the test to inspect.
class RecordingAudioPlatform : public BASSAudioPlatform
{
public:
    // Records the handle of each channel the base platform creates, in creation order.
    // PlaysItsCuesOnTheirChannelsAtTheirVolumes matches this order index by index against its
    // expected list.
    ISoundChannel* CreateChannel() override
    {
        ISoundChannel* channel = BASSAudioPlatform::CreateChannel();
        started.emplace_back(channel);
        return channel;
    }

    // Holding the handles lets a test read a channel's sound and volume after the director has
    // dropped or replaced it.
    std::vector<SoundChannelHandle> started;
};

// Each test starts the real audio platform and a file-system partition over a temporary folder, so
// WriteFile's output is what the resource manager reads.
class GameAudioManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Turns on the stderr log setting before anything that logs is created, so LogCatcher can
        // see the "is missing" lines.
        setenv("TAVRIN_LOG_STDERR", "1", 1);
        files.AddPartition(1, new Win32FileSystemPartition(data.WidePath()));
        CreateRandomStreams(11);
        platform = new RecordingAudioPlatform();
        // Initialize runs before the skip check, so an unavailable device is detected on a fully
        // built fixture; GTEST_SKIP still lets TearDown run, and TearDown copes with a platform
        // that never started.
        platform->Initialize();
        if (!BASSAudioPlatform::IsLibraryStarted())
            GTEST_SKIP() << "no audio device here";
        platform->SetActive(true);
    }

    // Teardown order matters: the director is deleted first and the recorded handles are cleared
    // next, so every channel is let go before the platform shuts down and is deleted.
    void TearDown() override
    {
        delete &GameAudioManager::Instance();
        platform->started.clear();
        platform->Shutdown();
        // The resource manager is deleted only if some step created it; NothingLoadedPlaysNothing
        // never calls LoadSounds.
        if (HasResourceManager())
            delete &ResourceManager::Instance();
        delete platform;
        DestroyRandomStreams();
    }

    // Every cue and track except those named in missing. The crowd's sounds last long enough
    // to be seen playing, though other work on the machine holds the test up between a start and
    // its check (a second); music loops for ever.
    void LoadSounds(const std::set<std::string>& missing = {})
    {
        // Every sound entry carries volume 0.7, matching ResourceVolume, so a channel at 0.7 shows
        // that the director kept the sound's own volume.
        std::string xml = "<?xml version=\"1.0\"?>\n<resources>\n";
        for (const char* cue : Cues)
        {
            // A missing cue gets neither a file nor an XML entry, so the resource manager has no
            // resource of that name.
            if (missing.count(cue))
                continue;
            const bool crowd = std::string(cue).rfind("SFX_Audience_", 0) == 0;
            WriteFile(std::string(cue) + ".wav", Wav(crowd ? 1.0f : 0.05f));
            xml += std::string("<sound name=\"") + cue + "\" src=\"" + cue + "\" volume=\"0.7\"/>\n";
        }
        for (const char* track : Music)
        {
            WriteFile(std::string(track) + ".wav", Wav(0.5f));
            xml += std::string("<sound name=\"") + track + "\" src=\"" + track +
                   "\" type=\"music\" loop=\"forever\" volume=\"0.7\"/>\n";
        }
        // The resource list is written last, so every file it names already exists when LoadFile
        // reads it.
        WriteFile("Sounds.xml", xml + "</resources>\n");
        ResourceManager::Instance().LoadFile(L"Sounds");
    }

    void WriteFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(data.Path() + "/" + name, std::ios::binary) << bytes;
    }

    static ISound* Sound(const char* name)
    {
        // Returns null when the named resource is not an ISound; a dynamic_cast of a null pointer
        // is also null.
        return dynamic_cast<ISound*>(ResourceManager::Instance().Find(Label(name)));
    }

    static bool IsGameTrack(ISoundChannel* channel)
    {
        // Checks the channel against every name in GameMusicNames. A null channel never matches,
        // so this returns false for it.
        for (const char* track : GameMusicNames)
            if (channel && channel->GetSound() == Sound(track))
                return true;
        return false;
    }

    // The mixer runs on the device's thread: wait (at most a minute) for a channel to finish.
    static bool WaitUntilIdle(ISoundChannel* channel)
    {
        // 6000 polls of 10 ms each make the one-minute limit. The result is read again after the
        // loop, so a channel that stops on the very last poll still counts as idle.
        for (int i = 0; i < 6000 && channel->IsPlaying(); ++i)
            Tavrin::Sleep(10);
        return !channel->IsPlaying();
    }

    TestSupport::TempFolder data;
    Win32FileSystem files;
    RecordingAudioPlatform* platform = nullptr;
};

// Which of the director's three kept channels a started channel must be, or None when it must be
// none of them.
enum class Kept
{
    None,
    Sting,
    Audience,
    Music
};

struct Played
{
    // When cue is null, the test accepts any channel whose sound IsGameTrack recognises, because
    // MusicGame may pick any game track.
    const char* cue;  // null: any of the game's tracks
    Kept kept;
    // The Own constant (-1) requests the sound's own volume, ResourceVolume.
    float volume;  // < 0: the sound's own
};

struct OperationCase
{
    // The call text is only a label; PrintTo prints it so that failing cases are named by it.
    const char* call;
    std::function<void(GameAudioManager&)> run;
    std::vector<Played> played;
};

void PrintTo(const OperationCase& c, std::ostream* os)
{
    *os << c.call;
}

class GameAudioOperationTest : public GameAudioManagerTest, public ::testing::WithParamInterface<OperationCase>
{};

using M = GameAudioManager;
// Any negative value works, since the test only checks expected.volume < 0.
const float Own = -1.0f;

}

TEST_P(GameAudioOperationTest, PlaysItsCuesOnTheirChannelsAtTheirVolumes)
{
    LoadSounds();
    GameAudioManager& audio = GameAudioManager::Instance();
    const OperationCase& c = GetParam();
    c.run(audio);

    // The count check runs first and is fatal, so the loop below never indexes past the channels
    // actually started. An empty played list means the call must start no channel at all.
    ASSERT_EQ(c.played.size(), platform->started.size());
    for (std::size_t i = 0; i < c.played.size(); ++i)
    {
        const Played& expected = c.played[i];
        ISoundChannel* channel = platform->started[i].get();
        SCOPED_TRACE(expected.cue ? expected.cue : "a game track");
        if (expected.cue)
            EXPECT_EQ(Sound(expected.cue), channel->GetSound());
        else
            EXPECT_TRUE(IsGameTrack(channel));
        // Checks the channel's own volume from its controls, which is separate from any group or
        // master level.
        EXPECT_FLOAT_EQ(expected.volume < 0 ? ResourceVolume : expected.volume, channel->GetControls()->GetOwnVolume());
        // Each started channel is compared with all three kept channels, so a case fails both if
        // its channel is not kept where expected and if it is also kept somewhere else.
        EXPECT_EQ(expected.kept == Kept::Sting, channel == audio.GetStingChannel());
        EXPECT_EQ(expected.kept == Kept::Audience, channel == audio.GetAudienceChannel());
        EXPECT_EQ(expected.kept == Kept::Music, channel == audio.GetMusicChannel());
    }
}

// Each row is one call and its channels in start order. Music plays at 1.0, outfit stings at 1.0,
// ring-ups at 0.5, and everything else at the sound's own volume. The table also covers index
// mapping: ring-up 0 plays rank 1, 1 plays rank 3, and 2 and 5 both play rank 5; star 2 is minor
// and 3 is major; the Highlight power-up and type 9 start nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, GameAudioOperationTest,
    ::testing::Values(
        // call                                                             cues played: name, channel kept, volume
        OperationCase{
            "SetMusic(1)", [](M& a) { a.SetMusic(MusicMainMenu, false); }, {{"MUSIC_MainMenu", Kept::Music, 1.0f}}},
        OperationCase{"SetMusic(2)", [](M& a) { a.SetMusic(MusicGame, false); }, {{nullptr, Kept::Music, 1.0f}}},
        OperationCase{
            "SetMusic(3)", [](M& a) { a.SetMusic(MusicDressUp, false); }, {{"MUSIC_DressUpMode", Kept::Music, 1.0f}}},
        OperationCase{"SetMusic(0)", [](M& a) { a.SetMusic(MusicNone, true); }, {}},
        OperationCase{"PlayAudienceLoop(false)",
                      [](M& a) { a.PlayAudienceLoop(false); },
                      {{"SFX_Audience_Ambient", Kept::Audience, Own}}},
        OperationCase{"PlayAudienceLoop(true)",
                      [](M& a) { a.PlayAudienceLoop(true); },
                      {{"SFX_Audience_Impatient", Kept::Audience, Own}}},
        OperationCase{"PlayOutfitReaction(good)",
                      [](M& a) { a.PlayOutfitReaction(true, true); },
                      {{"SFX_OutfitSting_Good", Kept::Sting, 1.0f}, {"SFX_Audience_Cheer", Kept::Audience, Own}}},
        OperationCase{"PlayOutfitReaction(bad)",
                      [](M& a) { a.PlayOutfitReaction(false, false); },
                      {{"SFX_OutfitSting_Bad", Kept::Sting, 1.0f}, {"SFX_Audience_Boo", Kept::Audience, Own}}},
        OperationCase{"PlayOutfitReaction(bad, better than naked)",
                      [](M& a) { a.PlayOutfitReaction(false, true); },
                      {{"SFX_BetterThanNaked", Kept::Sting, 1.0f}, {"SFX_Audience_Boo", Kept::Audience, Own}}},
        OperationCase{"PlayClothingHint(true)",
                      [](M& a) { a.PlayClothingHint(true); },
                      {{"SFX_ClothingHint_Good", Kept::Sting, Own}}},
        OperationCase{"PlayClothingHint(false)",
                      [](M& a) { a.PlayClothingHint(false); },
                      {{"SFX_ClothingHint_Bad", Kept::Sting, Own}}},
        OperationCase{"PlayRingup(0)", [](M& a) { a.PlayRingup(0); }, {{"SFX_RingupRank_1", Kept::None, 0.5f}}},
        OperationCase{"PlayRingup(1)", [](M& a) { a.PlayRingup(1); }, {{"SFX_RingupRank_3", Kept::None, 0.5f}}},
        OperationCase{"PlayRingup(2)", [](M& a) { a.PlayRingup(2); }, {{"SFX_RingupRank_5", Kept::None, 0.5f}}},
        OperationCase{"PlayRingup(5)", [](M& a) { a.PlayRingup(5); }, {{"SFX_RingupRank_5", Kept::None, 0.5f}}},
        OperationCase{"PlayGetStar(2)", [](M& a) { a.PlayGetStar(2); }, {{"SFX_GetStar_Minor", Kept::None, Own}}},
        OperationCase{"PlayGetStar(3)", [](M& a) { a.PlayGetStar(3); }, {{"SFX_GetStar_Major", Kept::None, Own}}},
        OperationCase{
            "PlayLevelEnd(true)", [](M& a) { a.PlayLevelEnd(true); }, {{"SFX_LevelEnd_Win", Kept::None, Own}}},
        OperationCase{
            "PlayLevelEnd(false)", [](M& a) { a.PlayLevelEnd(false); }, {{"SFX_LevelEnd_Lose", Kept::None, Own}}},
        OperationCase{"PlayPowerUpSound(Dazzle)",
                      [](M& a) { a.PlayPowerUpSound(PowerUpDazzle); },
                      {{"SFX_PowerUpDazzle", Kept::None, Own}}},
        OperationCase{"PlayPowerUpSound(ShuffleAll)",
                      [](M& a) { a.PlayPowerUpSound(PowerUpShuffleAll); },
                      {{"SFX_PowerUpShuffle", Kept::None, Own}}},
        OperationCase{"PlayPowerUpSound(ShuffleShoes)",
                      [](M& a) { a.PlayPowerUpSound(PowerUpShuffleShoes); },
                      {{"SFX_PowerUpShuffle", Kept::None, Own}}},
        OperationCase{"PlayPowerUpSound(GetMatching)",
                      [](M& a) { a.PlayPowerUpSound(PowerUpGetMatching); },
                      {{"SFX_PowerUpGetMatching", Kept::None, Own}}},
        OperationCase{"PlayPowerUpSound(SwapStyle)",
                      [](M& a) { a.PlayPowerUpSound(PowerUpSwapStyle); },
                      {{"SFX_PowerUpSwapStyle", Kept::None, Own}}},
        OperationCase{"PlayPowerUpSound(SuperModel)",
                      [](M& a) { a.PlayPowerUpSound(PowerUpSuperModel); },
                      {{"SFX_PowerUpSuperModel", Kept::None, Own}}},
        OperationCase{"PlayPowerUpSound(Highlight)", [](M& a) { a.PlayPowerUpSound(PowerUpHighlight); }, {}},
        OperationCase{"PlayPowerUpSound(9)", [](M& a) { a.PlayPowerUpSound(PowerUpType(9)); }, {}},
        OperationCase{"PlayAccessoryDropped",
                      [](M& a) { a.PlayAccessoryDropped(); },
                      {{"SFX_AccessoryDropped", Kept::None, Own}}},
        OperationCase{
            "PlayStyleChainBonus", [](M& a) { a.PlayStyleChainBonus(); }, {{"SFX_StyleChainBonus", Kept::None, Own}}},
        OperationCase{"PlayStyleChainBroken",
                      [](M& a) { a.PlayStyleChainBroken(); },
                      {{"SFX_StyleChainBroken", Kept::None, Own}}},
        OperationCase{
            "PlayModelChainBonus", [](M& a) { a.PlayModelChainBonus(); }, {{"SFX_ModelChainBonus", Kept::None, Own}}},
        OperationCase{"PlayModelChainBroken",
                      [](M& a) { a.PlayModelChainBroken(); },
                      {{"SFX_ModelChainBroken", Kept::None, Own}}},
        OperationCase{"PlayItemScore", [](M& a) { a.PlayItemScore(); }, {{"SFX_ItemScore", Kept::None, Own}}},
        OperationCase{"PlayPavoliDo", [](M& a) { a.PlayPavoliDo(); }, {{"SFX_PavoliDo", Kept::None, Own}}},
        OperationCase{
            "PlayPowerUpReceived", [](M& a) { a.PlayPowerUpReceived(); }, {{"SFX_PowerUpReceived", Kept::None, Own}}},
        OperationCase{"PlayFinalScore", [](M& a) { a.PlayFinalScore(); }, {{"SFX_FinalScore", Kept::None, Own}}},
        OperationCase{
            "PlayTutorialPopup", [](M& a) { a.PlayTutorialPopup(); }, {{"SFX_TutorialPopup", Kept::None, Own}}},
        OperationCase{"PlaySaveFile", [](M& a) { a.PlaySaveFile(); }, {{"SFX_SaveFile", Kept::None, Own}}},
        OperationCase{
            "PlaySignatureOutfit", [](M& a) { a.PlaySignatureOutfit(); }, {{"SFX_SignatureOutfit", Kept::None, Own}}},
        OperationCase{"PlaySuitCreated", [](M& a) { a.PlaySuitCreated(); }, {{"SFX_SuitCreated", Kept::None, Own}}}));

// Screens call SetMusic each time they come to the top: the same state keeps the track, a new
// one (or the main menu's force) starts another, and every call silences the crowd.
TEST_F(GameAudioManagerTest, NewMusicStateChangesTheTrackAndTheSameStateKeepsIt)
{
    // Starts a game track and then the ambience, so the repeated SetMusic below can show that it
    // keeps the track but still stops the crowd.
    LoadSounds();
    GameAudioManager& audio = GameAudioManager::Instance();
    audio.SetMusic(MusicGame, false);
    SoundChannelHandle game = audio.GetMusicChannel();
    ASSERT_TRUE(IsGameTrack(game.get()));
    audio.PlayAudienceLoop(false);
    SoundChannelHandle crowd = audio.GetAudienceChannel();
    ASSERT_TRUE(crowd && crowd->IsPlaying());

    // The channel count before the repeated call; an unchanged count proves no channel was
    // created, not merely that the same one was kept.
    const std::size_t started = platform->started.size();
    audio.SetMusic(MusicGame, false);
    EXPECT_EQ(started, platform->started.size()) << "the same state starts nothing";
    EXPECT_EQ(game.get(), audio.GetMusicChannel());
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_FALSE(crowd->IsPlaying()) << "every call stops the crowd";

    audio.SetMusic(MusicMainMenu, false);
    EXPECT_EQ(MusicMainMenu, audio.GetMusicState());
    EXPECT_FALSE(game->IsPlaying());
    SoundChannelHandle menu = audio.GetMusicChannel();
    ASSERT_TRUE(menu && menu->IsPlaying());
    EXPECT_EQ(Sound("MUSIC_MainMenu"), menu->GetSound());

    // The force flag restarts the main menu track even though the state is already MusicMainMenu:
    // the old channel stops and a new one replaces it.
    audio.SetMusic(MusicMainMenu, true);
    EXPECT_NE(menu.get(), audio.GetMusicChannel()) << "forced: the menu's music starts again";
    EXPECT_FALSE(menu->IsPlaying());
    ASSERT_TRUE(audio.GetMusicChannel() && audio.GetMusicChannel()->IsPlaying());

    // The pause menu silences the music; back in the game a track starts afresh.
    audio.SetMusic(MusicNone, false);
    // MusicNone stops the track but leaves the channel held, so GetMusicChannel is non-null here
    // and can be dereferenced.
    EXPECT_FALSE(audio.GetMusicChannel()->IsPlaying());
    const std::size_t paused = platform->started.size();
    audio.SetMusic(MusicGame, false);
    // Exactly one new channel for the return to the game, which shows that the paused track is not
    // resumed.
    EXPECT_EQ(paused + 1, platform->started.size());
    EXPECT_TRUE(IsGameTrack(audio.GetMusicChannel()));
    EXPECT_TRUE(audio.GetMusicChannel()->IsPlaying());
}

// The level calls PlayAudienceLoop(false) every frame: a reaction plays to its end, then the
// ambience starts, and starts again whenever it has finished.
TEST_F(GameAudioManagerTest, AudienceLoopRestartsWhenIdle)
{
    LoadSounds();
    GameAudioManager& audio = GameAudioManager::Instance();
    // The cheer is one second long, so it is still playing when checked, even on a slow machine.
    audio.PlayOutfitReaction(true, false);
    SoundChannelHandle cheer = audio.GetAudienceChannel();
    ASSERT_TRUE(cheer && cheer->IsPlaying());
    audio.PlayAudienceLoop(false);
    // While the audience channel is still playing, the ambience call leaves it alone.
    EXPECT_EQ(cheer.get(), audio.GetAudienceChannel()) << "the cheer is not cut short";

    ASSERT_TRUE(WaitUntilIdle(cheer.get()));
    audio.PlayAudienceLoop(false);
    SoundChannelHandle ambience = audio.GetAudienceChannel();
    // Once the cheer has finished, the next call puts the ambience on a new channel.
    ASSERT_TRUE(ambience && ambience != cheer);
    EXPECT_EQ(Sound("SFX_Audience_Ambient"), ambience->GetSound());
    audio.PlayAudienceLoop(false);
    EXPECT_EQ(ambience.get(), audio.GetAudienceChannel());

    ASSERT_TRUE(WaitUntilIdle(ambience.get()));
    audio.PlayAudienceLoop(false);
    // A finished ambience is replaced by a fresh channel rather than being restarted on the same
    // one.
    ASSERT_NE(ambience.get(), audio.GetAudienceChannel());
    EXPECT_EQ(Sound("SFX_Audience_Ambient"), audio.GetAudienceChannel()->GetSound());
    EXPECT_TRUE(audio.GetAudienceChannel()->IsPlaying());

    // The hurry-up cuts the ambience short.
    SoundChannelHandle restarted = audio.GetAudienceChannel();
    // The impatient loop does not wait for the current crowd sound: it stops the playing ambience
    // immediately.
    audio.PlayAudienceLoop(true);
    EXPECT_FALSE(restarted->IsPlaying());
    EXPECT_EQ(Sound("SFX_Audience_Impatient"), audio.GetAudienceChannel()->GetSound());
}

// A missing cue plays nothing, is logged once, and empties the channel it was played into,
// so the next ambience call starts the crowd again.
TEST_F(GameAudioManagerTest, MissingSoundsPlayNothingAndAreLoggedOnce)
{
    // Boo and the bad sting are the two cues of a bad outfit reaction; ItemScore is played twice
    // to check that the log line appears only once.
    LoadSounds({"SFX_Audience_Boo", "SFX_OutfitSting_Bad", "SFX_ItemScore"});
    GameAudioManager& audio = GameAudioManager::Instance();
    // The catcher is created before any play call, so it captures every "missing" line.
    GameTest::LogCatcher log;
    audio.PlayAudienceLoop(false);
    SoundChannelHandle ambience = audio.GetAudienceChannel();
    ASSERT_TRUE(ambience);

    // Even with both its cues missing, the reaction still stops the running ambience and leaves
    // both kept channels empty.
    audio.PlayOutfitReaction(false, false);
    EXPECT_FALSE(ambience->IsPlaying());
    EXPECT_EQ(nullptr, audio.GetStingChannel());
    EXPECT_EQ(nullptr, audio.GetAudienceChannel());
    audio.PlayItemScore();
    audio.PlayItemScore();
    audio.PlayAudienceLoop(false);
    ASSERT_TRUE(audio.GetAudienceChannel());
    EXPECT_EQ(Sound("SFX_Audience_Ambient"), audio.GetAudienceChannel()->GetSound());
    // Only the two ambience starts created channels; the missing cues created none.
    EXPECT_EQ(2u, platform->started.size());

    const std::string logged = log.Take();
    for (const char* cue : {"SFX_Audience_Boo", "SFX_OutfitSting_Bad", "SFX_ItemScore"})
    {
        const std::string line = std::string("sound \"") + cue + "\" is missing";
        const std::size_t first = logged.find(line);
        EXPECT_NE(std::string::npos, first) << logged;
        // A second search starting just past the first match must find nothing, so each line
        // appears exactly once.
        EXPECT_EQ(std::string::npos, logged.find(line, first + 1)) << "logged once: " << logged;
    }
}

// With no sound resources loaded every operation is harmless and keeps no channel.
TEST_F(GameAudioManagerTest, NothingLoadedPlaysNothing)
{
    // No sounds are loaded here, so every call below looks up a resource that does not exist.
    GameAudioManager& audio = GameAudioManager::Instance();
    // Force is set on every state, so no call is skipped just because the state is unchanged.
    for (int state : {MusicMainMenu, MusicGame, MusicDressUp, MusicNone})
        audio.SetMusic(state, true);
    audio.PlayAudienceLoop(false);
    audio.PlayAudienceLoop(true);
    audio.PlayOutfitReaction(true, false);
    audio.PlayClothingHint(false);
    audio.PlayRingup(1);
    audio.PlayPowerUpSound(PowerUpDazzle);
    audio.PlayFinalScore();
    EXPECT_TRUE(platform->started.empty());
    EXPECT_EQ(nullptr, audio.GetMusicChannel());
    EXPECT_EQ(nullptr, audio.GetAudienceChannel());
    EXPECT_EQ(nullptr, audio.GetStingChannel());
}

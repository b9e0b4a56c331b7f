/*
 * Plays the game's music, stings, audience loops and one-shot cues by name through a singleton
 * that is created on first use. Each cue is looked up by label in the resource manager every time
 * it plays; a missing cue plays nothing and is logged only once. Interruptible sounds are kept in
 * the music, audience and sting channel handles, and the other cues are fire-and-forget. The
 * instance is deleted through a GameSingletonDestructor registered with GameSingletonOrderAudio,
 * and the destructor clears the global pointer so that a later Instance call builds a new one.
 */
#include "App/GameAudioManager.h"
#include "App/GameAudioNames.h"
#include "App/GameSingletons.h"

#include "Audio/Audio.h"
#include "Audio/IAudioControls.h"
#include "Audio/ISound.h"
#include "Base/Random.h"
#include "Framework/IResourceDescriptor.h"
#include "Framework/ResourceManager.h"
#include "Platform/System/Log.h"

using namespace Tavrin;

// Cue names are kept as text, not labels: a label made at start-up would dangle once the
// loop's shut-down frees the label pool.
const char* const GameMusicNames[GameMusicCount] = {
    "MUSIC_Game_1", "MUSIC_Game_2", "MUSIC_Game_3", "MUSIC_Game_4", "MUSIC_Game_5",
};

// Indexed by PowerUpType value, so the entries must stay in the enum's order. The empty Highlight
// entry makes FindCue return null without logging.
const char* const PowerUpSoundNames[PowerUpTypeCount] = {
    "SFX_PowerUpDazzle",  // Dazzle
    "SFX_PowerUpShuffle",  // ShuffleAll
    "SFX_PowerUpShuffle",  // ShuffleTops
    "SFX_PowerUpShuffle",  // ShuffleBottoms
    "SFX_PowerUpShuffle",  // ShuffleShoes
    "SFX_PowerUpGetMatching",  // GetMatching
    "SFX_PowerUpSwapStyle",  // SwapStyle
    "SFX_PowerUpSuperModel",  // SuperModel
    "",  // Highlight
};

namespace {

GameAudioManager* theAudioManager = nullptr;
GameSingletonDestructor audioManagerDestructor(GameSingletonOrderAudio, [] { delete theAudioManager; });

const float StingVolume = 1.0f;
const float MusicVolume = 1.0f;
const float RingupVolume = 0.5f;

Audio::PlaySoundParams AtVolume(float volume)
{
    Audio::PlaySoundParams params;
    params.SetVolume(volume);
    return params;
}

}

GameAudioManager& GameAudioManager::Instance()
{
    if (!theAudioManager)
        theAudioManager = new GameAudioManager();
    return *theAudioManager;
}

GameAudioManager::~GameAudioManager()
{
    // The global pointer is cleared only when the instance being deleted is the current one.
    if (theAudioManager == this)
        theAudioManager = nullptr;
}

bool GameAudioManager::IsPlaying(const SoundChannelHandle& channel)
{
    // An empty handle counts as not playing.
    return channel && channel->IsPlaying();
}

void GameAudioManager::StopChannel(const SoundChannelHandle& channel)
{
    if (!IsPlaying(channel))
        return;
    if (IAudioControls* controls = channel->GetControls())
        controls->Stop();
    else
        channel->Stop();
}

const char* GameAudioManager::PickGameTrack() const
{
    return GameMusicNames[RandomInt(GameMusicCount - 1)];
}

void GameAudioManager::SetMusic(int state, bool force)
{
    // The audience loop is stopped on every call, even when the music state does not change.
    // Passing force restarts the current state's music from the start.
    StopChannel(audienceChannel);
    if (state == musicState && !force)
        return;
    musicState = state;
    StopChannel(musicChannel);
    switch (state)
    {
    case MusicMainMenu: PlayInto(musicChannel, GameAudioNames::MainMenuMusic, AtVolume(MusicVolume)); break;
    case MusicGame: PlayInto(musicChannel, PickGameTrack(), AtVolume(MusicVolume)); break;
    case MusicDressUp: PlayInto(musicChannel, GameAudioNames::DressUpMusic, AtVolume(MusicVolume)); break;
    // Any other state is still recorded as musicState and leaves the music stopped.
    default: break;
    }
}

void GameAudioManager::PlayAudienceLoop(bool impatient)
{
    // An impatient call restarts the audience loop at once. A non-impatient call starts the
    // ambient loop only when nothing is playing on the audience channel, so repeated calls do not
    // stack it and an impatient loop that is already playing is kept.
    if (impatient)
    {
        StopChannel(audienceChannel);
        PlayInto(audienceChannel, GameAudioNames::AudienceImpatient);
        return;
    }
    if (IsPlaying(audienceChannel))
        return;
    PlayInto(audienceChannel, GameAudioNames::AudienceAmbient);
}

void GameAudioManager::PlayOutfitReaction(bool good, bool betterThanNaked)
{
    // Both channels are stopped first, so a new reaction cuts off the previous sting and crowd
    // sound.
    StopChannel(stingChannel);
    StopChannel(audienceChannel);
    if (good)
    {
        PlayInto(stingChannel, GameAudioNames::OutfitStingGood, AtVolume(StingVolume));
        PlayInto(audienceChannel, GameAudioNames::AudienceCheer);
    }
    else
    {
        // betterThanNaked only selects which bad sting plays; the crowd boos either way.
        PlayInto(stingChannel, betterThanNaked ? GameAudioNames::BetterThanNaked : GameAudioNames::OutfitStingBad,
                 AtVolume(StingVolume));
        PlayInto(audienceChannel, GameAudioNames::AudienceBoo);
    }
}

void GameAudioManager::PlayClothingHint(bool good)
{
    StopChannel(stingChannel);
    PlayInto(stingChannel, good ? GameAudioNames::ClothingHintGood : GameAudioNames::ClothingHintBad);
}

void GameAudioManager::PlayRingup(int rank)
{
    // Rank 0 plays the rank-1 cue and rank 1 plays the rank-3 cue. Every other rank, negative ones
    // included, plays the rank-5 cue.
    const char* cue = rank == 0   ? GameAudioNames::RingupRank1
                      : rank == 1 ? GameAudioNames::RingupRank3
                                  : GameAudioNames::RingupRank5;
    Play(cue, AtVolume(RingupVolume));
}

void GameAudioManager::PlayGetStar(int stars)
{
    // Fewer than 3 stars, including zero or a negative count, plays the minor cue.
    Play(stars < 3 ? GameAudioNames::GetStarMinor : GameAudioNames::GetStarMajor);
}

void GameAudioManager::PlayLevelEnd(bool won)
{
    Play(won ? GameAudioNames::LevelEndWin : GameAudioNames::LevelEndLose);
}

void GameAudioManager::PlayPowerUpSound(PowerUpType type)
{
    if (type < 0 || type >= PowerUpTypeCount)
    {
        Log("GameAudioManager: no power-up sound for type %d\n", static_cast<int>(type));
        return;
    }
    Play(PowerUpSoundNames[type]);
}

void GameAudioManager::PlayAccessoryDropped()
{
    Play(GameAudioNames::AccessoryDropped);
}
void GameAudioManager::PlayStyleChainBonus()
{
    Play(GameAudioNames::StyleChainBonus);
}
void GameAudioManager::PlayStyleChainBroken()
{
    Play(GameAudioNames::StyleChainBroken);
}
void GameAudioManager::PlayModelChainBonus()
{
    Play(GameAudioNames::ModelChainBonus);
}
void GameAudioManager::PlayModelChainBroken()
{
    Play(GameAudioNames::ModelChainBroken);
}
void GameAudioManager::PlayItemScore()
{
    Play(GameAudioNames::ItemScore);
}
void GameAudioManager::PlayPavoliDo()
{
    Play(GameAudioNames::PavoliDo);
}
void GameAudioManager::PlayPowerUpReceived()
{
    Play(GameAudioNames::PowerUpReceived);
}
void GameAudioManager::PlayFinalScore()
{
    Play(GameAudioNames::FinalScore);
}
void GameAudioManager::PlayTutorialPopup()
{
    Play(GameAudioNames::TutorialPopup);
}
void GameAudioManager::PlaySaveFile()
{
    Play(GameAudioNames::SaveFile);
}
void GameAudioManager::PlaySignatureOutfit()
{
    Play(GameAudioNames::SignatureOutfit);
}
void GameAudioManager::PlaySuitCreated()
{
    Play(GameAudioNames::SuitCreated);
}

ISound* GameAudioManager::FindCue(const char* cue)
{
    // A null or empty name returns null without logging.
    if (!cue || !*cue)
        return nullptr;
    ISound* sound = nullptr;
    // When there is no resource manager, the lookup is skipped and the cue is treated as missing.
    if (HasResourceManager())
        sound = dynamic_cast<ISound*>(ResourceManager::Instance().Find(Label(cue)));
    // insert(...).second is true only the first time a name is recorded, so each missing cue is
    // logged once.
    if (!sound && reportedMissing.insert(cue).second)
        Log("GameAudioManager: sound \"%s\" is missing; it plays nothing\n", cue);
    return sound;
}

void GameAudioManager::Play(const char* cue, const Audio::PlaySoundParams& params)
{
    if (ISound* sound = FindCue(cue))
        Audio::PlaySound(sound, params);
}

void GameAudioManager::Play(const char* cue)
{
    Play(cue, Audio::PlaySoundParams());
}

void GameAudioManager::PlayInto(SoundChannelHandle& field, const char* cue, const Audio::PlaySoundParams& params)
{
    // The handle is reset before the lookup, so a missing cue leaves the channel empty rather than
    // still holding the previous sound.
    field.reset();
    if (ISound* sound = FindCue(cue))
        Audio::PlaySound(sound, field, params);
}

void GameAudioManager::PlayInto(SoundChannelHandle& field, const char* cue)
{
    PlayInto(field, cue, Audio::PlaySoundParams());
}

#include "App/GameAudioManager.h"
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

const char* const MainMenuMusic = "MUSIC_MainMenu";
const char* const DressUpMusic = "MUSIC_DressUpMode";
const char* const OutfitStingGood = "SFX_OutfitSting_Good";
const char* const OutfitStingBad = "SFX_OutfitSting_Bad";
const char* const BetterThanNaked = "SFX_BetterThanNaked";
const char* const AudienceCheer = "SFX_Audience_Cheer";
const char* const AudienceBoo = "SFX_Audience_Boo";
const char* const AudienceAmbient = "SFX_Audience_Ambient";
const char* const AudienceImpatient = "SFX_Audience_Impatient";
const char* const RingupRank1 = "SFX_RingupRank_1";
const char* const RingupRank3 = "SFX_RingupRank_3";
const char* const RingupRank5 = "SFX_RingupRank_5";
const char* const ClothingHintGood = "SFX_ClothingHint_Good";
const char* const ClothingHintBad = "SFX_ClothingHint_Bad";
const char* const GetStarMinor = "SFX_GetStar_Minor";
const char* const GetStarMajor = "SFX_GetStar_Major";
const char* const LevelEndWin = "SFX_LevelEnd_Win";
const char* const LevelEndLose = "SFX_LevelEnd_Lose";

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
    if (theAudioManager == this)
        theAudioManager = nullptr;
}

bool GameAudioManager::IsPlaying(const SoundChannelHandle& channel)
{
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
    StopChannel(audienceChannel);
    if (state == musicState && !force)
        return;
    musicState = state;
    StopChannel(musicChannel);
    switch (state)
    {
    case MusicMainMenu: PlayInto(musicChannel, MainMenuMusic, AtVolume(MusicVolume)); break;
    case MusicGame: PlayInto(musicChannel, PickGameTrack(), AtVolume(MusicVolume)); break;
    case MusicDressUp: PlayInto(musicChannel, DressUpMusic, AtVolume(MusicVolume)); break;
    default: break;
    }
}

void GameAudioManager::PlayAudienceLoop(bool impatient)
{
    if (impatient)
    {
        StopChannel(audienceChannel);
        PlayInto(audienceChannel, AudienceImpatient);
        return;
    }
    if (IsPlaying(audienceChannel))
        return;
    PlayInto(audienceChannel, AudienceAmbient);
}

void GameAudioManager::PlayOutfitReaction(bool good, bool betterThanNaked)
{
    StopChannel(stingChannel);
    StopChannel(audienceChannel);
    if (good)
    {
        PlayInto(stingChannel, OutfitStingGood, AtVolume(StingVolume));
        PlayInto(audienceChannel, AudienceCheer);
    }
    else
    {
        PlayInto(stingChannel, betterThanNaked ? BetterThanNaked : OutfitStingBad, AtVolume(StingVolume));
        PlayInto(audienceChannel, AudienceBoo);
    }
}

void GameAudioManager::PlayClothingHint(bool good)
{
    StopChannel(stingChannel);
    PlayInto(stingChannel, good ? ClothingHintGood : ClothingHintBad);
}

void GameAudioManager::PlayRingup(int rank)
{
    const char* cue = rank == 0 ? RingupRank1 : rank == 1 ? RingupRank3 : RingupRank5;
    Play(cue, AtVolume(RingupVolume));
}

void GameAudioManager::PlayGetStar(int stars)
{
    Play(stars < 3 ? GetStarMinor : GetStarMajor);
}

void GameAudioManager::PlayLevelEnd(bool won)
{
    Play(won ? LevelEndWin : LevelEndLose);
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
    Play("SFX_AccessoryDropped");
}
void GameAudioManager::PlayStyleChainBonus()
{
    Play("SFX_StyleChainBonus");
}
void GameAudioManager::PlayStyleChainBroken()
{
    Play("SFX_StyleChainBroken");
}
void GameAudioManager::PlayModelChainBonus()
{
    Play("SFX_ModelChainBonus");
}
void GameAudioManager::PlayModelChainBroken()
{
    Play("SFX_ModelChainBroken");
}
void GameAudioManager::PlayItemScore()
{
    Play("SFX_ItemScore");
}
void GameAudioManager::PlayPavoliDo()
{
    Play("SFX_PavoliDo");
}
void GameAudioManager::PlayPowerUpReceived()
{
    Play("SFX_PowerUpReceived");
}
void GameAudioManager::PlayFinalScore()
{
    Play("SFX_FinalScore");
}
void GameAudioManager::PlayTutorialPopup()
{
    Play("SFX_TutorialPopup");
}
void GameAudioManager::PlaySaveFile()
{
    Play("SFX_SaveFile");
}
void GameAudioManager::PlaySignatureOutfit()
{
    Play("SFX_SignatureOutfit");
}
void GameAudioManager::PlaySuitCreated()
{
    Play("SFX_SuitCreated");
}

ISound* GameAudioManager::FindCue(const char* cue)
{
    if (!cue || !*cue)
        return nullptr;
    ISound* sound = nullptr;
    if (HasResourceManager())
        sound = dynamic_cast<ISound*>(ResourceManager::Instance().Find(Label(cue)));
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
    field.reset();
    if (ISound* sound = FindCue(cue))
        Audio::PlaySound(sound, field, params);
}

void GameAudioManager::PlayInto(SoundChannelHandle& field, const char* cue)
{
    PlayInto(field, cue, Audio::PlaySoundParams());
}

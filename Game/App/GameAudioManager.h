#pragma once
#include "App/GameConstants.h"
#include "Audio/ISoundChannel.h"

#include <set>
#include <string>

namespace Tavrin {
class ISound;
namespace Audio {
struct PlaySoundParams;
}
}

// Music states of GameAudioManager::SetMusic.
enum MusicState
{
    MusicNone = 0,
    MusicMainMenu = 1,
    MusicGame = 2,
    MusicDressUp = 3
};

constexpr int GameMusicCount = 5;
// "MUSIC_Game_1" .. "MUSIC_Game_5": the game screen draws one at random.
extern const char* const GameMusicNames[GameMusicCount];
// Indexed by PowerUpType; Highlight's entry is empty (no sound).
extern const char* const PowerUpSoundNames[PowerUpTypeCount];

// The game's one place that turns game events into music and sound cues. Cues are sound
// resources looked up by name; a missing one plays nothing and is logged once per name.
// Three channels are kept: the crowd, the stings and hints, and the music; each holds the
// channel last started into it (one reference), or nothing when that play did not start.
// Created on first use; main thread only.
class GameAudioManager
{
public:
    static GameAudioManager& Instance();
    // The game never deletes it; tests do, before the audio platform goes.
    ~GameAudioManager();
    GameAudioManager(const GameAudioManager&) = delete;
    GameAudioManager& operator=(const GameAudioManager&) = delete;

    // Always stops the crowd. A new state (or force) stops the music and starts the state's
    // track; the same state without force leaves the music playing.
    void SetMusic(int state, bool force);
    // impatient restarts the crowd channel with the impatient loop; otherwise the ambience
    // starts only when the crowd channel is idle, so a reaction plays to its end first.
    void PlayAudienceLoop(bool impatient);
    void PlayOutfitReaction(bool good, bool betterThanNaked);
    void PlayClothingHint(bool good);
    // rank 0, 1, anything else.
    void PlayRingup(int rank);
    void PlayGetStar(int stars);
    void PlayLevelEnd(bool won);
    // Highlight, and a value outside the enumeration, play nothing.
    void PlayPowerUpSound(PowerUpType type);

    void PlayAccessoryDropped();
    void PlayStyleChainBonus();
    void PlayStyleChainBroken();
    void PlayModelChainBonus();
    void PlayModelChainBroken();
    void PlayItemScore();
    void PlayPavoliDo();
    void PlayPowerUpReceived();
    void PlayFinalScore();
    void PlayTutorialPopup();
    void PlaySaveFile();
    void PlaySignatureOutfit();
    void PlaySuitCreated();

    int GetMusicState() const { return musicState; }
    // The channels kept, null when none (a stopped channel stays until the next play).
    Tavrin::ISoundChannel* GetAudienceChannel() const { return audienceChannel.get(); }
    Tavrin::ISoundChannel* GetStingChannel() const { return stingChannel.get(); }
    Tavrin::ISoundChannel* GetMusicChannel() const { return musicChannel.get(); }

private:
    GameAudioManager() = default;

    // Stops the channel when it plays; the field keeps naming it.
    static void StopChannel(const Tavrin::SoundChannelHandle& channel);
    static bool IsPlaying(const Tavrin::SoundChannelHandle& channel);
    const char* PickGameTrack() const;
    // The cue's sound resource; null (logged once per name) when missing, null for "".
    Tavrin::ISound* FindCue(const char* cue);
    // Plays the cue and keeps no channel.
    void Play(const char* cue, const Tavrin::Audio::PlaySoundParams& params);
    void Play(const char* cue);
    // Empties the field, then stores the started channel (or nothing).
    void PlayInto(Tavrin::SoundChannelHandle& field, const char* cue, const Tavrin::Audio::PlaySoundParams& params);
    void PlayInto(Tavrin::SoundChannelHandle& field, const char* cue);

    Tavrin::SoundChannelHandle audienceChannel;
    Tavrin::SoundChannelHandle stingChannel;
    Tavrin::SoundChannelHandle musicChannel;
    int musicState = MusicNone;
    // Cue names already reported missing.
    std::set<std::string> reportedMissing;
};

/*
 * Declares each named sound cue as a constant paired with the kind "sound", then gathers them all
 * into one array and wraps that array in a NameTable. GameAudioManager looks cues up by their name
 * text, so a name here has to match a sound resource exactly.
 */
#pragma once
#include "App/DataNames.h"

// The sounds and music the audio director plays by name (the level music and the power-ups'
// sounds are its tables GameMusicNames and PowerUpSoundNames).
namespace GameAudioNames {

// The first part of each entry is the cue text that is looked up. The second part, "sound", gives
// the kind, and every entry in this file uses that same kind.
inline constexpr DataName MainMenuMusic{"MUSIC_MainMenu", "sound"};
inline constexpr DataName DressUpMusic{"MUSIC_DressUpMode", "sound"};
inline constexpr DataName OutfitStingGood{"SFX_OutfitSting_Good", "sound"};
inline constexpr DataName OutfitStingBad{"SFX_OutfitSting_Bad", "sound"};
inline constexpr DataName BetterThanNaked{"SFX_BetterThanNaked", "sound"};
inline constexpr DataName AudienceCheer{"SFX_Audience_Cheer", "sound"};
inline constexpr DataName AudienceBoo{"SFX_Audience_Boo", "sound"};
inline constexpr DataName AudienceAmbient{"SFX_Audience_Ambient", "sound"};
inline constexpr DataName AudienceImpatient{"SFX_Audience_Impatient", "sound"};
// Only ranks 1, 3 and 5 have ring-up sounds. GameAudioManager's PlayRingup picks among three cues
// by rank 0, rank 1 and any other rank.
inline constexpr DataName RingupRank1{"SFX_RingupRank_1", "sound"};
inline constexpr DataName RingupRank3{"SFX_RingupRank_3", "sound"};
inline constexpr DataName RingupRank5{"SFX_RingupRank_5", "sound"};
inline constexpr DataName ClothingHintGood{"SFX_ClothingHint_Good", "sound"};
inline constexpr DataName ClothingHintBad{"SFX_ClothingHint_Bad", "sound"};
inline constexpr DataName GetStarMinor{"SFX_GetStar_Minor", "sound"};
inline constexpr DataName GetStarMajor{"SFX_GetStar_Major", "sound"};
inline constexpr DataName LevelEndWin{"SFX_LevelEnd_Win", "sound"};
inline constexpr DataName LevelEndLose{"SFX_LevelEnd_Lose", "sound"};
inline constexpr DataName AccessoryDropped{"SFX_AccessoryDropped", "sound"};
inline constexpr DataName StyleChainBonus{"SFX_StyleChainBonus", "sound"};
inline constexpr DataName StyleChainBroken{"SFX_StyleChainBroken", "sound"};
inline constexpr DataName ModelChainBonus{"SFX_ModelChainBonus", "sound"};
inline constexpr DataName ModelChainBroken{"SFX_ModelChainBroken", "sound"};
inline constexpr DataName ItemScore{"SFX_ItemScore", "sound"};
inline constexpr DataName PavoliDo{"SFX_PavoliDo", "sound"};
inline constexpr DataName PowerUpReceived{"SFX_PowerUpReceived", "sound"};
inline constexpr DataName FinalScore{"SFX_FinalScore", "sound"};
inline constexpr DataName TutorialPopup{"SFX_TutorialPopup", "sound"};
inline constexpr DataName SaveFile{"SFX_SaveFile", "sound"};
inline constexpr DataName SignatureOutfit{"SFX_SignatureOutfit", "sound"};
inline constexpr DataName SuitCreated{"SFX_SuitCreated", "sound"};
// Played by the clothing's views as an item is picked up and put back.
inline constexpr DataName PickupClothing{"SFX_PickupClothing", "sound"};
inline constexpr DataName DropOffClothing{"SFX_DropOffClothing", "sound"};

// Resources lists all 33 names declared above, each one once and in declaration order. A cue
// declared above but left out of this array is not part of Table.
inline constexpr DataName Resources[] = {
    MainMenuMusic,    DressUpMusic,    OutfitStingGood,   OutfitStingBad,  BetterThanNaked,  AudienceCheer,
    AudienceBoo,      AudienceAmbient, AudienceImpatient, RingupRank1,     RingupRank3,      RingupRank5,
    ClothingHintGood, ClothingHintBad, GetStarMinor,      GetStarMajor,    LevelEndWin,      LevelEndLose,
    AccessoryDropped, StyleChainBonus, StyleChainBroken,  ModelChainBonus, ModelChainBroken, ItemScore,
    PavoliDo,         PowerUpReceived, FinalScore,        TutorialPopup,   SaveFile,         SignatureOutfit,
    SuitCreated,      PickupClothing,  DropOffClothing};
// Table pairs Resources with the descriptive text "the audio director". Resources is a constexpr
// array, so it stays alive as long as Table does.
inline constexpr NameTable Table{"the audio director", Resources};

}

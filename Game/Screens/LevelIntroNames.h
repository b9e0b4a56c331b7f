/*
 * Names what the level intro reads: its layout, the stage backgrounds, the six character layouts
 * and the node names of each part. Resources lists all eight, so every character layout is named,
 * not only the two a level uses. LevelIntroMode::CharacterLayout indexes CharacterLayouts
 * directly, so their order decides which layout each character number gets. Layouts groups node
 * names by the path above them: the intro, the score bar, both sides sharing SideNodes, the tip
 * box, the pathless play button, and 'anim' per character layout.
 */
#pragma once
#include "App/DataNames.h"

// The data the level intro reads by name.
namespace LevelIntroNames {

inline constexpr DataName Layout{"LevelIntroLayout", "scenelayout"};
inline constexpr DataName Backgrounds{"LevelIntroBG", "imagelist"};
// The characters' layouts, by the level's character number.
inline constexpr DataName CharacterLayouts[] = {
    {"VexaHappyLayout", "scenelayout"}, {"VexaangryLayout", "scenelayout"},    {"QelHappyLayout", "scenelayout"},
    {"QelAngryLayout", "scenelayout"},  {"OrvendoHappyLayout", "scenelayout"}, {"OrvendoAngryLayout", "scenelayout"}};

inline constexpr const char* Intro = "LevelIntro";
inline constexpr const char* Title = "title";
inline constexpr const char* LevelName = "levelName";
inline constexpr const char* Background = "bg";
inline constexpr const char* ScoreBar = "ScoreBar";
// These are the threshold texts of stars 3, 4 and 5, and ShowThresholds reads ScoreTexts[i - 2]
// for star i + 1.
inline constexpr const char* ScoreTexts[] = {"3star_score", "4star_score", "5star_score"};
// The five stars' marks, first to fifth.
inline constexpr const char* ScoreMarks[] = {"scoreMark_1", "scoreMark_2", "scoreMark_3", "scoreMark_4", "scoreMark_5"};
inline constexpr const char* StarMeterFull = "star_meter_full";
inline constexpr const char* Characters = "Characters";
// Index 0 is the left side, whose bubble gets the text for true; index 1 is the right side, whose
// character is mirrored.
inline constexpr const char* Sides[] = {"left", "right"};
// This is the same name as FashionDoText, and the two differ only in their parent paths.
inline constexpr const char* SideText = "text";
inline constexpr const char* Character = "character";
// The right character's picture is looked up by this name inside 'character', and 'anim' is looked
// up under it.
inline constexpr const char* CharacterPicture = "char";
inline constexpr const char* FashionDo = "FashionDo";
inline constexpr const char* FashionDoNumber = "number";
inline constexpr const char* FashionDoText = "text";
inline constexpr const char* PlayButton = "playButton";
// A character's layout.
inline constexpr const char* CharacterAnimation = "anim";

inline constexpr DataName Resources[] = {Layout,
                                         Backgrounds,
                                         CharacterLayouts[0],
                                         CharacterLayouts[1],
                                         CharacterLayouts[2],
                                         CharacterLayouts[3],
                                         CharacterLayouts[4],
                                         CharacterLayouts[5]};
inline constexpr const char* IntroPath[] = {Intro};
inline constexpr const char* IntroNodes[] = {Title, LevelName, Background};
inline constexpr const char* ScoreBarPath[] = {Intro, ScoreBar};
inline constexpr const char* ScoreBarNodes[] = {ScoreTexts[0], ScoreTexts[1], ScoreTexts[2],
                                                ScoreMarks[0], ScoreMarks[1], ScoreMarks[2],
                                                ScoreMarks[3], ScoreMarks[4], StarMeterFull};
inline constexpr const char* LeftPath[] = {Intro, Characters, Sides[0]};
inline constexpr const char* RightPath[] = {Intro, Characters, Sides[1]};
inline constexpr const char* SideNodes[] = {SideText, Character};
inline constexpr const char* FashionDoPath[] = {Intro, FashionDo};
inline constexpr const char* FashionDoNodes[] = {FashionDoNumber, FashionDoText};
inline constexpr const char* Buttons[] = {PlayButton};
inline constexpr const char* CharacterNodes[] = {CharacterAnimation};
inline constexpr LayoutNodes Layouts[] = {
    {Layout, IntroNodes, {}, IntroPath},         {Layout, ScoreBarNodes, {}, ScoreBarPath},
    {Layout, SideNodes, {}, LeftPath},           {Layout, SideNodes, {}, RightPath},
    {Layout, FashionDoNodes, {}, FashionDoPath}, {Layout, Buttons},
    {CharacterLayouts[0], CharacterNodes},       {CharacterLayouts[1], CharacterNodes},
    {CharacterLayouts[2], CharacterNodes},       {CharacterLayouts[3], CharacterNodes},
    {CharacterLayouts[4], CharacterNodes},       {CharacterLayouts[5], CharacterNodes},
};
inline constexpr NameTable Table{"the level intro", Resources, Layouts};

}

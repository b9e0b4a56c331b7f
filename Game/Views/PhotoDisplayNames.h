/*
 * Lists by name what the walk's scoring display loads and which nodes its layouts must hold. Each
 * DataName pairs a data key with a kind tag. Node names are plain strings, and path arrays chain
 * them to reach nested groups. Resources gathers every DataName declared here. Layouts ties each
 * node list to its layout, its numbered series and its path, and Table bundles both under a
 * description.
 */
#pragma once
#include "App/DataNames.h"

// The data the scoring display of a walk (the three photographs and the score board) reads by
// name.
namespace PhotoDisplayNames {

// The first string is the key as the data spells it and the second is the kind looked up (scene
// layout, image list, image, sound, float, vector2f). A constant's name need not repeat its key:
// AfterEachPhotoDelay reads "afterEachPhotosDelay".
inline constexpr DataName Layout{"scoringDisplayLayout", "scenelayout"};
// One attribute entry and one accessory match are separate layouts; the last two Layouts entries
// list their nodes.
inline constexpr DataName AttributeEntryLayout{"photoAttributeEntryLayout", "scenelayout"};
inline constexpr DataName AccessoryMatchLayout{"accessory_matchLayout", "scenelayout"};
// Empty and full star pictures come as image lists, not single images.
inline constexpr DataName EmptyStars{"powerUpStar_empty", "imagelist"};
inline constexpr DataName FullStars{"powerUpStar_full", "imagelist"};
inline constexpr DataName NoMatchIcon{"scoringDisplayPhoto_noMatch_small", "image"};
inline constexpr DataName HeavyAttributeIcon{"scoringDisplayPhoto_attributesStar", "image"};
// The shutter of each photograph in turn.
inline constexpr DataName PhotoSounds{"SFX_Photo_%d", "sound", false, 1, 3};
// Timings (seconds) and places.
inline constexpr DataName BeforeFirstPhotoDelay{"beforeFirstPhotoDelay", "float"};
// All timings here are floats, and the places below are vector2f, so the data must hold each under
// that kind.
inline constexpr DataName PhotoSlideUpTime{"photoSlideUpTime", "float"};
inline constexpr DataName AfterEachPhotoDelay{"afterEachPhotosDelay", "float"};
inline constexpr DataName AfterEachPhotoScoreDelay{"afterEachPhotosScoreDisplayDelay", "float"};
inline constexpr DataName AfterEachComboDelay{"afterEachComboAttributeDelay", "float"};
inline constexpr DataName ScoreCountUpTime{"scoreCountUpTime", "float"};
inline constexpr DataName SparklesFlyTime{"scoreDisplaySparklesFlyTime", "float"};
inline constexpr DataName SparkleTarget{"scoreDisplaySparkleTarget", "vector2f"};
inline constexpr DataName FinalScoreEnd{"finalScoreDisplayEndLoc", "vector2f"};
inline constexpr DataName FinalScoreMoveTime{"finalScoreDisplayMoveTime", "float"};
inline constexpr DataName AfterTextGrowDelay{"afterTextGrowDelay", "float"};
inline constexpr DataName AfterSuperModelDelay{"afterSuperModelDelay", "float"};
inline constexpr DataName StarsFlashTime{"starsFlashTime", "float"};
inline constexpr DataName PowerUpStarBezier1{"powerUpStarBezierPt1", "vector2f"};
inline constexpr DataName PowerUpStarBezier2{"powerUpStarBezierPt2", "vector2f"};
inline constexpr DataName PowerUpFlyTime{"powerUpFlyTime", "float"};
inline constexpr DataName AllScoringFinishedDelay{"allScoringFinishedDelay", "float"};

// The layout's nodes.
inline constexpr const char* Background = "bg";
// Node names are matched as strings, and several (Score, Photo, Attribute) serve in more than one
// group.
inline constexpr const char* StyleText = "styleDisplayText";
inline constexpr const char* NormalScoreBoard = "scoreDisplayNormalRef";
inline constexpr const char* PowerUpScoreBoard = "scoreDisplayPowerUpRef";
inline constexpr const char* ScoreText = "scoreText";
inline constexpr const char* ModelIcon = "modelIcon";
// Both this name and the Stars pattern carry a "stars/" prefix. With first 1 and count 5, Stars
// stands for stars/1 through stars/5.
inline constexpr const char* StarBackground = "stars/star_bg";
inline constexpr NumberedNode Stars{"stars/%d", 1, 5};
inline constexpr const char* Photos = "photos";
// Kept in screen order; LeftPath, MiddlePath and RightPath take indices 0, 1 and 2.
inline constexpr const char* PhotoNames[] = {"left", "middle", "right"};
inline constexpr const char* Model = "model";
inline constexpr const char* Attribute = "attribute";
inline constexpr const char* Score = "score";
inline constexpr const char* Starburst = "starburst";
inline constexpr const char* NoMatch = "noMatch";
inline constexpr const char* Photo = "photo";
inline constexpr const char* AccessoryDisplay = "AccessoryDisplay";
inline constexpr const char* FashionDo = "fashionDoRef";
inline constexpr const char* ComboID = "comboID";
inline constexpr const char* ComboText = "comboText";
inline constexpr const char* FinalScore = "finalScoreDisplayRef";
inline constexpr const char* FinalScoreDisplay = "finalScoreDisplay";
inline constexpr const char* SuperModelBonus = "superModelBonus";
inline constexpr const char* ReplaceIcon = "replaceIcon";
inline constexpr const char* OrvendoPortrait = "OrvendoPortrait";
inline constexpr const char* QelPortrait = "QelPortrait";
inline constexpr const char* PortraitAnimation = "anim";
// An attribute's entry.
inline constexpr const char* EntryIcon = "icon";

// Holds each of the 25 DataNames declared above; one added above but left out of this list is not
// among them.
inline constexpr DataName Resources[] = {Layout,
                                         AttributeEntryLayout,
                                         AccessoryMatchLayout,
                                         EmptyStars,
                                         FullStars,
                                         NoMatchIcon,
                                         HeavyAttributeIcon,
                                         PhotoSounds,
                                         BeforeFirstPhotoDelay,
                                         PhotoSlideUpTime,
                                         AfterEachPhotoDelay,
                                         AfterEachPhotoScoreDelay,
                                         AfterEachComboDelay,
                                         ScoreCountUpTime,
                                         SparklesFlyTime,
                                         SparkleTarget,
                                         FinalScoreEnd,
                                         FinalScoreMoveTime,
                                         AfterTextGrowDelay,
                                         AfterSuperModelDelay,
                                         StarsFlashTime,
                                         PowerUpStarBezier1,
                                         PowerUpStarBezier2,
                                         PowerUpFlyTime,
                                         AllScoringFinishedDelay};
// These eight are the nodes listed for the layout itself; the photographs' group "photos" is
// reached only through the photo paths.
inline constexpr const char* RootNodes[] = {Background, StyleText,  NormalScoreBoard, PowerUpScoreBoard,
                                            FashionDo,  FinalScore, OrvendoPortrait,  QelPortrait};
// The normal and power-up boards share these nodes and the star series and differ only in their
// path.
inline constexpr const char* BoardNodes[] = {ScoreText, ModelIcon, StarBackground};
inline constexpr NumberedNode BoardStars[] = {Stars};
inline constexpr const char* NormalBoardPath[] = {NormalScoreBoard};
inline constexpr const char* PowerUpBoardPath[] = {PowerUpScoreBoard};
// All three photographs share this list, so each of left, middle and right must hold all seven
// nodes.
inline constexpr const char* PhotoNodes[] = {Model, Attribute, Score, Starburst, NoMatch, Photo, AccessoryDisplay};
inline constexpr const char* LeftPath[] = {Photos, PhotoNames[0]};
inline constexpr const char* MiddlePath[] = {Photos, PhotoNames[1]};
inline constexpr const char* RightPath[] = {Photos, PhotoNames[2]};
inline constexpr const char* FashionDoPath[] = {FashionDo};
inline constexpr const char* FashionDoNodes[] = {ComboID, Score, ComboText};
inline constexpr const char* FinalScorePath[] = {FinalScore};
inline constexpr const char* FinalScoreNodes[] = {FinalScoreDisplay, SuperModelBonus, ReplaceIcon};
inline constexpr const char* OrvendoPath[] = {OrvendoPortrait};
inline constexpr const char* QelPath[] = {QelPortrait};
inline constexpr const char* PortraitNodes[] = {PortraitAnimation};
inline constexpr const char* EntryNodes[] = {Attribute, EntryIcon};
inline constexpr const char* AccessoryMatchNodes[] = {Photo, Score};
// Each entry gives a layout, the node names looked for, its numbered series ({} where none) and
// the path to the group holding them; entries with no path list the layout's own nodes.
inline constexpr LayoutNodes Layouts[] = {
    {Layout, RootNodes},
    {Layout, BoardNodes, BoardStars, NormalBoardPath},
    {Layout, BoardNodes, BoardStars, PowerUpBoardPath},
    {Layout, PhotoNodes, {}, LeftPath},
    {Layout, PhotoNodes, {}, MiddlePath},
    {Layout, PhotoNodes, {}, RightPath},
    {Layout, FashionDoNodes, {}, FashionDoPath},
    {Layout, FinalScoreNodes, {}, FinalScorePath},
    {Layout, PortraitNodes, {}, OrvendoPath},
    {Layout, PortraitNodes, {}, QelPath},
    {AttributeEntryLayout, EntryNodes},
    {AccessoryMatchLayout, AccessoryMatchNodes},
};
// The description string names the display, for whatever reports use this table.
inline constexpr NameTable Table{"the scoring display", Resources, Layouts};

}

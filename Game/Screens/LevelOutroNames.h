/*
 * Names every resource and scene node the level outro looks up: the data it loads by name and
 * type, and the nodes inside its one layout. The path arrays give the chain of parent nodes from
 * the layout's root down. Each Layouts entry pairs that layout with a set of names, numbered
 * patterns and the path they sit under. Table gathers all of it under the screen's description.
 */
#pragma once
#include "App/DataNames.h"

// The data the level outro reads by name.
namespace LevelOutroNames {

// The one layout that every Layouts entry below reads, so both pages, the photos and the buttons
// all come from it.
inline constexpr DataName Layout{"levelOutroLayout", "scenelayout"};
inline constexpr DataName HighlightColor{"attributeHighlightColor", "colorf"};
// The signature page's title image, one for a passed level and one for a failed one.
inline constexpr DataName WinTitle{"levelOutro_WinTitle", "image"};
inline constexpr DataName LoseTitle{"levelOutro_LoseTitle", "image"};
// The review text and headline used for a failed level.
inline constexpr DataName FailReviewText{"LevelOutro.FailReviewText", "string"};
inline constexpr DataName FailReviewHeadline{"LevelOutro.FailReviewHeadline", "string"};

// The outro's root node: every path below starts here.
inline constexpr const char* Outro = "levelOutro";
inline constexpr const char* ReviewTitle = "text_review_title";
inline constexpr const char* LevelNumber = "level_num";
// The high-score page.
inline constexpr const char* HighScores = "highScores";
// The three photo slots, left to right; both pages use the same names, told apart only by the page
// in their path.
inline constexpr const char* Photos[] = {"photo_left", "photo_middle", "photo_right"};
inline constexpr const char* ModelAttach = "modelAttach";
// PhotoScore and ScoreBoard are the same text, "score": one sits under a photo, the other straight
// under the high-score page, and only the path tells them apart.
inline constexpr const char* PhotoScore = "score";
inline constexpr const char* ScoreBoard = "score";
// Stars and markers share StarSlots' numbering, 1 to 5, filled into the %d pattern.
inline constexpr NumberedNode Stars{"star%d", 1, 5};
inline constexpr NumberedNode ScoreMarkers{"scoreMarker%d", 1, 5};
// The five star places, always shown by the layout itself under the stars won.
inline constexpr NumberedNode StarSlots{"starSlot%d", 1, 5};
// The score texts needed for three, four and five stars, in that order.
inline constexpr const char* ThresholdTexts[] = {"3star_score", "4star_score", "5star_score"};
inline constexpr const char* StarMeterFull = "star_meter_full";
inline constexpr const char* CurrentScore = "current_score";
// Where the page's face ends on the right, inside its frame: the score ends here at the furthest.
inline constexpr const char* ScoreEdge = "scoreEdge";
inline constexpr const char* ArticleText = "articleText";
inline constexpr const char* ArticleTitle = "articleTitle";
inline constexpr const char* NextButtonFlash = "nextButtonFlash";
inline constexpr const char* NextLevel = "nextLevel";
inline constexpr const char* PageBack = "pageBack";
// The signature outfits' page.
inline constexpr const char* SignatureOutfits = "signatureOutfits";
inline constexpr const char* Locked = "locked";
inline constexpr const char* Unlocked = "unlocked";
inline constexpr const char* Title = "title";
inline constexpr const char* DressUpNotice = "DressUpNotice";
inline constexpr const char* PageNext = "pageNext";
// Buttons found by name.
inline constexpr const char* ReplayLevel = "replayLevel";
inline constexpr const char* DressUpMode = "dressUpMode";

inline constexpr DataName Resources[] = {Layout,    HighlightColor, WinTitle,
                                         LoseTitle, FailReviewText, FailReviewHeadline};
inline constexpr const char* OutroPath[] = {Outro};
inline constexpr const char* OutroNodes[] = {ReviewTitle, LevelNumber};
inline constexpr const char* HighScoresPath[] = {Outro, HighScores};
// NextButtonFlash is listed for both pages, once under each page's path.
inline constexpr const char* HighScoresNodes[] = {ArticleText, ArticleTitle, NextButtonFlash, NextLevel, PageBack};
inline constexpr const char* PhotoNodes[] = {ModelAttach, PhotoScore};
inline constexpr const char* HighScorePhoto0[] = {Outro, HighScores, Photos[0]};
inline constexpr const char* HighScorePhoto1[] = {Outro, HighScores, Photos[1]};
inline constexpr const char* HighScorePhoto2[] = {Outro, HighScores, Photos[2]};
inline constexpr const char* ScoreBoardPath[] = {Outro, HighScores, ScoreBoard};
// The threshold texts come through ThresholdTexts, so their order matches that array.
inline constexpr const char* ScoreBoardNodes[] = {ThresholdTexts[0], ThresholdTexts[1], ThresholdTexts[2],
                                                  StarMeterFull,     CurrentScore,      ScoreEdge};
inline constexpr NumberedNode ScoreBoardNumbered[] = {Stars, ScoreMarkers, StarSlots};
inline constexpr const char* SignaturePath[] = {Outro, SignatureOutfits};
inline constexpr const char* SignatureNodes[] = {Title, DressUpNotice, NextButtonFlash, PageNext};
inline constexpr const char* SignaturePhoto0[] = {Outro, SignatureOutfits, Photos[0]};
inline constexpr const char* SignaturePhoto1[] = {Outro, SignatureOutfits, Photos[1]};
inline constexpr const char* SignaturePhoto2[] = {Outro, SignatureOutfits, Photos[2]};
inline constexpr const char* SignaturePhotoNodes[] = {Locked, Unlocked};
// The signature photos hold ModelAttach one node deeper, under Unlocked, while the high-score
// photos hold it directly.
inline constexpr const char* UnlockedNodes[] = {ModelAttach};
inline constexpr const char* SignatureUnlocked0[] = {Outro, SignatureOutfits, Photos[0], Unlocked};
inline constexpr const char* SignatureUnlocked1[] = {Outro, SignatureOutfits, Photos[1], Unlocked};
inline constexpr const char* SignatureUnlocked2[] = {Outro, SignatureOutfits, Photos[2], Unlocked};
inline constexpr const char* Buttons[] = {ReplayLevel, DressUpMode};
// The last entry has no path, so the buttons are looked up by name alone.
inline constexpr LayoutNodes Layouts[] = {
    {Layout, OutroNodes, {}, OutroPath},
    {Layout, HighScoresNodes, {}, HighScoresPath},
    {Layout, PhotoNodes, {}, HighScorePhoto0},
    {Layout, PhotoNodes, {}, HighScorePhoto1},
    {Layout, PhotoNodes, {}, HighScorePhoto2},
    {Layout, ScoreBoardNodes, ScoreBoardNumbered, ScoreBoardPath},
    {Layout, SignatureNodes, {}, SignaturePath},
    {Layout, SignaturePhotoNodes, {}, SignaturePhoto0},
    {Layout, SignaturePhotoNodes, {}, SignaturePhoto1},
    {Layout, SignaturePhotoNodes, {}, SignaturePhoto2},
    {Layout, UnlockedNodes, {}, SignatureUnlocked0},
    {Layout, UnlockedNodes, {}, SignatureUnlocked1},
    {Layout, UnlockedNodes, {}, SignatureUnlocked2},
    {Layout, Buttons},
};
inline constexpr NameTable Table{"the level outro", Resources, Layouts};

}

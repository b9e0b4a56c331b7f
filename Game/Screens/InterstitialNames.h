/*
 * Names the two story layouts, their image lists, the quote card's flash time, and the nodes each
 * layout holds under its top node, Cutscene or QuoteCard. Table gathers them under 'the story
 * pages and quote cards'.
 */
#pragma once
#include "App/DataNames.h"

// The data the story pages and quote cards read by name.
namespace InterstitialNames {

inline constexpr DataName CutsceneLayout{"CutsceneLayout", "scenelayout"};
// This list is read at position index - 1, where index is the story page's number counted from 1.
inline constexpr DataName Articles{"CutsceneArticles", "imagelist"};
inline constexpr DataName QuoteCardLayout{"QuoteCardLayout", "scenelayout"};
inline constexpr DataName QuoteCards{"QuoteCardImage", "imagelist"};
inline constexpr DataName FlashTime{"QuoteNextButtonFlashTime", "float"};

inline constexpr const char* Cutscene = "Cutscene";
inline constexpr const char* ArticleImage = "articleImage";
inline constexpr const char* QuoteCard = "QuoteCard";
inline constexpr const char* QuoteCardImage = "quoteCard";
inline constexpr const char* Rollover = "rollover";
// Both layouts name their next button this way, so InterstitialMode closes either kind of page
// with one comparison.
inline constexpr const char* NextButton = "NextButton";

inline constexpr DataName Resources[] = {CutsceneLayout, Articles, QuoteCardLayout, QuoteCards, FlashTime};
inline constexpr const char* CutscenePath[] = {Cutscene};
inline constexpr const char* CutsceneNodes[] = {ArticleImage, NextButton};
inline constexpr const char* QuoteCardPath[] = {QuoteCard};
inline constexpr const char* QuoteCardNodes[] = {QuoteCardImage, Rollover, NextButton};
inline constexpr LayoutNodes Layouts[] = {
    {CutsceneLayout, CutsceneNodes, {}, CutscenePath},
    {QuoteCardLayout, QuoteCardNodes, {}, QuoteCardPath},
};
inline constexpr NameTable Table{"the story pages and quote cards", Resources, Layouts};

}

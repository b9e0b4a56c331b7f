/*
 * Builds a level's title from its stage's localized title and its number in that stage, joined by
 * one space.
 */
#include "Screens/LevelStars.h"

#include "App/GameProgress.h"
#include "App/LocalizedTextManager.h"
#include "Base/Label.h"
#include "Platform/System/TextFormat.h"

std::wstring LevelTitle(const Tavrin::Label& level)
{
    const GameProgress& progress = GameProgress::Instance();
    return (Tavrin::TextFormat(L"%1% %2%") %
            LocalizedTextManager::Instance().GetStageTitle(progress.GetStageOfLevel(level)) %
            progress.GetLevelNumberInStage(level))
        .str();
}

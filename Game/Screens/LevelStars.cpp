#include "Screens/LevelStars.h"

#include "App/GameProgress.h"
#include "App/LocalizedTextManager.h"
#include "Base/Label.h"
#include "Platform/System/TextFormat.h"

#include <algorithm>

int CountLevelStars(const std::vector<std::int32_t>& thresholds, int score)
{
    const int count = std::min<int>(5, int(thresholds.size()));
    int stars = 0;
    while (stars < count && score >= thresholds[stars])
        ++stars;
    return stars;
}

bool IsLevelPassed(const std::vector<std::int32_t>& thresholds, int score)
{
    return CountLevelStars(thresholds, score) >= PassingStars;
}

std::wstring LevelTitle(const Tavrin::Label& level)
{
    const GameProgress& progress = GameProgress::Instance();
    return (Tavrin::TextFormat(L"%1% %2%") %
            LocalizedTextManager::Instance().GetStageTitle(progress.GetStageOfLevel(level)) %
            progress.GetLevelNumberInStage(level))
        .str();
}

/*
 * Keeps the level's score, finds the stars each change crosses, and is found or made on demand in
 * the current mode's database.
 */
#include "Play/ScoreManager.h"

#include "App/DataNumbers.h"
#include "App/GameConstants.h"
#include "App/LevelStarCount.h"
#include "App/LevelStats.h"
#include "Framework/ObjectDatabase.h"
#include "Play/GameLevel.h"
#include "Play/StyleBoard.h"

#include <algorithm>

Tavrin::Label ScoreManager::GetName() const
{
    return Tavrin::Label(ScoreManagerName);
}

int ScoreManager::GetStarThreshold(int star) const
{
    // With starPoints {100, 250, 400}, star 2 gives 250 and star 4 gives 0.
    if (star < 1 || star > static_cast<int>(starPoints.size()))
        return 0;
    return starPoints[star - 1];
}

int ScoreManager::CountStars(int value) const
{
    return CountLevelStars(starPoints, value);
}

void ScoreManager::AddScore(int delta)
{
    const int old = score;
    // Saturates: a huge gain holds the score at int's top, a loss stops at 0.
    score = std::max(0, AddSaturated(score, delta));
    scoreChanged();

    // A loss or an unchanged count returns here, before any star record.
    const int before = CountStars(old);
    const int now = CountStars(score);
    if (now <= before)
        return;
    StyleBoard* board = GetStyleBoard();
    const int entries = board ? board->GetEntryCount() : 0;
    // Each newly passed star is recorded on its own, counted from 0, with the entries left on the
    // board (0 without one): a jump from 0 to 2 stars records stars 0 and 1.
    for (int star = before; star < now; ++star)
        LevelStats::Instance().SetStarStyle(entries, star);
    if (GameLevel* level = GetGameLevel())
        level->SetPendingStars(now);
}

ScoreManager* GetScoreManager()
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database)
        return nullptr;
    // Something of another type under this name does not count, and a new manager is added.
    if (auto* found = dynamic_cast<ScoreManager*>(database->FindByName(Tavrin::Label(ScoreManagerName))))
        return found;
    auto* made = new ScoreManager;
    database->Add(made);
    return made;
}

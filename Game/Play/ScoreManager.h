#pragma once
#include "Base/Label.h"
#include "Framework/Object.h"

#include <boost/function.hpp>
#include <boost/signals2.hpp>
#include <vector>

// The level's score (never below 0) and its star thresholds. Registered as "SCORE_MANAGER";
// points reach it only through GameLevel::AddScore. Each newly reached star is recorded in the
// level statistics and handed to the level for its announcement.
class ScoreManager : public Tavrin::Object
{
public:
    using ScoreChangedHandler = void();

    ScoreManager() = default;

    Tavrin::Label GetName() const override;

    void SetStarPoints(const std::vector<int>& points) { starPoints = points; }
    const std::vector<int>& GetStarPoints() const { return starPoints; }
    int GetScore() const { return score; }
    // Counted from 1; 0 for star 0 and for a star beyond the list.
    int GetStarThreshold(int star) const;
    // The stars the score has earned (CountLevelStars).
    int GetStarCount() const { return CountStars(score); }

    // Fires the score signal on every call, whether the score moved or not.
    void AddScore(int delta);

    boost::signals2::connection ConnectScoreChanged(const boost::function<ScoreChangedHandler>& slot)
    {
        return scoreChanged.connect(slot);
    }

private:
    int CountStars(int value) const;

    boost::signals2::signal<ScoreChangedHandler> scoreChanged;
    int score = 0;
    std::vector<int> starPoints;
};

// The current mode's score manager; created and added when there is none (null without a mode).
ScoreManager* GetScoreManager();

#pragma once
#include "Framework/Object.h"

#include <vector>

class GameLevel;
class MeterBarNode;
class SceneNode;
class StyledTextSpriteNode;

// The level's score board below the game screen's UI node: "score_board" / "currentScore"
// counts up to each new score in 0.2 s, "score_board" / "starMeter" fills two units per star
// threshold passed (0 to 10). The level connects OnScoreChanged to the score signal.
class PointsView : public Tavrin::Object
{
public:
    // Either node may be missing; the view then leaves that part alone.
    PointsView(SceneNode* ui, GameLevel* level);

    void OnScoreChanged();
    // The meter value for the current score.
    int ComputeStarMeterValue() const;

    // The meter value for score against the level's thresholds: two units for each star the
    // score has earned (CountLevelStars), and one more for the second half of the way to the
    // next threshold. It reaches the next star's value only with the star itself.
    static int StarMeterValue(int score, const std::vector<int>& thresholds);

    StyledTextSpriteNode* GetScoreText() const { return scoreText; }
    MeterBarNode* GetStarMeter() const { return starMeter; }

private:
    StyledTextSpriteNode* scoreText = nullptr;
    MeterBarNode* starMeter = nullptr;
    int shownScore = 0;
};

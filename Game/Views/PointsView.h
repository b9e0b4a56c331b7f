#pragma once
#include "Framework/Object.h"

#include <boost/function.hpp>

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

    // The meter value for score against the five thresholds threshold(1) to threshold(5), with
    // threshold(0) = 0: the lower star's value for the first half of the way to the next, one
    // unit more for the second half, the next star's exactly on its threshold.
    static int StarMeterValue(int score, const boost::function<int(int)>& threshold);

    StyledTextSpriteNode* GetScoreText() const { return scoreText; }
    MeterBarNode* GetStarMeter() const { return starMeter; }

private:
    StyledTextSpriteNode* scoreText = nullptr;
    MeterBarNode* starMeter = nullptr;
    int shownScore = 0;
};

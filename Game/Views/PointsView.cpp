/*
 * Keeps the score board's text and star meter in step with the score manager. The constructor
 * finds both nodes and sets them to zero. OnScoreChanged counts the text up from the last shown
 * score and sets the meter. StarMeterValue maps the score onto 0 to 10 units by stars earned and
 * progress toward the next threshold.
 */
#include "Views/PointsView.h"

#include "App/LayerNames.h"
#include "App/LevelStarCount.h"

#include "Play/ScoreManager.h"
#include "Scene/Controls/MeterBarNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tasks/TextNodeCountTask.h"

#include <algorithm>
#include <string>

using namespace Tavrin;

namespace {

constexpr float CountUpSeconds = 0.2f;
// Indexed by stars earned, two units apiece, so its top value matches the meter's maximum of 10
// set in the constructor.
constexpr int MeterByStars[LevelStarLimit + 1] = {0, 2, 4, 6, 8, 10};

std::wstring PointsText(int value)
{
    return std::to_wstring(value);
}

}

PointsView::PointsView(SceneNode* ui, GameLevel*)
{
    SceneNode* board = ui ? ui->GetChild(LayerNames::ScoreBoard) : nullptr;
    if (board)
    {
        scoreText = dynamic_cast<StyledTextSpriteNode*>(board->GetChild(LayerNames::CurrentScore));
        starMeter = dynamic_cast<MeterBarNode*>(board->GetChild(LayerNames::StarMeter));
    }
    if (scoreText)
        scoreText->SetText(PointsText(0));
    if (starMeter)
    {
        // Must agree with the last MeterByStars value, or a full meter would not read as full.
        starMeter->SetMax(10.0f);
        starMeter->SetValue(0.0f);
    }
}

void PointsView::OnScoreChanged()
{
    ScoreManager* scores = GetScoreManager();
    const int score = scores ? scores->GetScore() : 0;
    if (scoreText)
    {
        // Only positive scores count up, starting from the last score shown; zero or below is
        // written at once.
        if (score > 0)
            scoreText->AddTask(new TextNodeCountTask(shownScore, score, CountUpSeconds));
        else
            scoreText->SetText(PointsText(score));
    }
    shownScore = score;
    if (starMeter)
        starMeter->SetValue(float(ComputeStarMeterValue()));
}

int PointsView::ComputeStarMeterValue() const
{
    ScoreManager* scores = GetScoreManager();
    if (!scores)
        return 0;
    return StarMeterValue(scores->GetScore(), scores->GetStarPoints());
}

int PointsView::StarMeterValue(int score, const std::vector<int>& thresholds)
{
    const int stars = CountLevelStars(thresholds, score);
    // A count at the star limit, or with no next threshold, takes its fixed value with nothing in
    // between.
    if (stars >= LevelStarLimit || stars >= int(thresholds.size()))
        return MeterByStars[stars];
    // With thresholds {100, 200}, a count of one for score 150 gives low 100, high 200 and f 0.5,
    // so 2 + int(2 × 0.5) = 3.
    const double low = stars == 0 ? 0.0 : double(thresholds[stars - 1]);
    const double high = double(thresholds[stars]);
    // The score lies below the next threshold; equal or falling thresholds leave no way between.
    const double f = high > low ? std::clamp((double(score) - low) / (high - low), 0.0, 1.0) : 0.0;
    return MeterByStars[stars] + int(double(MeterByStars[stars + 1] - MeterByStars[stars]) * f);
}

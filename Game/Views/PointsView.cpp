#include "Views/PointsView.h"

#include "App/LayerNames.h"

#include "Play/ScoreManager.h"
#include "Scene/Controls/MeterBarNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tasks/TextNodeCountTask.h"

#include <string>

using namespace Tavrin;

namespace {

constexpr float CountUpSeconds = 0.2f;
constexpr int MeterByStars[6] = {0, 2, 4, 6, 8, 10};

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
    return StarMeterValue(scores->GetScore(), [scores](int k) { return scores->GetStarThreshold(k); });
}

int PointsView::StarMeterValue(int score, const boost::function<int(int)>& threshold)
{
    int lo = 0;
    int hi = 5;
    for (int k = 1; k <= 5; ++k)
    {
        if (score > threshold(k))
        {
            lo = k;
        }
        else
        {
            hi = k;
            break;
        }
    }
    const int low = lo == 0 ? 0 : threshold(lo);
    const int high = threshold(hi);
    // Equal (or falling) thresholds leave no way between them: the upper star counts.
    double f = 1.0;
    if (lo != hi && high > low)
        f = double(score - low) / double(high - low);
    return MeterByStars[lo] + int(double(MeterByStars[hi] - MeterByStars[lo]) * f);
}

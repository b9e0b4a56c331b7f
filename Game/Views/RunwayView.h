#pragma once
#include "App/OutfitScoring.h"
#include "Base/Vector2.h"
#include "Play/LevelViews.h"
#include "Scene/Layouts/SceneLayoutController.h"

#include <boost/signals2/trackable.hpp>

#include <array>
#include <deque>
#include <vector>

class Customer;
class GameLevel;
class PhotoDisplay;

namespace Tavrin {
class CuePointTask;
}

// The runway window of a running level ("RUNWAY_VIEW"). Finished models queue here and walk one
// at a time: a small figure poses on the runway while the scoring display shows her photos and
// counts her score; the view scores the outfit, plays the chain captions and commits the points,
// and once the display has closed it lets her leave and refills the dressing rooms. It also owns
// the audience meter, the hurry-up blink and the Dazzle light show. The level drives it each step.
class RunwayView : public SceneLayoutController, public ILevelRunway, public boost::signals2::trackable
{
public:
    // Builds the window under GameScreenRoot / RunwayWindow; the caller attaches it.
    RunwayView();
    ~RunwayView() override;

    Tavrin::Label GetName() const override;
    SceneNode* GetRootNode() override { return rootNode; }

    // Level side.
    void QueueModel(Customer* customer) override;
    void StartNextModel() override;
    bool IsBusy() const override { return currentModel || !runwayQueue.empty(); }
    bool HasModelOnRunway() const override { return currentModel != nullptr; }
    void StartHurryUp() override;
    void StopHurryUp() override;
    void StartDazzle() override;
    void StopDazzle() override;

    // Scoring display side.
    int GetPartialScore(int stage) const;
    bool IsOutfitIncomplete() const { return outfitIncomplete; }
    void ShowModelChainBonus();
    void ShowStyleChainBonus();
    // 0 for a low final score, 1 for a top one, -1 otherwise; plays the audience's reaction.
    int PlayOutfitReaction();
    void QueueSparkleSource(const Tavrin::Vector2<float>& position);
    // Sparkles fly from every queued source and the walk's points reach the level.
    void ReleaseSparkles();

    // The level's model-chain signal.
    void OnModelChainChanged();

    // Scores the outfit into the partial scores, records it, and returns the final score.
    int ScoreOutfit(Customer* customer);

    Customer* GetCurrentModel() const { return currentModel; }
    const std::deque<Customer*>& GetQueue() const { return runwayQueue; }
    PhotoDisplay* GetPhotoDisplay() const;
    int GetModelChainBonus() const { return modelChainBonus; }
    int GetStyleChainBonus() const { return styleChainBonus; }
    bool IsHurryUpActive() const { return hurryUpActive; }
    const std::vector<Tavrin::Vector2<float>>& GetSparkleSources() const { return sparkleSources; }

private:
    void PresentModel(Customer* customer);
    void ShowSignatureOutfitBonus();
    void OnScoringDisplayClosed(SceneLayoutController* display);
    void EndWalk();
    void CommitScore();
    void FlySparklesToScore(const Tavrin::Vector2<float>& from);
    void ShowModelChainPoints(SceneNode* points, SceneNode* sparkle);
    void EndModelChainCaption(SceneNode* points, SceneNode* sparkle);
    void UpdateStyleChainCaption();
    SceneNode* Node(const char* path) const;

    SceneNode* rootNode = nullptr;
    bool hurryUpActive = false;
    std::vector<Tavrin::Vector2<float>> sparkleSources;
    std::array<int, PreCalcScoreCount> partialScores{};
    int modelChainBonus = 0;
    int styleChainBonus = 0;
    bool outfitIncomplete = false;
    std::deque<Customer*> runwayQueue;
    Customer* currentModel = nullptr;
    Tavrin::ObjectKey photoDisplay = Tavrin::NoObjectKey;
    // The exit rendezvous held for the runway's own list until the display closes; owned here
    // until it is queued, so a mode torn down mid-walk frees it.
    Tavrin::CuePointTask* exitTask = nullptr;
};

// The current mode's runway view, or null.
RunwayView* GetRunwayView();

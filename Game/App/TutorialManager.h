#pragma once
#include "App/GameConstants.h"
#include "App/TutorialRequest.h"
#include "Base/Vector2.h"

#include <functional>
#include <list>
#include <set>

// Decides which tutorial bubble may open now, queues requests until the runway is idle and
// remembers the bubbles the current profile has seen (profile setting "TutorialsViewed",
// bit i = id i). Opening a bubble goes through the opener the screens set. Main thread.
class TutorialManager
{
public:
    using Opener = std::function<void(TutorialMessage, Tavrin::Vector2<float>)>;

    static TutorialManager& Instance();
    ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    void QueueTutorial(TutorialMessage message, Tavrin::Vector2<float> position);
    // Both answer whether a bubble opened.
    bool ShowNextTutorial();
    bool ShowTutorial(TutorialMessage message, Tavrin::Vector2<float> position);
    // Opens the bubble without any test and without marking it seen.
    void ForceShowTutorial(TutorialMessage message, Tavrin::Vector2<float> position);
    bool IsTutorialAllowed(TutorialMessage message) const;

    void CountEvent() { ++eventCount; }
    void ResetEventCount() { eventCount = 0; }
    int GetEventCount() const { return eventCount; }

    // From / to the current profile; without one, nothing is seen and nothing is written.
    void LoadViewed();
    void SaveViewed();
    bool IsViewed(TutorialMessage message) const { return viewed.count(message) != 0; }
    const std::list<TutorialRequest>& GetPending() const { return pending; }

    // Makes and pushes the tutorial overlay; set by the screens.
    void SetOpener(Opener newOpener) { opener = std::move(newOpener); }

private:
    TutorialManager();
    void Open(TutorialMessage message, Tavrin::Vector2<float> position);

    std::list<TutorialRequest> pending;
    int eventCount = 0;
    std::set<int> viewed;
    Opener opener;
};

// True once the manager exists (Instance() creates it).
bool HasTutorialManager();

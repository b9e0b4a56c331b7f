#pragma once
#include "Framework/Object.h"

#include <deque>

class SceneNode;

// The crowd in front of the runway: thirteen members (children 0 to 12 of the runway layout's
// "audience" node), more of whom fume as the level clock falls below "AudiencePatienceWarnLevel".
// Registered as "AUDIENCE_METER_VIEW"; it polls the level clock every step. The nodes belong to
// the scene; the view only keeps them in two queues that together always hold all thirteen.
class AudienceMeterView : public Tavrin::Object
{
public:
    static constexpr int MemberCount = 13;

    explicit AudienceMeterView(SceneNode* audience);

    Tavrin::Label GetName() const override;
    void OnUpdate(float dt) override;

    // The smoke of every fuming member off (calm) or on again; nobody changes queue.
    void SetAllCalm(bool calm);
    // Moves members between the queues until as many fume as timeLeft asks for.
    void ShowPatience(float timeLeft);

    // How many members fume with timeLeft against warnLevel: none at or above it, all thirteen
    // at 0 or below. A warning level that is not positive warns of nothing before 0.
    static int ImpatientCount(float timeLeft, float warnLevel);

    const std::deque<SceneNode*>& GetImpatientMembers() const { return impatientMembers; }
    const std::deque<SceneNode*>& GetCalmMembers() const { return calmMembers; }

private:
    void Shuffle();

    std::deque<SceneNode*> impatientMembers;
    std::deque<SceneNode*> calmMembers;
    SceneNode* audienceNode;
};

// The current mode's audience meter, or null.
AudienceMeterView* GetAudienceMeterView();

/*
 * Runs the thirteen-member crowd meter from the level clock. The constructor collects the audience
 * node's children into the calm queue, gives each member the picture at its own index, and
 * shuffles the queue. Each update, ShowPatience works out how many should fume from the time left
 * and the "PatienceWarnLevel" value. It takes calm members from the front of their queue, or hands
 * the most recently fuming ones back, and starts or stops each member's smoke as it moves.
 */
#include "Views/AudienceMeterView.h"

#include "Play/GameLevelNames.h"
#include "Views/RunwayNames.h"

#include "App/GameConstants.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ValueHandle.h"
#include "Play/GameLevel.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"

#include <algorithm>
#include <cmath>
#include <random>

using namespace Tavrin;

namespace {

// Never seeded: the crowd's orders repeat from run to run.
std::mt19937& Shuffler()
{
    static std::mt19937 generator;
    return generator;
}

// Walks member, then its person child, then that child's smoke sprite; a member missing either
// node is skipped without error.
void PlaySmoke(SceneNode* member, const char* animation)
{
    SceneNode* person = member->GetChild(RunwayNames::AudienceMember);
    if (auto* smoke =
            dynamic_cast<AnimatedSpriteNode*>(person ? person->GetChild(RunwayNames::AudienceSmoke) : nullptr))
        smoke->PlayAnimation(Label(animation), false);
}

}

AudienceMeterView::AudienceMeterView(SceneNode* audience) : audienceNode(audience)
{
    // Stops at the first missing child, so a layout with fewer than thirteen children gives a
    // shorter calm queue.
    for (int i = 0; audienceNode && i < MemberCount; ++i)
    {
        SceneNode* member = audienceNode->GetChild(i);
        if (!member)
            break;
        if (auto* person = dynamic_cast<StaticSpriteNode*>(member->GetChild(RunwayNames::AudienceMember)))
            person->SetImageFromListResource(Label(RunwayNames::AudienceMembers), i);
        calmMembers.push_back(member);
    }
    Shuffle();
}

Label AudienceMeterView::GetName() const
{
    return Label(AudienceMeterViewName);
}

void AudienceMeterView::OnUpdate(float)
{
    if (GameLevel* level = GetGameLevel())
        ShowPatience(level->GetTimeLeft());
}

// Example: 5 seconds left of a 10-second warning gives ratio 0.5 and count 6.5, which truncates to
// 6. At -2 seconds the ratio is -0.2 and the count is 15.6, clamped to 13.
int AudienceMeterView::ImpatientCount(float timeLeft, float warnLevel)
{
    float ratio = timeLeft / warnLevel;
    if (!(ratio < 1.0f))  // also not a number
        ratio = 1.0f;
    if (!(warnLevel > 0.0f))  // no warning time: everyone fumes once the clock runs out
        ratio = timeLeft > 0.0f ? 1.0f : 0.0f;
    const double count = (1.0 - double(ratio)) * double(MemberCount);
    return int(std::clamp(count, 0.0, double(MemberCount)));
}

void AudienceMeterView::ShowPatience(float timeLeft)
{
    const size_t target =
        size_t(ImpatientCount(timeLeft, ValueHandle<float>(GameLevelNames::PatienceWarnLevel).GetValue()));
    // New fumers come from the front of the shuffled calm queue, so the order in which members
    // start fuming is random but repeats across runs.
    while (impatientMembers.size() < target && !calmMembers.empty())
    {
        SceneNode* member = calmMembers.front();
        calmMembers.pop_front();
        impatientMembers.push_back(member);
        PlaySmoke(member, "On");
    }
    // Members calm down last-in first-out, and the calm queue is reshuffled after each return so
    // they rejoin in a fresh order.
    while (impatientMembers.size() > target)
    {
        SceneNode* member = impatientMembers.back();
        impatientMembers.pop_back();
        calmMembers.push_back(member);
        PlaySmoke(member, "Off");
        Shuffle();
    }
}

void AudienceMeterView::SetAllCalm(bool calm)
{
    // Only members in the impatient queue are touched; calm members' smoke is left alone.
    for (SceneNode* member : impatientMembers)
        PlaySmoke(member, calm ? "Off" : "On");
}

void AudienceMeterView::Shuffle()
{
    std::shuffle(calmMembers.begin(), calmMembers.end(), Shuffler());
}

AudienceMeterView* GetAudienceMeterView()
{
    ObjectDatabase* database = GetObjectDatabase();
    return database ? dynamic_cast<AudienceMeterView*>(database->FindByName(Label(AudienceMeterViewName))) : nullptr;
}

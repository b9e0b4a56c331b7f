#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "GameTestSupport.h"

#include <gmock/gmock.h>

#include <vector>

using namespace Tavrin;
using testing::ElementsAre;

namespace {

class TutorialManagerTest : public GameTest::GameDataTest
{
protected:
    TutorialManagerTest()
    {
        LoadGameData();
        AccountManager::Instance().CreateAccount(L"Cleo");
        AccountManager::Instance().SetCurrentAccount(L"Cleo");
    }

    // Makes a manager for the current profile that records the bubbles it opens.
    TutorialManager& Manager()
    {
        TutorialManager& manager = TutorialManager::Instance();
        manager.SetOpener([this](TutorialMessage message, Vector2<float> at) {
            opened.push_back(message);
            positions.push_back(at);
        });
        return manager;
    }

    Account& Current() { return *AccountManager::Instance().GetCurrentAccount(); }

    std::vector<int> opened;
    std::vector<Vector2<float>> positions;
};

}

TEST_F(TutorialManagerTest, GatingByLevelNumberInStage)
{
    // Levels A, B, D, E are numbers 1, 2, 4, 5 of stage 1; F is number 1 of stage 2 and G number 2.
    struct Case
    {
        const char* level;
        int events;
        std::vector<int> allowed;  // of ids 1, 2, 3, 5, 6
    };
    const Case cases[] = {
        {"Level_A", 5, {}},        {"Level_B", 2, {2, 3}}, {"Level_B", 3, {1, 2, 3}},
        {"Level_G", 3, {1, 2, 3}}, {"Level_D", 9, {5}},    {"Level_E", 0, {6}},
    };
    TutorialManager& manager = Manager();
    for (const Case& c : cases)
    {
        GameProgress::Instance().SetCurrentLevel(Label(c.level));
        for (int i = 0; i < c.events; ++i)
            manager.CountEvent();
        std::vector<int> allowed;
        for (int id : {1, 2, 3, 5, 6})
            if (manager.IsTutorialAllowed(TutorialMessage(id)))
                allowed.push_back(id);
        EXPECT_EQ(c.allowed, allowed) << c.level << " after " << c.events << " models";
        for (int id : {0, 4, 7, 8, 9, 10, 11, 12, 13, 14})
            EXPECT_TRUE(manager.IsTutorialAllowed(TutorialMessage(id))) << id << " on " << c.level;
    }
}

TEST_F(TutorialManagerTest, QueueingAndShowing)
{
    TutorialManager& manager = Manager();
    GameProgress::Instance().SetCurrentLevel(Label("Level_B"));
    manager.CountEvent();
    manager.CountEvent();
    manager.QueueTutorial(TutorialModelChain, {1, 2});
    EXPECT_TRUE(manager.GetPending().empty()) << "two models: not yet";
    manager.CountEvent();
    manager.QueueTutorial(TutorialModelChain, {3, 4});
    manager.QueueTutorial(TutorialModelChain, {5, 6});
    manager.QueueTutorial(TutorialSignatureOutfits, {0, 0});  // number 4 only: dropped
    EXPECT_EQ(2u, manager.GetPending().size());

    // Each answers whether a bubble opened: the level ends its step when one does.
    EXPECT_TRUE(manager.ShowNextTutorial());
    EXPECT_FALSE(manager.ShowNextTutorial());  // the second request for the same bubble is dropped
    EXPECT_FALSE(manager.ShowNextTutorial());  // nothing left
    EXPECT_THAT(opened, ElementsAre(1));
    EXPECT_EQ(3.0f, positions[0].x);
    EXPECT_EQ(1 << 1, Current().GetInt(L"TutorialsViewed", -1)) << "written at once";

    // Forced bubbles open every time and are never marked seen.
    manager.ForceShowTutorial(TutorialTooManyPowerUps, {});
    manager.ForceShowTutorial(TutorialTooManyPowerUps, {});
    EXPECT_THAT(opened, ElementsAre(1, 14, 14));
    EXPECT_FALSE(manager.IsViewed(TutorialTooManyPowerUps));
}

TEST_F(TutorialManagerTest, SeenBubblesRoundTripThroughTheProfile)
{
    EXPECT_FALSE(Current().HasValue(L"TutorialsViewed"));
    Current().SetInt(L"TutorialsViewed", 5);
    TutorialManager& manager = Manager();
    EXPECT_TRUE(manager.IsViewed(TutorialBasics));
    EXPECT_TRUE(manager.IsViewed(TutorialStyleChain));
    EXPECT_FALSE(manager.IsViewed(TutorialModelChain));
    manager.QueueTutorial(TutorialBasics, {});
    EXPECT_FALSE(manager.ShowTutorial(TutorialBasics, {}));
    EXPECT_TRUE(manager.GetPending().empty());
    EXPECT_TRUE(opened.empty());

    manager.ShowTutorial(TutorialSuits, {});
    EXPECT_EQ(5 | (1 << 7), Current().GetInt(L"TutorialsViewed", -1));

    // Bits above the fifteen ids are ignored when read and written back as 0.
    Current().SetInt(L"TutorialsViewed", int(0x7FFF0000u | (1u << 14) | 1u));
    manager.LoadViewed();
    EXPECT_TRUE(manager.IsViewed(TutorialTooManyPowerUps));
    manager.SaveViewed();
    EXPECT_EQ((1 << 14) | 1, Current().GetInt(L"TutorialsViewed", -1));

    // A new profile has seen nothing.
    AccountManager::Instance().CreateAccount(L"Dana");
    AccountManager::Instance().SetCurrentAccount(L"Dana");
    manager.LoadViewed();
    for (int id = 0; id < TutorialMessageCount; ++id)
        EXPECT_FALSE(manager.IsViewed(TutorialMessage(id))) << id;
}

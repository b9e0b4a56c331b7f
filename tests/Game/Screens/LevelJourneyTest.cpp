// The level journey on the built data and a real profile folder: the level select, the
// intro, the outro recording the result, and the stars all three read by one rule.
#include "App/GameConstants.h"
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "App/LevelSaveRecord.h"
#include "App/LocalizedTextManager.h"
#include "App/StyleManager.h"
#include "App/ClothingItemData.h"
#include "App/OutfitAttributeDataList.h"
#include "Framework/ResourceHandle.h"
#include "Framework/AccountManager.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueHandle.h"
#include "Framework/ValueWrapper.h"
#include "Screens/GameMode.h"
#include "App/TutorialManager.h"
#include "Screens/StyleCardMode.h"
#include "Screens/TutorialMode.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Controls/RadioButtonNode.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Screens/InterstitialMode.h"
#include "Screens/LevelIntroMode.h"
#include "Screens/LevelOutroMode.h"
#include "Screens/LevelSelectMode.h"
#include "Screens/LevelStars.h"
#include "Screens/MainMenuMode.h"

#include "JourneyTestSupport.h"
#include "Scene/UI/UITestSupport.h"
#include "Scene/Tree/SceneLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <functional>

using namespace Tavrin;

namespace {

// Whether the mode puts any pixel on a cleared screen.
bool DrawsAnything(ApplicationMode* mode)
{
    Image screen(800, 600);
    std::fill(screen.GetPixels(), screen.GetPixels() + 800 * 600, 0u);
    Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&screen);
    Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
    mode->Draw();
    Graphics::PopDrawContext();
    Graphics::DestroyImageCanvas(canvas);
    return std::any_of(screen.GetPixels(), screen.GetPixels() + 800 * 600, [](std::uint32_t p) { return p != 0; });
}

struct StarCase
{
    int score;
    int stars;
    bool passed;
};

class LevelStarsTest : public ::testing::TestWithParam<StarCase>
{};

TEST_P(LevelStarsTest, CountsUpToTheFirstThresholdMissed)
{
    const std::vector<std::int32_t> thresholds = {100, 200, 300, 400, 500};
    EXPECT_EQ(CountLevelStars(thresholds, GetParam().score), GetParam().stars);
    EXPECT_EQ(IsLevelPassed(thresholds, GetParam().score), GetParam().passed);
}

INSTANTIATE_TEST_SUITE_P(Scores, LevelStarsTest,
                         ::testing::Values(
                             // score  stars  passed
                             StarCase{0, 0, false}, StarCase{99, 0, false}, StarCase{100, 1, false},
                             StarCase{299, 2, false}, StarCase{300, 3, true},  // equal to a threshold reaches it
                             StarCase{499, 4, true}, StarCase{500, 5, true}, StarCase{100000, 5, true},
                             StarCase{-5, 0, false}));

TEST(LevelStarsRuleTest, StopsAtTheFirstMissEvenWhenLaterThresholdsAreLower)
{
    EXPECT_EQ(CountLevelStars({100, 900, 50, 60, 70}, 500), 1);
    EXPECT_EQ(CountLevelStars({100, 200}, 1000), 2);  // a short list counts what it has
    EXPECT_FALSE(IsLevelPassed({}, 1000));
}

class LevelJourneyTest : public Journey::JourneyTest
{
protected:
    // The level's intro alone over a stand-in screen.
    LevelIntroMode* OpenIntro(const Label& level)
    {
        PopToMode(new SceneApplicationMode);
        Step();
        return Open(new LevelIntroMode(level));
    }

    // The level as the game mode starts it, then its outro over a stand-in game screen.
    LevelOutroMode* FinishLevel(const Label& level, int score)
    {
        GameProgress::Instance().SetCurrentLevel(level);
        PopToMode(new SceneApplicationMode);
        Step();
        return Open(new LevelOutroMode(level, score, true));
    }

    static const LevelSaveRecord& Record(const Label& level)
    {
        const LevelSaveRecord* record = GameProgress::Instance().GetLevelRecord(level);
        EXPECT_NE(record, nullptr);
        static const LevelSaveRecord none;
        return record ? *record : none;
    }

    // The profile read again from its file, by a new account manager and a new progress.
    void ReadProfileAgain()
    {
        delete &GameProgress::Instance();
        delete &AccountManager::Instance();
        AccountManager::Instance().SetCurrentAccount(L"Ada");
        GameProgress::Instance();
    }

    static bool IsShown(SceneNode* node) { return node && node->IsVisible(); }
};

TEST_F(LevelJourneyTest, ANewProfileSeesTheFirstCityWithOnlyTheFirstLevel)
{
    auto* select = Open(new LevelSelectMode);
    ASSERT_TRUE(select->IsBuilt());
    const Label first = Level(0);

    EXPECT_EQ(select->GetSelectedStage(), 1);
    EXPECT_EQ(select->GetSelectedLevel(), first);
    for (int stage = 1; stage <= 6; ++stage)
        EXPECT_EQ(IsShown(Named(select, LevelSelectMode::CityName(stage).GetText())), stage == 1) << stage;
    EXPECT_TRUE(IsShown(NodeIn(select, {"levelSelect", "bg", "UnlockedBG_Newyork"})));
    EXPECT_FALSE(IsShown(NodeIn(select, {"levelSelect", "bg", "UnlockedBG_London"})));
    EXPECT_FALSE(IsShown(Named(select, "levelSampleButton")));  // a developer's button
    EXPECT_EQ(Shown(NodeIn(select, {"levelSelect", "bg", "PlayerName"})), L"Ada");

    SceneNode* board = NodeIn(select, {"levelSelect", "stageDisplay", "white_board"});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->GetChildCount(), 1);
    SceneNode* panel = select->GetLevelPanel(first);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->GetChild(ObjectID("score"))), L"0");
    EXPECT_TRUE(IsShown(NodeIn(select, {"levelSelect", "stageDisplay", "white_board"})));
    EXPECT_TRUE(panel->GetChild(ObjectID("Selected"))->IsVisible());
    EXPECT_TRUE(IsShown(FindNode(panel, {"Stars", "0"})));
    EXPECT_TRUE(dynamic_cast<ButtonNode*>(Named(select, "PlayButton"))->IsEnabled());

    // Play starts the selected level.
    ClickOn(select, "PlayButton");
    Step();
    auto* game = dynamic_cast<GameMode*>(GetLooper().GetModes().front());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetLevelName(), first);
}

// From the level select into the first level, through its overlays as the game pushes them,
// to its outro with a score handed over directly (the level's play is the game screen's), and on.
TEST_F(LevelJourneyTest, SelectPlayThroughTheOverlaysFinishAndGoOn)
{
    TutorialManager::Instance().SetOpener(&ScreenLinks::OpenTutorial);
    auto* select = Open(new LevelSelectMode);
    const Label first = Level(0);
    ClickOn(select, "PlayButton");
    Step();
    auto* game = dynamic_cast<GameMode*>(GetLooper().GetModes().front());
    ASSERT_NE(game, nullptr);

    // Each overlay closed by its own button; they show in the reverse order of pushing.
    std::vector<std::string> shown;
    for (int guard = 0; guard < 12 && GetLooper().GetModes().back() != game; ++guard)
    {
        Step();
        ApplicationMode* top = GetLooper().GetModes().back();
        // Only the overlay being read shows over the level: the ones waiting beneath draw nothing.
        if (top != game)
        {
            EXPECT_TRUE(DrawsAnything(top)) << "overlay " << shown.size() + 1;
            for (ApplicationMode* waiting : GetLooper().GetModes())
            {
                if (waiting != game && waiting != top)
                {
                    EXPECT_FALSE(DrawsAnything(waiting)) << "under overlay " << shown.size() + 1;
                }
            }
        }
        if (auto* page = dynamic_cast<InterstitialMode*>(top))
        {
            shown.push_back(page->IsQuoteCard() ? "quote card" : "article");
            ClickOn(page, "NextButton");
        }
        else if (auto* intro = dynamic_cast<LevelIntroMode*>(top))
        {
            shown.push_back("intro");
            ClickOn(intro, "playButton");
        }
        else if (auto* tutorial = dynamic_cast<TutorialMode*>(top))
        {
            shown.push_back("tutorial");
            ClickOn(tutorial, "OKButton");
        }
        else if (auto* card = dynamic_cast<StyleCardMode*>(top))
        {
            shown.push_back(std::string("card ") + card->GetStyle().GetText());
            ClickOn(card, "OKButton");
        }
    }
    Step();
    ASSERT_EQ(GetLooper().GetModes().back(), game);
    std::vector<std::string> expected = {"quote card", "article", "intro", "tutorial"};
    for (auto it = Data(first).styleCards.rbegin(); it != Data(first).styleCards.rend(); ++it)
        expected.push_back(std::string("card ") + it->style.GetText());
    EXPECT_EQ(shown, expected);

    // The level ends: the outro records a pass and leads on to the next level.
    ScreenLinks::OpenLevelOutro(first, Data(first).levelStarPoints[2], true);
    Step();
    auto* outro = Top<LevelOutroMode>();
    ASSERT_NE(outro, nullptr);
    EXPECT_TRUE(outro->IsPassed());
    EXPECT_TRUE(Record(first).completed);
    EXPECT_FALSE(Record(Level(1)).locked);
    ClickOn(outro, "nextLevel");
    Step();
    auto* next = Top<LevelSelectMode>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(GetLooper().GetModes().size(), 1u);
    EXPECT_EQ(next->GetSelectedLevel(), Level(1));
}

TEST_F(LevelJourneyTest, ALevelPassedIsSavedInTheProfileAndOpensTheNext)
{
    const Label first = Level(0), second = Level(1);
    const LevelData& data = Data(first);
    const int score = data.levelStarPoints[2];  // exactly the third threshold: passed

    LevelOutroMode* outro = FinishLevel(first, score);
    ASSERT_TRUE(outro->IsBuilt());
    EXPECT_TRUE(outro->IsPassed());
    EXPECT_TRUE(outro->IsFirstCompletion());
    EXPECT_TRUE(IsShown(NodeIn(outro, {"levelOutro", "highScores", "nextLevel"})));
    EXPECT_EQ(Shown(NodeIn(outro, {"levelOutro", "highScores", "score", "current_score"})), std::to_wstring(score));

    ReadProfileAgain();
    EXPECT_TRUE(Record(first).completed);
    EXPECT_EQ(Record(first).bestScore, score);
    EXPECT_FALSE(Record(second).locked);
    EXPECT_TRUE(Record(Level(2)).locked);

    // Next: the level select, with both levels listed and the newest selected.
    outro = FinishLevel(first, score);
    ClickOn(outro, "nextLevel");
    Step();
    auto* select = Top<LevelSelectMode>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(GetLooper().GetModes().size(), 1u);
    EXPECT_EQ(select->GetSelectedLevel(), second);
    ASSERT_NE(select->GetLevelPanel(first), nullptr);
    EXPECT_TRUE(IsShown(FindNode(select->GetLevelPanel(first), {"Stars", "3"})));
    EXPECT_EQ(Shown(select->GetLevelPanel(first)->GetChild(ObjectID("score"))), std::to_wstring(score));

    // A click on the first card selects it.
    ClickOn(select->GetLevelPanel(first)->GetChild(ObjectID("Unlocked")));
    EXPECT_EQ(select->GetSelectedLevel(), first);
    EXPECT_TRUE(select->GetLevelPanel(first)->GetChild(ObjectID("Selected"))->IsVisible());
    EXPECT_FALSE(select->GetLevelPanel(second)->GetChild(ObjectID("Selected"))->IsVisible());
}

// The review names the run's attributes as they are written, each in the highlight colour: an
// '&' or '<' in a name is text, not markup.
TEST_F(LevelJourneyTest, TheReviewShowsItsAttributeNamesAsWritten)
{
    const Label level = Level(0);
    GameProgress::Instance().SetCurrentLevel(level);
    StyleManager& styles = StyleManager::Instance();
    const Label names[] = {Label("Rock & Roll"), Label("<Bold>"), Label("Plain")};
    styles.ClearOutroTally();
    styles.TrackOutroAttributes({names[0], names[1], names[2]});
    for (int i = 0; i < 3; ++i)
        for (int n = 0; n < 3 - i; ++n)
            styles.CountOutroAttribute(names[i]);
    PopToMode(new SceneApplicationMode);
    Step();
    auto* outro = Open(new LevelOutroMode(level, Data(level).levelStarPoints[2], true));
    ASSERT_TRUE(outro->IsPassed());
    auto* article = dynamic_cast<StyledTextSpriteNode*>(NodeIn(outro, {"levelOutro", "highScores", "articleText"}));
    ASSERT_NE(article, nullptr);
    const ColorF highlight = ValueHandle<ColorF>("attributeHighlightColor").GetValue();
    std::vector<std::wstring> highlighted;
    for (const auto& run : article->GetRuns())
        if (run.style.color == highlight)
            highlighted.push_back(run.text);
    EXPECT_EQ(highlighted, (std::vector<std::wstring>{L"Rock & Roll", L"<Bold>", L"Plain"}));
}

TEST_F(LevelJourneyTest, ALevelFailedIsRecordedAsFailedAndOffersNoWayOn)
{
    const Label first = Level(0);
    const int score = Data(first).levelStarPoints[2] - 1;

    LevelOutroMode* outro = FinishLevel(first, score);
    EXPECT_FALSE(outro->IsPassed());
    EXPECT_FALSE(IsShown(NodeIn(outro, {"levelOutro", "highScores", "nextLevel"})));
    EXPECT_FALSE(IsShown(NodeIn(outro, {"levelOutro", "highScores", "nextButtonFlash"})));
    EXPECT_EQ(Shown(NodeIn(outro, {"levelOutro", "highScores", "articleTitle"})),
              LocalizedTextManager::Instance().GetText("LevelOutro.FailReviewHeadline"));

    ReadProfileAgain();
    EXPECT_FALSE(Record(first).completed);
    EXPECT_EQ(Record(first).bestScore, score);
    EXPECT_TRUE(Record(Level(1)).locked);

    // Replay starts the same level again, in place of the stack.
    outro = FinishLevel(first, score);
    ClickOn(outro, "replayLevel");
    Step();
    auto* game = dynamic_cast<GameMode*>(GetLooper().GetModes().front());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetLevelName(), first);
}

TEST_F(LevelJourneyTest, AFailedReplayOfAPassedLevelKeepsItsRecordAndTheWayOn)
{
    const Label first = Level(0);
    const LevelData& data = Data(first);
    FinishLevel(first, data.levelStarPoints[4]);
    LevelOutroMode* outro = FinishLevel(first, 0);
    EXPECT_FALSE(outro->IsPassed());
    EXPECT_FALSE(outro->IsFirstCompletion());
    EXPECT_TRUE(IsShown(NodeIn(outro, {"levelOutro", "highScores", "nextLevel"})));
    EXPECT_TRUE(Record(first).completed);
    EXPECT_EQ(Record(first).bestScore, data.levelStarPoints[4]);
}

TEST_F(LevelJourneyTest, TheLastLevelLeadsToTheMainMenuWithTheEndingPage)
{
    const Label last = GameProgress::Instance().GetLevelOrder().back();
    LevelOutroMode* outro = FinishLevel(last, Data(last).levelStarPoints[4] + 1);
    ClickOn(outro, "pageNext");  // from the signature outfits to the scores
    ClickOn(outro, "nextLevel");
    Step();
    const auto& modes = GetLooper().GetModes();
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_NE(dynamic_cast<MainMenuMode*>(modes.front()), nullptr);
    auto* ending = Top<InterstitialMode>();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->GetIndex(), 7);
    Step();
    EXPECT_EQ(Top<InterstitialMode>(), ending);  // no quote card after the last stage
}

TEST_F(LevelJourneyTest, TheSampleLevelNeverTouchesTheFirstLevelsRecord)
{
    ResourceManager::Instance().LoadFile(L"level_sample");
    const Label sample("level_sample"), first = Level(0);
    const LevelSaveRecord before = Record(first);

    LevelOutroMode* outro = FinishLevel(sample, Data(sample).levelStarPoints[4] + 100);
    EXPECT_TRUE(outro->IsPassed());
    EXPECT_FALSE(outro->IsFirstCompletion());
    ReadProfileAgain();
    EXPECT_EQ(Record(first).ToBytes(), before.ToBytes());
    EXPECT_TRUE(Record(Level(1)).locked);
    EXPECT_EQ(GameProgress::Instance().GetLevelRecord(sample), nullptr);
}

// The outro's stars and bar, the intro's marks and the level select's stars for one best score.
struct ThresholdCase
{
    int threshold;  // index of the threshold the score sits at
    int offset;  // added to it
    int stars;  // what all three screens show
};

class ThresholdTest : public LevelJourneyTest, public ::testing::WithParamInterface<ThresholdCase>
{
protected:
    // The middle of a node's drawn box across the screen.
    static float Middle(SceneNode* node)
    {
        EXPECT_NE(node, nullptr);
        if (!node)
            return 0.0f;
        node->UpdateWorldTree();
        return node->GetWorldBounds().x + node->GetWorldBounds().width / 2.0f;
    }
};

TEST_P(ThresholdTest, IntroOutroAndLevelSelectAgree)
{
    const Label first = Level(0);
    const std::vector<std::int32_t>& points = Data(first).levelStarPoints;
    const int score = GetParam().threshold < 0 ? 0 : points[GetParam().threshold] + GetParam().offset;
    const int stars = GetParam().stars;
    ASSERT_EQ(CountLevelStars(points, score), stars);

    LevelOutroMode* outro = FinishLevel(first, score);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(IsShown(NodeIn(outro, {"levelOutro", "highScores", "score", ("star" + std::to_string(n)).c_str()})),
                  n <= stars)
            << n;
    SceneNode* outroBar = NodeIn(outro, {"levelOutro", "highScores", "score", "star_meter_full"});
    ASSERT_NE(outroBar, nullptr);
    EXPECT_EQ(outroBar->GetClipRect().width > 0, stars >= 1);
    // Every star's place stays on the outro's bar, so thresholds 3 to 5 stand under their star
    // whether it is earned or not.
    SceneNode* board = NodeIn(outro, {"levelOutro", "highScores", "score"});
    const char* const thresholds[] = {"3star_score", "4star_score", "5star_score"};
    for (int n = 1; n <= 5; ++n)
    {
        SceneNode* slot = board->GetChild(ObjectID(("starSlot" + std::to_string(n)).c_str()));
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(IsShown(slot)) << n;
        if (n >= 3)
        {
            EXPECT_NEAR(Middle(board->GetChild(ObjectID(thresholds[n - 3]))), Middle(slot), 10.0f) << n;
        }
    }

    // The intro's bar has the same five stars, thresholds 3 to 5 under theirs, and fills up to the
    // highest star the best score reached.
    auto* intro = Open(new LevelIntroMode(first));
    SceneNode* bar = NodeIn(intro, {"levelIntro", "ScoreBar"});
    for (int mark = 1; mark <= 5; ++mark)
    {
        auto* sprite =
            dynamic_cast<AnimatedSpriteNode*>(bar->GetChild(ObjectID(("scoreMark_" + std::to_string(mark)).c_str())));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetCurrentFrame(), stars >= mark ? 0 : 1) << mark;
        if (mark >= 3)
        {
            EXPECT_NEAR(Middle(bar->GetChild(ObjectID(thresholds[mark - 3]))), Middle(sprite), 10.0f) << mark;
        }
    }
    const int widths[] = {0, 141, 219, 297, 375, 470};
    EXPECT_EQ(bar->GetChild(ObjectID("star_meter_full"))->GetClipRect().width, widths[stars]);

    ScreenLinks::OpenLevelSelect();
    Step();
    auto* select = Top<LevelSelectMode>();
    ASSERT_NE(select, nullptr);
    SceneNode* panel = select->GetLevelPanel(first);
    ASSERT_NE(panel, nullptr);
    for (int n = 0; n <= 5; ++n)
        EXPECT_EQ(IsShown(FindNode(panel, {"Stars", std::to_string(n)})), n == stars) << n;
}

INSTANTIATE_TEST_SUITE_P(Scores, ThresholdTest,
                         ::testing::Values(
                             // threshold offset stars
                             ThresholdCase{-1, 0, 0}, ThresholdCase{0, 0, 1}, ThresholdCase{2, -1, 2},
                             ThresholdCase{2, 0, 3}, ThresholdCase{3, 0, 4}, ThresholdCase{4, 0, 5},
                             ThresholdCase{4, 50, 5}));

TEST_F(LevelJourneyTest, TheIntroShowsTheBestScoreInPlaceOfTheHighestThresholdItReaches)
{
    const Label first = Level(0);
    const std::vector<std::int32_t>& points = Data(first).levelStarPoints;
    const int best = points[3] + 1;  // between the fourth and fifth thresholds
    FinishLevel(first, best);
    auto* intro = Open(new LevelIntroMode(first));
    SceneNode* bar = NodeIn(intro, {"levelIntro", "ScoreBar"});
    EXPECT_EQ(Shown(bar->GetChild(ObjectID("3star_score"))), std::to_wstring(points[2]));
    EXPECT_EQ(Shown(bar->GetChild(ObjectID("4star_score"))), std::to_wstring(best));
    EXPECT_EQ(Shown(bar->GetChild(ObjectID("5star_score"))), std::to_wstring(points[4]));
    EXPECT_EQ(Shown(NodeIn(intro, {"LevelIntro", "title"})), LocalizedTextManager::Instance().GetHeadline(first));

    // Both characters, the right one's twinkle mirrored inside her picture, playing "Wait".
    SceneNode* right = NodeIn(intro, {"levelIntro", "Characters", "right", "character", "char"});
    ASSERT_NE(right, nullptr);
    auto* anim = dynamic_cast<AnimatedSpriteNode*>(right->GetChild(ObjectID("anim")));
    ASSERT_NE(anim, nullptr);
    EXPECT_FLOAT_EQ(anim->GetX(), right->GetWidth() - 122.0f - anim->GetWidth());
    EXPECT_EQ(anim->GetCurrentAnimationName(), Label("Wait"));
    EXPECT_NE(NodeIn(intro, {"levelIntro", "Characters", "left", "character", "char"}), nullptr);

    ClickOn(intro, "playButton");
    Step();
    EXPECT_EQ(Top<LevelIntroMode>(), nullptr);
}

// A level goes by one name: the game screen's (the level's own), the level select's card, the
// intro and the outro all show its city and number, each beside the level's headline.
TEST_F(LevelJourneyTest, EveryScreenCallsALevelByOneName)
{
    for (const Label& level : GameProgress::Instance().GetLevelOrder())
        EXPECT_EQ(Data(level).name, LevelTitle(level)) << level.GetText();

    const Label level = Level(0);
    EXPECT_EQ(LevelTitle(level), L"New York 1");
    const std::wstring headline = LocalizedTextManager::Instance().GetHeadline(level);
    auto* outro = FinishLevel(level, Data(level).levelStarPoints[2]);
    EXPECT_EQ(Shown(NodeIn(outro, {"levelOutro", "level_num"})), L"New York 1");
    EXPECT_EQ(Shown(NodeIn(outro, {"levelOutro", "highScores", "articleTitle"})), headline);

    auto* intro = Open(new LevelIntroMode(level));
    EXPECT_EQ(Shown(NodeIn(intro, {"LevelIntro", "levelName"})), L"New York 1");
    EXPECT_EQ(Shown(NodeIn(intro, {"LevelIntro", "title"})), headline);

    ScreenLinks::OpenLevelSelect();
    Step();
    ClickOn(Named(Top<LevelSelectMode>(), "NewYork"));
    SceneNode* card = Top<LevelSelectMode>()->GetLevelPanel(level);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Shown(card->GetChild(ObjectID("levelName"))), L"New York 1");
    EXPECT_EQ(Shown(card->GetChild(ObjectID("Name"))), headline);
}

// No text that the screens lay out ends a paragraph on a word alone: the characters' bubbles and
// the review of every level, the failed review, and every tutorial bubble.
TEST_F(LevelJourneyTest, NoTextEndsOnAWordAlone)
{
    for (const Label& level : GameProgress::Instance().GetLevelOrder())
    {
        SCOPED_TRACE(level.GetText());
        auto* intro = OpenIntro(level);
        for (const char* side : {"left", "right"})
            EXPECT_EQ(LoneWord(NodeIn(intro, {"levelIntro", "Characters", side, "text"})), L"") << side;
        // The review names the level's three most and least counted attributes.
        const std::vector<Label>& tracked = Data(level).outroAttributes;
        for (std::size_t i = 0; i < tracked.size(); ++i)
            for (std::size_t n = 0; n <= i; ++n)
                StyleManager::Instance().CountOutroAttribute(tracked[i]);
        auto* outro = FinishLevel(level, Data(level).levelStarPoints[2]);
        EXPECT_EQ(LoneWord(NodeIn(outro, {"levelOutro", "highScores", "articleText"})), L"");
    }
    auto* failed = FinishLevel(Level(0), 0);
    EXPECT_EQ(LoneWord(NodeIn(failed, {"levelOutro", "highScores", "articleText"})), L"");

    for (int message = 0; message < TutorialMessageCount; ++message)
    {
        SCOPED_TRACE(TutorialTextKeys[message]);
        PopToMode(new SceneApplicationMode);
        Step();
        auto* tutorial = Open(new TutorialMode(TutorialMessage(message), Vector2<float>(400.0f, 300.0f)));
        if (message != TutorialBasics)
        {
            EXPECT_EQ(LoneWord(NodeIn(tutorial, {"TutorialPopup", "bgNode", "Text"})), L"");
            continue;
        }
        for (const char* tip : {"Tip1", "Tip2", "Tip3"})
            EXPECT_EQ(LoneWord(NodeIn(tutorial, {"BasicsTutorial", tip, "bubble", "text"})), L"") << tip;
    }
}

// The characters' words stay inside their bubbles on every level's intro: the text's last line
// ends above the bubble's bottom border.
TEST_F(LevelJourneyTest, EveryCharactersWordsFitTheirBubble)
{
    for (const Label& level : GameProgress::Instance().GetLevelOrder())
    {
        SCOPED_TRACE(level.GetText());
        auto* intro = OpenIntro(level);
        for (const char* side : {"left", "right"})
        {
            auto* text = dynamic_cast<StyledTextSpriteNode*>(NodeIn(intro, {"levelIntro", "Characters", side, "text"}));
            SceneNode* bubble = NodeIn(intro, {"levelIntro", "Characters", side, "bubble"});
            ASSERT_TRUE(text && bubble) << side;
            text->UpdateWorldTree();
            bubble->UpdateWorldTree();
            const Rect<float> box = bubble->GetWorldBounds();
            EXPECT_GT(text->GetLayout().lines.size(), 1u) << side;
            EXPECT_LE(text->GetWorldBounds().y + float(text->GetLayout().totalHeight), box.y + box.height - 12.0f)
                << side << ": " << text->GetLayout().lines.size() << " lines";
        }
    }
}

// The review's headline and article keep a margin inside the page's face on every level, won
// and failed, and end above the score bar.
TEST_F(LevelJourneyTest, TheReviewsArticleStaysInsideThePage)
{
    std::vector<std::pair<Label, int>> reviews;
    for (const Label& level : GameProgress::Instance().GetLevelOrder())
        reviews.emplace_back(level, Data(level).levelStarPoints[2]);
    reviews.emplace_back(Level(0), 0);
    for (const auto& [level, score] : reviews)
    {
        SCOPED_TRACE(std::string(level.GetText()) + (score == 0 ? ", failed" : ""));
        auto* outro = FinishLevel(level, score);
        SceneNode* page = NodeIn(outro, {"levelOutro", "page"});
        SceneNode* bar = NodeIn(outro, {"levelOutro", "highScores", "score"});
        ASSERT_TRUE(page && bar);
        page->UpdateWorldTree();
        bar->UpdateWorldTree();
        const float face = page->GetWorldBounds().x + page->GetWorldBounds().width - 13.0f;
        for (const char* name : {"articleTitle", "articleText"})
        {
            auto* text = dynamic_cast<StyledTextSpriteNode*>(NodeIn(outro, {"levelOutro", "highScores", name}));
            ASSERT_NE(text, nullptr) << name;
            text->UpdateWorldTree();
            const Rect<float> box = text->GetWorldBounds();
            EXPECT_LE(box.x + float(text->GetLayout().widest), face - 8.0f) << name;
            EXPECT_LE(box.y + float(text->GetLayout().totalHeight), bar->GetWorldBounds().y - 20.0f) << name;
        }
    }
}

// The review's buttons, on both of its pages, stand inside the gold line round the page's face:
// 12 pixels in from the picture's sides and top, 14 up from its foot (its shadow lies below).
TEST_F(LevelJourneyTest, TheReviewsButtonsStandInsideThePagesGoldLine)
{
    auto* outro = FinishLevel(Level(3), Data(Level(3)).levelStarPoints[4]);
    SceneNode* page = NodeIn(outro, {"levelOutro", "page"});
    ASSERT_NE(page, nullptr);
    page->UpdateWorldTree();
    const Rect<float> p = page->GetWorldBounds();
    int buttons = 0;
    std::function<void(SceneNode*)> check = [&](SceneNode* node) {
        if (dynamic_cast<ButtonNode*>(node) != nullptr)
        {
            ++buttons;
            const Rect<float> b = node->GetWorldBounds();
            const std::string name(node->GetNodeName().GetText());
            EXPECT_GE(b.x, p.x + 12.0f) << name;
            EXPECT_LE(b.x + b.width, p.x + p.width - 12.0f) << name;
            EXPECT_LE(b.y + b.height, p.y + p.height - 14.0f) << name;
        }
        for (SceneNode* child : node->GetChildren())
            check(child);
    };
    check(NodeIn(outro, {"levelOutro"}));
    EXPECT_EQ(buttons, 5);
}

// Every level's headline stays on one line in the card's header, clear of the stage's skyline:
// drawn without the headline, the header's rows under it hold only sky up to a margin past the
// text's right end.
TEST_F(LevelJourneyTest, EveryHeadlineStaysClearOfItsStagesSkyline)
{
    const std::vector<Label>& levels = GameProgress::Instance().GetLevelOrder();
    ASSERT_FALSE(levels.empty());
    for (const Label& level : levels)
    {
        SCOPED_TRACE(level.GetText());
        auto* intro = OpenIntro(level);
        auto* title = dynamic_cast<StyledTextSpriteNode*>(NodeIn(intro, {"LevelIntro", "title"}));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetLayout().lines.size(), 1u);
        title->UpdateWorldTree();
        const Rect<float> box = title->GetWorldBounds();
        const int textRight = int(box.x) + title->GetLayout().widest;
        title->SetVisible(false);

        UITest::Canvas screen(800, 600);
        intro->Draw();

        // The header's sky, left of the city's name and the headline.
        const std::uint32_t sky = screen.At(84, 160);
        auto nearSky = [sky](std::uint32_t p) {
            for (int shift : {0, 8, 16})
                if (std::abs(int((p >> shift) & 0xFF) - int((sky >> shift) & 0xFF)) > 24)
                    return false;
            return true;
        };
        const int top = int(box.y) + 4;
        const int bottom = std::min(int(box.y + box.height), 170);
        int firstBuilding = 800;
        for (int y = top; y < bottom; ++y)
            for (int x = int(box.x); x < std::min(firstBuilding, 730); ++x)
                if (!nearSky(screen.At(x, y)))
                    firstBuilding = x;
        EXPECT_LT(firstBuilding, 730) << "no skyline found in the header";
        EXPECT_LE(textRight + 12, firstBuilding) << "the headline ends at " << textRight;
    }
}

TEST_F(LevelJourneyTest, ANewlyReachedStageBurstsOverItsCityAndTheCheatKeyNeedsTheValue)
{
    // Through the whole first stage: the second is newly reached.
    for (int i = 0; i < 5; ++i)
        FinishLevel(Level(i), Data(Level(i)).levelStarPoints[2]);
    ScreenLinks::OpenLevelSelect();
    Step();
    auto* select = Top<LevelSelectMode>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetSelectedStage(), 2);
    SceneNode* london = Named(select, "London");
    ASSERT_NE(london, nullptr);
    EXPECT_TRUE(london->IsVisible());
    ASSERT_FALSE(london->GetChildren().empty());
    EXPECT_NE(dynamic_cast<ConformingParticleSystemNode*>(london->GetChildren().back()), nullptr);
    for (int i = 0; i < 80; ++i)
        Step();
    EXPECT_EQ(dynamic_cast<ConformingParticleSystemNode*>(london->GetChildren().back()), nullptr);

    // The city button lists that stage's unlocked levels and selects the last.
    ClickOn(Named(select, "NewYork"));
    EXPECT_EQ(select->GetSelectedStage(), 1);
    EXPECT_EQ(select->GetSelectedLevel(), Level(4));
    EXPECT_EQ(NodeIn(select, {"levelSelect", "stageDisplay", "white_board"})->GetChildCount(), 5);

    // 'U' without "EnableCheats" unlocks nothing.
    Post(Host::WM_KEYDOWN, 'U');
    Drain();
    EXPECT_FALSE(Named(select, "Paris")->IsVisible());
}

TEST_F(LevelJourneyTest, TheCheatKeyShowsEveryCityAndLockedLevels)
{
    auto* cheats = dynamic_cast<Internal::ValueWrapper<bool>*>(ResourceManager::Instance().Find(Label("EnableCheats")));
    ASSERT_NE(cheats, nullptr);
    *cheats->GetValue() = true;
    auto* select = Open(new LevelSelectMode);
    EXPECT_TRUE(Named(select, "levelSampleButton")->IsVisible());
    Post(Host::WM_KEYDOWN, 'U');
    Drain();
    for (int stage = 1; stage <= 6; ++stage)
        EXPECT_TRUE(Named(select, LevelSelectMode::CityName(stage).GetText())->IsVisible()) << stage;
    EXPECT_EQ(NodeIn(select, {"levelSelect", "stageDisplay", "white_board"})->GetChildCount(), 5);
    EXPECT_EQ(select->GetSelectedLevel(), Level(4));

    // Another stage lists only its unlocked levels again: none.
    ClickOn(Named(select, "Paris"));
    EXPECT_EQ(NodeIn(select, {"levelSelect", "stageDisplay", "white_board"})->GetChildCount(), 0);
    EXPECT_TRUE(select->GetSelectedLevel().IsEmpty());
    EXPECT_FALSE(dynamic_cast<ButtonNode*>(Named(select, "PlayButton"))->IsEnabled());
}

namespace {

// The largest score a level allows, from its data and the scoring's: every model walks as a
// super model in the level's best-scoring item in every slot with every combination, at the
// longest model and style chains, in a signature outfit.
long long LargestLevelScore(const LevelData& data)
{
    int item = 0;
    for (const RackData& rack : data.racks)
        for (const ClothingDistribution& entry : rack.distribution)
            if (const ClothingItemData* clothing = ResourceHandle<ClothingItemData>(entry.item).Get())
                for (const StyleEntry& style : data.styleBoard)
                    for (bool asTop : {true, false})
                        item = std::max(item, StyleManager::Instance().ScoreItemForStyle(clothing, style.style, asTop));
    long long outfit = (long long)item * ClothingTypeCount;
    if (ResourceHandle<OutfitAttributeDataList> combos("AllAttributeCombos"); combos)
        for (const auto& combo : combos->combos)
            outfit += std::max(0, combo.second.bonus);
    outfit = (long long)(double(outfit) * ValueHandle<float>("SuperModelScoreMultiplier").GetValue());
    const auto longest = [](const char* chain) {
        ValueHandle<std::vector<int>> handle(chain);
        const std::vector<int> bonuses = handle ? *handle.Get() : std::vector<int>();
        return bonuses.empty() ? 0LL : (long long)*std::max_element(bonuses.begin(), bonuses.end());
    };
    const long long walk = outfit + longest("StyleChainBonusPoints") + longest("ModelChainBonusPoints") +
                           ValueHandle<int>("SignatureOutfitBonus").GetValue();
    return (long long)data.styleBoard.size() * walk;
}

}

// The review's score stays on the page's face, clear of its right frame, at every score up to
// the largest any level allows (as many digits, all nines too), wherever the stars put it.
// TAVRIN_OUTRO_SCORE_SNAPSHOT=file.png keeps the page at the largest score.
TEST_F(LevelJourneyTest, TheReviewsScoreFitsInsideThePageAtEveryScore)
{
    ResourceManager::Instance().LoadFile(L"RunwayWindow");
    ScreenLinks::OpenLevelSelect();
    Step();
    long long largest = 0;
    for (const Label& level : GameProgress::Instance().GetLevelOrder())
        largest = std::max(largest, LargestLevelScore(Data(level)));
    ASSERT_GT(largest, 0);
    ASSERT_LT(largest, 1000000000LL);
    const long long nines = (long long)std::pow(10.0, std::floor(std::log10(double(largest))) + 1) - 1;
    const Label level = Level(3);
    const std::vector<std::int32_t>& points = Data(level).levelStarPoints;
    for (long long score : {(long long)points[2], (long long)points[3], (long long)points[4], largest, nines})
    {
        SCOPED_TRACE(score);
        auto* outro = Open(new LevelOutroMode(level, int(score), true));
        ClickOn(outro, "pageNext");
        SceneNode* page = NodeIn(outro, {"levelOutro", "page"});
        auto* text =
            dynamic_cast<StyledTextSpriteNode*>(NodeIn(outro, {"levelOutro", "highScores", "score", "current_score"}));
        ASSERT_TRUE(page && text);
        EXPECT_EQ(text->GetText(), std::to_wstring(score));
        // The page's frame: its last 13 pixels (the gold line and the brown edge).
        page->UpdateWorldTree();
        const float face = page->GetWorldBounds().x + page->GetWorldBounds().width - 13.0f;
        const std::vector<std::uint32_t> shown = GameTest::DrawScreen();
        text->SetVisible(false);
        const std::vector<std::uint32_t> hidden = GameTest::DrawScreen();
        text->SetVisible(true);
        int drawn = 0, intoFrame = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (shown[std::size_t(y * 800 + x)] != hidden[std::size_t(y * 800 + x)])
                {
                    ++drawn;
                    intoFrame += float(x) >= face;
                }
        EXPECT_GT(drawn, 100);
        EXPECT_EQ(intoFrame, 0) << "pixels of the score on the frame";
        if (const char* path = std::getenv("TAVRIN_OUTRO_SCORE_SNAPSHOT"); path && score == largest)
            TestSupport::WritePng(path, shown.data(), 800, 600);
        PopMode();
        Step();
    }
}

// Golden pictures from the real data: TAVRIN_LEVEL_SELECT_SNAPSHOT, TAVRIN_INTRO_SNAPSHOT and
// TAVRIN_OUTRO_SNAPSHOT (=file.png) keep copies to look at.
TEST_F(LevelJourneyTest, GoldenLevelSelect)
{
    // The first stage played through with 5, 4, 3, 5 and 3 stars; the board shows it.
    const int stars[] = {5, 4, 3, 5, 3};
    for (int i = 0; i < 5; ++i)
        FinishLevel(Level(i), Data(Level(i)).levelStarPoints[stars[i] - 1] + 7 * i);
    ScreenLinks::OpenLevelSelect();
    Step();
    for (int i = 0; i < 100; ++i)  // the burst over London is over
        Step();
    ClickOn(Named(Top<LevelSelectMode>(), "NewYork"));
    Step();
    // The signature icons sit centred under the stars, inside the card's frame.
    SceneNode* card = Top<LevelSelectMode>()->GetLevelPanel(Level(3));
    ASSERT_NE(card, nullptr);
    const Rect<float> frame = card->GetChild(ObjectID("Unlocked"))->GetWorldBounds();
    const Rect<float> starsBox = FindNode(card, {"Stars", "5"})->GetWorldBounds();
    const Rect<float> icons = FindNode(card, {"SignatureOutfits", "locked"})->GetWorldBounds();
    EXPECT_NEAR(icons.x + icons.width / 2, starsBox.x + starsBox.width / 2, 2.0f);
    EXPECT_GE(icons.y, starsBox.y + starsBox.height);
    EXPECT_GE(frame.y + frame.height - (icons.y + icons.height), 14.0f);
    EXPECT_GE(frame.x + frame.width - (icons.x + icons.width), 14.0f);
    ExpectGoldenScreen("level_select.png", "TAVRIN_LEVEL_SELECT_SNAPSHOT");
}

TEST_F(LevelJourneyTest, GoldenIntro)
{
    const Label level = Level(7);
    FinishLevel(level, Data(level).levelStarPoints[2] + 10);
    ScreenLinks::OpenLevelSelect();  // a plain screen under the intro
    Step();
    auto* intro = Open(new LevelIntroMode(level));
    // The tip is drawn at random from a list whose order follows the label pool: a fixed one.
    dynamic_cast<StyledTextSpriteNode*>(NodeIn(intro, {"levelIntro", "FashionDo", "number"}))->SetText(L"#7");
    dynamic_cast<StyledTextSpriteNode*>(NodeIn(intro, {"levelIntro", "FashionDo", "text"}))
        ->SetMarkup(L"Leather and studs: <style color='#e0407aff'>Rock on!</style>");
    ExpectGoldenScreen("level_intro.png", "TAVRIN_INTRO_SNAPSHOT");
}

TEST_F(LevelJourneyTest, GoldenOutro)
{
    const Label level = Level(3);  // a level with signature outfits
    ScreenLinks::OpenLevelSelect();
    Step();
    GameProgress& progress = GameProgress::Instance();
    progress.SetCurrentLevel(level);
    OutfitResult result;
    result.score = 240;
    result.items = progress.GetSignatureOutfit(0);
    result.look = ModelLook{1, 3, 2};
    progress.AddOutfitResult(result);
    progress.MatchSignatureOutfit(result.items);
    result.score = 180;
    result.look = ModelLook{2, 5, 1};
    result.items = progress.GetSignatureOutfit(1);
    progress.AddOutfitResult(result);
    // A tally without ties, so that the review names its attributes in one order.
    const std::vector<Label>& tracked = Data(level).outroAttributes;
    for (std::size_t i = 0; i < tracked.size(); ++i)
        for (std::size_t n = 0; n <= i; ++n)
            StyleManager::Instance().CountOutroAttribute(tracked[i]);
    Open(new LevelOutroMode(level, Data(level).levelStarPoints[3] + 20, true));
    ExpectGoldenScreen("level_outro_signatures.png", "TAVRIN_OUTRO_SIGNATURES_SNAPSHOT");
    ClickOn(Top<LevelOutroMode>(), "pageNext");
    ExpectGoldenScreen("level_outro.png", "TAVRIN_OUTRO_SNAPSHOT");
}

}

// Whole runway walks on the built data set: a level of the first stage laid out as the game
// screen does, a model dressed from its racks and sent to the runway, then stepped 20 ms at a
// time through her walk, or dismissed by a click; and the golden pictures of the runway
// presenting and of the scoring display at its final score.
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "App/StyleManager.h"
#include "Application/Looper.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageCanvas.h"
#include "Graphics/ImageList.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/PowerUpManager.h"
#include "Play/Rack.h"
#include "Play/RackItem.h"
#include "Play/ScoreManager.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/PhotoDisplay.h"
#include "Views/RunwayView.h"

#include "../ScreenTestSupport.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

constexpr float Step = 0.02f;
const char* const Level = "New York 1";

class RunwayWalk : public GameTest::DrawingScreenTest
{
protected:
    std::vector<const char*> ScreenGroups() override
    {
        return {"StyleComboGuide",          "Hanger_Clothing_assets",    "Model_Clothing_assets",
                "Model_Accessories_assets", "Hanger_Accessories_assets", "MainMenuMode",
                "OptionsPauseQuit"};
    }

    void LoadGroups() override
    {
        GameTest::DrawingScreenTest::LoadGroups();
        for (const char* group : {"CustomerAnimations", "model_assets", "clothing_racks", "gamePlayfield",
                                  "TutorialBasics", "ScoringSequence", "RunwayWindow"})
            ResourceManager::Instance().LoadFile(GameTest::Widen(group));
    }

    // The game screen's layers, its level and its runway, as the game mode builds them; play
    // starts and the racks fill.
    void SetUp() override
    {
        DrawingScreenTest::SetUp();
        UseProfile(L"Ada");
        mode = new SceneApplicationMode;
        PushMode(mode);
        GetLooper().ProcessModeOperations();
        GameProgress::Instance().SetCurrentLevel(Label(Level));
        SceneNode* layers = Add("GameScreenLayersLayout", mode->GetRootNode());
        ASSERT_NE(nullptr, layers);
        Add("UILayout", layers->GetChild("UI_attach"));
        Add("gamePlayfieldLayout", layers->GetChild("Playfield"));
        const LevelData* data = GameProgress::Instance().GetLevelData(Label(Level));
        ASSERT_NE(nullptr, data);
        level = new GameLevel(data, GameTest::GameViewsScreen());
        mode->Add(level);
        level->GetViews().level.CreateRunwayView();
        runway = GetRunwayView();
        ASSERT_NE(nullptr, runway);
        level->LayOutDressingRooms();
        Run(2);
    }

    SceneNode* Add(const char* layout, SceneNode* parent)
    {
        return InstantiateInMode(ResourceHandle<SceneLayout>(layout).Get(), mode, parent);
    }

    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            mode->Update(Step);
    }

    // Steps until done() holds, at most seconds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds = 10.0f)
    {
        for (float t = 0.0f; t < seconds; t += Step)
        {
            if (done())
                return true;
            mode->Update(Step);
        }
        return done();
    }

    // The best available item of the type for her style, null for none.
    RackItem* Best(int type, const Label& style)
    {
        RackItem* best = nullptr;
        int bestPoints = -1;
        for (Rack* rack : level->GetRacks())
            for (RackItem* item : rack->GetItems())
            {
                ClothingItem* clothing = item->GetClothingItem();
                if (!item->IsAvailable() || !clothing || clothing->GetClothingType() != type)
                    continue;
                const int points = StyleManager::Instance().ScoreItemForStyle(&clothing->GetData(), style, true);
                if (points > bestPoints)
                {
                    best = item;
                    bestPoints = points;
                }
            }
        return best;
    }

    static void Dress(Customer* customer, RackItem* item)
    {
        ASSERT_NE(nullptr, item);
        item->BeginDrag();
        customer->AddItem(item);
        item->AnnounceDroppedOff();
        item->PutBack();
    }

    // The first waiting model, in the best top, bottom and shoes for her room's style, sent off.
    Customer* SendModel(bool complete = true)
    {
        DressingRoom* room = nullptr;
        for (DressingRoom* candidate : level->GetDressingRooms())
            if (candidate->GetOccupant() && candidate->GetOccupant()->GetState() != Customer::OnRunway)
            {
                room = candidate;
                break;
            }
        EXPECT_NE(nullptr, room);
        if (!room)
            return nullptr;
        Customer* model = room->GetOccupant();
        const Label style = room->GetStyleEntry().style;
        Dress(model, Best(ClothingTop, style));
        Dress(model, Best(ClothingBottom, style));
        if (complete)
            Dress(model, Best(ClothingShoes, style));
        model->LeaveForRunway();
        return model;
    }

    SceneNode* Runway(const char* name) const { return runway->GetRootNode()->GetChild(name); }

    static std::wstring Text(SceneNode* node)
    {
        auto* text = dynamic_cast<StyledTextSpriteNode*>(node);
        return text ? text->GetText() : L"(none)";
    }

    bool Presenting()
    {
        auto* bg = dynamic_cast<StaticSpriteNode*>(Runway("runway_bg"));
        ResourceHandle<Tavrin::ImageList> images("runwayBGImage");
        return bg && images && bg->GetImage() == images->GetImage(1) && Runway("spotlights")->IsVisible();
    }

    // The screen's pixels after draw() on an 800 x 600 picture of one colour.
    std::vector<std::uint32_t> Drawn(const std::function<void()>& draw, std::uint32_t floor = 0xFF000000u)
    {
        Image screen(800, 600);
        std::fill(screen.GetPixels(), screen.GetPixels() + 800 * 600, floor);
        Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&screen);
        Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
        mode->GetRootNode()->UpdateWorldTree();
        draw();
        Graphics::PopDrawContext();
        Graphics::DestroyImageCanvas(canvas);
        return std::vector<std::uint32_t>(screen.GetPixels(), screen.GetPixels() + 800 * 600);
    }

    // The subtree drawn alone into a screen-sized picture, cut to box.
    static ::testing::AssertionResult MatchesGolden(SceneNode* node, const Rect<int>& box, const std::string& name)
    {
        Image screen(800, 600);
        Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&screen);
        Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
        node->UpdateWorldTree();
        SceneNode::DrawTree(node);
        Graphics::PopDrawContext();
        Graphics::DestroyImageCanvas(canvas);
        std::vector<std::uint32_t> pixels(size_t(box.width * box.height));
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x)
                pixels[size_t(y * box.width + x)] = screen.GetPixels()[(box.y + y) * 800 + box.x + x];
        return TestSupport::MatchesGoldenPicture(pixels.data(), box.width, box.height, "Game/" + name);
    }

    SceneApplicationMode* mode = nullptr;
    GameLevel* level = nullptr;
    RunwayView* runway = nullptr;
};

}

TEST_F(RunwayWalk, AWholeWalkFromQueueToRefilledRooms)
{
    EXPECT_FALSE(runway->IsBusy());
    EXPECT_FALSE(Presenting());
    const int holdBefore = level->GetTimerHold();
    Customer* model = SendModel();
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(1u, runway->GetQueue().size());
    EXPECT_TRUE(runway->IsBusy());

    // The next step presents her: scored, the display built hidden, the stage lit.
    Run(1);
    ASSERT_EQ(model, runway->GetCurrentModel());
    EXPECT_TRUE(runway->GetQueue().empty());
    EXPECT_TRUE(Presenting());
    const int final = runway->GetPartialScore(PreCalcSuperModel);
    EXPECT_FALSE(runway->IsOutfitIncomplete());
    EXPECT_GT(final, 0);
    EXPECT_EQ(runway->GetPartialScore(PreCalcComplete), final);
    PhotoDisplay* display = runway->GetPhotoDisplay();
    ASSERT_NE(nullptr, display);
    EXPECT_TRUE(MatchesGolden(runway->GetRootNode(), Rect<int>(160, 0, 310, 194), "runway_presenting.png"));

    // The three photographs, one after the other, each with its garment's points.
    ASSERT_TRUE(RunUntil([&] { return display->GetRootNode()->IsVisible(); }));
    for (PhotoModelID photo : {PhotoLeft, PhotoMiddle, PhotoRight})
        ASSERT_NE(nullptr, display->GetPhotoFigure(photo));
    ASSERT_TRUE(RunUntil([&] { return display->GetPhoto(PhotoRight)->GetAlpha() == 1.0f; }));
    // Over the power-up column, greyed by its mask during the walk, the display shows whole:
    // wherever the display alone covers what lies beneath, the mask changes nothing.
    {
        SceneNode* mask = FindNode(mode->GetRootNode(), {"GameScreenRoot", "powerUpAttach", "mask2"});
        ASSERT_NE(nullptr, mask);
        EXPECT_TRUE(mask->IsVisible());
        const std::vector<std::uint32_t> masked = Drawn([&] { mode->Draw(); });
        mask->SetVisible(false);
        const std::vector<std::uint32_t> bare = Drawn([&] { mode->Draw(); });
        mask->SetVisible(true);
        auto alone = [&](std::uint32_t floor) {
            return Drawn([&] { SceneNode::DrawTree(display->GetRootNode()); }, floor);
        };
        const std::vector<std::uint32_t> onBlack = alone(0xFF000000u), onWhite = alone(0xFFFFFFFFu);
        int greyed = 0;
        for (size_t i = 0; i < masked.size(); ++i)
            greyed += onBlack[i] == onWhite[i] && masked[i] != bare[i];
        EXPECT_EQ(greyed, 0);
    }
    const int stage0 = runway->GetPartialScore(PreCalcTop);
    EXPECT_EQ(std::to_wstring(stage0), Text(display->GetPhoto(PhotoLeft)->GetChild("score")));
    EXPECT_EQ(std::to_wstring(runway->GetPartialScore(PreCalcBottom) - stage0),
              Text(display->GetPhoto(PhotoMiddle)->GetChild("score")));

    // The count runs up to the combinations' stage, then the final score grows.
    SceneNode* scoreText = display->GetScoreDisplay()->GetChild("scoreText");
    ASSERT_TRUE(RunUntil([&] { return Text(scoreText) == std::to_wstring(runway->GetPartialScore(PreCalcCombos)); }));
    SceneNode* finalRef = display->GetRootNode()->GetChild("finalScoreDisplayRef");
    EXPECT_FALSE(finalRef->IsVisible());
    const int scoreBefore = GetScoreManager()->GetScore();
    ASSERT_TRUE(RunUntil([&] { return finalRef->IsVisible(); }));
    EXPECT_TRUE(display->IsDismissed());
    EXPECT_EQ(1, level->GetModelChainCount());

    // The stars flash and the score reaches the level with the chain bonuses.
    ASSERT_TRUE(RunUntil([&] { return GetScoreManager()->GetScore() > scoreBefore; }));
    EXPECT_EQ(scoreBefore + final + runway->GetModelChainBonus() + runway->GetStyleChainBonus(),
              GetScoreManager()->GetScore());
    EXPECT_EQ(0, runway->GetPartialScore(PreCalcSuperModel));
    EXPECT_EQ(std::to_wstring(final), Text(scoreText));
    EXPECT_TRUE(MatchesGolden(display->GetRootNode(), Rect<int>(20, 146, 760, 450), "scoring_final.png"));

    // The display closes, she leaves, the rooms refill and the stage goes dark.
    ASSERT_TRUE(RunUntil([&] { return runway->GetPhotoDisplay() == nullptr; }));
    EXPECT_TRUE(runway->HasModelOnRunway());
    ASSERT_TRUE(RunUntil([&] { return !runway->HasModelOnRunway(); }));
    EXPECT_FALSE(runway->IsBusy());
    EXPECT_FALSE(Presenting());
    for (DressingRoom* room : level->GetDressingRooms())
        EXPECT_NE(nullptr, room->GetOccupant());
    EXPECT_EQ(holdBefore, level->GetTimerHold());
}

// Once the display has closed she stands on the stage until she leaves: drawn inside the
// runway's window only, and behind the audience in front of the stage (nothing of her shows
// where a member covers the stage). TAVRIN_RUNWAY_END_SNAPSHOT=file.png keeps the screen.
TEST_F(RunwayWalk, AtTheEndOfHerWalkSheStandsBehindTheAudienceInsideTheWindow)
{
    ASSERT_NE(nullptr, SendModel());
    Run(1);
    ASSERT_TRUE(RunUntil([&] { return runway->GetPhotoDisplay() == nullptr; }, 15.0f));
    ASSERT_TRUE(runway->HasModelOnRunway());
    SceneNode* pose = Runway("modelPose_1");
    ASSERT_NE(nullptr, pose);
    ASSERT_EQ(1, pose->GetChildCount());
    SceneNode* figure = pose->GetChildren().front();
    SceneNode* audience = Runway("audience");
    ASSERT_NE(nullptr, audience);

    const auto screen = [&] { return Drawn([&] { mode->Draw(); }); };
    const std::vector<std::uint32_t> withHer = screen();
    figure->SetVisible(false);
    const std::vector<std::uint32_t> without = screen();
    figure->SetVisible(true);
    // Where the members alone cover the screen whole, on any floor.
    const auto members = [&](std::uint32_t floor) { return Drawn([&] { SceneNode::DrawTree(audience); }, floor); };
    const std::vector<std::uint32_t> onBlack = members(0xFF000000u), onWhite = members(0xFFFFFFFFu);
    const Rect<int> window(160, 0, 310, 194);
    int shown = 0, outside = 0, overMembers = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
        {
            const std::size_t i = std::size_t(y * 800 + x);
            if (withHer[i] == without[i])
                continue;
            ++shown;
            outside += !(x >= window.x && x < window.x + window.width && y >= window.y && y < window.y + window.height);
            overMembers += onBlack[i] == onWhite[i];
        }
    EXPECT_GT(shown, 2000);
    EXPECT_EQ(outside, 0) << "pixels of her drawn outside the window";
    EXPECT_EQ(overMembers, 0) << "pixels of her drawn over the audience";
    if (const char* path = std::getenv("TAVRIN_RUNWAY_END_SNAPSHOT"))
        TestSupport::WritePng(path, withHer.data(), 800, 600);
}

// From her start to her exit the power-up column is masked: the mask greys its one button and
// nothing below it, before the display opens and after it has closed while she walks off.
TEST_F(RunwayWalk, TheWalksMaskGreysThePowerUpButtonsAndNothingBelowThem)
{
    PowerUpManager* powerUps = GetPowerUpManager();
    ASSERT_NE(nullptr, powerUps);
    powerUps->AddPowerUpButton(PowerUpDazzle);
    Run(2);
    SceneNode* buttons = FindNode(mode->GetRootNode(), {"GameScreenRoot", "powerUpAttach", "powerUpButtons"});
    ASSERT_NE(nullptr, buttons);
    ASSERT_EQ(1, buttons->GetChildCount());
    const Rect<float> button = buttons->GetChildren().front()->GetWorldBounds();
    const std::vector<std::uint32_t> before = Drawn([&] { mode->Draw(); });
    // The column right of the booths, from the shelf down to the pause button.
    const auto changedBesideTheButton = [&](const std::vector<std::uint32_t>& now, int& onButton) {
        int beside = 0;
        onButton = 0;
        for (int y = 196; y < 540; ++y)
            for (int x = 744; x < 800; ++x)
            {
                const std::size_t i = std::size_t(y * 800 + x);
                if (now[i] == before[i])
                    continue;
                if (x >= int(button.x) - 4 && x < int(button.x + button.width) + 4 && y >= int(button.y) - 4 &&
                    y < int(button.y + button.height) + 4)
                    ++onButton;
                else
                    ++beside;
            }
        return beside;
    };
    SceneNode* mask = FindNode(mode->GetRootNode(), {"GameScreenRoot", "powerUpAttach", "mask2"});
    ASSERT_NE(nullptr, mask);

    ASSERT_NE(nullptr, SendModel());
    Run(1);
    ASSERT_TRUE(mask->IsVisible());
    int onButton = 0;
    EXPECT_EQ(0, changedBesideTheButton(Drawn([&] { mode->Draw(); }), onButton)) << "as she starts";
    EXPECT_GT(onButton, 100) << "the button is not greyed";

    ASSERT_TRUE(RunUntil([&] { return runway->GetPhotoDisplay() == nullptr; }, 15.0f));
    Run(1);
    ASSERT_TRUE(runway->HasModelOnRunway());
    ASSERT_TRUE(mask->IsVisible());
    EXPECT_EQ(0, changedBesideTheButton(Drawn([&] { mode->Draw(); }), onButton)) << "as the display closes";
    EXPECT_GT(onButton, 100) << "the button is not greyed";
}

TEST_F(RunwayWalk, AClickAfterTheDelaySkipsToTheFinalScore)
{
    Customer* model = SendModel();
    ASSERT_NE(nullptr, model);
    Run(1);
    PhotoDisplay* display = runway->GetPhotoDisplay();
    ASSERT_NE(nullptr, display);
    const int final = runway->GetPartialScore(PreCalcSuperModel);
    const int scoreBefore = GetScoreManager()->GetScore();

    // Before "clickToDismissDelayTime" a click does nothing.
    ASSERT_TRUE(RunUntil([&] { return display->GetRootNode()->IsVisible(); }));
    PostClick(400, 560);
    Run(1);
    EXPECT_FALSE(display->IsDismissed());

    Run(int(0.7f / Step));
    PostClick(400, 560);
    EXPECT_TRUE(display->IsDismissed());
    Run(1);
    SceneNode* finalRef = display->GetRootNode()->GetChild("finalScoreDisplayRef");
    EXPECT_TRUE(finalRef->IsVisible());
    EXPECT_TRUE(display->IsInstantCount());
    EXPECT_EQ(1.0f, display->GetScoreFrame()->GetOwnScale().x);
    EXPECT_EQ(scoreBefore + final + runway->GetModelChainBonus() + runway->GetStyleChainBonus(),
              GetScoreManager()->GetScore());

    // A second click does nothing; the display still closes and the walk ends.
    PostClick(400, 560);
    ASSERT_TRUE(RunUntil([&] { return runway->GetPhotoDisplay() == nullptr; }, 3.0f));
    ASSERT_TRUE(RunUntil([&] { return !runway->IsBusy(); }, 3.0f));
    EXPECT_EQ(scoreBefore + final + runway->GetModelChainBonus() + runway->GetStyleChainBonus(),
              GetScoreManager()->GetScore());
}

TEST_F(RunwayWalk, TwoModelsWalkInTurnAndAnIncompleteOutfitScoresNothing)
{
    Customer* first = SendModel(false);
    ASSERT_NE(nullptr, first);
    Run(1);
    ASSERT_EQ(first, runway->GetCurrentModel());
    EXPECT_TRUE(runway->IsOutfitIncomplete());
    for (int stage = 0; stage < PreCalcScoreCount; ++stage)
        EXPECT_EQ(0, runway->GetPartialScore(stage)) << stage;

    // A second model waits in the queue while the first walks.
    Customer* second = SendModel();
    ASSERT_NE(nullptr, second);
    Run(1);
    EXPECT_EQ(first, runway->GetCurrentModel());
    ASSERT_EQ(1u, runway->GetQueue().size());
    EXPECT_TRUE(runway->IsBusy());

    ASSERT_TRUE(RunUntil([&] { return runway->GetCurrentModel() == second; }, 15.0f));
    EXPECT_EQ(0, level->GetModelChainCount());  // the incomplete outfit did not grow it
    ASSERT_TRUE(RunUntil([&] { return !runway->IsBusy(); }, 15.0f));
    EXPECT_EQ(1, level->GetModelChainCount());
}

// Every accessory's picture on its scoring entry stays inside the entry's well, however tall or
// wide the picture is around what it shows.
TEST_F(RunwayWalk, EveryAccessoryPictureFitsItsEntrysWell)
{
    for (const char* type : {"glasses", "necklace", "bracelet", "handbag", "headpiece", "stockings"})
    {
        const Label name(("Hanger_" + std::string(type)).c_str());
        ResourceHandle<Tavrin::ImageList> list(name);
        ASSERT_TRUE(list) << type;
        for (int index = 0; index < list->GetCount(); ++index)
        {
            SCOPED_TRACE(std::string(type) + " " + std::to_string(index));
            SceneNode* entry = Add("accessory_matchLayout", mode->GetRootNode());
            ASSERT_NE(nullptr, entry);
            entry->SetPosition(300.0f, 200.0f);
            auto* picture = dynamic_cast<StaticSpriteNode*>(entry->GetChild("photo"));
            ASSERT_NE(nullptr, picture);
            const Vector2<float> well = picture->GetPosition() + entry->GetPosition();
            picture->SetImageFromListResource(name, index);
            PhotoDisplay::FitAccessoryPicture(picture);
            const std::vector<std::uint32_t> drawn = Drawn([&] { SceneNode::DrawTree(picture); }, 0u);
            int inside = 0, outside = 0;
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x)
                {
                    const bool inWell = x >= int(well.x) && y >= int(well.y) &&
                                        x < int(well.x + PhotoDisplay::AccessoryWellWidth) &&
                                        y < int(well.y + PhotoDisplay::AccessoryWellHeight);
                    if (drawn[size_t(y * 800 + x)] >> 24)
                        ++(inWell ? inside : outside);
                }
            EXPECT_EQ(outside, 0);
            EXPECT_GT(inside, 20);
            entry->RemoveSelf();
        }
    }
}

TEST_F(RunwayWalk, ModelChainCaptionShowsOneIconPerExtraModel)
{
    SceneNode* caption = FindNode(runway->GetRootNode(), {"modelChainScreen", "normal"});
    SceneNode* icons = FindNode(caption, {"modelIcons"});
    ASSERT_NE(nullptr, icons);
    EXPECT_FALSE(caption->IsVisible());
    EXPECT_EQ(L"Model chain!", Text(caption->GetChild("modelChainText")));
    const struct
    {
        bool first;
        bool second;
    } icon[] = {{false, false}, {true, false}, {true, true}, {true, true}};
    for (const auto& expected : icon)
    {
        level->IncrementModelChain();
        EXPECT_TRUE(caption->IsVisible());
        EXPECT_EQ(expected.first, icons->GetChild(1)->IsVisible()) << level->GetModelChainCount();
        EXPECT_EQ(expected.second, icons->GetChild(2)->IsVisible()) << level->GetModelChainCount();
    }
    level->BreakModelChain();
    EXPECT_FALSE(caption->IsVisible());
}

TEST_F(RunwayWalk, HurryUpStartsOnceAndStops)
{
    SceneNode* text = FindNode(runway->GetRootNode(), {"audience", "HurryUpText"});
    ASSERT_NE(nullptr, text);
    for (int i = 0; i < 5; ++i)
        runway->StartHurryUp();
    EXPECT_TRUE(runway->IsHurryUpActive());
    Run(1);
    EXPECT_TRUE(text->IsVisible());
    Run(int(1.1f / Step));
    EXPECT_FALSE(text->IsVisible());  // one blink, not five stacked
    runway->StopHurryUp();
    Run(int(1.0f / Step));
    EXPECT_FALSE(runway->IsHurryUpActive());
    EXPECT_FALSE(text->IsVisible());

    runway->StartDazzle();
    EXPECT_TRUE(Runway("dazzle")->IsVisible());
    runway->StopDazzle();
    EXPECT_FALSE(Runway("dazzle")->IsVisible());
}

// The click that skips to the final score brings the combinations panel up at once; without
// that panel, the cue point made for it goes all the same.
TEST_F(RunwayWalk, ASkipWithoutTheCombinationPanelLeavesNoCuePoint)
{
    ASSERT_NE(nullptr, SendModel());
    Run(1);
    PhotoDisplay* display = runway->GetPhotoDisplay();
    ASSERT_NE(nullptr, display);
    SceneNode* panel = display->GetRootNode()->GetChild("fashionDoRef");
    ASSERT_NE(nullptr, panel);
    display->GetRootNode()->RemoveChild(panel);
    ASSERT_TRUE(RunUntil([&] { return display->GetRootNode()->IsVisible(); }));
    Run(int(0.7f / Step));
    const unsigned first = GameTest::NextCuePointNumber();
    PostClick(400, 560);
    ASSERT_TRUE(display->IsDismissed());
    ASSERT_TRUE(RunUntil([&] { return !runway->IsBusy(); }, 15.0f));
    EXPECT_EQ(0, GameTest::LiveCuePointsSince(first));
}

namespace {

// The walk with the runway's localized texts holding colour runs.
class RunwayWalkMarkup : public RunwayWalk
{
protected:
    void LoadGroups() override
    {
        RunwayWalk::LoadGroups();
        GameTest::ReplaceFile(
            GameTest::BuiltGroupText(
                "LocalizedText",
                {{"value=\"Model chain!\"", "value=\"Model &lt;style color='#FF0000FF'&gt;chain&lt;/style&gt;!\""},
                 {"value=\"Nothing on!\"", "value=\"Nothing &lt;style color='#FF0000FF'&gt;on&lt;/style&gt;!\""}}),
            L"LocalizedText");
    }

    // The runs, the red ones in brackets.
    static std::wstring Runs(SceneNode* node)
    {
        std::wstring text;
        if (auto* styled = dynamic_cast<StyledTextSpriteNode*>(node))
            for (const auto& run : styled->GetRuns())
                text += run.style.color.r == 1.0f && run.style.color.g == 0.0f ? L"[" + run.text + L"]" : run.text;
        return text;
    }
};

}

// Localized texts are markup on the runway too: the chain caption and a photo's "nothing on".
TEST_F(RunwayWalkMarkup, LocalizedTextsShowTheirColourRuns)
{
    SceneNode* caption = FindNode(runway->GetRootNode(), {"modelChainScreen", "normal"});
    EXPECT_EQ(L"Model [chain]!", Runs(caption->GetChild("modelChainText")));

    ASSERT_NE(nullptr, SendModel(false));  // no shoes
    Run(1);
    PhotoDisplay* display = runway->GetPhotoDisplay();
    ASSERT_NE(nullptr, display);
    SceneNode* entries = display->GetPhoto(PhotoRight)->GetChild("attribute");
    ASSERT_NE(nullptr, entries);
    ASSERT_TRUE(RunUntil([&] { return entries->GetChildCount() > 0; }));
    EXPECT_EQ(L"Nothing [on]!", Runs(entries->GetChildren().front()->GetChild("attribute")));
}

// Every tutorial bubble of the game screen points at what its text speaks of: the points its
// requesters ask for, taken from the live screen, open bubbles whose arrow ends inside the
// target's rectangle, the whole bubble on the 800 x 600 screen; a new suit's or accessory's bubble
// stands beside the piece. The basics' circles ring the rack's rail, the style board's signs and
// the runway.
#include "App/GameConstants.h"
#include "App/LevelData.h"
#include "App/TutorialPoints.h"
#include "Play/PowerUpManager.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/TutorialMode.h"
#include "Views/RackItemView.h"
#include "Views/RackView.h"

#include "GameScreenFixture.h"
#include "support/GoldenPicture.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <iterator>
#include <map>
#include <vector>

using namespace Tavrin;

namespace {

struct Pointer
{
    const char* what;
    TutorialMessage message;
    Vector2<float> point;
    Rect<float> target;
    bool leftClear = false;  // the bubble stands beside the target, not over it
};

class TutorialPointerTest : public GameTest::GameScreenFixture
{
protected:
    std::vector<const char*> ScreenGroups() override
    {
        std::vector<const char*> groups = GameScreenFixture::ScreenGroups();
        groups.push_back("PowerUpAssets");
        groups.push_back("RunwayWindow");
        return groups;
    }

    static Rect<float> Bounds(SceneNode* node)
    {
        EXPECT_NE(node, nullptr);
        if (!node)
            return Rect<float>();
        node->UpdateWorldTree();
        return node->GetWorldBounds();
    }

    SceneNode* Playfield(std::initializer_list<const char*> path) const
    {
        SceneNode* node = layers->GetChild(ObjectID("Playfield"));
        node = node ? node->GetChild(ObjectID("gamePlayfield")) : nullptr;
        for (const char* name : path)
            node = node ? node->GetChild(ObjectID(name)) : nullptr;
        return node;
    }

    // The point of a bubble asked for: still queued, or opened already (the level opens one a
    // step while the runway is idle).
    Vector2<float> Requested(TutorialMessage message)
    {
        for (const TutorialRequest& request : TutorialManager::Instance().GetPending())
            if (request.message == message)
                return request.position;
        if (opened.count(message))
            return opened[message];
        ADD_FAILURE() << "no request for tutorial " << int(message);
        return Vector2<float>();
    }

    std::map<int, Vector2<float>> opened;

    // The end of the bubble's visible arrow; (-1, -1) with none.
    static Vector2<float> ArrowTip(TutorialMode* tutorial, Rect<float>& bubble)
    {
        SceneNode* background = tutorial->GetPopupRoot()->GetChild(ObjectID("bgNode"));
        bubble = Bounds(background);
        for (const char* name : {"arrow_top", "arrow_bottom", "arrow_left", "arrow_right"})
        {
            SceneNode* arrow = background->GetChild(ObjectID(name));
            if (!arrow || !arrow->IsVisible())
                continue;
            const Rect<float> b = Bounds(arrow);
            const std::string side = name;
            if (side == "arrow_top")
                return Vector2<float>(b.x + b.width / 2, b.y);
            if (side == "arrow_bottom")
                return Vector2<float>(b.x + b.width / 2, b.y + b.height);
            if (side == "arrow_left")
                return Vector2<float>(b.x, b.y + b.height / 2);
            return Vector2<float>(b.x + b.width, b.y + b.height / 2);
        }
        return Vector2<float>(-1.0f, -1.0f);
    }

    static bool Inside(const Rect<float>& outer, const Rect<float>& inner)
    {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }

    static bool Contains(const Rect<float>& r, Vector2<float> p)
    {
        return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
    }

    static bool Overlap(const Rect<float>& a, const Rect<float>& b)
    {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    // The picture of the first item on the racks whose type passes the test; its view waits
    // unseen for its half second, already in its slot.
    template <typename Test>
    Rect<float> PieceOnRack(Test test)
    {
        for (HeldObject<RackView>* held : HeldObject<RackView>::GetInstances(mode))
            for (RackItemView* view : held->GetHeld()->GetPlacedViews())
            {
                ClothingItem* clothing = view->GetItem() ? view->GetItem()->GetClothingItem() : nullptr;
                if (clothing && test(clothing->GetClothingType()))
                    return Bounds(view->GetItemSprite());
            }
        ADD_FAILURE() << "no such piece on the racks";
        return Rect<float>();
    }
};

TEST_F(TutorialPointerTest, EveryBubblePointsAtItsTargetOnTheScreen)
{
    std::vector<Pointer> pointers;
    TutorialManager& tutorials = TutorialManager::Instance();
    tutorials.SetOpener([this](TutorialMessage message, Vector2<float> at) { opened[message] = at; });

    // A suit and an accessory hung on their racks (the accessories' bubble belongs to the fifth
    // level of a stage).
    GameProgress::Instance().SetCurrentLevel(Label("New York 5"));
    for (Rack* rack : level->GetRacks())
    {
        rack->AddSuitIfRoom();
        rack->AddAccessoryIfRoom();
    }
    Step();
    // Each bubble points at the new piece and leaves it in view.
    pointers.push_back({"suits", TutorialSuits, Requested(TutorialSuits),
                        PieceOnRack([](int type) { return type == ClothingSuit; }), true});
    pointers.push_back(
        {"accessories", TutorialAccessories, Requested(TutorialAccessories), PieceOnRack(IsAccessoryType), true});

    // The poster's bubble on a stage's fourth level (the style cards' has a test of its own).
    GameProgress::Instance().SetCurrentLevel(Label("New York 4"));
    Step();
    pointers.push_back({"signature outfits", TutorialSignatureOutfits, Requested(TutorialSignatureOutfits),
                        Bounds(Playfield({"SignatureOutfitPoster", "BG"}))});

    // A booth's warning (the style chain's bubble takes the same point), in the leftmost and the
    // rightmost booth.
    Room(0)->SetWarning(true);
    pointers.push_back(
        {"warning", TutorialWarningTimer, Requested(TutorialWarningTimer), Bounds(RoomView(0)->GetRootNode())});
    Room(2)->SetWarning(true);
    ASSERT_EQ(TutorialManager::Instance().GetPending().back().message, TutorialWarningTimer);
    pointers.push_back({"warning, right booth", TutorialWarningTimer,
                        TutorialManager::Instance().GetPending().back().position, Bounds(RoomView(2)->GetRootNode())});

    // Power-ups of new kinds up to the five places (the level starts with one), each pointing at
    // its own button, then one too many.
    const std::size_t existing = GetPowerUpManager()->GetButtons().size();
    const int kinds[] = {PowerUpDazzle, PowerUpShuffleAll, PowerUpGetMatching, PowerUpSwapStyle, PowerUpSuperModel};
    const TutorialMessage messages[] = {TutorialPowerUpDazzle, TutorialPowerUpShuffle, TutorialPowerUpMatching,
                                        TutorialPowerUpSwapStyle, TutorialPowerUpSuperModel};
    ASSERT_LT(existing, 5u);
    for (std::size_t k = 0; existing + k < 5; ++k)
        GetPowerUpManager()->QueueAward(kinds[k]);
    GetPowerUpManager()->GrantQueuedAwards();
    GetPowerUpManager()->QueueAward(PowerUpHighlight);
    GetPowerUpManager()->GrantQueuedAwards();
    Step();
    std::vector<ButtonNode*> buttons;
    for (ObjectKey key : GetPowerUpManager()->GetButtons())
        buttons.push_back(dynamic_cast<ButtonNode*>(mode->Find(key)));
    ASSERT_EQ(buttons.size(), 5u);
    auto button = std::next(buttons.begin(), std::ptrdiff_t(existing));
    for (std::size_t k = 0; existing + k < 5; ++k, ++button)
        pointers.push_back({"power-up button", messages[k], Requested(messages[k]), Bounds(*button)});
    ASSERT_EQ(opened.count(TutorialTooManyPowerUps), 1u);
    pointers.push_back(
        {"too many power-ups", TutorialTooManyPowerUps, opened[TutorialTooManyPowerUps], Bounds(buttons.back())});

    // The model chain's screen in the runway's window.
    SceneNode* runway = Build("RunwayWindowLayout", layers->GetChild(ObjectID("RunwayWindow")));
    ASSERT_NE(runway, nullptr);
    SceneNode* chain = runway->GetChild(ObjectID("modelChainScreen"));
    ASSERT_NE(chain, nullptr);
    pointers.push_back({"model chain", TutorialModelChain, TutorialPointAt(Bounds(chain)), Bounds(chain)});

    const Rect<float> screen(0.0f, 0.0f, 800.0f, 600.0f);
    for (const Pointer& pointer : pointers)
    {
        SCOPED_TRACE(pointer.what);
        auto* tutorial = new TutorialMode(pointer.message, pointer.point);
        PushMode(tutorial);
        Step();
        Rect<float> bubble;
        const Vector2<float> tip = ArrowTip(tutorial, bubble);
        EXPECT_TRUE(Contains(pointer.target, tip))
            << "the arrow ends at " << tip.x << ", " << tip.y << "; the target is " << pointer.target.x << ", "
            << pointer.target.y << " " << pointer.target.width << " x " << pointer.target.height;
        EXPECT_TRUE(Inside(screen, bubble))
            << "the bubble stands at " << bubble.x << ", " << bubble.y << " " << bubble.width << " x " << bubble.height;
        if (pointer.leftClear)
        {
            EXPECT_FALSE(Overlap(bubble, pointer.target))
                << "the bubble " << bubble.x << ", " << bubble.y << " " << bubble.width << " x " << bubble.height
                << " covers its piece at " << pointer.target.x << ", " << pointer.target.y;
        }
        PopMode();
        Step();
    }
}

namespace {

// The levels whose board brings a style met there first, its card opening the level: the built
// level files that show a card.
std::vector<std::string> LevelsWithNewStyles()
{
    std::vector<std::string> names;
    const std::filesystem::path folder = std::filesystem::path(TAVRIN_DATA_DIR) / "Levels";
    if (std::filesystem::is_directory(folder))
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.find("showCard=\"true\"") != std::string::npos)
                names.push_back(entry.path().stem().string());
        }
    std::sort(names.begin(), names.end());
    return names;
}

// The "New style!" bubble of a level that brings one, on the level's own booths: the bubbles it
// opens are kept, from the first step on.
class NewStyleBubbleTest : public TutorialPointerTest, public ::testing::WithParamInterface<std::string>
{
protected:
    const char* Level() const override { return GetParam().c_str(); }

    void SetUp() override
    {
        TutorialManager::Instance().SetOpener([this](TutorialMessage message, Vector2<float> at) {
            opened[message] = at;
            ++opens[message];
        });
        TutorialPointerTest::SetUp();
    }

    std::map<int, int> opens;
};

}

// The bubble's arrow ends on the placard of a booth whose model wants a style new on the level
// (New York 2 once rang Sporty's, the style of the booth beside Glam's), with the whole bubble on
// the screen. The bubble opens on a stage's second level; here every level that brings a style
// is played as one. TAVRIN_NEW_STYLE_SNAPSHOT=folder keeps each level's screen with its bubble.
TEST_P(NewStyleBubbleTest, RingsTheRoomThatWantsTheNewStyle)
{
    GameProgress::Instance().SetCurrentLevel(Label("New York 2"));
    // It waits while the racks fill and the placards' styles slide in (a second).
    StepSeconds(1.5f);
    ASSERT_EQ(opens[TutorialStyleCards], 1) << "asked for every step, the bubble opens once";
    EXPECT_FALSE(Pending(TutorialStyleCards));
    auto* tutorial = new TutorialMode(TutorialStyleCards, opened[TutorialStyleCards]);
    PushMode(tutorial);
    Step();
    Rect<float> bubble;
    const Vector2<float> tip = ArrowTip(tutorial, bubble);
    EXPECT_TRUE(Inside(Rect<float>(0.0f, 0.0f, 800.0f, 600.0f), bubble))
        << "the bubble stands at " << bubble.x << ", " << bubble.y << " " << bubble.width << " x " << bubble.height;

    const std::deque<StyleEntry>& cards = level->GetLevelData()->styleCards;
    const DressingRoom* rung = nullptr;
    for (std::size_t i = 0; i < level->GetDressingRooms().size(); ++i)
        if (Contains(Bounds(RoomView(int(i))->GetRootNode()->GetChild(ObjectID("infoClickBox"))), tip))
            rung = Room(int(i));
    ASSERT_NE(rung, nullptr) << "the arrow ends at " << tip.x << ", " << tip.y << ", on no placard";
    const Label wanted = rung->GetStyleEntry().style;
    EXPECT_TRUE(
        std::any_of(cards.begin(), cards.end(), [&wanted](const StyleEntry& card) { return card.style == wanted; }))
        << "the bubble rings " << wanted.GetText() << ", no style new on the level";
    if (const char* folder = std::getenv("TAVRIN_NEW_STYLE_SNAPSHOT"))
        TestSupport::WritePng(std::string(folder) + "/" + GetParam() + ".png", GameTest::DrawScreen().data(), 800, 600);
}

INSTANTIATE_TEST_SUITE_P(BuiltLevels, NewStyleBubbleTest, ::testing::ValuesIn(LevelsWithNewStyles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(NewStyleBubbleTest);

// The basics' three circles ring what stands on the screen before play, when no item hangs and
// no booth is built yet: the main rack's own picture (its rail), the style board's signs of the
// styles the models want, and the runway's window. A circle rings a picture when the picture
// shows inside the circle's inner disc. TAVRIN_BASICS_SNAPSHOT=file.png keeps the screen.
TEST_F(TutorialPointerTest, TheBasicsCirclesRingWhatStandsBeforePlay)
{
    auto* tutorial = new TutorialMode(TutorialBasics, Vector2<float>(-1.0f, -1.0f));
    PushMode(tutorial);
    for (int i = 0; i < 300; ++i)
        Step();
    SceneNode* tips = tutorial->GetRootNode()->GetChild(ObjectID("BasicsTutorial"));
    ASSERT_NE(tips, nullptr);
    // The main rack's picture, in whichever holder the level shows it.
    SceneNode* rail = nullptr;
    for (const char* holder : {"RackMain", "RackMainWide"})
        if (SceneNode* node = Playfield({holder}); node && node->IsVisible())
            for (SceneNode* rack : node->GetChildren())
                if (SceneNode* frame = rack->GetChild(ObjectID("frame")))
                    rail = frame;
    ASSERT_NE(rail, nullptr);
    SceneNode* sign = FindNode(layers, {"StyleBoard", "styleQueue", "sign1"});
    ASSERT_NE(sign, nullptr);
    SceneNode* runway = Build("RunwayWindowLayout", layers->GetChild(ObjectID("RunwayWindow")));
    ASSERT_NE(runway, nullptr);
    SceneNode* targets[] = {rail, sign, runway};
    const char* const names[] = {"Tip1", "Tip2", "Tip3"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(names[i]);
        const Rect<float> circle = Bounds(tips->GetChild(ObjectID(names[i]))->GetChild(ObjectID("circle")));
        EXPECT_TRUE(Inside(Rect<float>(0.0f, 0.0f, 800.0f, 600.0f), circle));
        const Vector2<float> centre(circle.x + circle.width / 2, circle.y + circle.height / 2);
        const float radius = circle.width * 0.4f;
        const std::vector<std::uint32_t> shown = GameTest::DrawScreen();
        targets[i]->SetVisible(false);
        const std::vector<std::uint32_t> hidden = GameTest::DrawScreen();
        targets[i]->SetVisible(true);
        int inside = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
            {
                const float dx = float(x) - centre.x, dy = float(y) - centre.y;
                const std::size_t p = std::size_t(y * 800 + x);
                inside += dx * dx + dy * dy <= radius * radius && shown[p] != hidden[p];
            }
        EXPECT_GE(inside, 150) << "what the circle rings shows " << inside << " pixels inside it";
    }
    if (const char* path = std::getenv("TAVRIN_BASICS_SNAPSHOT"))
        TestSupport::WritePng(path, GameTest::DrawScreen().data(), 800, 600);
    PopMode();
    Step();
}

}

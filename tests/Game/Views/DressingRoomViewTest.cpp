// The dressing room's view on the sample level's screen: the booth's mood, the style on its
// placard, the go button, the style-chain glow, the power-up target and the Swap Style pop-ups.
#include "App/StyleManager.h"
#include "Base/Utf8.h"
#include "Framework/ObjectDatabase.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "Play/DragInputManager.h"
#include "Play/PowerUpManager.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/StyleCardMode.h"

#include "GameScreenFixture.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

class DressingRoomViewTest : public GameTest::GameScreenFixture
{
protected:
    // The booth's child, or that child's child.
    static SceneNode* Part(DressingRoomView* view, const char* name, const char* inner = nullptr)
    {
        SceneNode* node = view ? view->GetRootNode()->GetChild(ObjectID(name)) : nullptr;
        return node && inner ? node->GetChild(ObjectID(inner)) : node;
    }

    static bool Plays(DressingRoomView* view, const char* animation)
    {
        auto* bg = dynamic_cast<AnimatedSpriteNode*>(Part(view, "dressingRoom_BG"));
        return bg && bg->IsAnimationPlaying(animation);
    }
};

// The booth's mood from the room's state: a warning wins over everything, an empty booth over a
// chain, and a chain shows only while someone is in the booth.
TEST_F(DressingRoomViewTest, BackgroundStatePriority)
{
    DressingRoomView* view = RoomView(0);
    ASSERT_NE(view, nullptr);
    DressingRoom* room = Room(0);
    ASSERT_NE(room->GetOccupant(), nullptr);
    const Label style = room->GetStyleEntry().style;

    struct Case
    {
        const char* what;
        std::function<void()> act;
        const char* animation;
    };
    const std::vector<Case> cases = {
        // what                          act                                                   plays
        {"seated", [] {}, "Normal"},
        {"her style chains", [&] { level->AdvanceStyleChain(style); }, "Chaining"},
        {"warning over the chain", [&] { room->SetWarning(true); }, "Warning"},
        {"warning off, still chaining", [&] { room->SetWarning(false); }, "Chaining"},
        {"another style chains", [&] { level->AdvanceStyleChain(Label("NoSuchStyle")); }, "Normal"},
        {"chain back, then she leaves",
         [&] {
             level->AdvanceStyleChain(style);
             room->ClearOccupant();
         },
         "Empty"},
        {"asked for Normal while empty", [&] { view->SetBackgroundState(DressingRoomView::BackgroundNormal); },
         "Empty"},
        {"warning on an empty booth", [&] { room->SetWarning(true); }, "Warning"},
        {"warning off, empty again", [&] { room->SetWarning(false); }, "Empty"},
    };
    // Checked at once: the level's step sets each room's warning from its clock.
    for (const Case& step : cases)
    {
        step.act();
        EXPECT_TRUE(Plays(view, step.animation))
            << step.what << ": wanted " << step.animation << ", state " << view->GetBackgroundState();
    }
    EXPECT_TRUE(Pending(TutorialWarningTimer) || TutorialManager::Instance().IsViewed(TutorialWarningTimer));
}

// The level sets the current room's warning on every step while the clock is low: the warning
// tutorial is asked for once when the warning comes on, not once a step.
TEST_F(DressingRoomViewTest, AWarningAsksForItsTutorialOnceWhileItLasts)
{
    ASSERT_FALSE(TutorialManager::Instance().IsViewed(TutorialWarningTimer));
    auto requests = [] {
        int count = 0;
        for (const TutorialRequest& request : TutorialManager::Instance().GetPending())
            count += request.message == TutorialWarningTimer;
        return count;
    };
    DressingRoom* room = Room(0);
    for (int step = 0; step < 50; ++step)
        room->SetWarning(true);
    EXPECT_EQ(requests(), 1);
    EXPECT_TRUE(RoomView(0)->IsWarning());
    // Cleared on every step once the clock is up again: nothing more is asked for.
    for (int step = 0; step < 5; ++step)
        level->ClearRoomWarnings();
    EXPECT_EQ(requests(), 1);
    EXPECT_FALSE(RoomView(0)->IsWarning());
}

// The second level of a stage, where the style-chain tutorial may be asked for.
class ChainLevelTest : public DressingRoomViewTest
{
protected:
    const char* Level() const override { return "New York 2"; }
};

// A model's style continuing the chain blinks the glow three times, then starts the sparkles and
// asks for the style-chain tutorial; the same chain again changes nothing; another style stops it
// all, and a later match blinks again.
TEST_F(ChainLevelTest, ChainGlowBlinksOncePerChain)
{
    DressingRoomView* view = RoomView(0);
    ASSERT_NE(view, nullptr);
    SceneNode* glow = Part(view, "styleChain", "DressingRoom_styleChain_glow");
    ASSERT_NE(glow, nullptr);
    const Label style = Room(0)->GetStyleEntry().style;
    EXPECT_FALSE(glow->IsVisible());
    EXPECT_FALSE(Pending(TutorialStyleChain) || TutorialManager::Instance().IsViewed(TutorialStyleChain));

    level->AdvanceStyleChain(style);
    std::vector<bool> shown;  // every 0.5 s, sampled in the middle of each half second
    StepSeconds(0.24f);
    for (int half = 0; half < 6; ++half)
    {
        shown.push_back(glow->IsVisible());
        StepSeconds(0.5f);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false}));
    StepSeconds(0.3f);
    EXPECT_TRUE(glow->IsVisible());
    ASSERT_NE(view->GetChainSparkles(), nullptr);
    // Asked for: waiting, or already shown by the level's quiet-moment step.
    EXPECT_TRUE(Pending(TutorialStyleChain) || TutorialManager::Instance().IsViewed(TutorialStyleChain));

    ConformingParticleSystemNode* sparkles = view->GetChainSparkles();
    const ObjectKey sparklesKey = sparkles->GetKey();
    level->AdvanceStyleChain(style);
    Step();
    EXPECT_EQ(view->GetChainSparkles(), sparkles);
    EXPECT_FALSE(glow->HasTasks());

    level->AdvanceStyleChain(Label("NoSuchStyle"));
    Step();
    EXPECT_EQ(view->GetChainSparkles(), nullptr);
    EXPECT_FALSE(glow->IsVisible());
    EXPECT_EQ(mode->Find(sparklesKey), nullptr);

    level->AdvanceStyleChain(style);
    Step();
    EXPECT_TRUE(glow->IsVisible());
    EXPECT_TRUE(glow->HasTasks());
}

// The placard: with a power-up its icon and the style in the text beside it, clipped from 30 px
// right of the info box; without one the other text and no icon. The name slides in over a
// second and rests where the layout puts it; till then the booth has not settled (no tutorial
// opens over it).
TEST_F(DressingRoomViewTest, PlacardShowsStyleAndPowerUp)
{
    DressingRoomView* view = RoomView(0);
    ASSERT_NE(view, nullptr);
    auto* with = dynamic_cast<StyledTextSpriteNode*>(Part(view, "withPowerUpStyleText"));
    auto* without = dynamic_cast<StyledTextSpriteNode*>(Part(view, "noPowerUpStyleText"));
    auto* icon = dynamic_cast<StaticSpriteNode*>(Part(view, "powerUpIcon"));
    SceneNode* info = Part(view, "infoClickBox");
    ASSERT_TRUE(with && without && icon && info);
    // The first models' entries carry no power-up; the name slides in from 200 px left.
    EXPECT_TRUE(without->IsVisible());
    EXPECT_FALSE(with->IsVisible());
    EXPECT_EQ(icon->GetImage(), nullptr);
    EXPECT_TRUE(info->GetHitTest());
    const Vector2<float> early = without->GetPosition();
    EXPECT_FALSE(view->IsSettled());
    StepSeconds(1.1f);
    EXPECT_TRUE(view->IsSettled());
    const Vector2<float> home = without->GetPosition();
    EXPECT_NEAR(home.x - early.x, 200.0f, 10.0f);
    EXPECT_EQ(home.y, early.y);

    // She leaves; the next model takes the board's front entry, Glam with Shuffle All (1).
    Room(0)->ClearOccupant();
    EXPECT_FALSE(without->IsVisible());
    EXPECT_FALSE(info->GetHitTest());
    level->FillEmptyDressingRooms();
    ASSERT_EQ(Room(0)->GetStyleEntry().powerUp, int(PowerUpShuffleAll));
    EXPECT_TRUE(with->IsVisible());
    EXPECT_FALSE(without->IsVisible());
    EXPECT_EQ(with->GetText(), L"Glam");
    auto* icons = ResourceHandle<ImageList>("power_ups_icon").Get();
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icon->GetImage(), static_cast<IImage*>(icons->GetImage(PowerUpShuffleAll)));
    info->UpdateWorldTree();
    const Rect<float> box = info->GetWorldBounds();
    EXPECT_TRUE(with->IsClipEnabled());
    EXPECT_EQ(with->GetClipRect(), Rect<int>(int(box.x + 30), int(box.y), 200, 200));

    // A swap to another style mid-slide still ends where the text belongs.
    const Vector2<float> withHome = with->GetPosition() + Vector2<float>(200.0f, 0.0f);
    StepSeconds(0.5f);
    Room(0)->SetStyle(Label("Boho"));
    EXPECT_TRUE(without->IsVisible());
    EXPECT_FALSE(view->IsSettled());
    StepSeconds(1.1f);
    EXPECT_TRUE(view->IsSettled());
    EXPECT_EQ(without->GetPosition(), home);
    EXPECT_EQ(with->GetPosition(), withHome);
    EXPECT_EQ(icon->GetImage(), nullptr);
}

// The go button follows the room's readiness; an empty room's button stays off, and a press on
// it sends nobody.
TEST_F(DressingRoomViewTest, GoButtonFollowsReadiness)
{
    DressingRoomView* view = RoomView(1);
    ASSERT_NE(view, nullptr);
    auto* go = dynamic_cast<ButtonNode*>(Part(view, "go_button"));
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->IsEnabled());
    Room(1)->UpdateReadyState(true);  // nothing on: not ready
    EXPECT_FALSE(go->IsEnabled());

    Room(1)->ClearOccupant();
    EXPECT_FALSE(go->IsEnabled());
    go->Click();  // a click that gets through anyway
    Step();
    EXPECT_EQ(Room(1)->GetOccupant(), nullptr);
}

// During an aimed power-up's drag each booth has a transparent target under ClickMask_Layer, no
// wider than the booth and 20 px below its corner; the next mode change takes it away.
TEST_F(DressingRoomViewTest, PowerUpTargetCoversTheBooth)
{
    DressingRoomView* view = RoomView(2);
    ASSERT_NE(view, nullptr);
    view->SetPowerUpTargetEnabled(true);
    RectNode* target = view->GetPowerUpTarget();
    ASSERT_NE(target, nullptr);
    SceneNode* clickMask = layers->GetChild(ObjectID("ClickMask_Layer"));
    EXPECT_EQ(target->GetParent(), clickMask);
    EXPECT_EQ(target->GetAlpha(), 0.0f);
    EXPECT_TRUE(target->GetHitTest());
    view->GetRootNode()->UpdateWorldTree();
    target->UpdateWorldTree();
    const Rect<float> booth = view->GetRootNode()->GetWorldBounds();
    const Rect<float> box = target->GetWorldBounds();
    EXPECT_EQ(box.GetPosition(), booth.GetPosition() + Vector2<float>(0.0f, 20.0f));
    EXPECT_EQ(box.width, std::min(165.0f, booth.width));
    EXPECT_EQ(box.height, 370.0f);

    // Neighbouring targets never overlap.
    RoomView(1)->SetPowerUpTargetEnabled(true);
    RoomView(1)->GetPowerUpTarget()->UpdateWorldTree();
    const Rect<float> left = RoomView(1)->GetPowerUpTarget()->GetWorldBounds();
    EXPECT_LE(left.x + left.width, box.x);

    const ObjectKey targetKey = target->GetKey();
    view->SetPowerUpTargetEnabled(false);
    EXPECT_EQ(view->GetPowerUpTarget(), nullptr);
    Step();
    EXPECT_EQ(mode->Find(targetKey), nullptr);
    EXPECT_EQ(clickMask->GetChildCount(), 1);
}

// Swap Style: one pop-up per style of the level, 30 px apart from the booth's corner, on the
// effects layer; a click on one removes them all and the room takes that style without a
// power-up.
TEST_F(DressingRoomViewTest, SwapStylePopupsOfferEveryStyle)
{
    DressingRoomView* view = RoomView(1);
    ASSERT_NE(view, nullptr);
    Room(1)->BeginStyleChoice();
    const std::vector<ObjectKey> popups = view->GetStylePopups();
    const std::set<Label>& styles = GameProgress::Instance().GetCurrentLevelStyles();
    ASSERT_EQ(popups.size(), styles.size());
    ASSERT_GE(popups.size(), 2u);
    view->GetRootNode()->UpdateWorldTree();
    const Vector2<float> corner = view->GetRootNode()->GetWorldBounds().GetPosition();
    SceneNode* fx = layers->GetChild(ObjectID("FX_Layer"));
    std::vector<std::wstring> names;
    for (std::size_t i = 0; i < popups.size(); ++i)
    {
        auto* popup = dynamic_cast<SceneNode*>(mode->Find(popups[i]));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetParent(), fx);
        popup->UpdateWorldTree();
        EXPECT_EQ(popup->GetWorldBounds().GetPosition(), corner + Vector2<float>(0.0f, 30.0f * float(i)));
        names.push_back(FindNode<StyledTextSpriteNode>(popup, {"bg", "text"})->GetText());
    }
    std::vector<std::wstring> wanted;
    for (const Label& style : styles)
        wanted.push_back(GameTest::Widen(style.GetText()));
    EXPECT_EQ(names, wanted);

    // The second pop-up, pressed with the pointer.
    auto* second = dynamic_cast<SceneNode*>(mode->Find(popups[1]));
    const Vector2<int> at = Centre(second->GetChild(ObjectID("bg")));
    MoveTo(at);
    Press(at);
    Step();
    for (ObjectKey popup : popups)
        EXPECT_EQ(mode->Find(popup), nullptr);
    EXPECT_TRUE(view->GetStylePopups().empty());
    EXPECT_EQ(Room(1)->GetStyleEntry().style, *std::next(styles.begin()));
    EXPECT_EQ(Room(1)->GetStyleEntry().powerUp, -1);
    EXPECT_FALSE(Room(1)->IsChoosingStyle());
}

// An aimed power-up's drag gives every booth its target; a press on an empty booth's target
// changes nothing, a press on an occupied one applies the power-up to that room's model.
TEST_F(DressingRoomViewTest, AimedPowerUpGoesToThePressedBooth)
{
    Room(2)->ClearOccupant();
    GetPowerUpManager()->BeginPowerUpDrag(PowerUpSuperModel, NoObjectKey);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(RoomView(i)->GetPowerUpTarget(), nullptr) << i;
    Press(Centre(RoomView(2)->GetPowerUpTarget()));
    Step();
    EXPECT_EQ(GetDragInputManager()->GetDragMode(), int(DragModePowerUp));

    Customer* model = Room(1)->GetOccupant();
    Press(Centre(RoomView(1)->GetPowerUpTarget()));
    Step();
    EXPECT_TRUE(model->IsSuperModel());
    EXPECT_FALSE(Room(0)->GetOccupant()->IsSuperModel());
    EXPECT_EQ(GetDragInputManager()->GetDragMode(), int(DragModeIdle));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RoomView(i)->GetPowerUpTarget(), nullptr) << i;
}

// A press on the placard opens the style card of the room's style over the game screen; an
// empty booth's placard takes no press.
TEST_F(DressingRoomViewTest, PlacardOpensTheStyleCard)
{
    const Label style = Room(0)->GetStyleEntry().style;
    Press(Centre(Part(RoomView(0), "infoClickBox")));
    GetLooper().ProcessModeOperations();
    auto* card = dynamic_cast<StyleCardMode*>(GetLooper().GetModes().back());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetStyle(), style);
    PopMode();
    GetLooper().ProcessModeOperations();

    Room(1)->ClearOccupant();
    const std::size_t modes = GetLooper().GetModes().size();
    Press(Centre(Part(RoomView(1), "infoClickBox")));
    GetLooper().ProcessModeOperations();
    EXPECT_EQ(GetLooper().GetModes().size(), modes);
}

// While the runway's photo display exists the booths are hidden.
TEST_F(DressingRoomViewTest, HiddenWhileThePhotosAreUp)
{
    struct PhotoDisplay : Object
    {
        Label GetName() const override { return Label(PhotoDisplayViewName); }
    };
    auto* photos = new PhotoDisplay;
    mode->Add(photos);
    Step();
    EXPECT_FALSE(RoomView(0)->GetRootNode()->IsVisible());
    mode->Remove(photos->GetKey());
    Step();
    EXPECT_TRUE(RoomView(0)->GetRootNode()->IsVisible());
}

// The booths and the style board give way to the scoring display only while it shows (it is made
// hidden), and come back in the step it goes, even when they have had that step before it went.
TEST_F(DressingRoomViewTest, BoothsAndBoardGiveWayOnlyWhileThePhotosShow)
{
    class Display : public SceneLayoutController
    {
    public:
        Display() : root(new SceneNode(Label("photos"))) { root->SetVisible(false); }
        Label GetName() const override { return Label(PhotoDisplayViewName); }
        SceneNode* GetRootNode() override { return root; }

    private:
        SceneNode* root;
    };
    SceneNode* board = FindNode(layers, {"StyleBoard", "styleQueue"});
    ASSERT_NE(board, nullptr);
    const auto shown = [&] {
        std::string views;
        for (int room = 0; room < 3; ++room)
            views += RoomView(room)->GetRootNode()->IsVisible() ? "B" : "-";
        return views + (board->IsVisible() ? "S" : "-");
    };
    auto* display = new Display;
    display->AttachTo(mode, nullptr);
    Step();
    EXPECT_EQ(shown(), "BBBS") << "made, not shown yet";
    display->GetRootNode()->SetVisible(true);
    Step();
    EXPECT_EQ(shown(), "----") << "shown";
    mode->Remove(display->GetKey());
    EXPECT_EQ(shown(), "BBBS") << "gone after the views' step";
    Step();
    EXPECT_EQ(shown(), "BBBS") << "the step after";
}

}

namespace {

// The whole screen drawn as it stands.
std::vector<std::uint32_t> DrawPlacardScreen(SceneApplicationMode* mode)
{
    Image screen(800, 600);
    Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&screen);
    Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
    mode->Draw();
    Graphics::PopDrawContext();
    Graphics::DestroyImageCanvas(canvas);
    return std::vector<std::uint32_t>(screen.GetPixels(), screen.GetPixels() + 800 * 600);
}

// The style's name slides into its placard clipped to the placard's face: all through the slide,
// the placard's brass frame and the booth around it are drawn exactly as without the name, and
// once in place the whole name shows on the face. Both texts: without a power-up (the first
// model) and beside a power-up's icon (the next).
TEST_F(DressingRoomViewTest, TheStyleNameSlidesInWithinThePlacardsFace)
{
    DressingRoomView* view = RoomView(0);
    ASSERT_NE(view, nullptr);
    SceneNode* face = Part(view, "infoClickBox");
    ASSERT_NE(face, nullptr);
    for (const char* name : {"noPowerUpStyleText", "withPowerUpStyleText"})
    {
        SCOPED_TRACE(name);
        auto* text = dynamic_cast<StyledTextSpriteNode*>(Part(view, name));
        ASSERT_NE(text, nullptr);
        if (std::string(name) == "withPowerUpStyleText")
        {
            StepSeconds(1.1f);
            Room(0)->ClearOccupant();
            level->FillEmptyDressingRooms();
        }
        ASSERT_TRUE(text->IsVisible());
        face->UpdateWorldTree();
        const Rect<float> inner = face->GetWorldBounds();
        const int left = int(inner.x) - 8, top = int(inner.y) - 6;
        const int right = int(inner.x + inner.width) + 8, bottom = int(inner.y + inner.height) + 6;
        for (int frame = 0; frame < 6; ++frame)
        {
            const std::vector<std::uint32_t> with = DrawPlacardScreen(mode);
            text->SetVisible(false);
            const std::vector<std::uint32_t> without = DrawPlacardScreen(mode);
            text->SetVisible(true);
            int outside = 0, onFace = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                {
                    if (with[std::size_t(y * 800 + x)] == without[std::size_t(y * 800 + x)])
                        continue;
                    const bool inFace = x >= int(inner.x) && x < int(inner.x + inner.width) && y >= int(inner.y) &&
                                        y < int(inner.y + inner.height);
                    (inFace ? onFace : outside) += 1;
                }
            EXPECT_EQ(outside, 0) << "frame " << frame;
            if (frame == 5)
            {
                EXPECT_GT(onFace, 0);
                EXPECT_EQ(text->GetLayout().lines.size(), 1u);
                EXPECT_LE(text->GetLayout().widest, int(inner.width));
            }
            StepSeconds(frame == 4 ? 1.0f : 0.16f);
        }
    }
}

}

// With a power-up on the placard, every style's name and the power-up's icon stand apart: no
// pixel of the name lies on the icon, and the whole name shows (as much of it as with the
// placard's clip switched off).
TEST_F(DressingRoomViewTest, EveryStyleNameStandsClearOfThePowerUpIcon)
{
    DressingRoomView* view = RoomView(0);
    ASSERT_NE(view, nullptr);
    Room(0)->ClearOccupant();
    level->FillEmptyDressingRooms();
    ASSERT_GE(Room(0)->GetStyleEntry().powerUp, 0);
    StepSeconds(1.1f);
    auto* text = dynamic_cast<StyledTextSpriteNode*>(Part(view, "withPowerUpStyleText"));
    auto* icon = dynamic_cast<StaticSpriteNode*>(Part(view, "powerUpIcon"));
    ASSERT_TRUE(text && icon && text->IsVisible() && icon->GetImage());
    // The pixels that change when the node is hidden.
    const auto drawnBy = [this](SceneNode* node) {
        const std::vector<std::uint32_t> shown = DrawPlacardScreen(mode);
        node->SetVisible(false);
        const std::vector<std::uint32_t> hidden = DrawPlacardScreen(mode);
        node->SetVisible(true);
        std::vector<bool> drawn(shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            drawn[i] = shown[i] != hidden[i];
        return drawn;
    };
    const std::vector<Label>& styles = StyleManager::Instance().GetStyleNames();
    ASSERT_GE(styles.size(), 10u);
    const Rect<int> clip = text->GetClipRect();
    for (const Label& style : styles)
    {
        SCOPED_TRACE(style.GetText());
        text->SetText(Utf8ToWide(style.GetText()));
        text->SetVisible(false);
        const std::vector<bool> iconPixels = drawnBy(icon);
        text->SetVisible(true);
        const std::vector<bool> namePixels = drawnBy(text);
        text->SetClipRect(false, clip);
        const std::vector<bool> wholeName = drawnBy(text);
        text->SetClipRect(true, clip);
        int onIcon = 0, name = 0, whole = 0;
        for (std::size_t i = 0; i < namePixels.size(); ++i)
        {
            onIcon += namePixels[i] && iconPixels[i];
            name += namePixels[i];
            whole += wholeName[i];
        }
        EXPECT_EQ(onIcon, 0) << "name pixels on the icon";
        EXPECT_GT(name, 50);
        EXPECT_EQ(name, whole) << "the name is cut";
    }
}

// The game screen's layouts from the built data set, laid out as a level lays them out: the
// layers, the boards, the playfield with every room count, a booth in each mood with a model in
// it, the style board's signs, the tool tip and the choice pop-ups. Checks that the parts of
// the screen keep to their places, and draws the screen (TAVRIN_GAME_SCREEN_SNAPSHOT names a
// PNG to write, with "-6" before the extension for the six-room picture).
#include "App/GameConstants.h"
#include "App/GlobalValues.h"
#include "Framework/ValueHandle.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Controls/MeterBarNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Sprites/SpriteType.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/PowerUpBar.h"

#include "GoldenPicture.h"
#include "Game/ScreenTestSupport.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace Tavrin;
using GameTest::Widen;

namespace {

class GameScreenLayoutTest : public GameTest::ScreenTest
{
protected:
    std::vector<const char*> ScreenGroups() override
    {
        return {"MainMenuMode", "model_assets", "gamePlayfield", "TutorialBasics"};
    }

    void SetUp() override
    {
        GameTest::ScreenTest::SetUp();
        mode = new SceneApplicationMode;
        PushMode(mode);
        GetLooper().ProcessModeOperations();
    }

    static const SceneLayout* Layout(const char* name)
    {
        return dynamic_cast<SceneLayout*>(ResourceManager::Instance().Find(Label(name)));
    }

    // The layout's nodes in the mode, under parent (the mode's root when null).
    SceneNode* Build(const char* name, SceneNode* parent = nullptr)
    {
        const SceneLayout* layout = Layout(name);
        EXPECT_NE(layout, nullptr) << name;
        if (!layout)
            return nullptr;
        return InstantiateInMode(layout, mode, parent ? parent : mode->GetRootNode());
    }

    static SceneNode* Node(SceneNode* root, const std::string& path)
    {
        std::vector<ObjectID> steps;
        std::string rest = path;
        for (std::size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1))
            steps.emplace_back(rest.substr(0, slash));
        steps.emplace_back(rest);
        SceneNode* node = FindNode(root, steps);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }

    // The whole game screen for a level with rooms dressing rooms.
    SceneNode* BuildScreen(int rooms)
    {
        if (SceneNode* old = mode->GetRootNode()->GetChild(ObjectID("GameScreenRoot")))
            old->RemoveSelf();
        GetLooper().Update(0.02f);
        SceneNode* layers = Build("GameScreenLayersLayout");
        Build("UILayout", Node(layers, "UI_attach"));
        Build("gamePlayfieldLayout", Node(layers, "Playfield"));
        for (int room = 1; room <= rooms; ++room)
            Build("DressingRoomLayout", Node(layers, "Playfield/gamePlayfield/dressing_rooms/roomLayout_" +
                                                         std::to_string(rooms) + "/room_" + std::to_string(room)));
        Build("styleQueueLayout", Node(layers, "StyleBoard"));
        return layers;
    }

    static Rect<float> Bounds(SceneNode* node)
    {
        node->UpdateWorldTree();
        return node->GetTreeBounds();
    }

    static bool Inside(const Rect<float>& inner, float left, float top, float right, float bottom)
    {
        return inner.x >= left - 0.5f && inner.y >= top - 0.5f && inner.x + inner.width <= right + 0.5f &&
               inner.y + inner.height <= bottom + 0.5f;
    }

    // Dresses the screen as a level in play shows it: booths in their moods with models, two
    // signs, the count, the score, the clock and two power-ups with a tool tip.
    void Dress(SceneNode* layers, int rooms)
    {
        static const char* const moods[] = {"Normal", "Chaining", "Warning", "Empty", "Normal", "Normal"};
        static const char* const styles[] = {"Business", "Sporty", "Glam", "", "Punk", "Retro"};
        for (int room = 1; room <= rooms; ++room)
        {
            SceneNode* booth =
                Node(layers, "Playfield/gamePlayfield/dressing_rooms/roomLayout_" + std::to_string(rooms) + "/room_" +
                                 std::to_string(room) + "/dressingRoom");
            auto* bg = dynamic_cast<AnimatedSpriteNode*>(Node(booth, "dressingRoom_BG"));
            ASSERT_NE(bg, nullptr);
            bg->PlayAnimation(Label(moods[room - 1]), true);
            if (std::string(moods[room - 1]) == "Empty")
                continue;
            const bool powerUp = room % 2 == 1;
            auto* text = dynamic_cast<StyledTextSpriteNode*>(
                Node(booth, powerUp ? "withPowerUpStyleText" : "noPowerUpStyleText"));
            ASSERT_NE(text, nullptr);
            text->SetVisible(true);
            text->SetText(Widen(styles[room - 1]));
            if (powerUp)
                dynamic_cast<StaticSpriteNode*>(Node(booth, "powerUpIcon"))
                    ->SetImageFromListResource(Label("power_ups_icon"), room);
            if (std::string(moods[room - 1]) == "Chaining")
                Node(booth, "styleChain/DressingRoom_styleChain_glow")->SetVisible(true);
            SceneNode* figure = Build("modelLayout", Node(booth, "characterAttach"));
            ASSERT_NE(figure, nullptr);
            dynamic_cast<StaticSpriteNode*>(Node(figure, "head/hair"))
                ->SetImageFromListResource(Label("Model_Hair"), room * 2);
        }
        SceneNode* board = Node(layers, "StyleBoard/styleQueue");
        for (int sign = 1; sign <= 2; ++sign)
        {
            SceneNode* root = Build("styleSignTextLayout", board);
            auto* text = dynamic_cast<StyledTextSpriteNode*>(Node(root, "entry_text"));
            ASSERT_NE(text, nullptr);
            text->SetText(sign == 1 ? L"Romantic" : L"Nautical");
            text->SetPosition(Node(board, "entry" + std::to_string(sign) + "_ref")->GetPosition());
        }
        dynamic_cast<StyledTextSpriteNode*>(Node(board, "modelCountText"))->SetText(L"7");
        SceneNode* ui = Node(layers, "UI_attach/UI");
        dynamic_cast<StyledTextSpriteNode*>(Node(ui, "score_board/currentLevel"))->SetText(L"New York 3");
        dynamic_cast<StyledTextSpriteNode*>(Node(ui, "score_board/currentScore"))->SetText(L"1250");
        dynamic_cast<MeterBarNode*>(Node(ui, "score_board/starMeter"))->SetValue(5.0f);
        dynamic_cast<StyledTextSpriteNode*>(Node(ui, "Timer/timerText"))->SetText(L"42");
        SceneNode* buttons = Node(layers, "powerUpAttach/powerUpButtons");
        const char* const lists[] = {"button_PowerUp_swapStyle", "button_PowerUp_dazzle"};
        for (int i = 0; i < 2; ++i)
        {
            auto* list = dynamic_cast<IImageList*>(ResourceManager::Instance().Find(Label(lists[i])));
            ASSERT_NE(list, nullptr) << lists[i];
            auto* button = new ButtonNode(Label(), list, 0.0f, nullptr, nullptr, ColorF(0, 0, 0, 1));
            button->SetPosition(0.0f, 56.0f * float(i));
            mode->Add(button);
            buttons->AddChild(button);
        }
        SceneNode* tip = Build("powerUpToolTipLayout", Node(ui, "powerUpToolTips"));
        tip->SetPosition(buttons->LocalToScreen(Vector2<float>(0.0f, 56.0f)));
        dynamic_cast<StyledTextSpriteNode*>(Node(tip, "bubble_bg/text"))
            ->SetText(L"Dazzle: the crowd forgets the clock for a while.");
    }

    void Draw(SceneNode* root, Image& screen)
    {
        Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&screen);
        Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
        root->UpdateWorldTree();
        SceneNode::DrawTree(root);
        Graphics::PopDrawContext();
        Graphics::DestroyImageCanvas(canvas);
    }

    static void Snapshot(const Image& screen, const std::string& suffix)
    {
        const char* path = std::getenv("TAVRIN_GAME_SCREEN_SNAPSHOT");
        if (!path)
            return;
        std::string file = path;
        const std::size_t dot = file.rfind('.');
        file.insert(dot == std::string::npos ? file.size() : dot, suffix);
        TestSupport::WritePng(file, screen.GetPixels(), screen.GetWidth(), screen.GetHeight());
    }

    SceneApplicationMode* mode = nullptr;
};

// Every room count a level may ask for has its booths side by side in the playfield below the
// racks' shelf, left of the power-up column, each wide enough for its model.
TEST_F(GameScreenLayoutTest, EveryRoomCountFitsBetweenTheShelfAndTheFloor)
{
    for (int rooms = 1; rooms <= 6; ++rooms)
    {
        SCOPED_TRACE("rooms " + std::to_string(rooms));
        SceneNode* layers = BuildScreen(rooms);
        ASSERT_NE(layers, nullptr);
        float lastRight = -1.0f;
        for (int room = 1; room <= rooms; ++room)
        {
            SceneNode* booth =
                Node(layers, "Playfield/gamePlayfield/dressing_rooms/roomLayout_" + std::to_string(rooms) + "/room_" +
                                 std::to_string(room) + "/dressingRoom/dressingRoom_BG");
            ASSERT_NE(booth, nullptr);
            const Rect<float> bounds = Bounds(booth);
            EXPECT_TRUE(Inside(bounds, 0, 330, 740, 600)) << "room " << room << " at " << bounds.x << "," << bounds.y
                                                          << " " << bounds.width << "x" << bounds.height;
            EXPECT_GE(bounds.x, lastRight) << "room " << room << " overlaps the one before";
            lastRight = bounds.x + bounds.width;
            // The model's box stands inside the booth, below its placard.
            SceneNode* attach = Node(booth->GetParent(), "characterAttach");
            ASSERT_NE(attach, nullptr);
            const Rect<float> figure(attach->GetWorldBounds().x, attach->GetWorldBounds().y, attach->GetWidth(),
                                     attach->GetHeight());
            EXPECT_TRUE(Inside(figure, bounds.x, bounds.y + 30, bounds.x + bounds.width, bounds.y + bounds.height))
                << "room " << room;
        }
        // No room variant but this one has rooms of another count.
        EXPECT_EQ(
            Node(layers, "Playfield/gamePlayfield/dressing_rooms/roomLayout_" + std::to_string(rooms))->GetChildCount(),
            rooms);
    }
}

// The arrows of the prompt that asks for a model point at booths, however many the level has:
// the first, the middle and the last (one booth: the middle arrow alone; two: the outer ones).
TEST_F(GameScreenLayoutTest, TheChooseModelArrowsPointAtBooths)
{
    for (int rooms = 1; rooms <= 6; ++rooms)
    {
        SCOPED_TRACE("rooms " + std::to_string(rooms));
        SceneNode* layers = BuildScreen(rooms);
        ASSERT_NE(layers, nullptr);
        PowerUpBar* bar = GetPowerUpBar();
        ASSERT_NE(bar, nullptr);
        bar->ShowChooseModelPopup(PowerUpGetMatching, rooms);
        auto* popup = dynamic_cast<SceneNode*>(mode->Find(bar->GetChooseModelPopup()));
        ASSERT_NE(popup, nullptr);
        const std::pair<const char*, int> arrows[] = {
            {"arrow_left", 1}, {"arrow_mid", (rooms + 1) / 2}, {"arrow_right", rooms}};
        int shown = 0;
        for (const auto& [name, room] : arrows)
        {
            SceneNode* arrow = Node(popup, name);
            ASSERT_NE(arrow, nullptr);
            if (!arrow->IsVisible())
                continue;
            ++shown;
            const Rect<float> booth =
                Bounds(Node(layers, "Playfield/gamePlayfield/dressing_rooms/roomLayout_" + std::to_string(rooms) +
                                        "/room_" + std::to_string(room) + "/dressingRoom/dressingRoom_BG"));
            const Rect<float> at = Bounds(arrow);
            EXPECT_NEAR(at.x + at.width / 2, booth.x + booth.width / 2, 2.0f) << name;
            EXPECT_LE(at.y + at.height, booth.y + 20.0f) << name;
        }
        EXPECT_EQ(shown, rooms == 1 ? 1 : rooms == 2 ? 2 : 3);
        bar->HideChooseModelPopup();
        bar->RemoveSelf();  // the bar goes with its screen
        GetLooper().Update(0.02f);
    }
}

// The parts of the screen keep to the plan in the group file's header: boards and runway in the
// header band, racks and poster on the shelf, power-ups and pause at the right edge.
TEST_F(GameScreenLayoutTest, BoardsRacksAndButtonsKeepToTheirBands)
{
    SceneNode* layers = BuildScreen(4);
    ASSERT_NE(layers, nullptr);
    struct Box
    {
        const char* path;
        float left, top, right, bottom;
    };
    const Box boxes[] = {
        // path                                                       left  top  right bottom
        {"UI_attach/UI/score_board", 0, 0, 160, 194},
        {"UI_attach/UI/Timer", 0, 0, 160, 194},
        {"StyleBoard/styleQueue", 660, 0, 800, 194},
        {"Playfield/gamePlayfield/SignatureOutfitPoster", 470, 0, 660, 194},
        {"UI_attach/UI/PauseButton", 744, 540, 800, 600},
        {"RunwayWindow", 160, 0, 470, 194},
        {"Playfield/gamePlayfield/SignatureOutfitPoster/checkMarks", 470, 0, 660, 194},
    };
    for (const Box& box : boxes)
    {
        SceneNode* node = Node(layers, box.path);
        ASSERT_NE(node, nullptr);
        const Rect<float> bounds = Bounds(node);
        EXPECT_TRUE(Inside(bounds, box.left, box.top, box.right, box.bottom))
            << box.path << " at " << bounds.x << "," << bounds.y << " " << bounds.width << "x" << bounds.height;
    }
    // The star row stays inside the score panel's gilt inner line (8 px in from the panel's
    // edge) with a few pixels to spare on either side, and below the score.
    {
        SceneNode* panel = Node(layers, "UI_attach/UI/score_board/panel");
        SceneNode* stars = Node(layers, "UI_attach/UI/score_board/starMeter");
        SceneNode* score = Node(layers, "UI_attach/UI/score_board/currentScore");
        ASSERT_TRUE(panel && stars && score);
        const Rect<float> frame = Bounds(panel);
        const Rect<float> row = Bounds(stars);
        const float inset = 8.0f + 4.0f;
        EXPECT_TRUE(Inside(row, frame.x + inset, frame.y + inset, frame.x + frame.width - inset,
                           frame.y + frame.height - inset))
            << "stars at " << row.x << "," << row.y << " " << row.width << "x" << row.height << " in panel " << frame.x
            << "," << frame.y << " " << frame.width << "x" << frame.height;
        EXPECT_NEAR(row.x + row.width / 2, frame.x + frame.width / 2, 1.0f) << "stars off centre";
        const Rect<float> digits = Bounds(score);
        EXPECT_GE(row.y, digits.y + digits.height) << "stars over the score";
    }
    // The rack holders stand on the shelf, in order, apart.
    float lastX = -1.0f;
    for (const char* rack : {"RackMain", "RackSuit", "RackAccessory"})
    {
        SceneNode* holder = Node(layers, std::string("Playfield/gamePlayfield/") + rack);
        ASSERT_NE(holder, nullptr);
        const Vector2<float> at = Bounds(holder).GetPosition();
        EXPECT_GT(at.x, lastX) << rack;
        EXPECT_GE(at.y, 200.0f) << rack;
        EXPECT_LE(at.y + holder->GetHeight(), 320.0f) << rack;
        lastX = at.x + holder->GetWidth();
    }
    EXPECT_LE(lastX, 744.0f);
    // Five buttons at the attach points and the tutorial point after them stay on screen, and
    // the masks cover the five.
    const ValueHandle<std::vector<Vector2<float>>> points("powerUpButtonAttachPoints");
    SceneNode* container = Node(layers, "powerUpAttach/powerUpButtons");
    SceneNode* mask = Node(layers, "powerUpAttach/mask2");
    ASSERT_TRUE(container && mask);
    if (points)
    {
        const Rect<float> masked = Bounds(mask);
        const std::vector<Vector2<float>> places = points.GetValue();
        EXPECT_GE(places.size(), 6u);
        for (std::size_t i = 0; i < places.size(); ++i)
        {
            const Vector2<float> at = container->LocalToScreen(places[i]);
            EXPECT_TRUE(Inside(Rect<float>(at.x, at.y, 48, 48), 700, 200, 800, 540)) << "attach point " << i;
            if (i < 5)
            {
                EXPECT_TRUE(Inside(Rect<float>(at.x, at.y, 48, 48), masked.x, masked.y, masked.x + masked.width,
                                   masked.y + masked.height))
                    << "attach point " << i << " is not under the mask";
            }
        }
    }
}

// The basics' tips over the screen before play: no bubble covers the style board (its signs and
// the count of models to come), another tip's bubble or any tip's circle.
TEST_F(GameScreenLayoutTest, TheBasicsBubblesLeaveTheStyleBoardAndTheCirclesInSight)
{
    SceneNode* layers = BuildScreen(3);
    ASSERT_NE(layers, nullptr);
    SceneNode* basics = Build("BasicsTutorialLayout");
    ASSERT_NE(basics, nullptr);
    const auto overlap = [](const Rect<float>& a, const Rect<float>& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    const Rect<float> board = Bounds(Node(layers, "StyleBoard/styleQueue"));
    const char* const tips[] = {"Tip1", "Tip2", "Tip3"};
    for (const char* tip : tips)
    {
        const Rect<float> bubble = Bounds(Node(basics, std::string(tip) + "/bubble"));
        EXPECT_FALSE(overlap(bubble, board)) << tip << "'s bubble covers the style board";
        for (const char* other : tips)
        {
            EXPECT_FALSE(overlap(bubble, Bounds(Node(basics, std::string(other) + "/circle"))))
                << tip << "'s bubble covers " << other << "'s circle";
            if (other != tip)
            {
                EXPECT_FALSE(overlap(bubble, Bounds(Node(basics, std::string(other) + "/bubble"))))
                    << tip << "'s bubble covers " << other << "'s";
            }
        }
    }
}

// The booth's background plays each mood the room view asks for, and the styles' names fit on
// the placard and the board's signs.
// The star banner flies to its place by its top-left corner: centred on the screen, with its
// visible ribbon ending above the scoring display's panel (at y 146), which may be showing.
TEST_F(GameScreenLayoutTest, TheStarBannerLandsCentredAboveTheScoring)
{
    auto* banners = dynamic_cast<ImageList*>(ResourceManager::Instance().Find(Label("notificationMessages")));
    ASSERT_NE(banners, nullptr);
    const Vector2<float> at = TuningValue("notificationMessageLocation", Vector2<float>());
    for (int frame = 0; frame < banners->GetCount(); ++frame)
    {
        const Image* banner = banners->GetImage(frame);
        ASSERT_NE(banner, nullptr);
        int lowest = -1;
        for (int y = 0; y < banner->GetHeight(); ++y)
            for (int x = 0; x < banner->GetWidth(); ++x)
                if (banner->GetPixels()[y * banner->GetWidth() + x] >> 24)
                    lowest = y;
        EXPECT_NEAR(at.x + float(banner->GetWidth()) / 2, 400.0f, 1.0f) << frame;
        EXPECT_GE(at.y, 0.0f);
        EXPECT_LT(at.y + float(lowest), 146.0f) << frame;
    }
}

TEST_F(GameScreenLayoutTest, BoothMoodsAndSignsFit)
{
    SceneNode* booth = Build("DressingRoomLayout");
    ASSERT_NE(booth, nullptr);
    auto* bg = dynamic_cast<AnimatedSpriteNode*>(Node(booth, "dressingRoom_BG"));
    ASSERT_NE(bg, nullptr);
    for (const char* mood : {"Normal", "Empty", "Chaining", "Warning"})
    {
        bg->PlayAnimation(Label(mood), true);
        EXPECT_TRUE(bg->IsAnimationPlaying(Label(mood))) << mood;
    }
    // Every style's name on one line on the placard (with the icon or without) and on a sign.
    SceneNode* sign = Build("styleSignTextLayout");
    for (auto [root, path] : {std::pair<SceneNode*, const char*>{booth, "withPowerUpStyleText"},
                              {booth, "noPowerUpStyleText"},
                              {sign, "entry_text"}})
    {
        auto* text = dynamic_cast<StyledTextSpriteNode*>(Node(root, path));
        ASSERT_NE(text, nullptr);
        for (const char* style : {"Punk", "Boho", "Glam", "Romantic", "Sporty", "Business", "Western", "Retro",
                                  "Nautical", "Cozy", "Safari", "Gothic"})
        {
            text->SetText(Widen(style));
            EXPECT_EQ(text->GetLayout().lines.size(), 1u) << path << ": " << style;
            EXPECT_LE(text->GetLayout().widest, int(text->GetWidth())) << path << ": " << style;
        }
    }
}

// Each booth's go button stays inside its booth and off its model: drawn with and without the
// models, the screen under the buttons is the same.
TEST_F(GameScreenLayoutTest, GoButtonsStayInTheirBoothsAndOffTheModels)
{
    const int rooms = 6;
    SceneNode* layers = BuildScreen(rooms);
    ASSERT_NE(layers, nullptr);
    Dress(layers, rooms);
    std::vector<SceneNode*> buttons, figures;
    std::vector<Rect<float>> places;
    for (int room = 1; room <= rooms; ++room)
    {
        SceneNode* booth = Node(layers, "Playfield/gamePlayfield/dressing_rooms/roomLayout_6/room_" +
                                            std::to_string(room) + "/dressingRoom");
        ASSERT_NE(booth, nullptr);
        SceneNode* go = Node(booth, "go_button");
        ASSERT_NE(go, nullptr);
        const Rect<float> box = Bounds(Node(booth, "dressingRoom_BG"));
        const Rect<float> button = Bounds(go);
        EXPECT_TRUE(Inside(button, box.x, box.y, box.x + box.width, box.y + box.height))
            << "room " << room << ": go at " << button.x << "," << button.y;
        buttons.push_back(go);
        places.push_back(button);
        if (SceneNode* attach = Node(booth, "characterAttach"); attach && attach->GetChildCount() > 0)
            figures.push_back(attach);
    }
    ASSERT_FALSE(figures.empty());
    for (SceneNode* go : buttons)
        go->SetVisible(false);
    Image withModels(800, 600);
    Draw(layers, withModels);
    for (SceneNode* figure : figures)
        figure->SetVisible(false);
    Image withoutModels(800, 600);
    Draw(layers, withoutModels);
    for (std::size_t i = 0; i < places.size(); ++i)
    {
        const Rect<float>& button = places[i];
        int covered = 0;
        for (int y = int(button.y); y < int(button.y + button.height) && y < 600; ++y)
            for (int x = int(button.x); x < int(button.x + button.width) && x < 800; ++x)
                covered += withModels.GetPixel(x, y) != withoutModels.GetPixel(x, y);
        EXPECT_EQ(covered, 0) << "room " << i + 1 << ": the go button covers the model";
    }
}

// The screen drawn from the data: no pixel left bare, and the picture written for a look.
TEST_F(GameScreenLayoutTest, DrawsTheWholeScreen)
{
    for (int rooms : {4, 6})
    {
        SCOPED_TRACE("rooms " + std::to_string(rooms));
        SceneNode* layers = BuildScreen(rooms);
        ASSERT_NE(layers, nullptr);
        Dress(layers, rooms);
        if (rooms == 6)
        {
            // The choice of a style over the first booth, and the aimed power-up's prompt.
            SceneNode* fx = Node(layers, "FX_Layer");
            SceneNode* first = Node(layers, "Playfield/gamePlayfield/dressing_rooms/roomLayout_6/room_1");
            const char* const names[] = {"Romantic", "Gothic", "Glam"};
            for (int i = 0; i < 3; ++i)
            {
                SceneNode* popup = Build("selectStylePopup", fx);
                first->UpdateWorldTree();
                popup->SetPosition(first->GetWorldBounds().GetPosition() + Vector2<float>(0.0f, 30.0f * float(i)));
                dynamic_cast<StyledTextSpriteNode*>(Node(popup, "bg/text"))->SetText(Widen(names[i]));
            }
            SceneNode* choose = Build("powerUpChooseModelLayout", fx);
            dynamic_cast<StyledTextSpriteNode*>(Node(choose, "chooseText"))
                ->SetText(L"Pick a model to work your magic on!");
            Node(layers, "Playfield/gamePlayfield/SignatureOutfitPoster/checkMarks/2")->SetVisible(true);
        }
        Image screen(800, 600);
        Draw(layers, screen);
        int bare = 0;
        for (int i = 0; i < 800 * 600; ++i)
            bare += (screen.GetPixels()[i] >> 24) == 0;
        EXPECT_EQ(bare, 0);
        Snapshot(screen, rooms == 4 ? "" : "-6");
    }
}

}

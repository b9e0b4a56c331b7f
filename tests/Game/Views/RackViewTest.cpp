#include "Game/Views/FigureTestSupport.h"

#include "App/GameConstants.h"
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "Framework/ValueHandle.h"
#include "Graphics/Drawing.h"
#include "Graphics/ImageCanvas.h"
#include "Graphics/ImageList.h"
#include "Play/BackstageHelper.h"
#include "Play/ClothingItem.h"
#include "Play/DragSource.h"
#include "Play/Rack.h"
#include "Play/RackItem.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Views/RackItemView.h"
#include "Views/RackPictures.h"
#include "Views/RackView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Tavrin;

namespace {

// A playfield with the three rack holders, a rack of one kind and its view, and rack items made
// from the real clothing data.
class RackViewTest : public GameTest::FigureTest
{
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        GameTest::HandGameViewsToDrag();
        // The game screen's FX layer carries the dragged copies and the sparkles.
        auto* screen = new SceneNode(Label("GameScreenRoot"));
        screen->SetNodeName(Label("GameScreenRoot"));
        playfield = new SceneNode(Label("gamePlayfield"));
        screen->AddChild(playfield);
        fx = new SceneNode(Label("FX_Layer"));
        fx->SetNodeName(Label("FX_Layer"));
        screen->AddChild(fx);
        mode->GetRootNode()->AddChild(screen);
        screen->RegisterTree(mode);
        for (const char* holder : {"RackMain", "RackSuit", "RackAccessory"})
        {
            auto* node = new SceneNode(Label(holder));
            node->SetNodeName(Label(holder));
            node->SetPosition(4, 4);
            playfield->AddChild(node);
        }
        for (SceneNode* holder : playfield->GetChildren())
            holder->RegisterTree(mode);
    }

    RackView* MakeRack(int shape, bool distribution = true, bool alone = false)
    {
        RackData data;
        data.shape = shape;
        if (distribution)
            data.distribution.resize(1);
        rack = new Rack(data);
        mode->Add(rack);
        view = new RackView(rack, playfield, alone);
        mode->Add(view);
        return view;
    }

    RackItem* Hang(const char* name, bool wrapped = false)
    {
        auto* clothing = new ClothingItem(*Item(name));
        mode->Add(clothing);
        auto* item = new RackItem(clothing, wrapped);
        mode->Add(item);
        view->OnItemAdded(item);
        return item;
    }

    SceneNode* Holder(const char* name) { return playfield->GetChild(ObjectID(name)); }

    // Fills the rack's slots and lets every item show.
    void Settle(int items)
    {
        for (int i = 0; i < items; ++i)
            Step(0.1f);
        Step(0.6f);
    }

    Vector2<int> CentreOf(SceneNode* node)
    {
        const Rect<float> box = node->GetWorldBounds();
        return Vector2<int>(int(box.x + box.width / 2), int(box.y + box.height / 2));
    }

    void Press(SceneNode* node)
    {
        const Vector2<int> at = CentreOf(node);
        PostClick(at.x, at.y);
        Step(0.0f);
    }

    SceneNode* playfield = nullptr;
    SceneNode* fx = nullptr;
    Rack* rack = nullptr;
    RackView* view = nullptr;
};

// From the rack's first update on (a Main rack fills itself then), items take their slots one
// per update and each shows half a second after it took its slot; the rack has settled (a
// tutorial may open over it) only once the last has shown.
TEST_F(RackViewTest, ARackFilledAtOnceTakesOneItemPerUpdateEachShownHalfASecondLater)
{
    MakeRack(RackShapeMain);
    ASSERT_EQ(8u, view->GetSlotPositions().size());
    EXPECT_TRUE(view->IsSettled());
    RackItem* items[] = {Hang("PlaidFlannel"), Hang("FlaredJeans"), Hang("CombatBoots")};
    EXPECT_EQ(3u, view->GetPendingViews().size());
    EXPECT_FALSE(view->IsSettled());
    for (size_t placed = 1; placed <= 3; ++placed)
    {
        Step(0.1f);
        ASSERT_EQ(placed, view->GetPlacedViews().size());
        RackItemView* newest = view->GetPlacedViews().back();
        EXPECT_EQ(items[placed - 1], newest->GetItem());
        EXPECT_EQ(view->GetSlotPositions()[placed - 1], newest->GetRootNode()->GetPosition());
        EXPECT_FALSE(newest->GetRootNode()->IsVisible());
    }
    Step(0.3f);
    EXPECT_TRUE(view->GetPlacedViews()[0]->GetRootNode()->IsVisible()) << "0.6 s or more after its placement";
    EXPECT_FALSE(view->GetPlacedViews()[2]->GetRootNode()->IsVisible()) << "0.4 s at most after its placement";
    EXPECT_FALSE(view->IsSettled());
    Step(0.2f);
    EXPECT_TRUE(view->GetPlacedViews()[2]->GetRootNode()->IsVisible());
    EXPECT_TRUE(view->IsSettled());
}

TEST_F(RackViewTest, ARackWithoutDistributionHidesItsHolderAndTheViewUsesItsKindsLayout)
{
    MakeRack(RackShapeSuit, false);
    EXPECT_FALSE(Holder("RackSuit")->IsVisible());
    EXPECT_TRUE(Holder("RackMain")->IsVisible());
    EXPECT_EQ(3u, view->GetSlotPositions().size());
    ASSERT_NE(nullptr, view->GetRootNode());
    EXPECT_EQ(Holder("RackSuit"), view->GetRootNode()->GetParent());
}

// Alone on the shelf, the main rack takes the wide holder and spreads its eight spots along it;
// the suit rack has no wide layout and stays in its own holder.
TEST_F(RackViewTest, ARackAloneOnTheShelfSpreadsWhenItsKindHasAWideLayout)
{
    auto* wide = new SceneNode(Label("RackMainWide"));
    wide->SetNodeName(Label("RackMainWide"));
    playfield->AddChild(wide);
    wide->RegisterTree(mode);

    MakeRack(RackShapeMain, true, true);
    ASSERT_NE(nullptr, view->GetRootNode());
    EXPECT_EQ(wide, view->GetRootNode()->GetParent());
    EXPECT_TRUE(wide->IsVisible());
    EXPECT_FALSE(Holder("RackMain")->IsVisible());
    const auto& spots = view->GetSlotPositions();
    ASSERT_EQ(8u, spots.size());
    EXPECT_GE(spots.back().x - spots.front().x, 500.0f) << "the spots stay bunched at one end of the shelf";

    MakeRack(RackShapeSuit, true, true);
    ASSERT_NE(nullptr, view->GetRootNode());
    EXPECT_EQ(Holder("RackSuit"), view->GetRootNode()->GetParent());
}

// Every item's picture on its hanger or hook shows at least 30 pixels across its wider side: on
// the rack, at half size, it can still be seen and picked.
TEST_F(RackViewTest, EveryHangerPictureIsLargeEnoughToSeeAndPick)
{
    for (const std::string& type : ClothingTypeNames)
    {
        ResourceHandle<ImageList> pictures{Label(("Hanger_" + type).c_str())};
        ASSERT_TRUE(pictures) << type;
        for (int index = 0; index < pictures->GetCount(); ++index)
        {
            const Image* image = pictures->GetImage(index);
            ASSERT_NE(nullptr, image);
            int left = image->GetWidth(), right = -1, top = image->GetHeight(), bottom = -1;
            for (int y = 0; y < image->GetHeight(); ++y)
                for (int x = 0; x < image->GetWidth(); ++x)
                    if ((image->GetPixels()[size_t(y) * size_t(image->GetWidth()) + size_t(x)] >> 24) > 25)
                    {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            EXPECT_GE(std::max(right - left, bottom - top) + 1, 30) << type << " " << index;
        }
    }
}

// A bottom hangs in front of its hanger, everything else behind, each with its type's frame;
// the picture is the hanger list's when it has the frame, all at half size.
TEST_F(RackViewTest, TheHangerAndPictureFollowTheItemsType)
{
    MakeRack(RackShapeMain);
    ResourceHandle<ImageList> hangers{Label("Hanger_images")};
    ASSERT_TRUE(hangers);
    for (const char* name : {"PlaidFlannel", "FlaredJeans", "CombatBoots", "SequinGown", "CowboyHat"})
    {
        SCOPED_TRACE(name);
        const ClothingItemData* data = Item(name);
        auto* clothing = new ClothingItem(*data);
        mode->Add(clothing);
        RackItem item(clothing, false);
        RackItemView itemView(&item, false);
        const bool front = data->type == ClothingBottom;
        auto* used = dynamic_cast<StaticSpriteNode*>(itemView.GetSpotNode(front ? "hangerFront" : "hangerBack"));
        auto* other = dynamic_cast<StaticSpriteNode*>(itemView.GetSpotNode(front ? "hangerBack" : "hangerFront"));
        ASSERT_TRUE(used && other);
        EXPECT_EQ(GetRackPictures()->Get("Hanger_images", data->type), used->GetImage());
        EXPECT_EQ((hangers->GetImage(data->type)->GetWidth() + 1) / 2, used->GetImage()->GetWidth());
        EXPECT_EQ(nullptr, other->GetImage());
        const std::string list = "Hanger_" + ClothingTypeNames[data->type];
        ResourceHandle<ImageList> pictures{Label(list)};
        ASSERT_TRUE(pictures);
        EXPECT_EQ(GetRackPictures()->Get(list, data->index), itemView.GetItemSprite()->GetImage());
        EXPECT_EQ((pictures->GetImage(data->index)->GetHeight() + 1) / 2, itemView.GetItemSprite()->GetHeight());
        const float offsetY =
            ValueHandle<std::vector<Vector2<float>>>("hangerClothingImageOffsets").GetValue()[size_t(data->type)].y;
        EXPECT_EQ(offsetY / 2, itemView.GetItemSprite()->GetY());
        EXPECT_EQ(ValueHandle<std::vector<float>>("rackItemClickRectHeight").GetValue()[size_t(data->type)] / 2,
                  itemView.GetSpotNode("clickRect")->GetHeight());
    }
}

// A new garment comes in its bag: only the bag takes presses, each press asks the helper once.
TEST_F(RackViewTest, AWrappedItemShowsItsBagAndEachPressOnItQueuesAnUnwrap)
{
    MakeRack(RackShapeMain);
    Hang("PlaidFlannel", true);
    Step(0.1f);
    Step(0.6f);
    RackItemView* itemView = view->GetPlacedViews().front();
    SceneNode* bag = itemView->GetSpotNode("garmentBag");
    ASSERT_TRUE(bag->IsVisible());
    EXPECT_TRUE(bag->GetHitTest());
    EXPECT_FALSE(itemView->GetItemSprite()->GetHitTest());
    EXPECT_FALSE(itemView->GetSpotNode("clickRect")->GetHitTest());
    const Rect<float> box = bag->GetWorldBounds();
    const int x = int(box.x + box.width / 2), y = int(box.y + box.height / 2);
    PostClick(x, y);
    PostClick(x, y);
    EXPECT_EQ(2, GetBackstageHelper()->GetRequestCount());
    EXPECT_EQ(nullptr, GetCurrentDragSource<RackItem*>()) << "the bag is not the item";
}

TEST_F(RackViewTest, HoveringAnItemDimsItAndLeavingRestoresIt)
{
    MakeRack(RackShapeMain);
    Hang("PlaidFlannel");
    Step(0.1f);
    Step(0.6f);
    RackItemView* itemView = view->GetPlacedViews().front();
    const Rect<float> box = itemView->GetItemSprite()->GetWorldBounds();
    Post(Host::WM_MOUSEMOVE, 0, Host::MAKELPARAM(int(box.x + box.width / 2), int(box.y + box.height / 2)));
    Drain();
    EXPECT_EQ(0.5f, itemView->GetItemSprite()->GetAlpha());
    Post(Host::WM_MOUSEMOVE, 0, Host::MAKELPARAM(700, 590));
    Drain();
    EXPECT_EQ(1.0f, itemView->GetItemSprite()->GetAlpha());
}

TEST_F(RackViewTest, TheOutlineRoundsThePictureAndStaysAboveTheScreensFoot)
{
    MakeRack(RackShapeMain);
    Holder("RackMain")->SetPosition(4, 520);
    Hang("BikerJacket");
    Step(0.1f);
    RackItemView* itemView = view->GetPlacedViews().front();
    const Rect<float> box = itemView->GetItemSprite()->GetWorldBounds();
    ASSERT_GT(box.y + box.height, 590.0f);
    const float r = box.x + box.width, l = box.x, t = box.y;
    const std::array<Vector2<float>, 6> expected = {Vector2<float>(r, t),   Vector2<float>(r, 590),
                                                    Vector2<float>(l, 590), Vector2<float>(l, t),
                                                    Vector2<float>(r, t),   Vector2<float>(r, 590)};
    EXPECT_EQ(expected, itemView->GetOutlinePath());
}

// Picking up and dropping are both presses, posted to the window: a press takes a resting
// item, and while one is carried a press on another item drops the carried one instead.
TEST_F(RackViewTest, APressPicksAnItemUpAndTheNextPressOnAnyItemDropsIt)
{
    MakeRack(RackShapeMain);
    RackItem* jacket = Hang("BikerJacket");
    RackItem* jeans = Hang("FlaredJeans");
    Settle(2);
    RackItemView* jacketView = view->GetPlacedViews()[0];
    RackItemView* jeansView = view->GetPlacedViews()[1];

    Press(jacketView->GetSpotNode("clickRect"));
    ASSERT_EQ(static_cast<DragSource<RackItem*>*>(jacket), GetCurrentDragSource<RackItem*>());
    EXPECT_FALSE(jacket->IsAvailable());
    EXPECT_TRUE(jacketView->IsDragging());
    EXPECT_EQ(0.0f, jacketView->GetItemSprite()->GetAlpha()) << "gone from the rack while carried";
    ASSERT_EQ(1, fx->GetChildCount()) << "the dragged copy";
    auto* dragged = dynamic_cast<RackItemView*>(fx->GetChildren().front()->GetController());
    ASSERT_NE(nullptr, dragged);
    EXPECT_TRUE(dragged->IsDraggedCopy());
    EXPECT_EQ(jacket, dragged->GetItem());

    // The dragged copy follows the pointer: half its width to the left, 30 above.
    Post(Host::WM_MOUSEMOVE, 0, Host::MAKELPARAM(300, 400));
    Drain();
    Step(0.02f);
    EXPECT_EQ(300.0f - dragged->GetRootNode()->GetTreeWidth() / 2.0f, dragged->GetRootNode()->GetWorldBounds().x);
    EXPECT_EQ(370.0f, dragged->GetRootNode()->GetWorldBounds().y);

    Press(jeansView->GetItemSprite());
    EXPECT_EQ(nullptr, GetCurrentDragSource<RackItem*>());
    EXPECT_TRUE(jacket->IsAvailable());
    EXPECT_TRUE(jeans->IsAvailable()) << "the pressed item was not picked up";
    EXPECT_FALSE(jacketView->IsDragging());
    EXPECT_EQ(1.0f, jacketView->GetItemSprite()->GetAlpha());
}

// An item that leaves the rack takes its view along; the items behind it glide forward and the
// next new item takes the freed last slot. A view still waiting for a slot leaves its queue. A
// view waiting while the rack is full leaves it settled; a glide does not.
TEST_F(RackViewTest, ALeavingItemClosesTheGapAndAWaitingOneLeavesTheQueue)
{
    MakeRack(RackShapeSuit);
    RackItem* items[] = {Hang("SequinGown"), Hang("PowerSuit"), Hang("SailorDress"), Hang("DenimOveralls")};
    Settle(4);
    ASSERT_EQ(3u, view->GetPlacedViews().size());
    ASSERT_EQ(1u, view->GetPendingViews().size());
    EXPECT_TRUE(view->IsSettled());

    items[3]->Remove();
    Step(0.02f);
    EXPECT_TRUE(view->GetPendingViews().empty());

    RackItemView* second = view->GetPlacedViews()[1];
    items[0]->Remove();
    Step(0.02f);
    ASSERT_EQ(2u, view->GetPlacedViews().size());
    EXPECT_EQ(second, view->GetPlacedViews()[0]);
    EXPECT_FALSE(view->IsSettled());
    for (int i = 0; i < 30; ++i)
        Step(0.02f);
    EXPECT_EQ(view->GetSlotPositions()[0], second->GetRootNode()->GetPosition()) << "glided forward in 0.5 s";
    EXPECT_TRUE(view->IsSettled());
    EXPECT_EQ(view->GetSlotPositions()[1], view->GetPlacedViews()[1]->GetRootNode()->GetPosition());

    RackItem* late = Hang("NeonTracksuit");
    Step(0.1f);
    ASSERT_EQ(3u, view->GetPlacedViews().size());
    EXPECT_EQ(late, view->GetPlacedViews()[2]->GetItem());
    EXPECT_EQ(view->GetSlotPositions()[2], view->GetPlacedViews()[2]->GetRootNode()->GetPosition());

    // The rack keeps a link to each view still hanging, none to those that left.
    EXPECT_EQ(3u, view->GetViewLinkCount());
    for (int round = 0; round < 20; ++round)
    {
        Hang("PowerSuit")->Remove();
        Step(0.02f);
    }
    EXPECT_EQ(3u, view->GetViewLinkCount());
}

// The rack view may go first (the mode removes it): its items' views leaving later find no
// queue to update.
TEST_F(RackViewTest, ItemsLeavingAfterTheRackViewReachNothingFreed)
{
    MakeRack(RackShapeMain);
    RackItem* top = Hang("PlaidFlannel");
    Settle(1);
    RackItemView* itemView = view->GetPlacedViews().front();
    const ObjectKey itemViewKey = itemView->GetKey();
    mode->Remove(view->GetKey());
    Step(0.02f);
    top->Remove();
    Step(0.02f);
    EXPECT_EQ(nullptr, mode->Find(itemViewKey));
}

// One sparkle per placed item of the type flies round it; the rack shuffles once, after the
// last flight. With none of the type it shuffles at the next update.
TEST_F(RackViewTest, AShuffleSendsASparkleRoundEachItemOfTheTypeThenShufflesOnce)
{
    MakeRack(RackShapeMain);
    Hang("PlaidFlannel");
    Hang("FlaredJeans");
    Hang("BretonTee");
    Settle(3);
    rack->EmitShuffle(ClothingTop, Vector2<float>(700, 500));
    EXPECT_EQ(2, fx->GetChildCount()) << "two tops, two sparkles";
    EXPECT_TRUE(view->HasTasks());
    EXPECT_FALSE(view->IsSettled());
    const float flight = ValueHandle<float>("ShuffleAnimationPlayTime").GetValue();
    for (float t = 0; t < flight + 0.2f; t += 0.02f)
        Step(0.02f);
    Step(0.02f);
    EXPECT_FALSE(view->HasTasks()) << "shuffled after both flights";
    EXPECT_TRUE(view->IsSettled());
    EXPECT_EQ(0, fx->GetChildCount());

    rack->EmitShuffle(ClothingSuit, Vector2<float>(700, 500));
    EXPECT_EQ(0, fx->GetChildCount());
    Step(0.02f);
    EXPECT_FALSE(view->HasTasks());
}

TEST_F(RackViewTest, AFilledRackMatchesTheGoldenPicture)
{
    MakeRack(RackShapeMain);
    for (const char* name : {"BikerJacket", "FlaredJeans", "CombatBoots", "PeasantBlouse", "TartanMiniSkirt",
                             "GlitterHeels", "NavyBlazer", "FloralMaxiSkirt"})
        Hang(name);
    for (int i = 0; i < 8; ++i)
        Step(0.1f);
    Step(1.0f);
    EXPECT_TRUE(Matches(*Draw(390, 122), "rack_filled.png"));
}

}

namespace {

// Every built level's racks hung on the game screen's shelf as its level hangs them. A rack may
// hang any item of its list in any of its slots, so every pair of them is tried in every pair of
// slots on the shelf: no piece (picture or hanger) may cover a place where another is picked.
class RackShelfTest : public GameTest::FigureTest
{
protected:
    std::vector<const char*> ScreenGroups() override
    {
        std::vector<const char*> groups = FigureTest::ScreenGroups();
        groups.push_back("gamePlayfield");
        return groups;
    }

    void LoadGroups() override
    {
        FigureTest::LoadGroups();
        ResourceManager::Instance().LoadFile(L"level_sample");
    }

    // A piece around its spot's corner, one bit a pixel: what it draws and where a press picks
    // it, in rows from Top and columns from Left of the corner.
    static constexpr int Left = -4, Top = -4, Rows = 128;
    struct Footprint
    {
        std::array<std::uint64_t, Rows> drawn{}, picked{};
    };

    // The view's piece drawn alone, on black and on white: a pixel is drawn where the two show
    // more than a tenth of its opacity.
    Footprint Measure(RackItemView* view)
    {
        SceneNode* root = view->GetRootNode();
        root->SetVisible(true);
        root->UpdateWorldTree();
        const Vector2<float> corner = root->GetWorldBounds().GetPosition();
        const Rect<float> tree = root->GetTreeBounds();
        EXPECT_TRUE(tree.x >= corner.x + Left && tree.y >= corner.y + Top &&
                    tree.x + tree.width <= corner.x + Left + 64 && tree.y + tree.height <= corner.y + Top + Rows)
            << "the piece reaches past its footprint";
        const auto drawn = [root](std::uint32_t floor) {
            auto picture = std::make_unique<Image>(800, 600);
            std::fill(picture->GetPixels(), picture->GetPixels() + 800 * 600, floor);
            Graphics::cImageCanvas canvas(picture.get());
            Graphics::DrawSettings settings;
            settings.SetAlphaBlending(true);
            Graphics::PushDrawContext(Graphics::DrawContext{&canvas, settings});
            SceneNode::DrawTree(root);
            Graphics::PopDrawContext();
            return picture;
        };
        const std::unique_ptr<Image> onBlack = drawn(0xFF000000u), onWhite = drawn(0xFFFFFFFFu);
        Footprint print;
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < 64; ++column)
            {
                const int x = int(corner.x) + Left + column, y = int(corner.y) + Top + row;
                const std::uint32_t black = onBlack->GetPixel(x, y), white = onWhite->GetPixel(x, y);
                int opacity = 0;
                for (int shift : {0, 8, 16})
                    opacity = std::max(opacity, 255 - int((white >> shift) & 0xFF) + int((black >> shift) & 0xFF));
                if (opacity > 25)
                    print.drawn[size_t(row)] |= std::uint64_t(1) << column;
                if (root->FindNodeAt(Vector2<float>(float(x), float(y))))
                    print.picked[size_t(row)] |= std::uint64_t(1) << column;
            }
        return print;
    }

    // Whether a piece at (0, 0) draws over the place where one at (dx, dy) is picked.
    static bool Covers(const Footprint& upper, const Footprint& lower, int dx, int dy)
    {
        if (dx <= -64 || dx >= 64 || dy <= -Rows || dy >= Rows)
            return false;
        for (int row = std::max(0, dy); row < std::min(Rows, Rows + dy); ++row)
        {
            const std::uint64_t picked = lower.picked[size_t(row - dy)];
            if (upper.drawn[size_t(row)] & (dx >= 0 ? picked << dx : picked >> -dx))
                return true;
        }
        return false;
    }

    // One rack of the level on the shelf: its slots on the screen and a footprint per item of
    // its list.
    struct HungRack
    {
        std::string kind;
        std::vector<Vector2<int>> slots;
        std::vector<std::pair<std::string, const Footprint*>> items;
    };

    std::vector<HungRack> HangLevel(const LevelData& level)
    {
        SceneNode* playfield =
            InstantiateInMode(ResourceHandle<SceneLayout>("gamePlayfieldLayout").Get(), mode, mode->GetRootNode());
        EXPECT_NE(nullptr, playfield);
        playfields.push_back(playfield);
        // As the level decides: a rack alone on the shelf is hung spread along it.
        const auto stocked = std::count_if(level.racks.begin(), level.racks.end(),
                                           [](const RackData& rack) { return !rack.distribution.empty(); });
        std::vector<HungRack> hung;
        for (const RackData& data : level.racks)
        {
            auto* rack = new Rack(data);
            mode->Add(rack);
            auto* view = new RackView(rack, playfield, stocked == 1 && !data.distribution.empty());
            mode->Add(view);
            if (data.distribution.empty() || !view->GetRootNode())
                continue;
            HungRack shelf;
            shelf.kind = RackShapeNames[data.shape];
            SceneNode* root = view->GetRootNode();
            root->UpdateWorldTree();
            for (const Vector2<float>& slot : view->GetSlotPositions())
            {
                const Vector2<float> at = root->LocalToScreen(slot);
                shelf.slots.emplace_back(int(std::lround(at.x)), int(std::lround(at.y)));
            }
            for (const ClothingDistribution& entry : data.distribution)
            {
                const std::string name = entry.item.GetText();
                auto& print = footprints[{name, view->GetItemScale()}];
                if (!print)
                {
                    auto* clothing = new ClothingItem(*Item(name.c_str()));
                    mode->Add(clothing);
                    auto* item = new RackItem(clothing, false);
                    mode->Add(item);
                    view->OnItemAdded(item);
                    RackItemView* itemView = view->GetPendingViews().back();
                    itemView->GetRootNode()->SetPosition(view->GetSlotPositions().front());
                    print = std::make_unique<Footprint>(Measure(itemView));
                    itemView->GetRootNode()->SetVisible(false);
                }
                shelf.items.emplace_back(name, print.get());
            }
            hung.push_back(shelf);
        }
        return hung;
    }

    std::map<std::pair<std::string, float>, std::unique_ptr<Footprint>> footprints;
    std::vector<SceneNode*> playfields;
};

}

TEST_F(RackShelfTest, NoPieceOnAnyLevelsShelfCoversWhereAnotherIsPicked)
{
    std::vector<Label> levels = GameProgress::Instance().GetLevelOrder();
    levels.emplace_back("level_sample");
    ASSERT_GE(levels.size(), 30u);
    for (const Label& name : levels)
    {
        const LevelData* level = GameProgress::Instance().GetLevelData(name);
        ASSERT_NE(nullptr, level) << name.GetText();
        const std::vector<HungRack> shelf = HangLevel(*level);
        for (SceneNode* playfield : playfields)
            playfield->SetVisible(false);
        int overlaps = 0;
        std::string example;
        for (const HungRack& upperRack : shelf)
            for (const HungRack& lowerRack : shelf)
            {
                // Each offset between a slot of one rack and another slot of the other once.
                std::set<std::pair<int, int>> offsets;
                for (std::size_t i = 0; i < upperRack.slots.size(); ++i)
                    for (std::size_t j = 0; j < lowerRack.slots.size(); ++j)
                        if (&upperRack != &lowerRack || i != j)
                            offsets.emplace(lowerRack.slots[j].x - upperRack.slots[i].x,
                                            lowerRack.slots[j].y - upperRack.slots[i].y);
                for (const auto& [dx, dy] : offsets)
                    for (const auto& [upper, upperPrint] : upperRack.items)
                        for (const auto& [lower, lowerPrint] : lowerRack.items)
                            if (Covers(*upperPrint, *lowerPrint, dx, dy) && overlaps++ == 0)
                                example = upper + " (" + upperRack.kind + ") covers " + lower + " (" + lowerRack.kind +
                                          ") " + std::to_string(dx) + " px to its side";
            }
        EXPECT_EQ(0, overlaps) << name.GetText() << ": " << example;
    }
}

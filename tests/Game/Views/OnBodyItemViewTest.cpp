/*
 * Tests the per-slot views that put rack items on a customer figure. The fixture builds a
 * game-screen root holding the figure and an FX layer, then one OnBodyItemView per clothing type,
 * indexed by that type. Tests hang items through Rack or Wear and check what the figure shows: the
 * hair and underwear, the press rectangles under the item sprite, where the hint tag sits and
 * which rows it fills, and what a press on a worn item does. Several checks step the mode first,
 * because some changes, such as dropped rectangles, only show after the next update.
 */
#include "Game/Views/FigureTestSupport.h"

#include "App/GameConstants.h"
#include "Framework/ValueHandle.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Play/LevelViews.h"
#include "Play/DragSource.h"
#include "Play/PowerUpManager.h"
#include "Play/RackItem.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/DisplayFigure.h"
#include "Views/HintTag.h"
#include "Views/HintTagNames.h"
#include "Views/ModelFigure.h"
#include "Views/NonGameOnBodyView.h"
#include "Views/OnBodyItemView.h"

#include <array>

using namespace Tavrin;

namespace {

// A game screen's FX layer and one customer figure with its ten slot views.
class OnBodyItemViewTest : public GameTest::FigureTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because every later step uses the mode it provides.
        FigureTest::SetUp();
        auto* screen = new SceneNode(Label("GameScreenRoot"));
        screen->SetNodeName(Label("GameScreenRoot"));
        auto* fx = new SceneNode(Label("FX_Layer"));
        fx->SetNodeName(Label("FX_Layer"));
        mode->GetRootNode()->AddChild(screen);
        // AddFigure hangs the figure on the mode's root; moving it under the screen node gives it
        // the same parent as FX_Layer.
        figure = AddFigure(0, 0);
        mode->GetRootNode()->RemoveChild(figure);
        screen->AddChild(figure);
        screen->AddChild(fx);
        // Registered only after the figure and FX layer are attached, so the whole subtree joins
        // the mode at once.
        screen->RegisterTree(mode);
        for (int slot = 0; slot < ClothingTypeCount; ++slot)
        {
            // The slot number is also the array index, so views[type] is always that type's view;
            // no customer is given here.
            views[size_t(slot)] = new OnBodyItemView(slot, figure, nullptr);
            mode->Add(views[size_t(slot)]);
        }
    }

    RackItem* Rack(const char* name)
    {
        // Each call copies the named item's data into a fresh ClothingItem, so two calls with one
        // name give two distinct rack items.
        auto* clothing = new ClothingItem(*Item(name));
        mode->Add(clothing);
        auto* item = new RackItem(clothing, false);
        mode->Add(item);
        return item;
    }

    OnBodyItemView* Wear(const char* name)
    {
        RackItem* item = Rack(name);
        // The item goes on the view for its own clothing type, so Wear("CowboyHat") fills
        // views[ClothingHeadpiece].
        OnBodyItemView* view = views[size_t(item->GetClothingItem()->GetClothingType())];
        view->SetItem(item);
        return view;
    }

    bool HairVisible()
    {
        const bool front = FindNode(figure, ModelHairPath)->IsVisible();
        // The front and back hair parts are checked together on every call, so a test needs only
        // the front's value.
        EXPECT_EQ(front, FindNode(figure, ModelHairBehindPath)->IsVisible()) << "the back part goes with it";
        return front;
    }

    SceneNode* figure = nullptr;
    std::array<OnBodyItemView*, ClothingTypeCount> views{};
};

// Only the hat that covers the hair hides it; another hat leaves it as it is; an empty
// headpiece slot shows it.
TEST_F(OnBodyItemViewTest, TheHairFollowsTheHeadpieceSlot)
{
    struct Row
    {
        const char* item;  // nullptr empties the slot
        bool hairVisible;
    };
    // Rows run in order on one slot and each depends on the last: the mohawk hat hides the hair,
    // the cowboy hat that replaces it leaves it hidden, and only emptying the slot shows it again.
    const Row rows[] = {
        {"CowboyHat", true},  {"Model_headpiece_MohawkHat", false},
        {"CowboyHat", false}, {nullptr, true},
        {nullptr, true},      {"RedBeret", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.item ? row.item : "empty");
        views[ClothingHeadpiece]->SetItem(row.item ? Rack(row.item) : nullptr);
        EXPECT_EQ(row.hairVisible, HairVisible());
    }
    // A hair-hiding name on another slot does nothing to the hair.
    ClothingItemData data = *Item("PlaidFlannel");
    // A top renamed to the hair-hiding name must leave the hair shown, so the rule depends on the
    // slot as well as the name.
    data.name = Label(HairHidingHeadpieceName);
    auto* clothing = new ClothingItem(data);
    mode->Add(clothing);
    RackItem top(clothing, false);
    views[ClothingTop]->SetItem(&top);
    EXPECT_TRUE(HairVisible());
}

TEST_F(OnBodyItemViewTest, EmptyingAnEmptySlotAddsAndRemovesNothing)
{
    // The child count of this model layer must be the same before and after the empty slot is
    // emptied and made clickable.
    const int before = FindModelLayer(figure, 6)->GetChildCount();
    views[ClothingTop]->SetItem(nullptr);
    views[ClothingTop]->SetClickable(true);
    EXPECT_FALSE(views[ClothingTop]->HasItem());
    EXPECT_EQ(nullptr, views[ClothingTop]->GetClickRect());
    EXPECT_EQ(before, FindModelLayer(figure, 6)->GetChildCount());
}

// Press rectangles are made once, hang under the item sprite, and an accessory with a back
// part gets a second one over that part; a garment with a back part does not.
TEST_F(OnBodyItemViewTest, ClickRectanglesFollowTheItemAndItsBackPart)
{
    struct Row
    {
        const char* item;
        bool backRect;
    };
    // Of these four items only the cowboy hat gets a second rectangle over its back part.
    const Row rows[] = {{"BikerJacket", false}, {"CowboyHat", true}, {"RoundShades", false}, {"CombatBoots", false}};
    const auto sizes = ValueHandle<std::vector<Vector2<float>>>("clothingClickRectWidthHeight").GetValue();
    const auto offsets = ValueHandle<std::vector<Vector2<float>>>("clothingClickRectOffsets").GetValue();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.item);
        OnBodyItemView* view = Wear(row.item);
        view->SetClickable(true);
        RectNode* rect = view->GetClickRect();
        ASSERT_NE(nullptr, rect);
        // A second SetClickable(true) must return the same rectangle rather than make another.
        view->SetClickable(true);
        EXPECT_EQ(rect, view->GetClickRect()) << "made once";
        EXPECT_EQ(view->GetItemSprite(), rect->GetParent());
        EXPECT_EQ(row.backRect ? 2 : 1, view->GetItemSprite()->GetChildCount());
        EXPECT_TRUE(rect->GetHitTest());
        // The rectangle is invisible (alpha 0) yet takes hit tests, so it only marks where a press
        // lands.
        EXPECT_EQ(0.0f, rect->GetAlpha());
        // Sizes and offsets are both read by slot number from the tuning values.
        EXPECT_EQ(sizes[size_t(view->GetSlot())].x, rect->GetWidth());
        EXPECT_EQ(offsets[size_t(view->GetSlot())], rect->GetPosition());
        if (row.backRect)
        {
            ASSERT_NE(nullptr, view->GetBackClickRect());
            EXPECT_EQ(view->GetItemSprite(), view->GetBackClickRect()->GetParent());
            EXPECT_EQ(ValueHandle<Vector2<float>>("AccessoryClickRectBack_offset").GetValue(),
                      view->GetBackClickRect()->GetPosition());
        }
        else
        {
            EXPECT_EQ(nullptr, view->GetBackClickRect());
        }
        // The click-rect pointer clears at once, but the rectangles leave the item sprite only
        // after the next Step.
        view->SetClickable(false);
        EXPECT_EQ(nullptr, view->GetClickRect());
        Step();
        EXPECT_EQ(0, view->GetItemSprite()->GetChildCount());
    }
}

TEST_F(OnBodyItemViewTest, ADisplaySlotViewMadeUnclickableNeverGetsRectangles)
{
    // The third argument decides clickability: the fixed view never gets a rectangle even after
    // SetClickable(true), while the live one gets one as soon as an item is set.
    NonGameOnBodyView* fixed = new NonGameOnBodyView(ClothingTop, figure, false);
    NonGameOnBodyView* live = new NonGameOnBodyView(ClothingBottom, figure, true);
    mode->Add(fixed);
    mode->Add(live);
    fixed->SetItemData(Item("PlaidFlannel"));
    live->SetItemData(Item("FlaredJeans"));
    fixed->SetClickable(true);
    EXPECT_EQ(nullptr, fixed->GetClickRect());
    EXPECT_NE(nullptr, live->GetClickRect()) << "putting an item on makes a clickable view's rectangle";
    EXPECT_EQ(Label("FlaredJeans"), live->GetItemName());
    live->SetItemData(nullptr);
    EXPECT_FALSE(live->HasItem());
    EXPECT_EQ(nullptr, live->GetClickRect());
}

// A suit hides both underwear parts, a top only the top one.
TEST_F(OnBodyItemViewTest, DisplayFiguresHideTheUnderwearTheirGarmentsCover)
{
    struct Row
    {
        const char* item;
        bool topShown, bottomShown;
    };
    const Row rows[] = {{"PlaidFlannel", false, true},
                        {"FlaredJeans", true, false},
                        {"SequinGown", false, false},
                        {"CombatBoots", true, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.item);
        // A new display figure per row, removed at the end of the row, so no garment carries over
        // to the next row.
        DisplayFigure display(mode->GetRootNode(), 0.5f);
        display.PutOn(Item(row.item));
        EXPECT_EQ(row.topShown, FindNode(display.GetContent(), ModelUnderwearTopPath)->IsVisible());
        EXPECT_EQ(row.bottomShown, FindNode(display.GetContent(), ModelUnderwearBottomPath)->IsVisible());
        display.Remove();
    }
}

// The tag sits left of x 400 and right of it; rows take the non-empty styles in order, three
// at most (a fourth would have no row).
TEST_F(OnBodyItemViewTest, TheHintTagChoosesItsSideAndFillsThreeRowsAtMost)
{
    OnBodyItemView* top = Wear("BikerJacket");
    views[ClothingSuit]->SetItem(Rack("SequinGown"));
    views[ClothingSuit]->SetHighlight(true);
    EXPECT_EQ(nullptr, views[ClothingSuit]->GetHintTag()) << "slots past the shoes have no tag";

    const ObjectID anchorPath[] = {"HintsTopTag", ObjectID()};
    struct Row
    {
        float spriteLeft;
        float tagX;  // the tag's root, relative to the anchor
    };
    // At a sprite left edge of exactly 400 the tag's root sits on the anchor; at 400.5 it moves
    // 184 to the left of it (104 + 80), so x 400 itself still counts as the first side.
    const Row rows[] = {{400.0f, 0.0f}, {400.5f, -104.0f - 80.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.spriteLeft);
        // Shifts the figure by the gap between the target and the sprite's current left edge; with
        // the sprite at 150 and the figure at 100, the figure moves to 350.
        figure->SetPosition(row.spriteLeft - top->GetItemSprite()->GetWorldBounds().x + figure->GetX(), 0);
        const Vector2<float> at = FindNode(figure, anchorPath)->GetWorldBounds().GetPosition();
        top->SetHighlight(true);
        SceneNode* tag = top->GetHintTag();
        ASSERT_NE(nullptr, tag);
        EXPECT_EQ(row.tagX + at.x, tag->GetX());
        EXPECT_EQ(at.y - 22.0f, tag->GetY());
        top->SetHighlight(false);
        EXPECT_EQ(nullptr, top->GetHintTag());
    }

    // Five styles, the first one empty: the empty one is skipped, the next three fill the top, mid
    // and low rows, and Sporty gets no row.
    SceneNode* tag = ShowHintTag(HintTagNames::LeftLayout, Vector2<float>(),
                                 {Label(), "Punk", "Boho", "Glam", "Sporty"}, Item("BikerJacket"));
    ASSERT_NE(nullptr, tag);
    auto text = [tag](const char* group, const char* row) {
        const ObjectID path[] = {group, row, ObjectID()};
        return FindNode<StyledTextSpriteNode>(tag, path)->GetText();
    };
    EXPECT_EQ(L"Punk", text("styles", "top"));
    EXPECT_EQ(L"Boho", text("styles", "mid"));
    EXPECT_EQ(L"Glam", text("styles", "low"));
    EXPECT_NE(L"", text("scores", "top"));
    RemoveHintTag(tag);
    // RemoveHintTag also clears the caller's pointer.
    EXPECT_EQ(nullptr, tag);
}

// A press on a worn item, posted to the window, takes it off the model and carries it again;
// once she is on the runway her clothes stay on.
TEST_F(OnBodyItemViewTest, APressOnAWornItemTakesItOffAndCarriesIt)
{
    // Each pass builds its own customer and view, so the runway state of the first pass cannot
    // reach the second.
    for (const bool onRunway : {false, true})
    {
        SCOPED_TRACE(onRunway ? "on the runway" : "dressing");
        auto* customer = new Customer(ModelLook{0, 0, 0}, NoLevelViews().level);
        mode->Add(customer);
        auto* view = new OnBodyItemView(ClothingTop, figure, customer);
        mode->Add(view);
        RackItem* jacket = Rack("BikerJacket");
        customer->AddItem(jacket);
        view->SetItem(jacket);
        view->SetClickable(true);
        if (onRunway)
            customer->SetState(Customer::OnRunway);
        // A zero-length step updates the world bounds before the click rectangle's box is read.
        Step(0.0f);
        const Rect<float> box = view->GetClickRect()->GetWorldBounds();
        PostClick(int(box.x + box.width / 2), int(box.y + box.height / 2));
        if (onRunway)
        {
            EXPECT_EQ(nullptr, GetCurrentDragSource<RackItem*>());
            EXPECT_EQ(jacket, customer->GetWornRackItem(ClothingTop));
        }
        else
        {
            EXPECT_EQ(static_cast<DragSource<RackItem*>*>(jacket), GetCurrentDragSource<RackItem*>());
            EXPECT_EQ(nullptr, customer->GetWornRackItem(ClothingTop));
            // Ends the carry so that no drag source is left for the next pass.
            jacket->EndDrag();
        }
        view->SetItem(nullptr);
        // The view is emptied before it is removed, and the step lets the removal finish before
        // the next pass.
        mode->Remove(view->GetKey());
        Step(0.0f);
    }
}

}

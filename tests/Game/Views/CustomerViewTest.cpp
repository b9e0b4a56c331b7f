// The customer's figure on the sample level's screen: presses on her figure through posted mouse
// messages, the take-the-dragged-item request of Get Matching, underwear, idle poses and the
// super-model sparkle.
#include "Play/DragInputManager.h"
#include "Play/DragTarget.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/OnBodyItemView.h"

#include "GameScreenFixture.h"

using namespace Tavrin;

namespace {

class CustomerViewTest : public GameTest::GameScreenFixture
{
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        customer = Room(0)->GetOccupant();
        ASSERT_NE(customer, nullptr);
        figure = FigureOf(customer);
        ASSERT_NE(figure, nullptr);
        Step(2);  // the racks fill
    }

    // A point on her figure's hit area that is on the screen and clear of the go button.
    Vector2<int> OnFigure() const
    {
        SceneNode* bounds = figure->GetRootNode()->GetChild(ObjectID("modelImageBounds"));
        bounds->UpdateWorldTree();
        const Rect<float>& box = bounds->GetWorldBounds();
        return Vector2<int>(int(box.x + box.width / 3), int(box.y + 60));
    }

    bool UnderwearShown(const char* layer) const
    {
        SceneNode* node = FindNode(figure->GetRootNode(), {"Body", layer});
        return node && node->IsVisible();
    }

    Customer* customer = nullptr;
    CustomerView* figure = nullptr;
};

// A press on her figure puts the carried item on her, whether or not the pointer's arrival was
// seen first; afterwards nothing is carried and no target is left current.
TEST_F(CustomerViewTest, APressOnHerPutsTheCarriedItemOn)
{
    for (bool movedFirst : {false, true})
    {
        SCOPED_TRACE(movedFirst ? "moved there first" : "pressed at once");
        const int type = movedFirst ? ClothingShoes : ClothingTop;
        RackItem* item = Available(type);
        ASSERT_NE(item, nullptr);
        item->BeginDrag();
        ASSERT_TRUE(item->IsBeingDragged());
        if (movedFirst)
            MoveTo(OnFigure());
        Press(OnFigure());
        Step();
        EXPECT_EQ(customer->GetWornItem(ClothingType(type)), item->GetClothingItem());
        EXPECT_TRUE(figure->GetSlotView(type)->HasItem());
        EXPECT_FALSE(item->IsAvailable());
        EXPECT_EQ(GetCurrentDragSource<RackItem*>(), nullptr);
        MoveTo(Vector2<int>(400, 100));  // off her: her target is let go
        EXPECT_EQ(GetCurrentDragTarget<RackItem*>(), nullptr);
    }
}

// An item put on her as the player does it (carried from the rack, dropped with a press on her
// figure) comes off again with a press on it while nothing is carried: it is carried again and
// stays off its rack. A second press at the same place, carrying it, puts it back on her.
TEST_F(CustomerViewTest, APressOnAWornItemTakesItOffAndASecondPutsItBackOn)
{
    for (const int type : {ClothingTop, ClothingBottom, ClothingShoes})
    {
        SCOPED_TRACE(type);
        const ClothingType slot = ClothingType(type);
        RackItem* item = Available(type);
        ASSERT_NE(item, nullptr);
        item->BeginDrag();
        Press(OnFigure());
        Step();
        ASSERT_EQ(customer->GetWornRackItem(slot), item);
        RectNode* rect = figure->GetSlotView(type)->GetClickRect();
        ASSERT_NE(rect, nullptr) << "with nothing carried the worn item takes presses";
        const Vector2<int> at = Centre(rect);

        Press(at);
        Step();
        EXPECT_EQ(GetCurrentDragSource<RackItem*>(), static_cast<DragSource<RackItem*>*>(item));
        EXPECT_EQ(customer->GetWornRackItem(slot), nullptr);
        EXPECT_FALSE(figure->GetSlotView(type)->HasItem());
        EXPECT_FALSE(item->IsAvailable());

        Press(at);
        Step();
        EXPECT_EQ(GetCurrentDragSource<RackItem*>(), nullptr);
        EXPECT_EQ(customer->GetWornRackItem(slot), item);
        EXPECT_NE(figure->GetSlotView(type)->GetClickRect(), nullptr);
    }
}

// A press with nothing carried changes nothing; after she has left for the runway her figure
// takes no press, and the press reaches the put-down layer beneath: the item goes back.
TEST_F(CustomerViewTest, PressesWithoutAnItemOrAfterSheLeftDoNothing)
{
    Press(OnFigure());
    Step();
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
        EXPECT_EQ(customer->GetWornItem(ClothingType(slot)), nullptr);

    const Vector2<int> at = OnFigure();
    figure->OnLeaveForRunway();
    RackItem* item = Available(ClothingTop);
    ASSERT_NE(item, nullptr);
    item->BeginDrag();
    Press(at);
    Step();
    EXPECT_EQ(customer->GetWornItem(ClothingTop), nullptr);
    EXPECT_FALSE(item->IsBeingDragged());
    EXPECT_TRUE(item->IsAvailable());
}

// Get Matching's request: she takes the carried item at once, and her target is not left
// current, so the player's next put-back goes to the rack and not onto her.
TEST_F(CustomerViewTest, TakingTheDraggedItemLeavesNoTargetBehind)
{
    RackItem* first = Available(ClothingBottom);
    ASSERT_NE(first, nullptr);
    first->BeginDrag();
    customer->EmitTakeDraggedItem();
    Step();
    EXPECT_EQ(customer->GetWornItem(ClothingBottom), first->GetClothingItem());
    EXPECT_EQ(GetCurrentDragTarget<RackItem*>(), nullptr);

    RackItem* second = Available(ClothingShoes);
    ASSERT_NE(second, nullptr);
    second->BeginDrag();
    second->EndDrag();  // put back
    Step();
    EXPECT_EQ(customer->GetWornItem(ClothingShoes), nullptr);
    EXPECT_TRUE(second->IsAvailable());
}

// Underwear while she stands normally: a top hides the top layer only, a suit both; taking the
// suit off shows them again.
TEST_F(CustomerViewTest, UnderwearFollowsWhatSheWears)
{
    StepSeconds(1.0f);  // "Enter" is over
    ASSERT_TRUE(FindNode<AnimatedSpriteNode>(figure->GetRootNode(), ModelBodyPath)->IsAnimationPlaying("Normal"));
    EXPECT_TRUE(UnderwearShown("underwear_top"));
    EXPECT_TRUE(UnderwearShown("underwear_bottom"));

    RackItem* top = Available(ClothingTop);
    ASSERT_NE(top, nullptr);
    top->BeginDrag();
    customer->EmitTakeDraggedItem();
    Step();
    EXPECT_FALSE(UnderwearShown("underwear_top"));
    EXPECT_TRUE(UnderwearShown("underwear_bottom"));

    level->AddSuitsToRacks();
    Step();
    RackItem* suit = Available(ClothingSuit);
    ASSERT_NE(suit, nullptr);
    suit->BeginDrag();
    customer->EmitTakeDraggedItem();
    Step();
    EXPECT_FALSE(UnderwearShown("underwear_top"));
    EXPECT_FALSE(UnderwearShown("underwear_bottom"));
    EXPECT_FALSE(figure->GetSlotView(ClothingTop)->HasItem());  // the suit sent the top back

    customer->RemoveItem(ClothingSuit);
    Step();
    EXPECT_TRUE(UnderwearShown("underwear_top"));
    EXPECT_TRUE(UnderwearShown("underwear_bottom"));
}

// Wearing nothing she strikes an idle pose when her countdown runs out; once she wears
// something the countdown stands still, and an item put on ends a pose in progress.
TEST_F(CustomerViewTest, IdlePosesOnlyWhileSheWearsNothing)
{
    auto* body = FindNode<AnimatedSpriteNode>(figure->GetRootNode(), ModelBodyPath);
    SceneNode* head = FindNode(figure->GetRootNode(), ModelHeadPath);
    ASSERT_TRUE(body && head);
    const float start = figure->GetIdleCountdown();
    EXPECT_GE(start, CustomerView::IdleMinSeconds - 0.1f);
    EXPECT_LE(start, CustomerView::IdleMaxSeconds);
    StepSeconds(start + 0.04f);
    EXPECT_TRUE(body->IsAnimationPlaying("StartIdle"));
    EXPECT_TRUE(head->HasChannelTasks(Label("HeadMoveTask")));
    EXPECT_GE(figure->GetIdleCountdown(), CustomerView::IdleMinSeconds - 0.1f);

    RackItem* item = Available(ClothingShoes);
    ASSERT_NE(item, nullptr);
    item->BeginDrag();
    customer->EmitTakeDraggedItem();
    EXPECT_TRUE(body->IsAnimationPlaying("Normal"));
    EXPECT_FALSE(head->HasChannelTasks(Label("HeadMoveTask")));
    EXPECT_FALSE(figure->HasChannelTasks(Label("EndIdleTask")));
    const float held = figure->GetIdleCountdown();
    StepSeconds(12.0f);
    EXPECT_EQ(figure->GetIdleCountdown(), held);
    EXPECT_TRUE(body->IsAnimationPlaying("Normal"));
}

// The Super Model power-up: sparkles on her figure's effect layer, following her body.
TEST_F(CustomerViewTest, SuperModelSparkles)
{
    EXPECT_EQ(figure->GetSparkles(), nullptr);
    customer->SetSuperModel(true);
    ConformingParticleSystemNode* sparkles = figure->GetSparkles();
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->GetParent(), figure->GetRootNode()->GetChild(ObjectID("superModelEffectLayer")));
    EXPECT_EQ(sparkles->GetTarget(), FindNode(figure->GetRootNode(), ModelBodyPath));
    StepSeconds(0.5f);
    EXPECT_EQ(figure->GetSparkles(), sparkles);
}

// Her figure stands in her booth; when she leaves for the runway it takes its slot views and
// drop target out of the mode with it.
TEST_F(CustomerViewTest, LeavingRemovesTheFigure)
{
    EXPECT_TRUE(figure->GetRootNode()->IsVisible());
    EXPECT_EQ(figure->GetRootNode()->GetParent(), Room(0)->GetCharacterAttachNode());
    EXPECT_TRUE(figure->HasEntered());
    const ObjectKey target = figure->GetDropTarget()->GetKey();
    const ObjectKey slot = figure->GetSlotView(ClothingTop)->GetKey();
    const ObjectKey view = figure->GetKey();
    customer->LeaveForRunway();
    Step();
    EXPECT_EQ(mode->Find(view), nullptr);
    EXPECT_EQ(mode->Find(target), nullptr);
    EXPECT_EQ(mode->Find(slot), nullptr);
}

}

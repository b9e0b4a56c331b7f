// The click-again protocol driven by mouse messages posted to the window: a press picks an item
// up, the next press puts it down on a model, back on its rack or on the put-down layer. The
// views are small receivers that do what the game's views do on a press.
#include "Application/Looper.h"
#include "Platform/Host/HostWindow.h"
#include "Play/ClothingItem.h"
#include "Play/DragContainer.h"
#include "Play/DragInputManager.h"
#include "Play/DragSource.h"
#include "Play/DragTarget.h"
#include "Play/RackItem.h"
#include "Scene/Layouts/SceneLayoutController.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneLookup.h"

#include "Game/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

// The view that follows the pointer: a 20 x 20 node.
class CarriedView : public SceneLayoutController
{
public:
    CarriedView() : root(new SceneNode(Label("carried"))) { root->SetLocalBounds(Rect<float>(0, 0, 20, 20)); }
    SceneNode* GetRootNode() override { return root; }

private:
    SceneNode* root;
};

SceneNode* AddNode(SceneNode* parent, const char* name, const Rect<float>& box)
{
    auto* node = new SceneNode(Label(name));
    node->SetNodeName(Label(name));
    node->SetLocalBounds(box);
    node->SetHitTest(true);
    parent->AddChildNamed(node, Label(name));
    return node;
}

// A payload of the dress-up screen.
class CatalogItem : public DragSource<CatalogItem*>
{
public:
    CatalogItem() { SetItem(this); }
    void OnDragStart() override { GetDragInputManager()->SetDraggedController(new CarriedView); }
};

// The game screen's pieces the protocol touches: the FX layers, the put-down layer, three rack
// item views, a model figure (with one worn-item spot) and a second figure overlapping it.
class DragScreen : public SceneApplicationMode
{
public:
    void Enter() override
    {
        SceneApplicationMode::Enter();
        GameTest::HandGameViewsToDrag();
        SceneNode* screen = AddNode(root, "GameScreenRoot", Rect<float>(0, 0, 800, 600));
        screen->SetHitTest(false);
        // First child: every other node gets a press before it.
        dropLayer = AddNode(screen, "dropAllClothingLayer", Rect<float>(0, 0, 800, 600));
        dropLayer->ConnectMouseDown([](SceneNode*, MouseButton, int, int) { PressDropLayer(); });
        for (int i = 0; i < 3; ++i)
        {
            SceneNode* spot =
                AddNode(screen, ("spot" + std::to_string(i)).c_str(), Rect<float>(100.0f + 100.0f * i, 500, 60, 60));
            spot->ConnectMouseDown([this, i](SceneNode*, MouseButton, int, int) { PressRackItem(items[i]); });
        }
        for (int i = 0; i < 2; ++i)
        {
            SceneNode* figure =
                AddNode(screen, i == 0 ? "figure0" : "figure1", Rect<float>(300.0f + 80.0f * i, 100, 100, 300));
            targets[i] = new DragTarget<RackItem*>;
            Add(targets[i]);
            DragTarget<RackItem*>* target = targets[i];
            target->ConnectDropped([this, i] { TakeDropped(i); });
            figure->ConnectMouseEnter([target](SceneNode*) {
                if (GetCurrentDragSource<RackItem*>())
                    target->MakeCurrent();
            });
            figure->ConnectMouseLeave([target](SceneNode*) { target->ReleaseTarget(); });
            figure->ConnectMouseDown([this, i](SceneNode*, MouseButton, int, int) { PressFigure(i); });
        }
        // The worn item of figure 0, on top of it.
        SceneNode* worn = AddNode(screen, "worn0", Rect<float>(320, 150, 40, 40));
        worn->ConnectMouseDown([this](SceneNode*, MouseButton, int, int) { PressWorn(); });
        AddNode(screen, "FX_Layer", Rect<float>(0, 0, 800, 600))->SetHitTest(false);
        SceneNode* dressUp = AddNode(root, "DressUpRoot", Rect<float>(0, 0, 800, 600));
        dressUp->SetHitTest(false);
        AddNode(dressUp, "FX_Layer", Rect<float>(0, 0, 800, 600))->SetHitTest(false);
        root->RegisterTree(this);
    }

    // A press on a rack item's view: pick it up, or end the running drag.
    static void PressRackItem(RackItem* item)
    {
        if (DragSource<RackItem*>* carried = GetCurrentDragSource<RackItem*>())
            carried->GetItem()->EndDrag();
        else if (item->IsAvailable())
            item->BeginDrag();
    }
    static void PressDropLayer()
    {
        if (DragSource<RackItem*>* carried = GetCurrentDragSource<RackItem*>())
            carried->GetItem()->EndDrag();
    }
    // A press on a figure puts the carried item on her, whatever the hover says.
    void PressFigure(int i)
    {
        if (DragSource<RackItem*>* carried = GetCurrentDragSource<RackItem*>())
        {
            targets[i]->MakeCurrent();
            carried->Drop();
        }
    }
    void TakeDropped(int i)
    {
        if (refusing)
            return;
        RackItem* item = targets[i]->TakeDroppedItem();
        item->AnnounceDroppedOff();
        worn[i].push_back(item);
    }
    // A worn item clicked: carried again (still unavailable), then taken off.
    void PressWorn()
    {
        if (GetCurrentDragSource<RackItem*>() || worn[0].empty())
            return;
        RackItem* item = worn[0].back();
        item->DragSource<RackItem*>::BeginDrag();
        worn[0].pop_back();
    }

    RackItem* items[3] = {};
    DragTarget<RackItem*>* targets[2] = {};
    std::vector<RackItem*> worn[2];
    SceneNode* dropLayer = nullptr;
    bool refusing = false;  // the model is on the runway
};

struct Signals
{
    int started = 0, droppedOff = 0, ended = 0;
};

class DragProtocolTest : public GameTest::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        RackItem::SetDraggedViewMaker([](RackItem*) { return new CarriedView; });
        screen = new DragScreen;
        PushMode(screen);
        GetLooper().ProcessModeOperations();
        ClothingItemData record;
        record.type = ClothingTop;
        for (int i = 0; i < 3; ++i)
        {
            record.name = Label("T" + std::to_string(i));
            auto* clothing = new ClothingItem(record);
            screen->Add(clothing);
            RackItem* item = new RackItem(clothing, false);
            item->SetItem(item);
            screen->Add(item);
            screen->items[i] = item;
            item->ConnectDragStarted([this, i] { ++signals[i].started; });
            item->ConnectDroppedOff([this, i] { ++signals[i].droppedOff; });
            item->ConnectDragEnded([this, i] { ++signals[i].ended; });
        }
    }
    void TearDown() override
    {
        RackItem::SetDraggedViewMaker(RackItem::DraggedViewMaker());
        ScreenTest::TearDown();
    }

    void Step()
    {
        GetLooper().ProcessModeOperations();
        GetLooper().Update(0.02f);
    }
    void ClickSpot(int i) { PostClick(130 + 100 * i, 530); }
    void MoveTo(int x, int y)
    {
        Post(Host::WM_MOUSEMOVE, 0, Host::MAKELPARAM(x, y));
        Drain();
    }
    // The carried picture as the views hung it.
    static SceneLayoutController* Picture()
    {
        return dynamic_cast<SceneLayoutController*>(GetDragInputManager()->GetDraggedController());
    }
    RackItem* Carried() const
    {
        DragSource<RackItem*>* source = GetCurrentDragSource<RackItem*>();
        return source ? source->GetItem() : nullptr;
    }
    static int Mode() { return GetDragInputManager()->GetDragMode(); }
    SceneNode* GameFX() { return FindNode(GameFXLayerPath); }

    DragScreen* screen = nullptr;
    Signals signals[3];
};

TEST_F(DragProtocolTest, TheSameItemClickedTwiceIsPickedUpAndPutBack)
{
    RackItem* item = screen->items[0];
    ClickSpot(0);
    EXPECT_EQ(Carried(), item);
    EXPECT_FALSE(item->IsAvailable());
    EXPECT_TRUE(item->IsBeingDragged());
    EXPECT_EQ(Mode(), DragModeClothing);
    EXPECT_EQ(signals[0].started, 1);
    SceneLayoutController* carried = Picture();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->GetRootNode()->GetParent(), GameFX());
    EXPECT_EQ(carried->GetRootNode()->GetPosition(), Vector2<float>(-999, -999));

    ClickSpot(0);
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_TRUE(item->IsAvailable());
    EXPECT_EQ(signals[0].ended, 1);
    EXPECT_EQ(Mode(), DragModeIdle);
    EXPECT_EQ(GetDragInputManager()->GetDraggedController(), nullptr);
    Step();
    EXPECT_EQ(GameFX()->GetChildCount(), 0);
}

TEST_F(DragProtocolTest, ASecondItemClickedWhileCarryingEndsTheDragAndPicksNothing)
{
    ClickSpot(0);
    ClickSpot(1);
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_TRUE(screen->items[0]->IsAvailable());
    EXPECT_TRUE(screen->items[1]->IsAvailable());
    EXPECT_EQ(signals[1].started, 0);
    ClickSpot(1);
    EXPECT_EQ(Carried(), screen->items[1]);
}

// Pick up, carry over a model, press on her: she wears it, it stays unavailable on its rack.
// Clicked on her, it is carried again; a press on the put-down layer puts it back.
TEST_F(DragProtocolTest, CarriedOntoAModelThenTakenOffAndPutDown)
{
    RackItem* item = screen->items[2];
    ClickSpot(2);
    MoveTo(250, 300);
    MoveTo(340, 300);
    EXPECT_TRUE(screen->targets[0]->IsCurrentTarget());
    PostClick(340, 300);
    ASSERT_EQ(screen->worn[0].size(), 1u);
    EXPECT_EQ(screen->worn[0][0], item);
    EXPECT_FALSE(item->IsAvailable());
    EXPECT_EQ(signals[2].droppedOff, 1);
    EXPECT_EQ(signals[2].ended, 0);
    EXPECT_EQ(Mode(), DragModeIdle);
    EXPECT_EQ(Carried(), nullptr);
    // While worn, a press on its rack spot picks nothing up.
    ClickSpot(2);
    EXPECT_EQ(Carried(), nullptr);

    PostClick(340, 170);  // the worn item
    EXPECT_EQ(Carried(), item);
    EXPECT_TRUE(screen->worn[0].empty());
    EXPECT_FALSE(item->IsAvailable());
    PostClick(700, 50);  // the put-down layer
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_TRUE(item->IsAvailable());
    EXPECT_EQ(signals[2].ended, 1);
    EXPECT_TRUE(screen->worn[0].empty());
}

TEST_F(DragProtocolTest, OverAModelAndOffAgainThePutDownLayerPutsTheItemBack)
{
    ClickSpot(0);
    MoveTo(340, 300);
    MoveTo(700, 50);
    EXPECT_FALSE(screen->targets[0]->IsCurrentTarget());
    PostClick(700, 50);
    EXPECT_TRUE(screen->worn[0].empty());
    EXPECT_TRUE(screen->items[0]->IsAvailable());
    EXPECT_EQ(signals[0].ended, 1);
    EXPECT_EQ(signals[0].droppedOff, 0);
}

// A put-back never delivers, even with a target left current (a figure whose leave never came):
// the item is never worn and available at once.
TEST_F(DragProtocolTest, APutBackDeliversToNoTarget)
{
    ClickSpot(0);
    screen->targets[1]->MakeCurrent();
    ClickSpot(0);
    EXPECT_TRUE(screen->worn[1].empty());
    EXPECT_TRUE(screen->items[0]->IsAvailable());
    EXPECT_EQ(signals[0].droppedOff, 0);
}

// The receiver refuses (the model is on the runway) or no target is current: the drag ends and
// the item is back on its spot.
TEST_F(DragProtocolTest, ADropNothingTakesPutsTheItemBack)
{
    screen->refusing = true;
    ClickSpot(1);
    PostClick(340, 300);
    EXPECT_TRUE(screen->worn[0].empty());
    EXPECT_TRUE(screen->items[1]->IsAvailable());
    EXPECT_EQ(signals[1].ended, 1);
    EXPECT_FALSE(screen->targets[0]->HoldsDroppedItem());

    ClickSpot(1);
    screen->targets[0]->ReleaseTarget();
    screen->items[1]->Drop();
    EXPECT_TRUE(screen->items[1]->IsAvailable());
    EXPECT_EQ(signals[1].ended, 2);
    EXPECT_EQ(Mode(), DragModeIdle);
}

// Leaving a model onto an overlapping one: the second's enter makes it current, the first's
// later leave does not clear it, and the press delivers to the second.
TEST_F(DragProtocolTest, OverlappingModelsTheLastEnteredIsTheTarget)
{
    ClickSpot(0);
    MoveTo(340, 300);
    screen->targets[1]->MakeCurrent();
    screen->targets[0]->ReleaseTarget();
    EXPECT_TRUE(screen->targets[1]->IsCurrentTarget());
    screen->items[0]->Drop();
    EXPECT_EQ(screen->worn[1].size(), 1u);
    EXPECT_TRUE(screen->worn[0].empty());
}

TEST_F(DragProtocolTest, DropBySourceThatIsNotCarriedChangesNothing)
{
    ClickSpot(0);
    screen->items[1]->Drop();
    screen->items[1]->PutBack();
    EXPECT_EQ(Carried(), screen->items[0]);
    EXPECT_EQ(Mode(), DragModeClothing);
    EXPECT_NE(GetDragInputManager()->GetDraggedController(), nullptr);
}

TEST_F(DragProtocolTest, HidingTheCarriedViewKeepsAClothingDragButEndsAPowerUpDrag)
{
    DragInputManager* manager = GetDragInputManager();
    ClickSpot(0);
    manager->SetDraggedVisible(false);
    EXPECT_EQ(Mode(), DragModeClothing);
    ASSERT_NE(Picture(), nullptr);
    EXPECT_FALSE(Picture()->GetRootNode()->IsVisible());
    manager->SetDraggedVisible(true);
    EXPECT_TRUE(Picture()->GetRootNode()->IsVisible());
    ClickSpot(0);

    manager->SetDragMode(DragModePowerUp);
    manager->SetDraggedController(new CarriedView);
    manager->SetDraggedVisible(false);
    EXPECT_EQ(Mode(), DragModeIdle);
    EXPECT_EQ(manager->GetDraggedController(), nullptr);
}

// The dress-up screen: the same protocol with its own payload, the carried picture under
// DressUpRoot/FX_Layer and no level object touched.
TEST_F(DragProtocolTest, TheDressUpLayerRunsTheSameProtocol)
{
    GetDragInputManager()->UseDressUpLayer();
    CatalogItem* items[2] = {new CatalogItem, new CatalogItem};
    for (CatalogItem* item : items)
        screen->Add(item);
    auto* model = new DragTarget<CatalogItem*>;
    screen->Add(model);
    std::vector<CatalogItem*> dressed;
    model->ConnectDropped([&] { dressed.push_back(model->TakeDroppedItem()); });
    // A catalogue press starts or ends a drag; the model's press drops; the screen's own layer
    // ends the drag.
    auto press = [](CatalogItem* item) {
        if (DragSource<CatalogItem*>* carried = GetCurrentDragSource<CatalogItem*>())
            carried->PutBack();
        else
            item->BeginDrag();
    };
    SceneNode* dressUp = FindNode({Label("DressUpRoot")});
    SceneNode* catalogue = AddNode(dressUp, "catalogue", Rect<float>(0, 0, 100, 100));
    SceneNode* figure = AddNode(dressUp, "model", Rect<float>(400, 100, 100, 300));
    SceneNode* layer = AddNode(dressUp, "layer", Rect<float>(600, 0, 200, 600));
    catalogue->RegisterTree(screen);
    figure->RegisterTree(screen);
    layer->RegisterTree(screen);
    catalogue->ConnectMouseDown([&](SceneNode*, MouseButton, int, int) { press(items[0]); });
    figure->ConnectMouseDown([&](SceneNode*, MouseButton, int, int) {
        if (DragSource<CatalogItem*>* carried = GetCurrentDragSource<CatalogItem*>())
        {
            model->MakeCurrent();
            carried->Drop();
        }
    });
    layer->ConnectMouseDown([&](SceneNode*, MouseButton, int, int) {
        if (DragSource<CatalogItem*>* carried = GetCurrentDragSource<CatalogItem*>())
            carried->PutBack();
    });

    PostClick(50, 50);
    EXPECT_EQ(GetCurrentDragSource<CatalogItem*>(), items[0]);
    EXPECT_EQ(GetCurrentDragSource<RackItem*>(), nullptr);
    EXPECT_EQ(Mode(), DragModeClothing);
    ASSERT_NE(Picture(), nullptr);
    EXPECT_EQ(Picture()->GetRootNode()->GetParent(), FindNode(DressUpFXLayerPath));
    PostClick(450, 200);
    ASSERT_EQ(dressed.size(), 1u);
    EXPECT_EQ(dressed[0], items[0]);
    EXPECT_EQ(Mode(), DragModeIdle);

    PostClick(50, 50);
    PostClick(700, 300);
    EXPECT_EQ(dressed.size(), 1u);
    EXPECT_EQ(GetCurrentDragSource<CatalogItem*>(), nullptr);
    PostClick(50, 50);
    PostClick(50, 50);
    EXPECT_EQ(GetCurrentDragSource<CatalogItem*>(), nullptr);
    EXPECT_EQ(GetDragInputManager()->GetDraggedController(), nullptr);
    // No level object was asked for.
    EXPECT_EQ(screen->FindByName(Label(PowerUpManagerName)), nullptr);
}

}

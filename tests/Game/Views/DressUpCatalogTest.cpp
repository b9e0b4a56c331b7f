// The dress-up catalogue on the built data set, in a mode of its own with the dress-up screen's
// layers, driven by posted mouse messages.
#include "App/GameProgress.h"
#include "Application/Looper.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueHandle.h"
#include "Play/ClothingItem.h"
#include "Play/DragInputManager.h"
#include "Play/DragSource.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/DressUpCatalog.h"

#include "Game/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

// The screen's layers with only the catalogue in them.
class CatalogMode : public SceneApplicationMode
{
public:
    // Builds the screen's layers from the dress-up layout first, because the catalogue's node
    // under "DressUpRoot" is looked up in the tree that layout makes. Only then is the catalogue
    // created on that node and attached.
    void Enter() override
    {
        SceneApplicationMode::Enter();
        InstantiateInMode(ResourceHandle<SceneLayout>("DressUpModeLayersLayout").Get(), this, GetRootNode());
        GameTest::HandGameViewsToDrag()->UseDressUpLayer();
        catalog = new DressUpCatalog(FindNode(GetRootNode(), {ObjectID("DressUpRoot"), ObjectID("Catalog")}));
        catalog->Attach(nullptr);
    }
    // After the base update, re-sends the current pointer position to the base class's mouse-move
    // handling. Pointer tracking therefore happens once per frame, at the looper's pace, even when
    // no message arrived.
    void Update(float dt) override
    {
        SceneApplicationMode::Update(dt);
        const Vector2<int> pointer = GetMousePosition();
        SceneApplicationMode::OnMouseMove(pointer.x, pointer.y);
    }
    // Swallows mouse-move messages, so the only move handling is the one Update forwards. A posted
    // move takes effect only once a Step runs Update.
    Tavrin::MessageResult OnMouseMove(int, int) override { return MessageHandled; }

    // Set by Enter and null until the mode has been entered; Open steps once so it is set before a
    // test reads it.
    DressUpCatalog* catalog = nullptr;
};

class DressUpCatalogTest : public GameTest::ScreenTest
{
protected:
    // Resource groups the screen needs: menus, profile, hanger and model art for clothing and
    // accessories, the racks and the dress-up mode itself.
    std::vector<const char*> ScreenGroups() override
    {
        return {"MainMenuMode",
                "ProfileMode",
                "Hanger_Clothing_assets",
                "Hanger_Accessories_assets",
                "Model_Clothing_assets",
                "Model_Accessories_assets",
                "model_assets",
                "clothing_racks",
                "DressUpMode"};
    }

    // A profile that has won the first `won` levels.
    static void UseProgress(int won)
    {
        // Each call starts from the same profile name, then wins levels in the game's level order.
        UseProfile(L"ada");
        GameProgress& progress = GameProgress::Instance();
        const std::vector<Label> order = progress.GetLevelOrder();
        // Stops at the end of the order, so a `won` larger than the level count wins every level;
        // zero wins none.
        for (int i = 0; i < won && i < int(order.size()); ++i)
        {
            progress.SetCurrentLevel(order[std::size_t(i)]);
            progress.CompleteLevel(1000000);
        }
        // Rebuilds the clothing lists after the wins, so unlocks reflect the levels just
        // completed.
        progress.RebuildClothingLists();
    }

    // The push is only queued; the single Step processes it, runs Enter, and makes `catalog`
    // usable.
    CatalogMode* Open()
    {
        auto* mode = new CatalogMode;
        PushMode(mode);
        Step();
        return mode;
    }

    // Processes mode operations both before and after the 0.02 s update, so pushes or pops queued
    // during the update also land within this step.
    static void Step()
    {
        GetLooper().ProcessModeOperations();
        GetLooper().Update(0.02f);
        GetLooper().ProcessModeOperations();
    }

    // Clicks the centre of the node's world bounds; bounds at x 100, width 40, y 10, height 20
    // give a click at (120, 20). The failed assertion only returns from this helper.
    void ClickNode(SceneNode* node)
    {
        ASSERT_NE(node, nullptr);
        const Rect<float>& bounds = node->GetWorldBounds();
        PostClick(int(bounds.x + bounds.width / 2), int(bounds.y + bounds.height / 2));
        Step();
    }

    void ClickItem(DressUpCatalogItem* item) { ClickNode(item->GetRootNode()->GetChild(ObjectID("clickRect"))); }

    // An item counts as parked when its world position lies within half a pixel of the parking
    // position on both axes; off-page items are expected to sit there.
    static bool Parked(DressUpCatalogItem* item)
    {
        const Rect<float>& bounds = item->GetRootNode()->GetWorldBounds();

        return std::fabs(bounds.x - DressUpCatalog::ParkingPosition().x) < 0.5f &&
               std::fabs(bounds.y - DressUpCatalog::ParkingPosition().y) < 0.5f;
    }

    // Null when nothing is carried or the current drag source is not a catalogue item's.
    static DressUpCatalogItem* Carried()
    {
        DragSource<DressUpCatalogItem*>* source = GetCurrentDragSource<DressUpCatalogItem*>();
        return source ? source->GetItem() : nullptr;
    }

    // The rack's items shown now, in order; every other listed item must be parked.
    static std::vector<Label> ShownItems(DressUpCatalog* catalog, int rack)
    {
        // Keeps the rack's list order, dropping parked items.
        std::vector<Label> shown;
        for (const Label& name : catalog->GetRackItems(rack))
            if (!Parked(catalog->FindItem(name)))
                shown.push_back(name);
        return shown;
    }
};

TEST_F(DressUpCatalogTest, RacksPageThroughTheirItemsWithTheArrows)
{
    UseProgress(0);
    CatalogMode* mode = Open();
    DressUpCatalog* catalog = mode->catalog;
    ASSERT_EQ(mode->FindByName(Label("DRESSUPMODE_CATALOG")), catalog);
    // Items per page for each garment rack, then the accessory rack, indexed by `rack`. Index
    // GarmentRackCount is the accessory rack, whose page is read with GetAccessoryPage.
    const int perPage[] = {5, 5, 3, 3, 6};
    for (int rack = 0; rack <= DressUpCatalog::GarmentRackCount; ++rack)
    {
        SCOPED_TRACE(rack);
        const std::vector<Label>& names = catalog->GetRackItems(rack);
        const int k = perPage[rack];
        // Rounds up: 13 items at 5 per page give (13 + 4) / 5 = 3 pages.
        const int pages = (int(names.size()) + k - 1) / k;
        ASSERT_GE(pages, 2) << "the data fill more than one page of every rack";
        for (int page = 0; page < pages; ++page)
        {
            SCOPED_TRACE(page);
            const int page_ =
                rack < DressUpCatalog::GarmentRackCount ? catalog->GetRackPage(rack) : catalog->GetAccessoryPage();
            EXPECT_EQ(page_, page);
            // The page's slice of the list; with 13 items at 5 per page, page 2 expects items 10
            // to 12.
            const std::vector<Label> expected(names.begin() + page * k,
                                              names.begin() + std::min(int(names.size()), (page + 1) * k));
            EXPECT_EQ(ShownItems(catalog, rack), expected);
            // Neighbours hang one spacing apart, from the rack's first slot on.
            const float spacing =
                ValueHandle<float>(rack < DressUpCatalog::GarmentRackCount ? "DressUpCatalogItemRackOffset"
                                                                           : "DressUpCatalogAccessoryRackOffset")
                    .GetValue();
            for (std::size_t c = 0; c < expected.size(); ++c)
            {
                // The c-th shown item sits c spacings along its parent; the third is at 2 ×
                // spacing.
                EXPECT_EQ(catalog->FindItem(expected[c])->GetRootNode()->GetX(), float(c) * spacing);
            }
            EXPECT_EQ(catalog->GetLeftArrow(rack)->IsEnabled(), page > 0);
            EXPECT_EQ(catalog->GetRightArrow(rack)->IsEnabled(), page < pages - 1);
            if (page < pages - 1)
                ClickNode(catalog->GetRightArrow(rack));
        }
        // At the end the right arrow does nothing; back to the start, where left does nothing.
        catalog->GetRightArrow(rack)->Click();
        // Goes back pages − 1 times, reaching page 0.
        for (int page = pages - 1; page > 0; --page)
            ClickNode(catalog->GetLeftArrow(rack));
        catalog->GetLeftArrow(rack)->Click();
        const std::vector<Label> first(names.begin(), names.begin() + std::min(int(names.size()), k));
        EXPECT_EQ(ShownItems(catalog, rack), first);
    }
}

TEST_F(DressUpCatalogTest, LockedItemsHangInBagsUntilTheirLevelIsWon)
{
    UseProgress(1);
    const GameProgress& progress = GameProgress::Instance();
    CatalogMode* mode = Open();
    DressUpCatalog* catalog = mode->catalog;
    DressUpCatalogItem* locked = nullptr;
    DressUpCatalogItem* unlocked = nullptr;
    int lockedCount = 0;
    for (int rack = 0; rack <= DressUpCatalog::GarmentRackCount; ++rack)
        for (const Label& name : catalog->GetRackItems(rack))
        {
            DressUpCatalogItem* item = catalog->FindItem(name);
            SCOPED_TRACE(name.GetText());
            // Each item's lock state must match the profile's progress before its visuals are
            // checked.
            ASSERT_EQ(item->IsUnlocked(), progress.IsClothingItemUnlocked(name));
            // A locked item shows its garment bag and hides its picture; an unlocked one does the
            // reverse.
            EXPECT_EQ(item->GetGarmentBag()->IsVisible(), !item->IsUnlocked());
            EXPECT_EQ(item->GetItemSprite()->IsVisible(), item->IsUnlocked());
            // A garment bag of its kind; accessories share one.
            if (!item->IsUnlocked())
            {
                ++lockedCount;
                EXPECT_NE(dynamic_cast<StaticSpriteNode*>(item->GetGarmentBag())->GetImage(), nullptr);
            }
            // Only first-rack items on the current page are candidates; a later match overwrites
            // an earlier one.
            if (rack == 0 && !Parked(item))
            {
                (item->IsUnlocked() ? unlocked : locked) = item;
            }
        }
    ASSERT_GT(lockedCount, 0) << "one won level leaves most of the catalogue locked";
    ASSERT_NE(unlocked, nullptr) << "the first level hangs tops on the first page";
    // The first click takes the item and a second click on it puts it down.
    ClickItem(unlocked);
    EXPECT_EQ(Carried(), unlocked);
    ClickItem(unlocked);
    EXPECT_EQ(Carried(), nullptr);

    // The first level's tops come first; a locked one hangs further along the rack.
    while (!locked && catalog->GetRightArrow(0)->IsEnabled())
    {
        ClickNode(catalog->GetRightArrow(0));
        for (const Label& name : ShownItems(catalog, 0))
            if (!catalog->FindItem(name)->IsUnlocked())
                locked = locked ? locked : catalog->FindItem(name);
    }
    ASSERT_NE(locked, nullptr);
    // A click on a locked item starts no carry.
    ClickItem(locked);
    EXPECT_EQ(Carried(), nullptr);

    // The developer's unlock: everything shows its hanger and picture and can be taken.
    catalog->UnlockAll();
    EXPECT_TRUE(locked->IsUnlocked());
    EXPECT_FALSE(locked->GetGarmentBag()->IsVisible());
    EXPECT_TRUE(locked->GetItemSprite()->IsVisible());
    ClickItem(locked);
    EXPECT_EQ(Carried(), locked);
}

TEST_F(DressUpCatalogTest, ACarriedItemFollowsThePointerAndStaysOnItsRack)
{
    UseProgress(0);
    CatalogMode* mode = Open();
    DressUpCatalog* catalog = mode->catalog;
    // Unlocked so that the first two shown tops can both be taken.
    catalog->UnlockAll();
    const std::vector<Label> tops = ShownItems(catalog, 0);
    ASSERT_GE(tops.size(), 2u);
    DressUpCatalogItem* first = catalog->FindItem(tops[0]);
    DressUpCatalogItem* second = catalog->FindItem(tops[1]);

    ClickItem(first);
    ASSERT_EQ(Carried(), first);
    EXPECT_FALSE(Parked(first));
    EXPECT_TRUE(first->GetItemSprite()->IsWorldVisible());
    // While an item is carried, the drag manager moves a picture controller, and it hangs on the
    // FX layer.
    auto* picture = dynamic_cast<SceneLayoutController*>(GetDragInputManager()->GetDraggedController());
    ASSERT_NE(picture, nullptr);
    SceneNode* fxLayer = FindNode(mode->GetRootNode(), {ObjectID("DressUpRoot"), ObjectID("FX_Layer")});
    EXPECT_EQ(picture->GetRootNode()->GetParent(), fxLayer);

    // The pointer sits on the picture's horizontal centre, 30 below its top.
    Post(Host::WM_MOUSEMOVE, 0, Host::MAKELPARAM(150, 300));
    Drain();
    Step();
    const Rect<float>& bounds = picture->GetRootNode()->GetWorldBounds();
    EXPECT_GT(bounds.width, 0.0f);
    // The picture's centre lands at x 150 and its top at y 270.
    EXPECT_NEAR(bounds.x + bounds.width / 2, 150.0f, 0.5f);
    EXPECT_NEAR(bounds.y + 30.0f, 300.0f, 0.5f);

    // Clicking another item only puts the carried one down; a further click takes it.
    ClickItem(second);
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_EQ(GetDragInputManager()->GetDraggedController(), nullptr);
    ClickItem(second);
    EXPECT_EQ(Carried(), second);
}

}

/*
 * Tests the small runway figure that MiniModelView builds for a customer on a pose node. A fixture
 * helper dresses a customer from named catalogue items, and a second helper attaches a view at
 * half scale. The test checks which figure parts are hidden, which item sits in the top slot, the
 * scale and a golden picture. It then checks that removing a view takes its figure and slot views
 * out of the mode while the other figure stays.
 */
#include "Game/Views/FigureTestSupport.h"

#include "App/GameConstants.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Play/LevelViews.h"
#include "Play/RackItem.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/MiniModelView.h"
#include "Views/NonGameOnBodyView.h"

using namespace Tavrin;

namespace {

class MiniModelViewTest : public GameTest::FigureTest
{
protected:
    // Builds a customer with the given look and one worn rack item per name, each wrapping its own
    // copy of the catalogue data, and registers every object with the mode before it is used.
    Customer* Dress(const ModelLook& look, std::initializer_list<const char*> names)
    {
        auto* customer = new Customer(look, NoLevelViews().level);
        mode->Add(customer);
        for (const char* name : names)
        {
            auto* clothing = new ClothingItem(*Item(name));
            mode->Add(clothing);
            auto* item = new RackItem(clothing, false);
            mode->Add(item);
            customer->AddItem(item);
        }
        return customer;
    }

    MiniModelView* Present(Customer* customer, SceneNode* pose)
    {
        // The 0.5f is the figure's own scale, which the test reads back as GetOwnScale().x.
        auto* view = new MiniModelView(customer, pose, 0.5f);
        view->AttachTo(mode, nullptr);
        return view;
    }
};

// The walking model's small figure: her look and her outfit at half size, the hat that covers
// the hair hiding it.
TEST_F(MiniModelViewTest, TheRunwayFigureMatchesTheGoldenPicture)
{
    // The pose is put under the root and registered with the mode's tree before any view attaches
    // to it.
    auto* pose = new SceneNode(Label("modelPose_1"));
    mode->GetRootNode()->AddChild(pose);
    pose->RegisterTree(mode);
    Customer* punk = Dress({2, 9, 1}, {"BikerJacket", "LeatherPants", "CombatBoots", "StuddedChoker", "StuddedCuff",
                                       "Model_headpiece_MohawkHat"});
    Customer* glam = Dress({0, 12, 2}, {"SequinGown", "GlitterHeels", "StarGlasses", "GoldChain", "SequinClutch"});
    MiniModelView* first = Present(punk, pose);
    MiniModelView* second = Present(glam, pose);
    // The second figure is shifted 110 to the right so both fit side by side in the 330-wide
    // drawing.
    second->GetFigure()->SetPosition(110, 0);
    first->GetFigure()->SetPosition(0, 0);

    SceneNode* content = first->GetFigure()->GetContent();
    EXPECT_FALSE(FindNode(content, ModelHairPath)->IsVisible());
    EXPECT_FALSE(FindNode(content, ModelHairBehindPath)->IsVisible());
    // Both underwear parts are expected hidden because this outfit has both a top and pants.
    EXPECT_FALSE(FindNode(content, ModelUnderwearTopPath)->IsVisible());
    EXPECT_FALSE(FindNode(content, ModelUnderwearBottomPath)->IsVisible());
    EXPECT_EQ(Label("BikerJacket"), first->GetDisplayFigure().GetSlotView(ClothingTop)->GetItemName());
    // The glam outfit has no hair-hiding hat, so her hair stays visible.
    EXPECT_TRUE(FindNode(second->GetFigure()->GetContent(), ModelHairPath)->IsVisible());
    EXPECT_EQ(0.5f, first->GetFigure()->GetOwnScale().x);

    Step(0.0f);
    EXPECT_TRUE(Matches(*Draw(330, 476), "runway_figures.png"));

    // Removing the view takes its figure and slot views out of the mode.
    NonGameOnBodyView* slot = first->GetDisplayFigure().GetSlotView(ClothingTop);
    // Keys are read before removal so lookups after the step never go through pointers that may be
    // freed.
    const ObjectKey slotKey = slot->GetKey();
    const ObjectKey figureKey = first->GetFigure()->GetKey();
    mode->Remove(first->GetKey());
    Step(0.0f);
    EXPECT_EQ(nullptr, mode->Find(slotKey));
    EXPECT_EQ(nullptr, mode->Find(figureKey));
    // Only the second view's figure is left under the pose.
    EXPECT_EQ(1, pose->GetChildCount());
}

}

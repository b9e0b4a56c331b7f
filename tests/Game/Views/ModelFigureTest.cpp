/*
 * Tests how worn items and the model's look are placed on a figure. FigureSlot is checked row by
 * row against a table of items, front layers and back parts, and for replacement, bad layer rows
 * and a figure removed under it. ApplyModelLook and the outro model are checked for skin, hair and
 * back-hair images. Four kinds of figure are built to show that one hair-hiding rule holds for all
 * of them. A final test dresses three figures by hand and compares them with a golden picture.
 */
#include "Game/Views/FigureTestSupport.h"

#include "App/GameConstants.h"
#include "Framework/ValueHandle.h"
#include "Graphics/ImageList.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Sprites/SpriteType.h"
#include "Play/ClothingItem.h"
#include "Play/ClothingOutfit.h"
#include "Play/Customer.h"
#include "Play/LevelViews.h"
#include "Play/RackItem.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/IntroOutroModeModel.h"
#include "Views/MiniModelView.h"
#include "Views/ModelFigure.h"
#include "Views/OnBodyItemView.h"
#include "Views/PhotoCustomerView.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

class ModelFigureTest : public GameTest::FigureTest
{
protected:
    // The node at a path written "/a/b" from root (names compare as the label pool does).
    static SceneNode* AtPath(SceneNode* root, const std::string& path)
    {
        std::vector<ObjectID> steps;
        for (size_t start = 1; start < path.size();)
        {
            // find returns npos when no slash is left, so min clamps the last step's end to the
            // string's end.
            const size_t end = std::min(path.find('/', start), path.size());
            steps.emplace_back(Label(path.substr(start, end - start)));
            start = end + 1;
        }
        return FindNode(root, steps);
    }

    // Reads the current value of the named two-float setting, used here for the expected back-part
    // positions.
    static Vector2<float> Value(const char* name) { return ValueHandle<Vector2<float>>(name).GetValue(); }
};

// Where each kind of worn item lands: the front layer follows the item's data, the back part
// follows the garment/accessory rule, and the scarf's back part hangs behind the body.
TEST_F(ModelFigureTest, EachItemLandsOnItsLayerWithItsBackPart)
{
    struct Row
    {
        const char* item;
        int slot;
        const char* front;  // path from the figure root
        const char* back;  // "" when the item has no back part
        const char* backOffset;  // the value the back part sits at
    };
    // Each row's slot must equal the item data's type, and it is asserted so that a table that
    // drifts from the data fails loudly instead of testing the wrong slot.
    const Row rows[] = {
        {"PlaidFlannel", 0, "/Body/Layer6_tops", "", ""},
        {"BikerJacket", 0, "/Body/Layer13_bulkyJackets", "/Body/Layer0_behind", "ClothingOffset-backLayer"},
        {"FlaredJeans", 1, "/Body/Layer3_pants", "", ""},
        {"CombatBoots", 2, "/Body/Layer4_boots", "", ""},
        {"GlitterHeels", 2, "/Body/Layer2_shoes", "", ""},
        {"SequinGown", 3, "/Body/Layer5_dresses", "/Body/Layer0_behind", "ClothingOffset-backLayer"},
        {"RoundShades", 4, "/Layer9_accessoryTop", "", ""},
        {"PearlNecklace", 5, "/Body/Layer11_accessoryUnder", "", ""},
        {"Model_necklace_BrownWhiteStripeScarf", 5, "/Body/Layer8_collar", "/Body/Layer0_behind",
         "ClothingOffset-necklace"},
        {"GoldBangles", 6, "/Body/Layer14_accessoryMiddle", "", ""},
        {"LeatherTote", 7, "/Body/Layer7_accessory", "", ""},
        {"FishnetTights", 8, "/Body/Layer12_outerTights", "", ""},
        {"CowboyHat", 9, "/Layer10_accessoryTop", "/Body/Layer1_onbody", "AccessoryOffset-backLayer"},
    };
    // One figure is reused for every row, so each row must leave it empty for the next one.
    SceneNode* figure = AddFigure(0, 0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.item);
        const ClothingItemData* data = Item(row.item);
        ASSERT_NE(nullptr, data);
        ASSERT_EQ(row.slot, data->type);
        FigureSlot slot(row.slot);
        slot.Put(figure, data, mode);
        ASSERT_NE(nullptr, slot.GetItemSprite());
        EXPECT_EQ(AtPath(figure, row.front), slot.GetItemSprite()->GetParent());
        // The item sprite has to be the last child of its layer, that is, drawn on top of anything
        // already there.
        EXPECT_EQ(slot.GetItemSprite(), slot.GetItemSprite()->GetParent()->GetChildren().back()) << "topmost";
        // The front sprite sits at the fixed offset for its slot, whatever the item.
        EXPECT_EQ(GetClothingOffset(row.slot), slot.GetItemSprite()->GetPosition());
        EXPECT_NE(nullptr, slot.GetItemSprite()->GetImage()) << "frame " << data->index;
        // An empty back string means the row expects no back sprite.
        if (*row.back)
        {
            ASSERT_NE(nullptr, slot.GetBackSprite());
            EXPECT_EQ(AtPath(figure, row.back), slot.GetBackSprite()->GetParent());
            EXPECT_EQ(Value(row.backOffset), slot.GetBackSprite()->GetPosition());
            EXPECT_NE(nullptr, slot.GetBackSprite()->GetImage()) << "back frame " << data->backIndex;
        }
        else
        {
            EXPECT_EQ(nullptr, slot.GetBackSprite());
        }
        // Clearing and stepping after each row is what lets the final loop expect every layer to
        // be empty.
        slot.Clear();
        Step();
    }
    // Nothing is left on the figure once every slot is emptied.
    for (int layer = 0; layer < ModelLayerCount; ++layer)
        EXPECT_EQ(0, FindModelLayer(figure, layer)->GetChildCount()) << layer;
}

// A second Put on the same slot swaps the jacket for the flannel. The jacket's back part on layer
// 0 and its front on layer 13 are gone without a Step, and only the flannel remains on layer 6.
TEST_F(ModelFigureTest, PuttingAnItemOnReplacesTheSlotsSpritesAndAFigureGoneTakesThem)
{
    SceneNode* figure = AddFigure(0, 0);
    FigureSlot slot(ClothingTop);
    slot.Put(figure, Item("BikerJacket"), mode);
    slot.Put(figure, Item("PlaidFlannel"), mode);
    EXPECT_EQ(nullptr, slot.GetBackSprite());
    EXPECT_EQ(0, FindModelLayer(figure, 0)->GetChildCount()) << "the old back part left at once";
    EXPECT_EQ(0, FindModelLayer(figure, 13)->GetChildCount());
    EXPECT_EQ(1, FindModelLayer(figure, 6)->GetChildCount());

    // A figure removed with its sprites: emptying the slot afterwards touches nothing freed.
    slot.Put(figure, Item("BikerJacket"), mode);
    // The figure and its sprites go away with the mode step, so the later Clear must cope with
    // sprites that no longer exist.
    mode->Remove(figure->GetKey());
    Step();
    slot.Clear();
    EXPECT_EQ(nullptr, slot.GetItemSprite());
}

// Layer rows run from 0 to ModelLayerCount - 1, so ModelLayerCount is one past the table. A valid
// row with a null figure also has nowhere to draw.
TEST_F(ModelFigureTest, AnItemOnARowPastTheTableOrWithoutItsLayerNodeDrawsNothing)
{
    SceneNode* figure = AddFigure(0, 0);
    ClothingItemData data = *Item("PlaidFlannel");
    data.layer = ModelLayerCount;
    FigureSlot slot(ClothingTop);
    slot.Put(figure, &data, mode);
    EXPECT_EQ(nullptr, slot.GetItemSprite());
    data.layer = 6;
    slot.Put(nullptr, &data, mode);
    EXPECT_EQ(nullptr, slot.GetItemSprite());
}

// The head index picks the skin tone too; the back hair changes only for a hair that has one.
TEST_F(ModelFigureTest, TheLookSetsSkinHeadHairAndFace)
{
    struct Row
    {
        int head, hair, face;
        const char* skin;
    };
    // Head indices 0 to 3 map to tones A to D. Head 7 is past the four tones and is expected to
    // fall back to the last one, D.
    const Row rows[] = {
        {0, 0, 0, "ModelSkinToneA_SpriteType"}, {1, 5, 1, "ModelSkinToneB_SpriteType"},
        {2, 9, 2, "ModelSkinToneC_SpriteType"}, {3, 15, 0, "ModelSkinToneD_SpriteType"},
        {7, 1, 0, "ModelSkinToneD_SpriteType"},  // past the four tones: the last
    };
    ResourceHandle<ImageList> hairs{Label("Model_Hair")};
    ResourceHandle<ImageList> backs{Label("Model_Hair_BackLayer")};
    ASSERT_TRUE(hairs && backs);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.head);
        SceneNode* figure = AddFigure(0, 0);
        ApplyModelLook(figure, ModelLook{row.head, row.hair, row.face});
        auto* body = FindNode<AnimatedSpriteNode>(figure, ModelBodyPath);
        ASSERT_NE(nullptr, body);
        ASSERT_NE(nullptr, body->GetSpriteType());
        EXPECT_EQ(Label(row.skin), body->GetSpriteType()->GetName());
        auto* hair = FindNode<StaticSpriteNode>(figure, ModelHairPath);
        // The hair and back-hair images are taken from their lists at the same hair index.
        EXPECT_EQ(hairs->GetImage(row.hair), hair->GetImage());
        auto* back = FindNode<StaticSpriteNode>(figure, ModelHairBehindPath);
        EXPECT_EQ(backs->GetImage(row.hair), back->GetImage());
    }

    // A hair index past the back-part list shows no back part, whatever the earlier look had.
    SceneNode* figure = AddFigure(0, 0);
    ApplyModelLook(figure, ModelLook{0, 4, 0});
    auto* back = FindNode<StaticSpriteNode>(figure, ModelHairBehindPath);
    ASSERT_NE(nullptr, back->GetImage());
    ApplyModelLook(figure, ModelLook{0, backs->GetCount() + 2, 0});
    EXPECT_EQ(nullptr, back->GetImage());
}

// The outro's figure starts on look (0, 0, 0): a hair without a back part then shows none, not
// the first hair's.
TEST_F(ModelFigureTest, TheOutroFigureDropsTheBackHairOfItsFirstLook)
{
    ResourceHandle<ImageList> backs{Label("Model_Hair_BackLayer")};
    ASSERT_TRUE(backs);
    // The outro figure's first look shows back hair 0. The next look goes past the list, and the
    // last one shows that an in-range index brings the image back.
    IntroOutroModeModel outro(0, mode->GetRootNode(), 1.0f, false);
    auto* back = FindNode<StaticSpriteNode>(outro.GetContent(), ModelHairBehindPath);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(backs->GetImage(0), back->GetImage());
    outro.SetModelLook(ModelLook{1, backs->GetCount() + 1, 1});
    EXPECT_EQ(nullptr, back->GetImage());
    outro.SetModelLook(ModelLook{1, 2, 1});
    EXPECT_EQ(backs->GetImage(2), back->GetImage());
}

// Every kind of figure follows one rule for the hat that covers the hair: the hair and its back
// part go; any other headpiece leaves both.
TEST_F(ModelFigureTest, EveryFigureKindHidesTheHairAndItsBackPartUnderTheHat)
{
    ResourceManager::Instance().LoadFile(L"ScoringSequence");  // the photographs' offsets
    const ModelLook look{1, 3, 2};
    // Dresses a fresh customer in a top, jeans and the given headpiece, registering each object
    // with the mode as the runway test's helper does.
    auto customerIn = [&](const char* headpiece) {
        auto* customer = new Customer(look, NoLevelViews().level);
        mode->Add(customer);
        for (const char* name : {"PlaidFlannel", "FlaredJeans", headpiece})
        {
            auto* clothing = new ClothingItem(*Item(name));
            mode->Add(clothing);
            auto* item = new RackItem(clothing, false);
            mode->Add(item);
            customer->AddItem(item);
        }
        return customer;
    };
    struct Kind
    {
        const char* what;
        std::function<SceneNode*(const char* headpiece)> dress;  // the figure's root, dressed
    };
    // Four ways of building a dressed figure, each returning the node under which the hair paths
    // are looked up.
    const Kind kinds[] = {
        {"dressing room",
         [&](const char* headpiece) {
             SceneNode* figure = AddFigure(0, 0);
             ApplyModelLook(figure, look);
             // The dressing-room figure gets only a headpiece slot view, set to the headpiece rack
             // item from the customer's outfit.
             auto* view = new OnBodyItemView(ClothingHeadpiece, figure, nullptr);
             mode->Add(view);
             RackItem* worn = customerIn(headpiece)->GetOutfit()->GetRackItem(ClothingHeadpiece);
             view->SetItem(worn);
             return figure;
         }},
        {"walk's photo",
         [&](const char* headpiece) {
             auto* photo = new PhotoCustomerView(customerIn(headpiece), mode->GetRootNode(), PhotoLeft);
             photo->AttachTo(mode, nullptr);
             return photo->GetFigure()->GetContent();
         }},
        {"runway figure",
         [&](const char* headpiece) {
             auto* mini = new MiniModelView(customerIn(headpiece), mode->GetRootNode(), 0.5f);
             mini->AttachTo(mode, nullptr);
             return mini->GetFigure()->GetContent();
         }},
        {"outro photo",
         [&](const char* headpiece) {
             auto* outro = new IntroOutroModeModel(0, mode->GetRootNode(), 1.0f, false);
             mode->Add(outro);
             outro->SetModelLook(look);
             // The outro takes one name per clothing type, and only the headpiece entry is filled
             // in here.
             std::vector<Label> names(ClothingTypeCount);
             names[ClothingHeadpiece] = Label(headpiece);
             outro->DressInOutfit(names);
             return outro->GetContent();
         }},
    };
    // Each of the four kinds is tried with both headpieces, eight cases in all.
    for (const Kind& kind : kinds)
        for (const char* headpiece : {"Model_headpiece_MohawkHat", "CowboyHat"})
        {
            SCOPED_TRACE(std::string(kind.what) + " in " + headpiece);
            SceneNode* figure = kind.dress(headpiece);
            ASSERT_NE(nullptr, figure);
            // Hair and back hair should be hidden only when the headpiece's name equals
            // HairHidingHeadpieceName.
            const bool shown = headpiece != std::string(HairHidingHeadpieceName);
            EXPECT_EQ(shown, FindNode(figure, ModelHairPath)->IsVisible());
            EXPECT_EQ(shown, FindNode(figure, ModelHairBehindPath)->IsVisible());
        }
}

}

namespace {

// Three figures from the real data: a full outfit with accessories and back parts (jacket collar,
// hat brim, scarf tails), the same look in a suit, and the hat that hides the hair.
TEST_F(ModelFigureTest, DressedFiguresMatchTheGoldenPicture)
{
    struct Dress
    {
        ModelLook look;
        std::vector<const char*> items;
    };
    // The first two figures share a look, so the picture differs between them only by outfit. The
    // third figure wears the hair-hiding hat.
    const Dress figures[] = {
        {{1, 3, 2},
         {"BikerJacket", "TartanMiniSkirt", "CombatBoots", "RoundShades", "Model_necklace_BrownWhiteStripeScarf",
          "StuddedCuff", "LeatherTote", "FishnetTights", "CowboyHat"}},
        {{1, 3, 2}, {"SequinGown", "GlitterHeels", "StarGlasses", "GoldChain", "GoldBangles", "SequinClutch"}},
        {{3, 7, 1},
         {"NeonTrackJacket", "NeonTrackPants", "NeonSneakers", "NeonSweatband", "Model_headpiece_MohawkHat"}},
    };
    // Slots are owned by the vector, so each one lives until the end of the test, past the draw.
    std::vector<std::unique_ptr<FigureSlot>> slots;
    float x = 0;
    for (const Dress& dress : figures)
    {
        SceneNode* figure = AddFigure(x, 0);
        // Figures are spaced 220 apart, at 0, 220 and 440, which fills the 660-wide drawing.
        x += 220;
        ApplyModelLook(figure, dress.look);
        for (const char* name : dress.items)
        {
            const ClothingItemData* data = Item(name);
            ASSERT_NE(nullptr, data);
            slots.push_back(std::make_unique<FigureSlot>(data->type));
            slots.back()->Put(figure, data, mode);
            // Without a view to do it, the test hides the underwear and the hair itself, applying
            // the same rules the views follow.
            HideUnderwearFor(figure, data->type);
            if (data->name == Label(HairHidingHeadpieceName))
                SetHairVisible(figure, false);
        }
    }
    Step(0.0f);
    EXPECT_TRUE(Matches(*Draw(660, 476), "figures_dressed.png"));
}

}

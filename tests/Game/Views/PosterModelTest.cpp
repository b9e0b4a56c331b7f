/*
 * Tests PosterModel, which stands a signature outfit as a figure on the poster's BG node. The
 * fixture loads an inline layout matching the game screen's poster nodes into the mode and sets
 * the current level before any poster is made. Each test makes posters by index and checks the
 * figure's placement and scale, its black silhouette, the suit's hidden underwear, the check mark
 * and sparkle shown when an outfit is achieved, and that item names without data leave a slot as
 * it was.
 */
#include "Game/Views/FigureTestSupport.h"

#include "App/GameProgress.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/NonGameOnBodyView.h"
#include "Views/PosterModel.h"

using namespace Tavrin;

namespace {

// The poster's nodes as the game screen lays them out: a card, the background node the figures
// stand on (drawn at 0.36) and three hidden check marks.
const char* const PosterScreen = R"(<resources>
  <scenelayout name="PosterTestLayout">
    <scenenode nodeName="GameScreenRoot" width="800" height="600">
      <scenenode nodeName="Playfield">
        <scenenode nodeName="gamePlayfield">
          <scenenode nodeName="SignatureOutfitPoster" x="8" y="6">
            <rectnode nodeName="card" width="91" height="102" color="#F1D2C6FF"/>
            <scenenode nodeName="BG" scaleX="0.36" scaleY="0.36"/>
            <scenenode nodeName="checkMarks" y="84">
              <rectnode nodeName="1" x="8" width="16" height="16" color="#2E8B57FF" visible="false"/>
              <rectnode nodeName="2" x="38" width="16" height="16" color="#2E8B57FF" visible="false"/>
              <rectnode nodeName="3" x="68" width="16" height="16" color="#2E8B57FF" visible="false"/>
            </scenenode>
          </scenenode>
        </scenenode>
      </scenenode>
    </scenenode>
  </scenelayout>
</resources>)";

class PosterModelTest : public GameTest::FigureTest
{
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        GameTest::LoadText(PosterScreen);
        ResourceHandle<SceneLayout> layout{Label("PosterTestLayout")};
        InstantiateInMode(layout.Get(), mode, mode->GetRootNode());
        // Set in SetUp, before any test builds a poster.
        GameProgress::Instance().SetCurrentLevel(Label("London 4"));
    }

    SceneNode* Poster(const char* child)
    {
        const ObjectID path[] = {"GameScreenRoot",        "Playfield", "gamePlayfield",
                                 "SignatureOutfitPoster", child,       ObjectID()};
        return FindNode(path);
    }

    PosterModel* MakePoster(int index)
    {
        // The poster's figure hangs under BG, so BG's 0.36 scale applies to it.
        auto* poster = new PosterModel(index, Poster("BG"));
        mode->Add(poster);
        return poster;
    }

    // The check marks are named "1" to "3", one number above the poster indexes 0 to 2.
    bool CheckShown(const char* n) { return Poster("checkMarks")->GetChild(ObjectID(n))->IsVisible(); }
};

TEST_F(PosterModelTest, EachSignatureOutfitStandsAsABlackSilhouetteInItsClothes)
{
    PosterModel* posters[] = {MakePoster(0), MakePoster(1), MakePoster(2)};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        MaskedSpriteNode* node = posters[i]->GetFigure();
        EXPECT_EQ(Poster("BG"), node->GetParent());
        // The picture's corner stands at (20 + 50 i, 5) in the background's scaled units.
        const Vector2<float> scale = Poster("BG")->GetWorldScale();
        // The figure's own scale is 0.56 times BG's world scale: 0.56 × 0.36 = 0.2016 here.
        EXPECT_FLOAT_EQ(0.56f * scale.x, node->GetOwnScale().x);
        // Treats the scale as applied about the node's centre: with a width of 100, a scale of 0.2
        // and x 0, the left edge is 50 − 10 = 40.
        const float left = node->GetX() + node->GetWidth() / 2 - node->GetWidth() * node->GetOwnScale().x / 2;
        // For poster 1 the expected left edge is (20 + 50) × 0.36 = 25.2.
        EXPECT_NEAR((20.0f + 50.0f * float(i)) * scale.x, left, 1e-4f);
        SceneNode* content = posters[i]->GetFigure()->GetContent();
        // A silhouette has zero red in the body and zero green in the hair, and no face shows.
        EXPECT_EQ(0.0f, FindNode(content, ModelBodyPath)->GetColor().r);
        EXPECT_EQ(0.0f, FindNode(content, ModelHairPath)->GetColor().g);
        EXPECT_FALSE(FindNode(content, ModelFacePath)->IsVisible());
    }
    // The second outfit is a suit with boots: the suit hides both underwear parts.
    const DisplayFigure& suit = posters[1]->GetDisplayFigure();
    // Slot 3 holds the jumpsuit and slot 0 stays empty.
    EXPECT_EQ(Label("StuddedLeatherJumpsuit"), suit.GetSlotView(3)->GetItemName());
    EXPECT_FALSE(suit.GetSlotView(0)->HasItem());
    EXPECT_FALSE(FindNode(suit.GetContent(), ModelUnderwearTopPath)->IsVisible());
    EXPECT_FALSE(FindNode(suit.GetContent(), ModelUnderwearBottomPath)->IsVisible());
    EXPECT_FALSE(CheckShown("1") || CheckShown("2") || CheckShown("3"));

    // Making outfit 1 marks only its poster.
    for (PosterModel* poster : posters)
        poster->OnSignatureOutfitAchieved(1);
    // Achieving outfit 1 is sent to all three posters, yet only poster index 1 shows its mark,
    // named "2".
    EXPECT_FALSE(CheckShown("1"));
    EXPECT_TRUE(CheckShown("2"));
    EXPECT_FALSE(CheckShown("3"));
    // The sparkle burst is the only child under the achieving poster's figure.
    EXPECT_EQ(1, posters[1]->GetFigure()->GetChildCount()) << "its sparkle burst";
    EXPECT_EQ(0, posters[0]->GetFigure()->GetChildCount());
    EXPECT_TRUE(Matches(*Draw(112, 124), "poster_checked.png"));

    // The burst goes 1.5 s later.
    for (int i = 0; i < 80; ++i)
        Step(0.02f);
    // 80 steps of 0.02 s make 1.6 s, just past the burst's 1.5 s.
    EXPECT_EQ(0, posters[1]->GetFigure()->GetChildCount());
}

TEST_F(PosterModelTest, AnItemNameWithoutDataLeavesItsSlotEmpty)
{
    PosterModel* poster = MakePoster(0);
    // Neither an unknown name nor an empty one replaces the blouse already on slot 0 from outfit
    // 0.
    poster->PutOnByName(Label("NoSuchBlouse"));
    poster->PutOnByName(Label());
    EXPECT_EQ(Label("PolkaDotBlouse"), poster->GetDisplayFigure().GetSlotView(0)->GetItemName());
}

}

/*
 * Checks the tiled sprite node in three ways. It must fill its area by repeating its picture from
 * a source offset that wraps in both directions. Its hit test must follow the picture's alpha
 * under a sensitivity threshold. It must also be buildable from layout XML, by resource name or
 * from an image list. The fixture makes an 8 x 4 picture whose every pixel encodes its own column
 * and row, so each drawn pixel shows exactly which source pixel it came from.
 */
#include "Scene/PictureNodeFixture.h"

#include "Framework/ResourceHandle.h"
#include "Scene/Tree/SceneLookup.h"
#include "Scene/Nodes/TiledSpriteNode.h"

#include <gtest/gtest.h>

using namespace Tavrin;
using PictureTest::MakeImage;

namespace {

// Each pixel names its own column and row; column 3 is half transparent.
uint32_t Coded(int x, int y)
{
    // Alpha sits in the top byte (0x80, that is 128, for column 3 and 0xFF elsewhere), x in bits 8
    // to 15 and y in the low byte; for example Coded(2, 1) is 0xFF000201.
    return (x == 3 ? 0x80000000u : 0xFF000000u) | uint32_t(x) << 8 | uint32_t(y);
}

// A modulo that stays in [0, n) for negative values: Wrap(-1, 8) is ((-1 % 8) + 8) % 8 = 7, where
// a plain % would give -1.
int Wrap(int v, int n)
{
    return ((v % n) + n) % n;
}

class TiledSpriteTest : public PictureTest::PictureNodeFixture
{
protected:
    void SetUp() override
    {
        PictureNodeFixture::SetUp();
        tile = MakeImage(8, 4, Coded);
    }
    std::unique_ptr<Image> tile;
};

TEST_F(TiledSpriteTest, FillsTheAreaFromTheWrappedSourceOffset)
{
    // offset x, offset y
    const int offsets[][2] = {{0, 0}, {5, -1}, {-10, 130}, {13, 3}, {100, -9}};
    // The offsets cover negative values and values several tiles past the picture, so wrapping is
    // exercised both ways and on both axes.
    for (const auto& o : offsets)
    {
        // The 19 x 7 area is not a whole number of 8 x 4 tiles, so the last tile in each direction
        // is cut off.
        auto* node = Add(new TiledSpriteNode(tile.get(), Vector2<float>(19, 7)));
        node->SetPosition(2, 1);
        node->SetSourceOffset(o[0], o[1]);
        Step(0.0f);
        Image target(24, 10);
        DrawInto(target, false);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 24; ++x)
            {
                const bool inside = x >= 2 && x < 21 && y >= 1 && y < 8;
                // Drawn without blending: the picture's pixels land as they are.
                const uint32_t expected = inside ? Coded(Wrap(x - 2 + o[0], 8), Wrap(y - 1 + o[1], 4)) : 0u;
                ASSERT_EQ(expected, target.GetPixel(x, y))
                    << "offset " << o[0] << "," << o[1] << " at " << x << "," << y;
            }
        // Removes the node and steps, so the next offset's drawing contains only its own node.
        node->RemoveSelf();
        Step(0.0f);
    }
}

TEST_F(TiledSpriteTest, HitTestFollowsTheAlphaSensitivity)
{
    auto* node = Add(new TiledSpriteNode(tile.get(), Vector2<float>(16, 4)));
    // The 16-wide node spans two tiles across screen x 10.5 to 26.5. The cases show that the
    // corner is cut to 10, so screen x 13.6 reads column 3 and 21.0 reads column 11, which is
    // column 3 of the second tile.
    node->SetPosition(10.5f, 0);
    Step(0.0f);
    struct Case
    {
        int sensitivity;
        float x;
        bool hit;
    } cases[] = {
        // sensitivity, screen x, hit
        {0, 13.6f, true},  // 0: the whole rectangle, transparent or not
        {0, 26.4f, true},    {0, 10.4f, false},  // left of the rectangle
        {255, 11.0f, false},  // 255: nothing
        {127, 13.6f, true},  // column 3 has alpha 128
        {128, 13.6f, false},  // only alpha 129 or more hits
        {128, 12.0f, true},  {128, 21.0f, false},  // the second tile's column 3
        {128, 26.4f, false},  // inside the world rectangle, past the local area: the tiled picture has no pixel there
    };
    for (const Case& c : cases)
    {
        node->SetAlphaSensitivity(c.sensitivity);
        EXPECT_EQ(c.hit, node->HitTest(Vector2<float>(c.x, 1))) << c.sensitivity << " at " << c.x;
    }
    // A null image with sensitivity 0, which otherwise hits the whole rectangle, must still miss.
    node->SetImage(nullptr);
    node->SetAlphaSensitivity(0);
    EXPECT_FALSE(node->HitTest(Vector2<float>(12, 1))) << "no image, never hit";
}

TEST_F(TiledSpriteTest, LayoutElementsBuildTheNodeAndMissingPicturesDrawNothing)
{
    // Three nodes are built. Floor sets its offset and threshold from attributes, Ghost names a
    // picture that does not exist, and Empty gives no size.
    LoadResources(R"(<resources>
  <image name="Stripe" src="solid_FF00FF00_4x2"/>
  <imagelist name="Stripes"><image src="solid_FF0000FF_3x3"/></imagelist>
  <scenelayout name="Tiles">
    <scenenode name="Top" width="40" height="20">
      <tiledspritenode name="Floor" src="Stripe" width="10" height="3" srcOffsetX="-1" srcOffsetY="7" alphaSensitivity="9" x="1"/>
      <tiledspritenode name="Ghost" src="NoSuchPicture" width="10" height="3" y="5" hitTest="true"/>
      <tiledspritenode name="Empty" src="Stripe" y="10"/>
    </scenenode>
  </scenelayout>
</resources>)");
    SceneNode* top = InstantiateInMode(ResourceHandle<SceneLayout>("Tiles").Get(), mode, Root());
    ASSERT_NE(nullptr, top);
    Step(0.0f);
    auto* floor = NodeCast<TiledSpriteNode>(top->GetChild(0));
    ASSERT_NE(nullptr, floor);
    // Top sits at the origin, so Floor's x of 1 puts its world bounds at (1, 0) with its 10 x 3
    // size.
    EXPECT_EQ(Rect<float>(1, 0, 10, 3), floor->GetWorldBounds());
    EXPECT_EQ(Vector2<int>(-1, 7), floor->GetSourceOffset());
    EXPECT_EQ(9, floor->GetAlphaSensitivity());
    auto* ghost = NodeCast<TiledSpriteNode>(top->GetChild(1));
    ASSERT_NE(nullptr, ghost);
    EXPECT_EQ(nullptr, ghost->GetImage());
    // Ghost is hit-testable and (3, 6) lies inside its area, yet nothing is found there because it
    // has no picture.
    EXPECT_EQ(nullptr, top->FindNodeAt(Vector2<float>(3, 6)));

    Image target(40, 20);
    DrawInto(target);
    // The solid green 4 x 2 picture repeats over x 1 to 10 and y 0 to 2; pixel (11, 0) is just
    // past Floor's right edge.
    EXPECT_EQ(0xFF00FF00u, target.GetPixel(1, 0));
    EXPECT_EQ(0xFF00FF00u, target.GetPixel(10, 2));
    EXPECT_EQ(0u, target.GetPixel(11, 0));
    EXPECT_EQ(0u, target.GetPixel(3, 6)) << "a missing picture draws nothing";
    EXPECT_EQ(0u, target.GetPixel(0, 10)) << "no width or height: nothing";

    // Index 0 of the one-picture list gives the 3 x 3 picture; index 1 is outside the list and
    // leaves no picture.
    auto* fromList = new TiledSpriteNode(Label("Stripes"), 0, Vector2<float>(5, 5));
    EXPECT_EQ(3, fromList->GetImage()->GetWidth());
    fromList->SetImageFromListByName(Label("Stripes"), 1);
    EXPECT_EQ(nullptr, fromList->GetImage());
    fromList->SetImageByName(Label("Stripe"));
    EXPECT_EQ(4, fromList->GetImage()->GetWidth());
    // This node was never added to the tree, so the test deletes it itself.
    delete fromList;
}

}

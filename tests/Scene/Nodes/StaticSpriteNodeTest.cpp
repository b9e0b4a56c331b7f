// The still-image node's run-time interface: pictures by name, frames of a list, and hit
// testing against the picture's alpha.
#include "Scene/PictureNodeFixture.h"

#include "Framework/ResourceHandle.h"
#include "Graphics/ImageList.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"

#include <gtest/gtest.h>

using namespace Tavrin;

namespace StaticSpriteTest {

class StaticSpriteNodeTest : public PictureTest::PictureNodeFixture
{
protected:
    void SetUp() override
    {
        PictureNodeFixture::SetUp();
        LoadResources("<resources>"
                      "<image name=\"Wide\" src=\"solid_FF102030_12x4\"/>"
                      "<image name=\"Broken\" src=\"no_such_picture\"/>"
                      "<imagelist name=\"Frames\">"
                      "<image src=\"solid_FF000000_2x3\"/><image src=\"solid_FF000000_4x5\"/>"
                      "</imagelist>"
                      "<scenelayout name=\"Pictures\"><scenenode width=\"10\" height=\"10\">"
                      "<staticspritenode src=\"Wide\" srcList=\"Frames\" listIndex=\"2\"/>"
                      "<staticspritenode src=\"Wide\" srcList=\"NoList\" listIndex=\"1\"/>"
                      "<staticspritenode src=\"Wide\" srcList=\"Frames\" listIndex=\"1\"/>"
                      "</scenenode></scenelayout>"
                      "</resources>");
    }

    static Vector2<float> Size(StaticSpriteNode& node) { return {node.GetWidth(), node.GetHeight()}; }
};

TEST_F(StaticSpriteNodeTest, PictureByNameTakesItsSizeAndAnythingElseClearsIt)
{
    auto* node = Add(new StaticSpriteNode(Label("Wide")));
    ASSERT_NE(nullptr, node->GetImage());
    EXPECT_EQ(Vector2<float>(12, 4), Size(*node));

    // A list, a missing name and the empty name are no picture: no size, never drawn or hit.
    const char* notPictures[] = {"Frames", "Nothing", ""};
    for (const char* name : notPictures)
    {
        node->SetImage(Label("Wide"));
        node->SetImage(Label(name));
        EXPECT_EQ(nullptr, node->GetImage()) << name;
        EXPECT_EQ(Vector2<float>(0, 0), Size(*node)) << name;
        node->SetHitTest(true);
        EXPECT_FALSE(node->HitTest(node->GetWorldBounds().GetPosition())) << name;
    }

    // A picture that did not load is an empty picture: size 0, never hit.
    node->SetImage(Label("Broken"));
    EXPECT_EQ(Vector2<float>(0, 0), Size(*node));
    EXPECT_FALSE(node->HitTest(node->GetWorldBounds().GetPosition()));

    node->SetImage(Label("Wide"));
    node->SetImage(static_cast<IImage*>(nullptr));
    EXPECT_EQ(Vector2<float>(0, 0), Size(*node));
}

TEST_F(StaticSpriteNodeTest, FrameOutsideTheListLeavesNoPicture)
{
    auto* list = ResourceHandle<ImageList>("Frames").Get();
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(2, list->GetCount());
    auto* node = Add(new StaticSpriteNode(list, 1));
    EXPECT_EQ(list->GetImage(1), node->GetImage());
    EXPECT_EQ(Vector2<float>(4, 5), Size(*node));

    for (int index : {-1, 2, 1000})
    {
        node->SetImageFromList(list, 0);
        node->SetImageFromList(list, index);
        EXPECT_EQ(nullptr, node->GetImage()) << index;
        EXPECT_EQ(Vector2<float>(0, 0), Size(*node)) << index;
        node->SetImageFromListResource(Label("Frames"), 0);
        node->SetImageFromListResource(Label("Frames"), index);
        EXPECT_EQ(nullptr, node->GetImage()) << index;
    }
    node->SetImageFromListResource(Label("Frames"), 0);
    EXPECT_EQ(Vector2<float>(2, 3), Size(*node));
    node->SetImageFromList(nullptr, 0);
    EXPECT_EQ(nullptr, node->GetImage());
    node->SetImageFromListResource(Label("Wide"), 0);
    EXPECT_EQ(nullptr, node->GetImage()) << "a picture is not a list";
    StaticSpriteNode byName(Label("Frames"), 5);
    EXPECT_EQ(nullptr, byName.GetImage());

    // From a layout: a list that exists decides alone (an index outside it gives no picture,
    // "src" is not consulted); a missing list falls back to "src".
    SceneNode* root = InstantiateInMode(ResourceHandle<SceneLayout>("Pictures").Get(), mode, Root());
    ASSERT_NE(nullptr, root);
    auto* outside = NodeCast<StaticSpriteNode>(root->GetChild(0));
    auto* fallback = NodeCast<StaticSpriteNode>(root->GetChild(1));
    auto* inside = NodeCast<StaticSpriteNode>(root->GetChild(2));
    ASSERT_TRUE(outside && fallback && inside);
    EXPECT_EQ(nullptr, outside->GetImage());
    EXPECT_EQ(Vector2<float>(12, 4), Size(*fallback));
    EXPECT_EQ(list->GetImage(1), inside->GetImage());
}

// Alpha rises by 10 a column from 0: column c has alpha 10 c.
TEST_F(StaticSpriteNodeTest, AlphaThresholdHitsOnlyPixelsAboveIt)
{
    auto ramp = PictureTest::MakeImage(20, 2, [](int x, int) { return (uint32_t(x * 10) << 24) | 0x00FFFFFFu; });
    auto* node = Add(new StaticSpriteNode(ramp.get()));
    node->SetPosition(10.75f, 5.0f);
    node->SetHitTest(true);
    auto hits = [&](float x) { return node->HitTest(Vector2<float>(x, 6.0f)); };

    // Each row: sensitivity, then the first column (0..19) that hits; 20 for none.
    const struct
    {
        int sensitivity;
        int firstHit;
    } cases[] = {{0, 0}, {1, 1}, {50, 6}, {59, 6}, {60, 7}, {189, 19}, {190, 20}, {255, 20}, {-1, 0}, {-300, 0}};
    for (const auto& c : cases)
    {
        node->SetAlphaSensitivity(c.sensitivity);
        for (int column = 0; column < 20; ++column)
        {
            // The point and the corner are each cut to whole pixels: x 10.75 is column 0, and
            // so is 10.9; 11.0 is column 1.
            const float x = column == 0 ? 10.9f : 10.0f + float(column) + 0.5f;
            EXPECT_EQ(column >= c.firstHit, hits(x)) << "sensitivity " << c.sensitivity << ", column " << column;
        }
        EXPECT_FALSE(hits(10.7f)) << "left of the bounds";
        EXPECT_FALSE(hits(30.75f)) << "right of the bounds";
    }

    // The look-up ignores scale and mirroring: the unscaled, unmirrored picture at the corner.
    node->SetAlphaSensitivity(95);
    node->SetMirrored(true);
    EXPECT_FALSE(hits(10.0f + 9.5f));
    EXPECT_TRUE(hits(10.0f + 10.5f));
    node->SetMirrored(false);
    node->SetScale(Vector2<float>(2.0f, 1.0f));
    EXPECT_TRUE(hits(10.0f + 19.5f));
    EXPECT_FALSE(hits(10.0f + 25.5f)) << "inside the scaled bounds, off the picture";

    // Bounds made larger than the picture: a point past the picture misses without reading
    // outside it; with no threshold the whole rectangle hits.
    node->SetScale(Vector2<float>(1.0f, 1.0f));
    node->SetHeight(40.0f);
    EXPECT_FALSE(node->HitTest(Vector2<float>(25.0f, 30.0f)));
    node->SetAlphaSensitivity(0);
    EXPECT_TRUE(node->HitTest(Vector2<float>(25.0f, 30.0f)));
}

}  // namespace StaticSpriteTest

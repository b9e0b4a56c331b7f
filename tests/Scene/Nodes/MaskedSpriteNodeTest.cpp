/*
 * Tests a masked sprite node, which renders a content tree into a picture, cuts it with a mask
 * image, optionally greys and mirrors it, and draws the result with its own scale. Figure and Mask
 * give fixed 16 x 12 pictures with known pixels. MakeContent puts a badge on the figure as a
 * parentless tree registered in the mode, and MakeNode adds a masked node over it, while the
 * fixture's Step and DrawInto update and draw. The tests check the golden drawing, the order of
 * cut, grey and mirror, when the cut picture is remade, PNG saving, hit testing, layout-built
 * nodes and the own-scale task.
 */
#include "Scene/PictureNodeFixture.h"

#include "Framework/ResourceHandle.h"
#include "Graphics/ImageLoader.h"
#include "Graphics/ImageTransforms.h"
#include "Base/MemoryStream.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Tasks/MaskedSpriteNodeScaleTask.h"
#include "Scene/Tree/SceneLookup.h"
#include "support/GoldenPicture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

using namespace Tavrin;
using PictureTest::MakeImage;

namespace {

// 16 x 12, opaque colours that change along both axes, with a clear 4 x 4 top-left corner.
uint32_t Figure(int x, int y)
{
    // Channels are simple functions of x and y, so expected pixels can be computed: (10, 10) gives
    // red 160, green 200, blue 200 - 80 = 120.
    if (x < 4 && y < 4)
        return 0;
    return 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 20) << 8 | uint32_t(200 - x * 8);
}

// Black (alpha ignored) cuts the top-left diagonal and the three right-hand columns.
uint32_t Mask(int x, int y)
{
    // (2, 2) sums to 4 and is cut; (14, 8) lies in the cut columns; (10, 10) is kept.
    return x + y < 6 || x >= 13 ? 0x00000000u : 0xFFFFFFFFu;
}

class MaskedSpriteTest : public PictureTest::PictureNodeFixture
{
protected:
    void SetUp() override
    {
        PictureNodeFixture::SetUp();
        figure = MakeImage(16, 12, Figure);
        // Every badge pixel gets the same colour.
        badge = MakeImage(6, 4, [](int, int) { return 0x80FFFF00u; });
        mask = MakeImage(16, 12, Mask);
    }

    // A parentless content tree in the mode's database: the figure with a half-clear badge on it.
    SceneNode* MakeContent()
    {
        auto* root = new StaticSpriteNode(figure.get());
        auto* overlay = new StaticSpriteNode(badge.get());
        overlay->SetPosition(4, 4);
        root->AddChild(overlay);
        // Registered in the mode without a parent; several masked nodes may share this one tree.
        root->RegisterTree(mode);
        return root;
    }

    MaskedSpriteNode* MakeNode(SceneNode* content, IImage* withMask, float x, float y)
    {
        auto* node = Add(new MaskedSpriteNode(content, withMask));
        node->SetPosition(x, y);
        return node;
    }

    std::unique_ptr<Image> figure, badge, mask;
};

TEST_F(MaskedSpriteTest, DrawnVariantsMatchTheGoldenPicture)
{
    SceneNode* content = MakeContent();
    MakeNode(content, mask.get(), 0, 0);
    // Several nodes share one content tree, each with its own mask, grey and mirror settings.
    MakeNode(content, nullptr, 20, 0)->SetGreyscale(true);
    MakeNode(content, nullptr, 40, 0)->SetMirrored(true);
    MaskedSpriteNode* both = MakeNode(content, mask.get(), 0, 20);
    both->SetGreyscale(true);
    both->SetMirrored(true);
    MakeNode(content, nullptr, 20, 20)->SetContentOffset(Vector2<float>(2, 1));
    MaskedSpriteNode* big = MakeNode(content, nullptr, 68, 14);
    big->SetScale(2, 2);
    big->SetScale(Vector2<float>(1, 1));  // the scene node's scale is another thing
    // A zero-length step updates world state before drawing.
    Step(0.0f);

    Image target(96, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 96; ++x)
            target.SetPixel(x, y, 0xFF303030u);
    DrawInto(target);

    EXPECT_TRUE(TestSupport::MatchesGoldenPicture(target.GetPixels(), target.GetWidth(), target.GetHeight(),
                                                  "Scene/golden_masked_sprites.png"));
    // The own scale doubles the picture about the centre: 16 x 12 becomes 32 x 24 from (60, 8).
    EXPECT_EQ(Figure(15, 11), target.GetPixel(91, 31));
    EXPECT_EQ(0xFF303030u, target.GetPixel(92, 31));
}

TEST_F(MaskedSpriteTest, TheResultIsCutGreyedAndMirroredInThatOrder)
{
    MaskedSpriteNode* node = MakeNode(MakeContent(), mask.get(), 0, 0);
    Step(0.0f);
    Image* plain = node->RenderResult();
    ASSERT_NE(nullptr, plain);
    ASSERT_EQ(16, plain->GetWidth());
    EXPECT_EQ(0u, plain->GetPixel(2, 2)) << "black mask";
    EXPECT_EQ(0u, plain->GetPixel(14, 8)) << "black mask over opaque content";
    EXPECT_EQ(Figure(10, 10), plain->GetPixel(10, 10));
    // Copied so the expected pictures stay fixed whatever later renders do to the images they
    // return.
    std::unique_ptr<Image> expectedGrey(plain->Clone());

    node->SetGreyscale(true);
    Image* grey = node->RenderResult();
    const uint32_t p = Figure(10, 10);
    // Luma weights on Figure(10, 10): 0.30 * 160 + 0.59 * 200 + 0.11 * 120 = 179.2, truncated to
    // 179 in each channel, with opaque alpha.
    const uint32_t d =
        uint32_t(0.30f * float((p >> 16) & 0xFF) + 0.59f * float((p >> 8) & 0xFF) + 0.11f * float(p & 0xFF));
    EXPECT_EQ(0xFF000000u | d << 16 | d << 8 | d, grey->GetPixel(10, 10));
    expectedGrey.reset(grey->Clone());

    node->SetMirrored(true);
    Image* mirrored = node->RenderResult();
    // Greying came before mirroring, so mirroring the greyed copy must give the final picture
    // pixel for pixel.
    std::unique_ptr<Image> expected(Graphics::MirrorImage(*expectedGrey));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(expected->GetPixel(x, y), mirrored->GetPixel(x, y)) << x << "," << y;
}

// The cut picture is kept while nothing it is made from changes, and made again, right, after a
// change of the content's picture, of the mask's pixels, of the mask itself and of its size.
TEST_F(MaskedSpriteTest, TheCutPictureIsMadeAgainOnlyWhenItsSourcesChange)
{
    SceneNode* content = MakeContent();
    MaskedSpriteNode* node = MakeNode(content, mask.get(), 0, 0);
    Step(0.0f);
    Image* first = node->RenderResult();
    ASSERT_NE(nullptr, first);
    // GetChanges counts edits to the image, so an unchanged count means no new cut.
    const unsigned changes = first->GetChanges();
    Image target(40, 40);
    DrawInto(target);
    // Drawing does not replace the render either.
    EXPECT_EQ(first, node->RenderResult());
    EXPECT_EQ(changes, first->GetChanges()) << "nothing changed: not cut again";

    // The content's picture: the badge moves right by four.
    const uint32_t before = first->GetPixel(12, 5);
    // The 6-wide badge now spans x 8 to 13 instead of 4 to 9: (12, 5) becomes covered and (6, 5)
    // uncovered.
    content->GetChild(0)->SetPosition(8, 4);
    Step(0.0f);
    Image* moved = node->RenderResult();
    EXPECT_EQ(Figure(12, 5), before);
    EXPECT_NE(Figure(12, 5), moved->GetPixel(12, 5)) << "the badge now lies over it";
    EXPECT_EQ(Figure(6, 5), moved->GetPixel(6, 5)) << "the badge left";
    EXPECT_EQ(0u, moved->GetPixel(14, 8)) << "still cut";

    // The mask's pixels.
    EXPECT_EQ(Figure(10, 10), moved->GetPixel(10, 10));
    // A change to one mask pixel is noticed without SetMask, and only that pixel becomes cut.
    mask->SetPixel(10, 10, 0xFF000000u);
    Image* recut = node->RenderResult();
    EXPECT_EQ(0u, recut->GetPixel(10, 10));
    EXPECT_EQ(Figure(11, 10), recut->GetPixel(11, 10));

    // Another mask, then one of another size: the render takes its size.
    auto open = MakeImage(16, 12, [](int, int) { return 0xFFFFFFFFu; });
    node->SetMask(open.get());
    EXPECT_EQ(Figure(14, 8), node->RenderResult()->GetPixel(14, 8));
    // Open for x < 6, so the render is 8 x 6 with columns 6 and 7 cut.
    auto small = MakeImage(8, 6, [](int x, int) { return x < 6 ? 0xFFFFFFFFu : 0u; });
    node->SetMask(small.get());
    Image* smaller = node->RenderResult();
    ASSERT_EQ(8, smaller->GetWidth());
    ASSERT_EQ(6, smaller->GetHeight());
    EXPECT_EQ(Figure(5, 5), smaller->GetPixel(5, 5));
    EXPECT_EQ(0u, smaller->GetPixel(6, 5));
    // Leaves the node holding no pointer to the test's local masks.
    node->SetMask(nullptr);
}

TEST_F(MaskedSpriteTest, TheRenderedPictureSavesAsAPng)
{
    MaskedSpriteNode* node = MakeNode(MakeContent(), mask.get(), 0, 0);
    Step(0.0f);
    Image* picture = node->RenderResult();
    ASSERT_NE(nullptr, picture);
    MemoryStream stream(L"photo.png");
    SavePNG(stream, *picture);
    // Rewinds the stream, since writing left the position at its end.
    stream.Seek(SeekBegin, 0);
    int w = 0, h = 0;
    // ReadPNG returns the pixels and fills in w and h.
    std::unique_ptr<uint32_t[]> pixels = ReadPNG(stream, w, h);
    ASSERT_NE(nullptr, pixels);
    ASSERT_EQ(16, w);
    ASSERT_EQ(12, h);
    // Pixel-for-pixel equality, alpha included.
    for (int i = 0; i < w * h; ++i)
        ASSERT_EQ(picture->GetPixels()[i], pixels[size_t(i)]) << i;
}

TEST_F(MaskedSpriteTest, HitTestReadsTheUnmaskedRender)
{
    auto smallMask = MakeImage(8, 6, [](int, int) { return 0xFF000000u; });
    MaskedSpriteNode* node = MakeNode(MakeContent(), mask.get(), 10, 10);
    Step(0.0f);
    // Step alone leaves no render to test against; only drawing makes one.
    EXPECT_FALSE(node->HitTest(Vector2<float>(15, 15))) << "nothing rendered yet";
    Image target(40, 40);
    DrawInto(target);
    EXPECT_TRUE(node->HitTest(Vector2<float>(11, 11))) << "sensitivity 0: the whole rectangle";
    // (26, 11) is local x 16, one past the 16-wide render.
    EXPECT_FALSE(node->HitTest(Vector2<float>(26, 11)));
    node->SetAlphaSensitivity(10);
    EXPECT_FALSE(node->HitTest(Vector2<float>(11, 11))) << "clear content";
    // Local point (14.5, 8.9), inside the columns x >= 13 that the mask cuts.
    EXPECT_TRUE(node->HitTest(Vector2<float>(24.5f, 18.9f))) << "masked away, yet the content is opaque";

    node->SetMask(smallMask.get());
    DrawInto(target);
    ASSERT_EQ(8, node->GetRenderImage()->GetWidth());
    // (17, 15) is local (7, 5), the last pixel of the 8 x 6 render; (20, 15) would be local x 10.
    EXPECT_TRUE(node->HitTest(Vector2<float>(17, 15)));
    EXPECT_FALSE(node->HitTest(Vector2<float>(20, 15))) << "off the smaller render";
}

TEST_F(MaskedSpriteTest, LayoutContentIsRegisteredSizedUpdatedAndRemovedWithTheNode)
{
    LoadResources(R"(<resources>
  <image name="Body" src="solid_FF2080C0_10x20"/>
  <scenelayout name="Model">
    <scenenode name="ModelRoot" width="4" height="4">
      <staticspritenode name="Body" src="Body" x="2" y="1"/>
    </scenenode>
  </scenelayout>
  <scenelayout name="Poster">
    <scenenode name="PosterRoot" width="50" height="50">
      <maskedspritenode name="Figure" src="Model" alphaSensitivity="3" noBlur="true" x="5" y="5"/>
      <maskedspritenode name="Lost" src="NoSuchLayout" x="30" hitTest="true"/>
    </scenenode>
  </scenelayout>
</resources>)");
    SceneNode* poster = InstantiateInMode(ResourceHandle<SceneLayout>("Poster").Get(), mode, Root());
    ASSERT_NE(nullptr, poster);
    auto* figureNode = NodeCast<MaskedSpriteNode>(poster->GetChild(0));
    ASSERT_NE(nullptr, figureNode);
    EXPECT_EQ(3, figureNode->GetAlphaSensitivity());
    SceneNode* content = figureNode->GetContent();
    ASSERT_NE(nullptr, content);
    EXPECT_EQ(nullptr, content->GetParent());
    EXPECT_EQ(content, mode->Find(content->GetKey())) << "the content lives in the mode's database";
    // Sized to the content's extent: the body's offset (2, 1) plus its 10 x 20 gives 12 x 21,
    // beyond the 4 x 4 root.
    EXPECT_EQ(12.0f, figureNode->GetWidth());
    EXPECT_EQ(21.0f, figureNode->GetHeight());

    // Only the node's update brings the parentless content's world state along.
    content->GetChild(0)->SetPosition(0, 0);
    Step(0.0f);
    EXPECT_EQ(Rect<float>(0, 0, 10, 20), content->GetChild(0)->GetWorldBounds());

    Image target(50, 50);
    DrawInto(target);
    // The node at (5, 5) now shows the body drawn from its content origin.
    EXPECT_EQ(0xFF2080C0u, target.GetPixel(5, 5));

    // A missing layout: nothing drawn, never hit, no picture.
    auto* lost = NodeCast<MaskedSpriteNode>(poster->GetChild(1));
    ASSERT_NE(nullptr, lost);
    EXPECT_EQ(nullptr, lost->GetContent());
    EXPECT_EQ(nullptr, lost->RenderResult());
    EXPECT_FALSE(lost->HitTest(Vector2<float>(30, 0)));
    EXPECT_EQ(0u, target.GetPixel(30, 0));
    // Built from a layout name outside any mode; an unknown name gives no content and so no
    // render.
    MaskedSpriteNode direct(Label("NoSuchLayout"), mask.get());
    EXPECT_EQ(nullptr, direct.RenderResult());

    const ObjectKey contentKey = content->GetKey();
    figureNode->RemoveSelf();
    Step(0.0f);
    Step(0.0f);
    EXPECT_EQ(nullptr, mode->Find(contentKey)) << "removed with the node";
}

TEST_F(MaskedSpriteTest, ScaleTaskInterpolatesTheOwnScale)
{
    MaskedSpriteNode* node = MakeNode(MakeContent(), nullptr, 0, 0);
    // 0.5 s from scale 1 to 2: after one 0.02 s step the scale is 1 + 0.02 / 0.5 = 1.04.
    node->AddTask(new MaskedSpriteNodeScaleTask(Vector2<float>(2, 2), 0.5f));
    Step(0.02f);
    EXPECT_FLOAT_EQ(1.04f, node->GetOwnScale().x);
    EXPECT_FLOAT_EQ(1.04f, node->GetOwnScale().y);
    EXPECT_EQ(Vector2<float>(1, 1), node->GetScale()) << "the scene node's scale stays";
    // 24 more steps reach 0.5 s, landing exactly on 2 and finishing the task.
    for (int i = 1; i < 25; ++i)
        Step(0.02f);
    EXPECT_EQ(Vector2<float>(2, 2), node->GetOwnScale());
    EXPECT_FALSE(node->HasTasks());

    node->AddTask(new MaskedSpriteNodeScaleTask(Vector2<float>(0.5f, 3)));
    Step(0.02f);
    EXPECT_EQ(Vector2<float>(0.5f, 3), node->GetOwnScale()) << "the immediate form, in one update";

    // A clone runs the original's duration.
    MaskedSpriteNodeScaleTask original(Vector2<float>(1, 1), 0.1f);
    std::unique_ptr<Task> clone(original.Clone());
    // A 0.1 s duration run as two 0.05 s updates: running after the first, finished after the
    // second.
    EXPECT_TRUE(clone->Update(node, 0.05f).IsRunning());
    EXPECT_TRUE(clone->Update(node, 0.05f).IsFinished());
    EXPECT_EQ(Vector2<float>(1, 1), node->GetOwnScale());

    SceneNode plain;
    MaskedSpriteNodeScaleTask task(Vector2<float>(2, 2));
    try
    {
        // Applied to a plain SceneNode, the task throws instead of scaling.
        task.Update(&plain, 0.02f);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("MaskedSpriteNodeScaleTask must be applied to a MaskedSpriteNode", e.what());
    }
}

}

/*
 * Loads a layouts resource file and checks what instantiating its layouts builds: node types,
 * sizes, alignment, colours and alpha, button masks, texts, sceneref splicing, and registration in
 * the mode for lookup by name and by path. Further tests cover detached instantiation, a loaded
 * random range, and error messages prefixed with the failing layout's name. They also cover the
 * colour, alignment and list parsers, node factory replacement, and a software-canvas drawing
 * compared with a golden picture. Each fixture test reloads the resources in SetUp; the parsing
 * tests stand alone.
 */
#include "Scene/SceneTestSupport.h"

#include "Framework/ResourceHandle.h"
#include "Framework/ValueWrapper.h"
#include "Graphics/Drawing.h"
#include "Graphics/ImageCanvas.h"
#include "Scene/Tree/SceneLookup.h"
#include "support/GoldenPicture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tavrin;

namespace {

class SceneLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { SceneTest::LoadResources(TestSupport::ReadDataFile("Scene/layouts.xml"), L"Layouts"); }

    SceneNode* BuildScreen()
    {
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function returning a
        // value; callers assert on the result instead.
        ResourceHandle<SceneLayout> layout("Screen");
        EXPECT_TRUE(layout);
        // Builds the tree, registers it in env.mode and hangs its root under the mode's root node.
        return InstantiateInMode(layout.Get(), env.mode, env.mode->GetRootNode());
    }

    SceneTest::SceneEnvironment env;
};

TEST_F(SceneLayoutTest, BuildsEveryNodeTypeWithTheCommonAttributes)
{
    SceneNode* frame = BuildScreen();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(env.mode->GetRootNode(), frame->GetParent());
    EXPECT_EQ(Label("Frame"), frame->GetName());
    EXPECT_EQ(Rect<float>(2, 2, 96, 64), frame->GetWorldBounds());
    ASSERT_EQ(7, frame->GetChildCount());

    auto* panel = NodeCast<BackgroundNode>(frame->GetChild(0));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(44.0f, panel->GetWidth()) << "layout sizes are not rounded to tiles";
    EXPECT_FLOAT_EQ(0.5f, panel->GetAlpha());

    auto* box = NodeCast<RectNode>(panel->GetChild("box"));
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->IsFilled()) << "filled defaults to true";
    EXPECT_EQ(ColorF(1, 0, 0, 128 / 255.0f), box->GetColor()) << "alpha is ignored when color is present";
    // World colour multiplies alpha down the tree: the panel's 0.5 times the box's own 128/255.
    EXPECT_FLOAT_EQ(0.5f * 128 / 255.0f, box->GetWorldColor().a);

    auto* oval = NodeCast<EllipseNode>(panel->GetChild(1));
    ASSERT_NE(nullptr, oval);
    EXPECT_FALSE(oval->IsFilled());
    // The oval sits centred on the panel; 22 is half the panel's 44 width.
    EXPECT_EQ(6 + 22 - 7.0f, oval->GetWorldBounds().x) << "centerOnParent wins over parentHAlign";

    auto* ok = NodeCast<ButtonNode>(frame->GetChild(1));
    ASSERT_NE(nullptr, ok);
    EXPECT_EQ(L"OK", ok->GetText());
    EXPECT_EQ('O', ok->GetKeyCode());
    EXPECT_EQ(7, ok->GetButtonMask()) << "right and middle, spaces removed, left always";
    // A frame of (2, 2, 96, 64) and a 24 x 12 button: the button's far edges meet the frame's
    // bottom-right corner.
    EXPECT_EQ(Rect<float>(2 + 96 - 24, 2 + 64 - 12, 24, 12), ok->GetWorldBounds());
    EXPECT_EQ(ColorF(), ok->GetColor()) << "layouts give white unless color says otherwise";

    auto* pic = NodeCast<StaticSpriteNode>(frame->GetChild(2));
    ASSERT_NE(nullptr, pic);
    EXPECT_EQ(24.0f, pic->GetWidth());
    EXPECT_TRUE(pic->GetHitTest());
    EXPECT_EQ(10, pic->GetAlphaSensitivity());

    auto* turned = NodeCast<StaticSpriteNode>(frame->GetChild(3));
    ASSERT_NE(nullptr, turned);
    EXPECT_NEAR(Pi() / 2, turned->GetOrientation().radians, 1e-5);
    EXPECT_EQ(Vector2<float>(2, 1), turned->GetScale());
    EXPECT_FALSE(turned->IsWorldVisible());

    auto* label = NodeCast<TextSpriteNode>(frame->GetChild(4));
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(L"Hi all", label->GetText()) << "textResource wins over text";
    // The qualified call reads SceneNode's width, bypassing whatever TextSpriteNode's own GetWidth
    // reports.
    EXPECT_EQ(30.0f, label->SceneNode::GetWidth());
    EXPECT_EQ(1, label->GetJustify());
    // Centred in the frame: 2 + 48 is the frame's middle and 15 is half the label's 30 width.
    EXPECT_EQ(2 + 48 - 15.0f, label->GetWorldBounds().x);

    auto* missing = NodeCast<TextSpriteNode>(frame->GetChild(5));
    ASSERT_NE(nullptr, missing);
    EXPECT_EQ(L"Missing: \"NoSuchString\"", missing->GetText());
    EXPECT_EQ(-1, missing->GetButtonMask());

    auto* badge = NodeCast<StaticSpriteNode>(frame->GetChild("badge"));
    ASSERT_NE(nullptr, badge) << "a sceneref gives the referenced root, under the referring nodeName";
    EXPECT_EQ(Label("BadgeCopy"), badge->GetName());
    EXPECT_EQ(Vector2<float>(60, 30), badge->GetPosition()) << "the referring position replaces the referenced";
    EXPECT_TRUE(badge->GetHitTest()) << "hit testing is OR-ed";
    EXPECT_EQ(1, badge->GetButtonMask()) << "none keeps the node's own mask";

    // Registered: found by name in the mode, and by path from the scene root.
    EXPECT_EQ(ok, env.mode->FindByName("OK"));
    EXPECT_EQ(box, env.mode->FindByName("Box"));
    // Paths are ObjectID lists ended by an empty ObjectID; 0 picks the frame under the scene root,
    // then the child named badge.
    const ObjectID path[] = {0, "badge", ObjectID()};
    EXPECT_EQ(badge, Tavrin::FindNode(path));
    EXPECT_EQ(badge, Tavrin::FindNode<StaticSpriteNode>(path));
    EXPECT_EQ(nullptr, Tavrin::FindNode<ButtonNode>(path)) << "another type gives null";
    // A step that matches no child ends the walk with null, whatever follows it.
    const ObjectID broken[] = {0, "nothing", 0, ObjectID()};
    EXPECT_EQ(nullptr, Tavrin::FindNode(broken));
    EXPECT_EQ(frame, Tavrin::FindNode({0}));
}

TEST_F(SceneLayoutTest, InstantiateRegistersNothing)
{
    // Without a mode nothing gets a key, so the caller owns the tree and deletes it.
    SceneNode* detached = Instantiate(ResourceHandle<SceneLayout>("Badge").Get(), nullptr);
    ASSERT_NE(nullptr, detached);
    EXPECT_EQ(nullptr, detached->GetParent());
    EXPECT_EQ(NoObjectKey, detached->GetKey());
    EXPECT_EQ(nullptr, env.mode->FindByName("BadgeIcon"));
    delete detached;
}

TEST_F(SceneLayoutTest, RandomRangeIsLoaded)
{
    auto* range = dynamic_cast<Internal::ValueWrapper<RandomRange>*>(ResourceManager::Instance().Find("Delay"));
    ASSERT_NE(nullptr, range);
    EXPECT_EQ(2.5f, range->value.min);
    EXPECT_EQ(0.0f, range->value.max) << "a missing bound is 0";
}

TEST_F(SceneLayoutTest, ErrorsCarryTheLayoutName)
{
    // layout body / what()
    const struct
    {
        const char* body;
        const char* message;
    } cases[] = {
        {"<scenenode/><scenenode/>", "scene has more than one root node"},
        {"<SceneNode/>", "unrecognized node type: \"SceneNode\""},
        {"<scenenode><rectnode/><spritenode/></scenenode>", "unrecognized node type: \"spritenode\""},
        {"", "scene has no root node"},
        {"<sceneref scenename='Nowhere'/>", "sceneref: layout \"Nowhere\" not found"},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        // A fresh name for each case, so one case's leftovers cannot be mistaken for the next
        // case's layout.
        const std::string name = "Broken" + std::to_string(index++);
        const std::string text = "<resources><scenelayout name='" + name + "'>" + c.body + "</scenelayout></resources>";
        try
        {
            // The resource name is the layout name widened character by character, which suffices
            // for these ASCII names.
            SceneTest::LoadResources(text, std::wstring(name.begin(), name.end()));
            ADD_FAILURE() << "no error for " << c.body;
        }
        catch (const SceneLayoutException& error)
        {
            EXPECT_EQ("in SceneLayout \"" + name + "\": " + c.message, std::string(error.what()));
        }
        EXPECT_EQ(nullptr, ResourceManager::Instance().Find(Label(name))) << "nothing of a failed layout survives";
    }
}

TEST(SceneParsingTest, ColorsAlignmentsAndLists)
{
    EXPECT_EQ(ColorF(1, 0, 0, 128 / 255.0f), ParseColor(L"#FF000080"));
    EXPECT_EQ(ColorF(1, 0, 0, 128 / 255.0f), ParseColor(L"xff000080")) << "the first character is not read";
    EXPECT_EQ(ColorF(0, 0, 1, 1), ParseColor(L"#GG00ffFF")) << "G is no hex digit";
    // Too few digits for all four channels gives opaque black.
    EXPECT_EQ(ColorF(0, 0, 0, 1), ParseColor(L"#F00"));
    EXPECT_EQ(2, ParseHAlign(L"right", 0));
    EXPECT_EQ(7, ParseHAlign(L"Right", 7)) << "exact words only";
    EXPECT_EQ(1, ParseVAlign(L"middle", 0));
    EXPECT_EQ(L"a,b", StripWhitespace(L" a ,\tb\r\n"));
    // Empty pieces between separators are kept; leading and trailing separators add none.
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"", L"b"}), SplitList(L",a,,b,", L','));
    EXPECT_TRUE(SplitList(L",", L',').empty());
}

TEST(SceneParsingTest, RegisteringANameAgainReplacesTheFactory)
{
    RegisterNodeFactory(L"rectnode", new RectNodeFactory);
    RegisterNodeFactory(L"rectnode", new EllipseNodeFactory);
    SceneNodeFactory* factory = FindNodeFactory(L"rectnode");
    EXPECT_NE(nullptr, dynamic_cast<EllipseNodeFactory*>(factory));
    EXPECT_EQ(nullptr, FindNodeFactory(L"RectNode"));
    // Clears the shared registry so later tests do not find the ellipse factory under rectnode.
    ClearNodeFactories();
}

// Every node type of the layout drawn through the software canvas.
TEST_F(SceneLayoutTest, DrawnLayoutMatchesTheGoldenPicture)
{
    SceneNode* frame = BuildScreen();
    ASSERT_NE(nullptr, frame);
    // A zero-length update brings world positions and colours up to date before drawing.
    env.mode->Update(0.0f);

    Image target(100, 72);
    // A fixed background fill, so every pixel of the golden comparison is set.
    for (int y = 0; y < target.GetHeight(); ++y)
        for (int x = 0; x < target.GetWidth(); ++x)
            target.SetPixel(x, y, 0xFF202020u);
    Graphics::cImageCanvas canvas(&target);
    // Draw calls go to the canvas pushed here; the pop restores whatever context was current
    // before.
    Graphics::PushDrawContext(Graphics::DrawContext{&canvas, Graphics::DrawSettings()});
    env.mode->Draw();
    Graphics::PopDrawContext();

    EXPECT_TRUE(TestSupport::MatchesGoldenPicture(target.GetPixels(), target.GetWidth(), target.GetHeight(),
                                                  "Scene/golden_layout.png"));
}

}

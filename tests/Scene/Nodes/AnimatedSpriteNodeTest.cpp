/*
 * Tests an animated sprite node, built from a sprite type name, as it plays, queues and freezes
 * animations and sizes itself to the current frame. It also covers whether the node owns its
 * animation controller or shares one per type. The fixture loads sprite data, and AddSprite
 * registers each node in the mode and hangs it under the root, so Step drives animation through
 * the mode's updates. Other tests cover controller lifetime across type changes and removal, an
 * unknown type leaving the node inert, the alpha hit test, and sprites built by a grid layout.
 */
#include "Scene/Nodes/AnimatedSpriteNode.h"

#include "Framework/ResourceHandle.h"
#include "Graphics/Drawing.h"
#include "Graphics/FakeCanvas.h"
#include "Scene/Sprites/AnimationController.h"
#include "Scene/AnimTestSupport.h"

#include <gtest/gtest.h>

using namespace Tavrin;

namespace {

class AnimatedSpriteNodeTest : public AnimTest::SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        AnimTest::LoadSceneData("sprites.xml");
    }

    // A node in the scene under the root, at (x, y).
    AnimatedSpriteNode* AddSprite(const char* type, float x = 0.0f, float y = 0.0f)
    {
        // An unknown type name still builds a node; the inert test relies on this.
        auto* node = new AnimatedSpriteNode(std::string(type));
        node->SetPosition(x, y);
        // Registered in the mode and put under the root, so Step updates and animates it.
        mode->Add(node);
        Root()->AddChild(node);
        return node;
    }
};

TEST_F(AnimatedSpriteNodeTest, PlaysThroughItsOwnControllerAndFitsTheFrame)
{
    AnimatedSpriteNode* node = AddSprite("Hero");
    EXPECT_EQ(node->GetCurrentFrame(), 0);
    EXPECT_EQ(node->GetWidth(), 10.0f);
    node->PlayAnimation(Label("walk"), false);  // 0 1 2 3 5 3 2 1 at 10 fps
    EXPECT_TRUE(node->IsAnimationPlaying("walk"));
    for (int step = 0; step < 6; ++step)
        Step();
    EXPECT_EQ(node->GetCurrentFrame(), 1);
    // Width and height follow the frame shown, here frame 1 at 12 x 22.
    EXPECT_EQ(node->GetWidth(), 12.0f);
    EXPECT_EQ(node->GetHeight(), 22.0f);

    node->QueueAnimation("wave");
    // PlayAnimationFirst puts jump ahead of the queued wave and starts it at once.
    node->PlayAnimationFirst("jump");
    EXPECT_EQ(node->GetCurrentAnimationName(), Label("jump"));
    // Setting a frame directly stops the animation, so no name is current.
    node->SetFrame(4);
    EXPECT_EQ(node->GetCurrentAnimationName(), Label());
    EXPECT_EQ(node->GetWidth(), 18.0f);
    node->SetFrame(40);
    EXPECT_EQ(node->GetWidth(), 0.0f) << "a frame outside the list has no size";

    // A name the type lacks clears the queue and freezes frame 0.
    node->PlayAnimation(Label("walk"), false);
    node->PlayAnimationByName("moonwalk", false);
    EXPECT_EQ(node->GetCurrentFrame(), 0);
    EXPECT_FALSE(node->IsAnimationPlaying(""));
    EXPECT_TRUE(node->HasAnimation("idle"));
    EXPECT_FALSE(node->HasAnimation("moonwalk"));
    EXPECT_EQ(node->GetFrameCount(), 6);
}

TEST_F(AnimatedSpriteNodeTest, SharedControllerKeepsNodesInStep)
{
    AnimatedSpriteNode* a = AddSprite("Hero");
    AnimatedSpriteNode* b = AddSprite("Hero");
    AnimatedSpriteNode* own = AddSprite("Hero");
    // Both nodes read one controller registered per sprite type; own keeps a private one and stays
    // at frame 0.
    a->SetUseSharedController(true);
    b->SetUseSharedController(true);
    a->PlayAnimation(Label("walk"), false);
    for (int step = 0; step < 11; ++step)
        Step();
    // b never got a play call; it sees walk only through the shared controller.
    EXPECT_TRUE(b->IsAnimationPlaying("walk"));
    EXPECT_EQ(a->GetCurrentFrame(), 2);
    EXPECT_EQ(b->GetCurrentFrame(), 2);
    EXPECT_EQ(own->GetCurrentFrame(), 0);
    EXPECT_EQ(a->GetActiveController(), mode->FindByName("HeroSharedAnimationController"));

    // A new sprite type drops the old type's shared controller.
    a->SetSpriteType(std::string("Villain"));
    EXPECT_EQ(a->GetActiveController(), mode->FindByName("VillainSharedAnimationController"));
    EXPECT_EQ(a->GetCurrentFrame(), 0);
}

TEST_F(AnimatedSpriteNodeTest, OwnControllerGoesWithTypeChangeAndRemoval)
{
    AnimatedSpriteNode* node = AddSprite("Hero");
    node->PlayAnimation(Label("walk"), false);
    Step(0.25f);
    const ObjectKey first = node->GetActiveController()->GetKey();

    node->SetSpriteType(ResourceHandle<SpriteType>("Hero").Get());
    EXPECT_EQ(node->GetActiveController()->GetKey(), first) << "the same type keeps the controller";
    node->SetSpriteType(std::string("Villain"));
    // A new type removes the old private controller from the mode straight away.
    EXPECT_EQ(mode->Find(first), nullptr);
    const ObjectKey second = node->GetActiveController()->GetKey();
    EXPECT_NE(second, first);

    const int children = Root()->GetChildCount();
    node->RemoveSelf();
    // The controller goes with RemoveSelf at once; the node leaves the root's children only at the
    // next Step.
    EXPECT_EQ(mode->Find(second), nullptr);
    Step();
    EXPECT_EQ(Root()->GetChildCount(), children - 1);
    EXPECT_EQ(mode->Find(second), nullptr) << "no controller comes back for the removed node";
}

TEST_F(AnimatedSpriteNodeTest, WithoutSpriteTypeTheNodeIsInert)
{
    // No sprite type is loaded under this name.
    AnimatedSpriteNode* node = AddSprite("NoSuchType");
    node->SetHitTest(true);
    node->PlayAnimation(Label("walk"), true);
    node->SetFrame(3);
    EXPECT_EQ(node->GetCurrentFrame(), 0);
    EXPECT_EQ(node->GetActiveController(), nullptr);
    EXPECT_EQ(node->GetCurrentAnimationName(), Label());
    EXPECT_EQ(node->GetFrameCount(), 0);
    EXPECT_EQ(node->GetWidth(), 0.0f);
    // Even with hit testing on, a node without frames is never hit.
    EXPECT_FALSE(node->HitTest(Vector2<float>(0.0f, 0.0f)));
    GraphicsTest::FakeCanvas canvas;
    Tavrin::Graphics::SetCurrentCanvas(&canvas);
    node->Draw(Vector2<float>());
    Tavrin::Graphics::SetCurrentCanvas(nullptr);
    // Drawing issues no canvas calls at all.
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(AnimatedSpriteNodeTest, AlphaHitTestReadsOnlyInsideTheFrame)
{
    // Frame 0 is 10 x 20, opaque on its left half.
    AnimatedSpriteNode* node = AddSprite("Hero", 100.0f, 50.0f);
    node->SetAlphaSensitivity(100);
    // One Step gives the node its frame and world position before hit testing.
    Step();
    // point / hit
    const struct
    {
        float x, y;
        bool hit;
    } cases[] = {{102.5f, 60.0f, true}, {107.0f, 60.0f, false}, {99.0f, 60.0f, false}, {104.9f, 69.9f, true}};
    for (const auto& c : cases)
        EXPECT_EQ(node->HitTest(Vector2<float>(c.x, c.y)), c.hit) << c.x << "," << c.y;
    node->SetMirrored(true);
    EXPECT_TRUE(node->HitTest(Vector2<float>(102.5f, 60.0f))) << "mirroring does not change the hit test";
}

TEST_F(AnimatedSpriteNodeTest, LayoutBuildsSpritesAndGrids)
{
    AnimTest::LoadSceneData("grid_layout.xml");
    SceneNode* grid = InstantiateInMode(ResourceHandle<SceneLayout>("Grid").Get(), mode, Root());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetChildCount(), 6);
    // Looked up by ObjectID 5; the layout has already started it playing walk.
    auto* sprite = dynamic_cast<AnimatedSpriteNode*>(grid->GetChild(ObjectID(5)));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->IsAnimationPlaying("walk"));
    EXPECT_EQ(sprite->GetPosition(), Vector2<float>(24.0f, 13.0f));
    EXPECT_EQ(grid->GetWidth(), 34.0f);
    EXPECT_EQ(grid->GetHeight(), 33.0f);
}

}

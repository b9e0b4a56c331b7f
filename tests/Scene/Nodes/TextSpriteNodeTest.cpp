// The plain text node keeps its glyphs between frames; what it draws must follow its text.
#include "Scene/PictureNodeFixture.h"
#include "Scene/SceneTestSupport.h"

#include "Scene/Nodes/TextSpriteNode.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tavrin;

namespace TextSpriteTest {

class TextSpriteNodeTest : public PictureTest::PictureNodeFixture
{
protected:
    std::vector<uint32_t> Frame()
    {
        Image target(40, 10);
        DrawInto(target);
        return std::vector<uint32_t>(target.GetPixels(), target.GetPixels() + 40 * 10);
    }

    SceneTest::BlockFont font;  // a block for every printable code but the space, 5 pixels apart
};

TEST_F(TextSpriteNodeTest, DrawsItsTextAsItIsNow)
{
    auto* node = Add(new TextSpriteNode(Vector2<float>(1, 1), L"A B", &font, ColorF(1, 1, 1, 1), 0.0f));
    Step();
    const std::vector<uint32_t> before = Frame();
    EXPECT_EQ(before, Frame());

    // The same length, the blocks elsewhere.
    node->SetText(L"AB ");
    Step();
    const std::vector<uint32_t> after = Frame();
    node->RemoveFromParent();
    Add(new TextSpriteNode(Vector2<float>(1, 1), L"AB ", &font, ColorF(1, 1, 1, 1), 0.0f));
    Step();
    EXPECT_NE(before, after);
    EXPECT_EQ(Frame(), after) << "drawn as a new node with that text";
}

}

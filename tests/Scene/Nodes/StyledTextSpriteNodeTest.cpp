#include "Scene/Nodes/StyledTextSpriteNode.h"

#include "Scene/ControlTestSupport.h"

namespace {

using ControlTest::ControlFixture;
using Tavrin::Rect;

class StyledTextSpriteNodeTest : public ControlFixture
{
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        LoadLayouts("controls.xml");
        style.font = Tavrin::Label("Fixed");
    }
    std::wstring RunText(const StyledTextSpriteNode& node)
    {
        std::wstring out;
        for (const auto& run : node.GetRuns())
            out += run.text;
        return out;
    }

    Tavrin::Graphics::TextStyle style;
};

TEST_F(StyledTextSpriteNodeTest, PlainTextIsEscapedMarkupIsNot)
{
    StyledTextSpriteNode node(Tavrin::Vector2<float>(), L"", style, 0);
    const std::wstring plain = L"a<b & \"c\" 'd'>";
    IText& text = node;
    text.SetText(plain);
    EXPECT_EQ(node.GetText(), L"a&lt;b &amp; &quot;c&quot; 'd'&gt;");
    EXPECT_EQ(RunText(node), plain) << "the escaped text reads back exactly";
    EXPECT_EQ(node.GetRuns().size(), 1u);
    EXPECT_EQ(node.GetLocalBounds(), Rect<float>(0, 0, 8 * float(plain.size()), 14));

    node.SetMarkup(L"x<style color=\"#FF0000FF\">y</style>");
    ASSERT_EQ(node.GetRuns().size(), 2u);
    EXPECT_EQ(node.GetRuns()[1].style.color, Tavrin::ColorF(1, 0, 0, 1));
}

TEST_F(StyledTextSpriteNodeTest, WrapWidthLaysOutOnlyOnChange)
{
    StyledTextSpriteNode node(Tavrin::Vector2<float>(), L"aaaa bbbb cccc", style, 0);
    EXPECT_EQ(node.GetLocalBounds().height, 14.0f) << "no wrapping at width 0";
    const int layouts = node.GetLayoutCount();
    node.SetWidth(0);
    EXPECT_EQ(node.GetLayoutCount(), layouts);
    node.SetWidth(40);
    EXPECT_EQ(node.GetLayoutCount(), layouts + 1);
    EXPECT_EQ(node.GetLocalBounds().height, 3 * 14.0f);
    node.SetWidth(-5);
    EXPECT_EQ(node.GetLocalBounds().height, 14.0f);
}

// Balanced wrapping brings a second word down to a paragraph's lone last word when a narrower
// wrap does it in as many lines; greedy wrapping stays where nothing narrower helps.
TEST_F(StyledTextSpriteNodeTest, BalancedWrapLeavesNoWordAlone)
{
    struct Case
    {
        const wchar_t* text;
        bool balanced;
        int firstLine;  // characters on the first line, its trailing space with them
        std::size_t lines;
    };
    // The fixed font: 8 px a character; the wrap width is 72 (nine characters).
    const Case cases[] = {
        {L"aa bb cc dd", false, 9, 2},  // greedy: "aa bb cc" / "dd"
        {L"aa bb cc dd", true, 6, 2},  // "aa bb" / "cc dd"
        {L"aaaaaaa bb", true, 8, 2},  // nothing narrower helps without breaking a word
        {L"aa bb cc dd\naa bb", true, 6, 3},  // each paragraph on its own
        {L"aa bb cc", true, 8, 1},  // one line: nothing to balance
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)) + (c.balanced ? " balanced" : " greedy"));
        StyledTextSpriteNode node(Tavrin::Vector2<float>(), L"", style, 72);
        node.SetBalanced(c.balanced);
        node.SetMarkup(c.text);
        ASSERT_EQ(node.GetLayout().lines.size(), c.lines);
        EXPECT_EQ(node.GetLayout().lines.front().count, c.firstLine);
    }
}

TEST_F(StyledTextSpriteNodeTest, OnlyTheWorldAlphaTintsTheText)
{
    auto* node = Add(new StyledTextSpriteNode(Tavrin::Vector2<float>(5, 5), L"hi", style, 0));
    node->SetColor(Tavrin::ColorF(0.2f, 0.3f, 0.4f, 0.5f));
    node->Draw(Tavrin::Vector2<float>());
    auto texts = Calls("text");
    ASSERT_FALSE(texts.empty());
    EXPECT_FLOAT_EQ(texts[0].settings.color.a, 0.5f);
    EXPECT_FLOAT_EQ(texts[0].settings.color.r, 1.0f) << "the run's own colour, not the node's";
}

TEST_F(StyledTextSpriteNodeTest, LayoutTextAndResources)
{
    Build("Texts");
    auto* markup = dynamic_cast<StyledTextSpriteNode*>(Named("Markup"));
    ASSERT_NE(markup, nullptr);
    EXPECT_EQ(RunText(*markup), L"big deal");
    EXPECT_EQ(markup->GetTextStyle().textMode, 1);
    EXPECT_EQ(markup->GetJustify(), 1);

    auto* literal = dynamic_cast<StyledTextSpriteNode*>(Named("Literal"));
    ASSERT_NE(literal, nullptr);
    EXPECT_EQ(RunText(*literal), L"<b>&amp;") << "resource text displays literally";
    auto* missing = dynamic_cast<StyledTextSpriteNode*>(Named("Missing"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(RunText(*missing), L"Missing: \"NoSuchText\"");
}

}

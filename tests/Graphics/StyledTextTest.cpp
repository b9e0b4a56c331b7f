/*
 * Tests plain word wrapping and the styled-text pipeline. WrapText returns the start index of each
 * line, and ParseStyledText turns markup with nested style elements into runs that each carry a
 * complete TextStyle. LayoutStyledText groups runs into measured lines, and DrawStyledTextLayout
 * or the one-call DrawStyledText forms issue one text call per run. The wrap and layout tests use
 * a fixed-advance font, so every width is a multiple of 10. The drawing tests load real fonts
 * through the resource manager and record the calls on a fake canvas.
 */
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Graphics/Font.h"
#include "Graphics/FontResourceFactory.h"
#include "Graphics/ImageFont.h"
#include "Graphics/StyledText.h"
#include "Graphics/WordWrap.h"
#include "FakeCanvas.h"
#include "PictureTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tavrin;
using namespace Tavrin::Graphics;

namespace {

// Every code advances by 10 pixels; lines are 12 high.
class FixedFont : public Font
{
public:
    void GetGlyph(int, Glyph& glyph) override { glyph = Glyph(); }
    int GetLineHeight() override { return 12; }
    // Codes of 256 and above advance by 0, whether as the current or the following code; every
    // string here stays below that, so each character counts exactly 10.
    int GetAdvance(int code, int next) override { return code >= 256 || next >= 256 ? 0 : 10; }
};

class FirstLineNarrow : public ILineWidths
{
public:
    int GetWidth(int line, int) const override { return line == 0 ? 100 : 300; }
};

// Wraps with a fresh FixedFont and returns where each line starts, followed by the text length as
// a last entry; the widest line's width goes to *widest when it is asked for.
std::vector<int> Wrap(const std::wstring& text, int width, const ILineWidths* widths = nullptr, int* widest = nullptr)
{
    FixedFont font;
    WordWrapResult result;
    WrapText(result, text, width, &font, widths);
    if (widest)
        *widest = result.widestLine;
    return result.lineStarts;
}

TEST(WrapText, BreaksAtWhiteSpaceAndKeepsWhatFits)
{
    int widest = 0;
    // "aaa bbb" measures 70 and fits 75; the space after it stays on that line, so the break falls
    // at 8.
    EXPECT_EQ((std::vector<int>{0, 8, 11}), Wrap(L"aaa bbb ccc", 75, nullptr, &widest));
    EXPECT_EQ(80, widest);  // "aaa bbb " with its trailing space
    EXPECT_EQ((std::vector<int>{0, 11}), Wrap(L"aaa bbb ccc", 110));
    EXPECT_EQ((std::vector<int>{0, 0}), Wrap(L"", 50));
}

TEST(WrapText, LineFeedAlwaysBreaks)
{
    EXPECT_EQ((std::vector<int>{0, 3, 5}), Wrap(L"ab\ncd", 1000));
}

TEST(WrapText, LongWordBreaksBetweenCharacters)
{
    int widest = 0;
    // Without spaces, the word is cut where the next character would pass 35: three characters
    // (30) per line, then the last one alone.
    EXPECT_EQ((std::vector<int>{0, 3, 6, 9, 10}), Wrap(L"abcdefghij", 35, nullptr, &widest));
    EXPECT_EQ(30, widest);
}

TEST(WrapText, CharacterWiderThanTheLineStillMakesProgress)
{
    // When not even one character fits, each line still takes one, so wrapping ends after one line
    // per character.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Wrap(L"abc", 5));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Wrap(L"abc", 0));
    // Spaces after the last character that fits stay on its line even past the limit. At -20 the
    // lines are "a  " then "b"; at 25 they are "ab" (20) plus both spaces, then "cd".
    EXPECT_EQ((std::vector<int>{0, 3, 4}), Wrap(L"a  b", -20));
    EXPECT_EQ((std::vector<int>{0, 4, 6}), Wrap(L"ab  cd", 25));
}

TEST(WrapText, LineWidthsApplyPerLine)
{
    FirstLineNarrow widths;
    EXPECT_EQ((std::vector<int>{0, 10, 24}), Wrap(L"aaaa bbbb cccc dddd eeee", 300, &widths));
    EXPECT_EQ((std::vector<int>{0, 24}), Wrap(L"aaaa bbbb cccc dddd eeee", 300));
}

TEST(WrapText, NoFontGivesOneLine)
{
    WordWrapResult result;
    WrapText(result, L"some text", 10, nullptr);
    EXPECT_EQ(1, result.GetLineCount());
}

// Styled text --------------------------------------------------------------------------------

TEST(ParseStyledText, StyleElementsMakeRuns)
{
    // The color attribute is read as #RRGGBBAA and applies only to the element's content; the text
    // on either side keeps the base style.
    const StyledRunList runs = ParseStyledText(L"Hello <style color=\"#FF0000FF\">red</style> world", TextStyle());
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ(L"Hello ", runs[0].text);
    EXPECT_EQ(L"red", runs[1].text);
    EXPECT_EQ(L" world", runs[2].text);
    EXPECT_EQ(ColorF(1, 0, 0, 1), runs[1].style.color);
    EXPECT_EQ(ColorF(), runs[0].style.color);
    EXPECT_EQ(ColorF(), runs[2].style.color);
}

TEST(ParseStyledText, NestedStylesRestoreTheOuterStyle)
{
    TextStyle base;
    base.font = Label("Base");
    // The inner element sets only textMode and bgColor, so b inherits the outer colour and font.
    // Each closing tag restores the style from before its opening one: c loses the outline and
    // background, and d is back to the base font and colour.
    const StyledRunList runs = ParseStyledText(
        L"<style color='#00FF0080' font='Sans'>a<style textMode='outline' bgColor='#0000FFFF'>b</style>c</style>d",
        base);
    ASSERT_EQ(4u, runs.size());
    EXPECT_EQ(ColorF(0, 1, 0, 128 / 255.0f), runs[0].style.color);
    EXPECT_EQ(Label("Sans"), runs[0].style.font);
    EXPECT_EQ(0, runs[0].style.textMode);
    EXPECT_EQ(1, runs[1].style.textMode);
    EXPECT_EQ(ColorF(0, 0, 1, 1), runs[1].style.bgColor);
    EXPECT_EQ(ColorF(0, 1, 0, 128 / 255.0f), runs[1].style.color);
    EXPECT_EQ(0, runs[2].style.textMode);
    EXPECT_EQ(ColorF(), runs[2].style.bgColor);
    EXPECT_EQ(Label("Base"), runs[3].style.font);
    EXPECT_EQ(ColorF(), runs[3].style.color);
}

TEST(ParseStyledText, AttributeValuesAndOtherElements)
{
    // textMode 'shadow' is not recognised and leaves 0, while 'dropShadow' gives 2. The <b>
    // element adds no style but still makes its own run, and the two entities decode to < and & in
    // the run after it.
    const StyledRunList runs = ParseStyledText(
        L"<style color='#FFF' textMode='shadow'>x</style><b>bold</b>&lt;&amp;<style textMode='dropShadow'>y</style>",
        TextStyle());
    ASSERT_EQ(4u, runs.size());
    EXPECT_EQ(ColorF(0, 0, 0, 1), runs[0].style.color);  // not nine characters: opaque black
    EXPECT_EQ(0, runs[0].style.textMode);
    EXPECT_EQ(L"bold", runs[1].text);
    EXPECT_EQ(L"<&", runs[2].text);
    EXPECT_EQ(2, runs[3].style.textMode);
}

TEST(ParseStyledText, MalformedMarkupGivesNoRuns)
{
    // A bare <, an unclosed or unopened style element, and an unknown entity each reject the whole
    // text, not just the bad part.
    for (const wchar_t* text : {L"a < b", L"<style>open", L"x</style>", L"&bogus;"})
        EXPECT_TRUE(ParseStyledText(text, TextStyle()).empty()) << text;
}

StyledLayout Layout(const std::wstring& markup, int width, const ILineWidths* widths = nullptr)
{
    static FixedFont font;
    StyledRunList runs = ParseStyledText(markup, TextStyle());
    return LayoutStyledText(runs, width, widths, &font);
}

std::vector<int> Counts(const StyledLayout& layout)
{
    std::vector<int> counts;
    for (const StyledLine& line : layout.lines)
        counts.push_back(line.count);
    return counts;
}

TEST(LayoutStyledText, TrailingSpacesDoNotWidenALine)
{
    const StyledLayout layout = Layout(L"aaa bbb ccc", 75);
    EXPECT_EQ((std::vector<int>{8, 3}), Counts(layout));
    EXPECT_EQ(70, layout.lines[0].width);
    EXPECT_EQ(30, layout.lines[1].width);
    EXPECT_EQ(70, layout.widest);
    // Two lines of FixedFont's 12-pixel height.
    EXPECT_EQ(24, layout.totalHeight);
    EXPECT_EQ(75, layout.lines[0].availableWidth);
}

TEST(LayoutStyledText, LongWordsBreakBetweenCharacters)
{
    EXPECT_EQ((std::vector<int>{3, 3, 3, 1}), Counts(Layout(L"abcdefghij", 35)));
    EXPECT_EQ((std::vector<int>{1, 1, 1}), Counts(Layout(L"abc", 0)));
}

TEST(LayoutStyledText, LineFeedBreaksEvenWhenAllFits)
{
    const StyledLayout layout = Layout(L"ab\ncd", 1000);
    EXPECT_EQ((std::vector<int>{3, 2}), Counts(layout));
    EXPECT_TRUE(layout.lines[0].lastWord.hasNewline);
}

TEST(LayoutStyledText, LineWidthsApplyPerLine)
{
    FirstLineNarrow widths;
    EXPECT_EQ((std::vector<int>{10, 14}), Counts(Layout(L"aaaa bbbb cccc dddd eeee", 300, &widths)));
    EXPECT_EQ((std::vector<int>{24}), Counts(Layout(L"aaaa bbbb cccc dddd eeee", 300)));
}

TEST(LayoutStyledText, RunsWithAMissingFontVanish)
{
    // The xxxx run names a font the layout cannot resolve, so its characters drop out entirely.
    // Only yy remains, 2 characters and 20 wide, and empty markup gives no lines at all.
    const StyledLayout layout = Layout(L"<style font='NoSuchFont'>xxxx</style>yy", 1000);
    EXPECT_EQ((std::vector<int>{2}), Counts(layout));
    EXPECT_EQ(20, layout.widest);
    EXPECT_TRUE(Layout(L"", 100).lines.empty());
}

// Members are built when the fixture is constructed, before SetUp runs, so the file system over
// Graphics/fonts is in place when the fonts resource file is loaded. TearDown unloads that file,
// so every test loads it afresh.
class StyledDrawing : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFontResourceFactory();
        ResourceManager::Instance().LoadFile(L"fonts");
    }
    void TearDown() override { ResourceManager::Instance().UnloadFile(L"fonts"); }

    GraphicsTest::FixtureFileSystem files{"Graphics/fonts"};
    GraphicsTest::FakeCanvas canvas;
};

TEST_F(StyledDrawing, RunsSitOnTheLineBottomInTheirOwnColours)
{
    canvas.text = true;
    StyledRunList runs = ParseStyledText(
        L"<style font='Sans' color='#FF0000FF'>FA</style><style font='Tiny' textMode='outline'>AV</style>",
        TextStyle());
    const StyledLayout layout = LayoutStyledText(runs, 500);
    ASSERT_EQ(1u, layout.lines.size());
    // A line is as tall as its tallest run, here the Sans one; shorter runs are pushed down to
    // share its bottom.
    EXPECT_EQ(15, layout.lines[0].height);
    DrawSettings settings;
    // Alpha 0.5 scales each run's own colour, and effect alpha 0.25 goes to the outline's effect
    // colour.
    settings.SetAlpha(0.5f).SetEffectAlpha(0.25f);
    Rect<float> extent;
    EXPECT_EQ(0, DrawStyledTextLayout(runs, layout, 10, 20, settings, &canvas, &extent));

    std::vector<GraphicsTest::DrawCall> main;
    for (const auto& call : canvas.calls)
        if (call.settings.color.a == 0.5f)
            main.push_back(call);
    ASSERT_EQ(2u, main.size());
    EXPECT_EQ(L"FA", main[0].text);
    EXPECT_EQ(10.0f, main[0].x);
    EXPECT_EQ(20.0f, main[0].y);
    EXPECT_EQ(ColorF(1, 0, 0, 0.5f), main[0].settings.color);
    EXPECT_EQ(L"AV", main[1].text);
    // Runs follow each other on the line: the second starts where the first one's measured width
    // ends.
    EXPECT_EQ(10.0f + float(runs[0].font->GetTextWidth(L"FA")), main[1].x);
    EXPECT_EQ(20.0f + 5.0f, main[1].y);  // line height 15, Tiny's 10
    EXPECT_EQ(1, main[1].settings.textEffect);
    EXPECT_EQ(0.25f, main[1].settings.effectColor.a);
    // The extent spans the widest line and the single line's 15-pixel height.
    EXPECT_EQ(float(layout.widest), extent.width);
    EXPECT_EQ(15.0f, extent.height);
}

TEST_F(StyledDrawing, AlignmentMovesEachLine)
{
    canvas.text = true;
    StyledRunList runs = ParseStyledText(L"<style font='Tiny'>AV AV AV</style>", TextStyle());
    const StyledLayout layout = LayoutStyledText(runs, 30);  // "AV AV " / "AV"
    ASSERT_EQ(2u, layout.lines.size());
    DrawSettings settings;
    // Alignment 2 on both axes makes (100, 50) the bottom-right corner. Each line's x is 100 minus
    // its own width, and the block starts 20 above, two Tiny lines of 10.
    settings.SetLeftAligned(2).SetTopAligned(2);
    Rect<float> extent;
    DrawStyledTextLayout(runs, layout, 100, 50, settings, &canvas, &extent);
    ASSERT_EQ(2u, canvas.calls.size());
    EXPECT_EQ(100.0f - float(layout.lines[0].width), canvas.calls[0].x);
    EXPECT_EQ(50.0f - 20.0f, canvas.calls[0].y);
    EXPECT_EQ(100.0f - float(layout.lines[1].width), canvas.calls[1].x);
    EXPECT_EQ(40.0f, canvas.calls[1].y);
    EXPECT_EQ(Rect<float>(100.0f - float(layout.widest), 30, float(layout.widest), 20), extent);
}

TEST_F(StyledDrawing, OneLineFormAndSettingsFont)
{
    canvas.text = true;
    // Tiny, fetched by name from the loaded fonts, becomes the settings font, so it is the font of
    // every run that names none.
    ResourceHandle<Font> tiny("Tiny");
    DrawSettings settings;
    settings.SetFont(tiny.Get());
    // The first run, AV, is drawn in Tiny and the second, FA, in Sans.
    EXPECT_EQ(0, DrawStyledText(L"AV<style font='Sans'>FA</style>", 0, 0, settings, &canvas));
    ASSERT_EQ(2u, canvas.calls.size());
    EXPECT_EQ(5.0f, canvas.calls[0].y);  // bottom-aligned to Sans' 15
    EXPECT_EQ(float(tiny->GetTextWidth(L"AV")), canvas.calls[1].x);
    canvas.calls.clear();
    EXPECT_EQ(1, DrawStyledTextWrapped(L"a < b", 0, 0, 100, settings, &canvas));
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(0, DrawStyledTextWrapped(L"AV AV", 0, 0, 100, settings, &canvas));
    EXPECT_EQ(1u, canvas.calls.size());
}

}

/*
 * Tests ImageFont, which reads glyph metrics from text and a glyph sheet from an image, measures
 * text with kerned advances and supplies glyph rectangles for drawing. The FontFiles tests load
 * fonts from the fixture folder and check repacking of old sheets, missing sheets, drawing glyph
 * by glyph and reuse of a kept GlyphRun. The others parse metrics from strings through
 * FontFromMetrics and check kerning, fixed pitch, out-of-range codes, refusal of malformed input,
 * sheet growth and wrapped measurement. Log output is captured with LogCatcher and counted by
 * substring.
 */
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Graphics/Drawing.h"
#include "Graphics/FontResourceFactory.h"
#include "Graphics/Image.h"
#include "Graphics/ImageFont.h"
#include "PictureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;
using GraphicsTest::CountOf;
using GraphicsTest::LogCatcher;

namespace {

// Builds a font from metrics text in memory, with no sheet, or null when LoadMetrics refuses the
// text.
std::unique_ptr<ImageFont> FontFromMetrics(const std::string& metrics)
{
    auto font = std::make_unique<ImageFont>();
    if (!font->LoadMetrics(metrics.data(), metrics.size()))
        return nullptr;
    return font;
}

class FontFiles : public testing::Test
{
protected:
    // Font names loaded in this fixture resolve against the Graphics/fonts fixture files.
    GraphicsTest::FixtureFileSystem files{"Graphics/fonts"};
};

TEST_F(FontFiles, MadeFontLoadsWithoutRepackingAndKerns)
{
    ImageFont font;
    LogCatcher log;
    ASSERT_TRUE(font.Load(L"sans12"));
    EXPECT_EQ(0, CountOf(log.Take(), "Font:"));
    EXPECT_EQ(3, font.GetVersion());
    EXPECT_EQ(15, font.GetLineHeight());
    ASSERT_NE(nullptr, font.GetSheet());
    EXPECT_EQ(256, font.GetSheet()->GetWidth());
    // Version 3 keeps each glyph's own rectangle.
    EXPECT_EQ(Rect<int>(13, 16, 8, 15), font.GetGlyphRect('A'));
    // The pair F, A is kerned by -1; so is F followed by the Latin-1 capital A grave (0xC0).
    const int f = font.GetAdvance('F', 0);
    EXPECT_EQ(f - 1, font.GetAdvance('F', 'A'));
    EXPECT_EQ(f - 1, font.GetAdvance('F', 0xC0));
    // Width sums each character's advance to the next, the last taken with next = 0.
    EXPECT_EQ(font.GetAdvance('F', 'A') + font.GetAdvance('A', 0), font.GetTextWidth(L"FA"));
    // A space advances by the space width whatever follows it.
    EXPECT_EQ(font.GetSpaceWidth(), font.GetAdvance(' ', 'x'));
}

TEST_F(FontFiles, TextIsDrawnGlyphByGlyphAtTheKernedAdvances)
{
    ImageFont font;
    ASSERT_TRUE(font.Load(L"sans12"));
    Image together(40, 20), apart(40, 20);
    Graphics::DrawSettings settings;
    settings.SetFont(&font);
    Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&together);
    EXPECT_EQ(0, Graphics::DrawText(L"FA", 2, 2, settings, canvas));
    Graphics::DestroyImageCanvas(canvas);
    canvas = Graphics::CreateImageCanvas(&apart);
    Graphics::DrawText(L"F", 2, 2, settings, canvas);
    // A is placed by hand at F's advance before A, so the pictures match only if DrawText applies
    // that kerned advance.
    Graphics::DrawText(L"A", 2.0f + float(font.GetAdvance('F', 'A')), 2, settings, canvas);
    Graphics::DestroyImageCanvas(canvas);
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
        {
            ASSERT_EQ(apart.GetPixel(x, y), together.GetPixel(x, y)) << x << ", " << y;
            inked += (together.GetPixel(x, y) >> 24) != 0;
        }
    // Some pixels have nonzero alpha, so the equality above is not between two empty pictures.
    EXPECT_GT(inked, 20);
}

TEST_F(FontFiles, AKeptGlyphRunDrawsAsTheTextDoesAndFollowsTextAndFontChanges)
{
    ImageFont font, other;
    ASSERT_TRUE(font.Load(L"sans12"));
    ASSERT_TRUE(other.Load(L"sans12"));
    auto draw = [](ImageFont& with, const std::wstring& text, Graphics::GlyphRun* run) {
        Image picture(40, 20);
        Graphics::DrawSettings settings;
        settings.SetFont(&with);
        settings.SetTextEffect(2);  // a shadow pass and the text: the run serves both
        Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&picture);
        Graphics::DrawText(text, 2.5f, 2, settings, canvas, run);
        Graphics::DestroyImageCanvas(canvas);
        return std::vector<uint32_t>(picture.GetPixels(), picture.GetPixels() + 40 * 20);
    };
    Graphics::GlyphRun run;
    EXPECT_EQ(draw(font, L"FAV", nullptr), draw(font, L"FAV", &run));
    EXPECT_EQ(draw(font, L"FAV", nullptr), draw(font, L"FAV", &run)) << "drawn again from the kept glyphs";
    // TextChanged tells the run its kept glyphs no longer match the text.
    run.TextChanged();
    EXPECT_EQ(draw(font, L"VAF", nullptr), draw(font, L"VAF", &run)) << "new text, the run told";
    EXPECT_EQ(draw(font, L"VA", nullptr), draw(font, L"VA", &run)) << "a new length is seen without telling";

    // Another sheet with the same layout but every glyph solid.
    auto* solid = new Image(font.GetSheet()->GetWidth(), font.GetSheet()->GetHeight());
    std::fill(solid->GetPixels(), solid->GetPixels() + size_t(solid->GetWidth()) * solid->GetHeight(), 0xFF00FF00u);
    const std::vector<uint32_t> before = draw(font, L"VAF", nullptr);
    font.SetSheet(solid);  // the old sheet is deleted: a run still holding it would read freed pixels
    // The run still holds glyphs from the old sheet; a picture differing from before shows the new
    // sheet is read.
    EXPECT_NE(before, draw(font, L"VAF", &run));
    EXPECT_EQ(draw(font, L"VAF", nullptr), draw(font, L"VAF", &run)) << "the font's new sheet";
    EXPECT_EQ(draw(other, L"VAF", nullptr), draw(other, L"VAF", &run)) << "another font";
}

TEST_F(FontFiles, OldVersionSheetIsRepackedIntoAPowerOfTwoSheet)
{
    ImageFont font;
    LogCatcher log;
    ASSERT_TRUE(font.Load(L"tiny2"));
    // Repacking logs the old and new sheet sizes.
    EXPECT_EQ(1, CountOf(log.Take(), "Font: tiny2 was 17x10 now 64x64\n"));
    ASSERT_NE(nullptr, font.GetSheet());
    EXPECT_EQ(64, font.GetSheet()->GetWidth());
    // Glyphs in entry order, 2 pixels apart: A at 0, V at 8, e-acute at 16; y is the row.
    EXPECT_EQ(Rect<int>(0, 0, 6, 10), font.GetGlyphRect('A'));
    EXPECT_EQ(Rect<int>(8, 0, 6, 10), font.GetGlyphRect('V'));
    EXPECT_EQ(Rect<int>(16, 0, 5, 10), font.GetGlyphRect(233));
    // (8, 9) lies in V's new rectangle, (20, 0) in code 233's last column (16 + 5 - 1), and (6, 0)
    // in the 2-pixel gap after A, which must stay empty.
    EXPECT_EQ(0xFFFF0000u, font.GetSheet()->GetPixel(8, 9));
    EXPECT_EQ(0xFF00FF00u, font.GetSheet()->GetPixel(20, 0));
    EXPECT_EQ(0u, font.GetSheet()->GetPixel(6, 0));
}

TEST_F(FontFiles, FontResourcesComeFromTheFactoryAndMissingMetricsGiveNone)
{
    RegisterFontResourceFactory();
    ResourceManager::Instance().LoadFile(L"fonts");
    ResourceHandle<Font> sans("Sans");
    ResourceHandle<Font> tiny("Tiny");
    ResourceHandle<Font> none("NoMetrics");
    ASSERT_TRUE(sans);
    ASSERT_TRUE(tiny);
    EXPECT_FALSE(none);
    EXPECT_EQ(nullptr, none.GetDescriptor());
    EXPECT_EQ(15, sans->GetLineHeight());
    // A's width of 6, plus 1, less the pair's kerning of 2.
    EXPECT_EQ(6 + 1 - 2, tiny->GetAdvance('A', 'V'));
    ResourceManager::Instance().UnloadFile(L"fonts");
}

TEST_F(FontFiles, MissingSheetStillMeasures)
{
    ImageFont font;
    LogCatcher log;
    ASSERT_TRUE(font.Load(L"fixed0"));
    // The missing sheet is logged, yet loading succeeds and measuring uses the metrics alone.
    EXPECT_EQ(1, CountOf(log.Take(), "Image fixed0 was not found.\n"));
    EXPECT_EQ(nullptr, font.GetSheet());
    EXPECT_EQ(14, font.GetTextWidth(L"AB"));
    Glyph glyph;
    font.GetGlyph('A', glyph);
    EXPECT_EQ(nullptr, glyph.sheet);
}

TEST(ImageFont, Version2KerningAndUtf8Glyphs)
{
    // Three entries of character, x and width follow the header; the third is the two UTF-8 bytes
    // of code 233, and the three rows after the entries kern A before V by -2.
    auto font = FontFromMetrics("0 10 1 2 4 3\nA 0 6\nV 6 6\n\xC3\xA9 12 5\n0 -2 0\n0 0 0\n0 0 0\n");
    ASSERT_NE(nullptr, font);
    EXPECT_TRUE(font->HasKerning());
    EXPECT_EQ(font->GetAdvance('A', 0) + font->GetAdvance('V', 0) - 2, font->GetTextWidth(L"AV"));
    EXPECT_EQ(Rect<int>(12, 0, 5, 10), font->GetGlyphRect(233));
    // Here an advance is the entry width plus one: 5 + 1 for code 233, 4 + 1 for a space.
    EXPECT_EQ(1 + 5, font->GetAdvance(233, 0));
    EXPECT_EQ(1 + 4, font->GetAdvance(' ', 'A'));
}

TEST(ImageFont, FixedPitchAdvancesEveryCodeBySpacing)
{
    auto font = FontFromMetrics("2 8 7 0 3 2\nA 0 5\nB 5 5\n");
    ASSERT_NE(nullptr, font);
    EXPECT_FALSE(font->IsProportional());
    for (int code : {int('A'), int(' '), int('z'), 0})
        EXPECT_EQ(7, font->GetAdvance(code, 'A'));
    EXPECT_EQ(Rect<int>(5, 2, 5, 8), font->GetGlyphRect('B'));  // y = glyph top, height = line height
}

TEST(ImageFont, CodesFrom256HaveNoAdvanceOrGlyph)
{
    auto font = FontFromMetrics("0 10 1 1 4 1\nA 0 6\n");
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(0, font->GetTextWidth(L""));
    EXPECT_EQ(0, font->GetAdvance(300, 'A'));
    EXPECT_EQ(0, font->GetAdvance('A', 300));
    EXPECT_EQ(0, font->GetAdvance(-5, 'A'));
    // A before code 300 advances 0 and code 300 itself 0, so the text width is 0, and adding A's
    // own advance of 7 gives 7.
    EXPECT_EQ(7, font->GetTextWidth(std::wstring(L"A") + wchar_t(300)) + font->GetAdvance('A', 0));
    Glyph glyph;
    font->GetGlyph(300, glyph);
    EXPECT_EQ(nullptr, glyph.sheet);
    EXPECT_EQ(Rect<int>(0, 0, 0, 0), glyph.rect);
}

TEST(ImageFont, MalformedMetricsAreRefused)
{
    const char* const bad[] = {
        "",
        "0 10 1",  // short header
        "0 10 1 4 4 1\nA 0 6\n",  // version 4
        "0 10 1 1 4 2\nA 0 6\n",  // a glyph entry missing
        "0 10 1 1 4 1\nAB 0 6\n",  // two characters
        "0 10 1 2 4 2\nA 0 6\nB 6 6\n0 0\n",  // kerning cut short
        "0 10 1 1 4 1\nA x 6\n",  // not a number
        "0 -10 1 1 4 1\nA 0 6\n",  // negative line height
        "0 10 1 1 4 99999999999\n",  // absurd count
        "0 10 1 1 4 1\nA 0 -6\n",  // negative width
        "\xC3",  // a lone lead byte
    };
    // Each string must be refused as a whole, leaving no font.
    for (const char* text : bad)
        EXPECT_EQ(nullptr, FontFromMetrics(text)) << text;
}

TEST(ImageFont, WideSingleRowSheetGrowsUntilTheRowsFit)
{
    std::string metrics = "0 20 1 1 4 10\n";
    for (int i = 0; i < 10; ++i)
        metrics += std::string(1, char('A' + i)) + " " + std::to_string(i * 100) + " 100\n";
    auto font = FontFromMetrics(metrics);
    ASSERT_NE(nullptr, font);
    font->SetSheet(new Image(1000, 20));
    LogCatcher log;
    EXPECT_TRUE(font->Repack(L"wide"));
    const std::string text = log.Take();
    EXPECT_EQ(1, CountOf(text, "Font: wide was 1000x20 now 128x256\n")) << text;
    EXPECT_EQ(0, CountOf(text, "did not fit")) << text;
    // Each 100-wide glyph takes its own row of the 128-wide sheet, rows 22 apart (20 high plus 2),
    // so J, the tenth, starts at y = 9 * 22 = 198, and ten rows need 218 of the 256.
    EXPECT_EQ(Rect<int>(0, 9 * 22, 100, 20), font->GetGlyphRect('J'));
}

TEST(ImageFont, MeasureWrappedTextGivesWidestLineAndHeight)
{
    auto font = FontFromMetrics("0 12 10 0 10 0\n");
    ASSERT_NE(nullptr, font);
    // The first text wraps between words at width 75; the second breaks at the newline though 1000
    // would hold both, giving two 12-pixel lines.
    EXPECT_EQ(Vector2<int>(80, 24), font->MeasureWrappedText(L"aaa bbb ccc", 75));
    EXPECT_EQ(Vector2<int>(20, 24), font->MeasureWrappedText(L"a\nb", 1000));
}

}

#pragma once
#include "Base/ColorF.h"
#include "Base/Label.h"
#include "Base/Rect.h"
#include "Graphics/DrawSettings.h"
#include "Graphics/WordWrap.h"

#include <string>
#include <vector>

namespace Tavrin {
class Font;
}

namespace Tavrin::Graphics {

class ICanvas;

// The look of a run of styled text.
struct TextStyle
{
    ColorF color;
    ColorF bgColor;  // outline or drop-shadow colour
    Label font;  // font resource name
    int textMode = 0;  // 0 none, 1 outline, 2 drop shadow
};

struct StyledRun
{
    TextStyle style;
    std::wstring text;
    Font* font = nullptr;  // looked up by style.font when laid out or drawn; null when missing
    int width = -1;  // measured by DrawStyledText; -1 until then
};

using StyledRunList = std::vector<StyledRun>;

struct StyledWord
{
    int count = 0;
    int width = 0;
    int height = 0;
    bool isSpace = false;
    bool hasNewline = false;
};

struct StyledLine
{
    int count = 0;  // characters of the runs (with a font) on this line
    int width = 0;  // without trailing spaces
    int height = 0;
    int availableWidth = 0;
    StyledWord lastWord;
};

struct StyledLayout
{
    std::vector<StyledLine> lines;
    int widest = 0;
    int totalHeight = 0;
};

// "outline" 1, "dropShadow" 2, anything else 0.
int ParseTextMode(const std::wstring& text);

// Parses markup: text with "style" elements ("color" and "bgColor" as "#RRGGBBAA", "font",
// "textMode" "outline" or "dropShadow") that nest; other elements are ignored but keep their
// text; entities as in XML. Malformed markup gives no runs.
StyledRunList ParseStyledText(const std::wstring& text, const TextStyle& base);

// Greedy layout, character by character, into lines of lineWidths' width (default: width for
// every line). Looks each run's font up by name (runs with an empty font name take
// defaultFont); runs without a font are left out. A word wider than a line breaks between
// characters; trailing spaces do not count toward a line's width.
StyledLayout LayoutStyledText(StyledRunList& runs, int width, const ILineWidths* lineWidths = nullptr,
                              Font* defaultFont = nullptr);

// Draws a layout line by line, each run's segment bottom-aligned on its line, aligned by the
// settings' hAlign and vAlign. Every run takes its colours with the alphas of settings.color
// and settings.effectColor. extent, when given, gets the block's rectangle.
int DrawStyledTextLayout(const StyledRunList& runs, const StyledLayout& layout, float x, float y,
                         const DrawSettings& settings, ICanvas* canvas, Rect<float>* extent = nullptr);

// Markup drawn on one line (runs with no font name use settings.font).
int DrawStyledText(const std::wstring& text, float x, float y, const DrawSettings& settings, ICanvas* canvas);

// Markup laid out for width and drawn (runs with no font name use settings.font).
int DrawStyledTextWrapped(const std::wstring& text, float x, float y, int width, const DrawSettings& settings,
                          ICanvas* canvas, Rect<float>* extent = nullptr);

}

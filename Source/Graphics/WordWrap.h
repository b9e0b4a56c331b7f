#pragma once
#include <string>
#include <vector>

namespace Tavrin {
class Font;
}

namespace Tavrin::Graphics {

// Width available to each line of a layout.
class ILineWidths
{
public:
    virtual ~ILineWidths() = default;
    virtual int GetWidth(int line, int defaultWidth) const = 0;
};

// The default width for every line.
class cDefaultLineWidths : public ILineWidths
{
public:
    int GetWidth(int, int defaultWidth) const override { return defaultWidth; }
};

// The shared default-width object.
const ILineWidths& DefaultLineWidths();

// Line i of the wrapped text is [lineStarts[i], lineStarts[i + 1]); the list begins with 0 and
// ends with the text length.
struct WordWrapResult
{
    std::vector<int> lineStarts;
    int widestLine = 0;

    int GetLineCount() const { return lineStarts.empty() ? 0 : int(lineStarts.size()) - 1; }
};

// Breaks text in font into lines no wider than width (or lineWidths' width per line) at white
// space; a word wider than a line breaks between characters, and every line takes at least
// one character. A line feed always ends a line.
void WrapText(WordWrapResult& result, const std::wstring& text, int width, Font* font,
              const ILineWidths* lineWidths = nullptr);

}

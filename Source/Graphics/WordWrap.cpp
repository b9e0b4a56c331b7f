/*
 * Splits a string into lines for one font, recording each line's start index and the widest line's
 * width. Widths come from measuring substrings from the current word's start with GetTextWidth.
 * Whitespace belongs to the word before it, and a newline forces a new line. A word that overflows
 * moves to the next line, or breaks between characters when it is the first word on its line.
 */
#include "Graphics/WordWrap.h"

#include "Graphics/Font.h"

#include <algorithm>
#include <cwctype>

namespace Tavrin::Graphics {

const ILineWidths& DefaultLineWidths()
{
    static const cDefaultLineWidths widths;
    return widths;
}

void WrapText(WordWrapResult& result, const std::wstring& text, int width, Font* font, const ILineWidths* lineWidths)
{
    // lineStarts always begins with 0 and ends with the length, so line k spans lineStarts[k] up
    // to lineStarts[k + 1].
    result.lineStarts.assign(1, 0);
    result.widestLine = 0;
    const int length = int(text.size());
    if (font == nullptr)
    {
        result.lineStarts.push_back(length);
        return;
    }
    if (lineWidths == nullptr)
        lineWidths = &DefaultLineWidths();

    int lineIndex = 0;
    int available = lineWidths->GetWidth(lineIndex, width);
    int lineStart = 0;
    int lineWidth = 0;
    int wordStart = 0;
    auto wordWidth = [&](int end) {
        return font->GetTextWidth(text.substr(size_t(wordStart), size_t(end - wordStart)));
    };
    auto newLine = [&](int start) {
        result.lineStarts.push_back(start);
        lineStart = wordStart = start;
        lineWidth = 0;
        available = lineWidths->GetWidth(++lineIndex, width);
    };

    int i = 0;
    while (i < length)
    {
        const wchar_t c = text[size_t(i)];
        if (std::iswspace(wint_t(c)))
        {
            // The whitespace character is measured together with the word before it.
            lineWidth += wordWidth(i + 1);
            result.widestLine = std::max(result.widestLine, lineWidth);
            wordStart = i + 1;
            ++i;
            if (c == L'\n')
                newLine(i);
            continue;
        }
        // Re-measures the word from its start up to this character, so per-character advances are
        // not summed.
        if (lineWidth + wordWidth(i + 1) <= available)
        {
            ++i;
            continue;
        }
        // Break before the word, or inside it when it is the first on its line. The first
        // character of a line always stays on it, or the scan would make no progress.
        const int breakAt = wordStart == lineStart ? i : wordStart;
        if (breakAt == lineStart)
        {
            ++i;
            continue;
        }
        // A mid-word break puts the word's fitting part on this line, so the widest width includes
        // it.
        if (wordStart == lineStart)
            result.widestLine = std::max(result.widestLine, lineWidth + wordWidth(breakAt));
        int next = breakAt;
        // Whitespace at a break is skipped, so the next line does not start with spaces.
        while (next < length && std::iswspace(wint_t(text[size_t(next)])))
            ++next;
        newLine(next);
        i = next;
    }
    if (wordStart < length)
        lineWidth += wordWidth(length);
    result.widestLine = std::max(result.widestLine, lineWidth);
    result.lineStarts.push_back(length);
}

}

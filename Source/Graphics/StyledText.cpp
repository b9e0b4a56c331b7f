/*
 * Turns markup with nested "style" elements into styled runs, lays them out into lines one
 * character at a time, and draws them. ParseStyledText wraps the text in a root element, reads it
 * with XMLReader and keeps a stack of styles. LayoutStyledText resolves each run's font, then
 * feeds every character and its advance to StyledLayouter, which groups characters into words and
 * words into lines. DrawStyledTextLayout walks lines and runs together, taking line.count
 * characters per line from runs that have a font. It must therefore get the same run list, with
 * the same fonts, that the layout was built from. DrawStyledText skips layout and draws every run
 * on one line.
 */
#include "Graphics/StyledText.h"

#include "Base/Utf8.h"
#include "Base/XMLReader.h"
#include "Framework/IResourceDescriptor.h"
#include "Framework/ResourceManager.h"
#include "Graphics/Drawing.h"
#include "Graphics/Font.h"
#include "Base/MemoryStream.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <exception>

namespace Tavrin::Graphics {

namespace {

// "#RRGGBBAA"; any other length is opaque black.
ColorF ParseColor(const std::wstring& text)
{
    return ParseHexColor(text, ColorF(0.0f, 0.0f, 0.0f, 1.0f));
}

Font* FindFont(const Label& name, Font* defaultFont)
{
    // An empty or null label means the caller's default font. Otherwise the resource manager is
    // asked, and dynamic_cast yields null when the resource is absent or is not a Font.
    if (name.c_str() == nullptr || name.c_str()[0] == 0)
        return defaultFont;
    return dynamic_cast<Font*>(ResourceManager::Instance().Find(name));
}

bool IsSpaceCharacter(wchar_t c)
{
    // A newline is not counted as space, so it never joins a run of spaces; Character ends the
    // word and the line on it instead.
    return c != L'\n' && std::iswspace(wint_t(c));
}

// The settings a run is drawn with.
DrawSettings RunSettings(const StyledRun& run, const DrawSettings& settings)
{
    // Colours come from the run's style but keep the alphas of the caller's settings, so fading
    // the settings fades every run. Alignment is zeroed because the caller has already placed the
    // segment.
    DrawSettings copy = settings;
    copy.color = run.style.color;
    copy.color.a = settings.color.a;
    copy.effectColor = run.style.bgColor;
    copy.effectColor.a = settings.effectColor.a;
    copy.font = run.font;
    copy.textEffect = run.style.textMode;
    copy.hAlign = 0;
    copy.vAlign = 0;
    return copy;
}

// hAlign 2 treats x as the right edge and 1 as the centre, floored to a whole pixel. For example,
// x 100, width 31 and hAlign 1 give floor(84.5) = 84. Any other value keeps x as the left edge.
float AlignX(float x, int width, int hAlign)
{
    if (hAlign == 2)
        return x - float(width);
    if (hAlign == 1)
        return std::floor(x - float(width) * 0.5f);
    return x;
}

// The greedy layout's state.
class StyledLayouter
{
public:
    // A null lineWidths falls back to the default, and the first line's width is fetched for index
    // 0.
    StyledLayouter(StyledLayout& layout, int width, const ILineWidths* lineWidths)
        : layout(layout),
          width(width),
          lineWidths(lineWidths ? lineWidths : &DefaultLineWidths())
    {
        line.availableWidth = this->lineWidths->GetWidth(0, width);
    }

    void Character(wchar_t c, int advance, int fontHeight)
    {
        const bool space = IsSpaceCharacter(c);
        // A word is a maximal stretch of spaces or of non-spaces. A switch between them closes the
        // current word, possibly on a new line. A newline does not close it here; it is appended
        // to the word below.
        if (word.count > 0 && !word.hasNewline && word.isSpace != space && c != L'\n')
            AddWordFinishingIfNeeded();
        if (word.count == 0)
            word.isSpace = space;
        // Kept so that, when this character makes the word too wide even for an empty line, the
        // part before it can be committed alone.
        const StyledWord before = word;
        ++word.count;
        word.width += advance;
        word.height = std::max(word.height, fontHeight);
        // The newline is counted into the word and so into line.count, which keeps drawing in step
        // with the layout's character counts.
        if (c == L'\n')
        {
            word.hasNewline = true;
            AddWord();
            FinishLine();
            return;
        }
        // Space words never force a break; they only become pendingSpace.
        if (word.isSpace || Fits())
            return;
        // Moves the word to a fresh line: FinishLine pushes the line without the pending word,
        // then the fit is tried again against the new line's width.
        if (line.count > 0)
        {
            FinishLine();
            if (Fits())
                return;
        }
        // Wider than an empty line: the word breaks before this character.
        word = before;
        AddWord();
        FinishLine();
        word = StyledWord();
        word.isSpace = space;
        word.count = 1;
        word.width = advance;
        word.height = fontHeight;
    }

    // Flushes the last word and line. Text ending in a newline adds no empty last line, because
    // the newline already finished that line and left line.count at 0.
    void Close()
    {
        if (word.count > 0)
            AddWordFinishingIfNeeded();
        if (line.count > 0)
            FinishLine();
    }

private:
    bool Fits() const
    {
        // The first character on an empty line always fits, even if wider than the line, so the
        // layout always makes progress.
        if (word.isSpace || word.hasNewline || (line.count == 0 && word.count == 1))
            return true;
        return line.availableWidth >= line.width + pendingSpace + word.width;
    }

    void AddWordFinishingIfNeeded()
    {
        // A word that does not fit goes on a new line unless the line is empty.
        if (!Fits() && line.count > 0)
            FinishLine();
        AddWord();
    }

    void AddWord()
    {
        line.count += word.count;
        line.height = std::max(line.height, word.height);
        // Spaces are held in pendingSpace and counted into line.width only when a non-space word
        // follows, so trailing spaces do not widen a line although they do count in line.count.
        if (word.isSpace)
            pendingSpace += word.width;
        else
        {
            line.width += pendingSpace + word.width;
            pendingSpace = 0;
        }
        line.lastWord = word;
        word = StyledWord();
    }

    void FinishLine()
    {
        layout.lines.push_back(line);
        layout.widest = std::max(layout.widest, line.width);
        layout.totalHeight += line.height;
        line = StyledLine();
        // The index passed for the next line's width is the number of lines already finished.
        line.availableWidth = lineWidths->GetWidth(int(layout.lines.size()), width);
        pendingSpace = 0;
    }

    StyledLayout& layout;
    int width;
    const ILineWidths* lineWidths;
    StyledLine line;
    StyledWord word;
    int pendingSpace = 0;
};

}

int ParseTextMode(const std::wstring& text)
{
    // Matching is exact; other spellings or cases give 0.
    if (text == L"outline")
        return 1;
    if (text == L"dropShadow")
        return 2;
    return 0;
}

StyledRunList ParseStyledText(const std::wstring& text, const TextStyle& base)
{
    StyledRunList runs;
    MemoryStream stream(L"styled text");
    // The root element lets bare text and several sibling elements form one XML document. The text
    // is converted to UTF-8 and written to a memory stream for the reader.
    const std::string document = WideToUtf8(L"<root>" + text + L"</root>");
    stream.Write(document.data(), unsigned(document.size()));
    // Rewinds so the reader starts at the beginning of what was just written.
    stream.Seek(SeekBegin, 0);
    try
    {
        XMLReader reader(stream);
        // The base style sits at the bottom of the stack, and a closing style never pops it, so
        // surplus closing tags are ignored.
        std::vector<TextStyle> styles(1, base);
        bool newRun = true;
        while (!reader.AtEnd())
        {
            XMLElement* element = reader.Next();
            if (element == nullptr)
                break;
            if (element->IsText())
            {
                // Text content arrives in element->name. Any non-text element, including start or
                // end tags other than "style", starts a new run even when the style is unchanged.
                if (newRun || runs.empty())
                {
                    runs.push_back(StyledRun());
                    runs.back().style = styles.back();
                    newRun = false;
                }
                runs.back().text += element->name;
                continue;
            }
            newRun = true;
            if (element->name != L"style")
                continue;
            if (element->IsEnd())
            {
                if (styles.size() > 1)
                    styles.pop_back();
                continue;
            }
            // A nested style starts from the enclosing one and overrides only the attributes it
            // has.
            TextStyle style = styles.back();
            if (element->Has(L"color"))
                style.color = ParseColor(element->GetStringCopy(L"color"));
            if (element->Has(L"bgColor"))
                style.bgColor = ParseColor(element->GetStringCopy(L"bgColor"));
            if (element->Has(L"font"))
                style.font = Label(element->GetStringCopy(L"font"));
            if (element->Has(L"textMode"))
                style.textMode = ParseTextMode(element->GetStringCopy(L"textMode"));
            styles.push_back(style);
        }
    }
    catch (const std::exception&)
    {
        // Any exception from the reader discards the runs parsed so far.
        runs.clear();
    }
    return runs;
}

StyledLayout LayoutStyledText(StyledRunList& runs, int width, const ILineWidths* lineWidths, Font* defaultFont)
{
    StyledLayout layout;
    // Fonts are stored in the runs, which is why the list is not const; drawing uses these same
    // pointers.
    for (StyledRun& run : runs)
        run.font = FindFont(run.style.font, defaultFont);
    StyledLayouter layouter(layout, width, lineWidths);
    for (size_t r = 0; r < runs.size(); ++r)
    {
        Font* font = runs[r].font;
        if (font == nullptr)
            continue;
        const std::wstring& text = runs[r].text;
        const int height = font->GetLineHeight();
        for (size_t i = 0; i < text.size(); ++i)
        {
            // The advance is looked up with the following character. At the end of a run that is
            // the first character of the next run with a font and text, or 0 at the very end.
            int next = 0;
            if (i + 1 < text.size())
                next = int(text[i + 1]);
            else
                for (size_t n = r + 1; n < runs.size(); ++n)
                    if (runs[n].font && !runs[n].text.empty())
                    {
                        next = int(runs[n].text[0]);
                        break;
                    }
            layouter.Character(text[i], font->GetAdvance(int(text[i]), next), height);
        }
    }
    layouter.Close();
    return layout;
}

int DrawStyledTextLayout(const StyledRunList& runs, const StyledLayout& layout, float x, float y,
                         const DrawSettings& settings, ICanvas* canvas, Rect<float>* extent)
{
    if (runs.empty() || layout.lines.empty())
        return DrawNothing;
    // vAlign 2 treats y as the bottom of the block and 1 as its centre.
    if (settings.vAlign == 2)
        y -= float(layout.totalHeight);
    else if (settings.vAlign == 1)
        y -= float(layout.totalHeight) * 0.5f;
    // The block's top is kept for extent, floored when centred.
    const float top = settings.vAlign == 1 ? std::floor(y) : y;

    size_t run = 0;
    size_t offset = 0;
    for (const StyledLine& line : layout.lines)
    {
        float lineX = AlignX(x, line.width, settings.hAlign);
        // Centring can leave half a pixel, so each line's y is floored.
        if (settings.vAlign == 1)
            y = std::floor(y);
        // A line's characters may span several runs; run and offset carry over from one line to
        // the next.
        int left = line.count;
        while (left > 0 && run < runs.size())
        {
            const StyledRun& current = runs[run];
            // Runs without a font were skipped by the layout, so they are skipped here too to keep
            // the character counts aligned.
            if (current.font == nullptr || offset >= current.text.size())
            {
                ++run;
                offset = 0;
                continue;
            }
            const size_t take = std::min(size_t(left), current.text.size() - offset);
            const std::wstring segment = current.text.substr(offset, take);
            // Bottom-aligns the segment on its line. For example, a line height of 20 with a
            // 14-pixel font draws the segment 6 pixels lower.
            const float segmentY = y + float(line.height - current.font->GetLineHeight());
            const int result = DrawText(segment, lineX, segmentY, RunSettings(current, settings), canvas);
            // A negative DrawText result is returned at once, leaving later segments undrawn.
            if (result < 0)
                return result;
            lineX += float(current.font->GetTextWidth(segment));
            left -= int(take);
            offset += take;
        }
        y += float(line.height);
    }
    if (extent)
        *extent = Rect<float>(AlignX(x, layout.widest, settings.hAlign), top, float(layout.widest),
                              float(layout.totalHeight));
    return DrawDone;
}

int DrawStyledText(const std::wstring& text, float x, float y, const DrawSettings& settings, ICanvas* canvas)
{
    // The runs are fresh, so every font differs from the null in run.font and each width is
    // measured.
    StyledRunList runs = ParseStyledText(text, TextStyle());
    int total = 0;
    int height = 0;
    for (StyledRun& run : runs)
    {
        Font* font = FindFont(run.style.font, settings.font);
        if (font != run.font)
        {
            run.font = font;
            run.width = -1;
        }
        if (font == nullptr)
            continue;
        if (run.width < 0)
            run.width = font->GetTextWidth(run.text);
        total += run.width;
        height = std::max(height, font->GetLineHeight());
    }
    // No run got a font, or every font reported a height of 0.
    if (height == 0)
        return DrawNothing;
    // Alignment uses the summed width of all runs and the tallest font's line height.
    x = AlignX(x, total, settings.hAlign);
    if (settings.vAlign == 2)
        y -= float(height);
    else if (settings.vAlign == 1)
        y = std::floor(y - float(height) * 0.5f);
    // Returns the last DrawText result, or DrawNothing when no run has a font.
    int result = DrawNothing;
    for (const StyledRun& run : runs)
    {
        if (run.font == nullptr)
            continue;
        result =
            DrawText(run.text, x, y + float(height - run.font->GetLineHeight()), RunSettings(run, settings), canvas);
        if (result < 0)
            return result;
        x += float(run.width);
    }
    return result;
}

int DrawStyledTextWrapped(const std::wstring& text, float x, float y, int width, const DrawSettings& settings,
                          ICanvas* canvas, Rect<float>* extent)
{
    StyledRunList runs = ParseStyledText(text, TextStyle());
    // Null lineWidths gives every line the same width.
    const StyledLayout layout = LayoutStyledText(runs, width, nullptr, settings.font);
    return DrawStyledTextLayout(runs, layout, x, y, settings, canvas, extent);
}

}

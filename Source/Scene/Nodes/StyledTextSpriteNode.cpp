/*
 * Lays out styled-text markup and draws it. Setting the text, markup or style, or changing the
 * wrap width or balance flag, runs Layout. Layout parses the markup into runs, wraps them, may
 * rewrap narrower to avoid a lone last word, and resizes the node to the block. Draw only places
 * and clips the stored runs and layout. The anonymous-namespace helpers rebuild each laid-out
 * line's text from the runs so the balancing can inspect words.
 */
#include "Scene/Nodes/StyledTextSpriteNode.h"

#include "Base/IAttributeContainer.h"
#include "Base/XMLWriter.h"
#include "Graphics/Drawing.h"
#include "Scene/Controls/ControlHelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

using namespace Tavrin;

StyledTextSpriteNode::StyledTextSpriteNode(const Vector2<float>& position, const wchar_t* markup,
                                           const Graphics::TextStyle& style, float wrapWidth)
    : StyledTextSpriteNode(Label(), position, markup, style, wrapWidth)
{
}

StyledTextSpriteNode::StyledTextSpriteNode(Label name, const Vector2<float>& position, const wchar_t* markup,
                                           const Graphics::TextStyle& style, float wrapWidth)
    : SceneNode(name),
      style(style)
{
    SetPosition(position);
    // A null markup pointer is stored as empty text.
    text = markup ? markup : L"";
    width = wrapWidth;
    // Justify starts at 0, which leaves x at the block's left edge in Draw.
    justify = 0;
    Layout();
}

namespace {

struct LaidLine
{
    std::wstring text;
    bool endsParagraph = false;
};

// The text of each laid-out line and whether it ends a paragraph; wordsWhole, when given, tells
// whether every break falls between words.
std::vector<LaidLine> LaidLines(const Graphics::StyledRunList& runs, const Graphics::StyledLayout& layout,
                                bool* wordsWhole = nullptr)
{
    std::wstring text;
    // The joined text holds only runs that have a font, and each line's count is read as a span of
    // it.
    for (const Graphics::StyledRun& run : runs)
        if (run.font)
            text += run.text;
    std::vector<LaidLine> lines;
    std::size_t at = 0;
    bool whole = true;
    for (const Graphics::StyledLine& line : layout.lines)
    {
        LaidLine laid;
        // A negative count is read as zero; for example, counts 5 and 3 over "hello\nfoo" give
        // "hello", then the newline is skipped, then "foo".
        laid.text = text.substr(at, std::size_t(std::max(line.count, 0)));
        at = std::min(at + laid.text.size(), text.size());
        // A line ends its paragraph at the end of the text, just before a newline, or when the
        // newline was counted into the line itself.
        laid.endsParagraph =
            at >= text.size() || text[at] == L'\n' || (!laid.text.empty() && laid.text.back() == L'\n');
        // A newline that was not counted into the line is stepped over so the next line starts
        // after it.
        if (at < text.size() && text[at] == L'\n')
            ++at;
        // A break in mid-paragraph with no space on either side split a word; text[at] is in range
        // here because endsParagraph is false only while at < size.
        if (!laid.endsParagraph && !laid.text.empty() && laid.text.back() != L' ' && text[at] != L' ')
            whole = false;
        lines.push_back(laid);
    }
    if (wordsWhole)
        *wordsWhole = whole;
    return lines;
}

// Whether a line that ends a paragraph, below the paragraph's first line, holds one word alone.
bool EndsOnLoneWord(const std::vector<LaidLine>& lines)
{
    bool paragraphStart = true;
    for (const LaidLine& line : lines)
    {
        // Leading and trailing spaces and newlines are ignored when looking for a lone word.
        const std::size_t first = line.text.find_first_not_of(L" \n");
        const std::size_t last = line.text.find_last_not_of(L" \n");
        // For example, lines "one two" and "three" in one paragraph: "three" ends it, is not its
        // first line and has no inner space, so the result is true.
        if (!paragraphStart && line.endsParagraph && first != std::wstring::npos &&
            line.text.substr(first, last - first + 1).find(L' ') == std::wstring::npos)
            return true;
        // The next line starts a paragraph only if this one ended one.
        paragraphStart = line.endsParagraph;
    }
    return false;
}

}

void StyledTextSpriteNode::Layout()
{
    ++layoutCount;
    runs = Graphics::ParseStyledText(text, style);
    // A non-positive width lays out without wrapping by passing the largest int.
    const int wrap = width > 0.0f ? int(width) : INT_MAX;
    layout = Graphics::LayoutStyledText(runs, wrap);
    if (balanced && width > 0.0f && layout.lines.size() > 1 && EndsOnLoneWord(LaidLines(runs, layout)))
        for (int narrower = wrap - 4; narrower >= wrap * 7 / 10; narrower -= 4)
        {
            Graphics::StyledLayout trial = Graphics::LayoutStyledText(runs, narrower);
            bool wordsWhole = true;
            const std::vector<LaidLine> lines = LaidLines(runs, trial, &wordsWhole);
            // Narrower still would only add lines or break more words.
            if (trial.lines.size() != layout.lines.size() || !wordsWhole)
                break;
            if (!EndsOnLoneWord(lines))
            {
                // The first trial with the same line count, whole words and no lone last word
                // replaces the layout; if none qualifies, the first layout stays.
                layout = trial;
                break;
            }
        }
    // The node's own size is the laid-out block; SceneNode:: is named because this class's
    // SetWidth sets the wrap width instead.
    SceneNode::SetWidth(float(layout.widest));
    SceneNode::SetHeight(float(layout.totalHeight));
}

void StyledTextSpriteNode::SetText(const std::wstring& plainText)
{
    // The markup that displays the text literally.
    text = XMLWriter::Escape(plainText);
    Layout();
}

void StyledTextSpriteNode::SetMarkup(const std::wstring& markup)
{
    text = markup;
    Layout();
}

void StyledTextSpriteNode::SetBalanced(bool value)
{
    if (value == balanced)
        return;
    balanced = value;
    Layout();
}

void StyledTextSpriteNode::SetWidth(float wrapWidth)
{
    // Exact equality skips a relayout when the same width is set again.
    if (wrapWidth == width)
        return;
    width = wrapWidth;
    Layout();
}

void StyledTextSpriteNode::SetTextStyle(const Graphics::TextStyle& newStyle)
{
    style = newStyle;
    Layout();
}

void StyledTextSpriteNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    const Rect<float>& world = GetWorldBounds();
    float x = world.x + offset.x, y = world.y + offset.y;
    // The world alpha overrides the alpha of both the main and the effect colour in the copied
    // settings.
    const float alpha = GetWorldColor().a;
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.hAlign = justify;
    settings.color.a = alpha;
    settings.effectColor.a = alpha;
    if (IsClipEnabled())
        settings.clipRect = GetClipRect();
    const float localWidth = SceneNode::GetWidth();
    // Justify 1 and 2 move the anchor to the block's centre or right edge, floored; for example, x
    // 10 with width 75 gives 47 or 85.
    if (justify == 1)
        x = std::floor(x + localWidth * 0.5f);
    else if (justify == 2)
        x = std::floor(x + localWidth);
    // noBlur rounds the origin to the nearest pixel; for example, 12.5 becomes 13 and 12.4 becomes
    // 12.
    if (noBlur)
    {
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
    }
    Graphics::DrawStyledTextLayout(runs, layout, x, y, settings, Graphics::GetCurrentCanvas());
}

SceneNodeDescriptor* StyledTextSpriteNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new StyledTextSpriteNodeDescriptor;
    // Style fields are set only for the attributes present, so absent ones keep the TextStyle
    // defaults.
    if (attributes.Has(L"font"))
        d->style.font = AttributeLabel(attributes, L"font");
    if (attributes.Has(L"color"))
        d->style.color = ParseColor(attributes.GetStringCopy(L"color"));
    if (attributes.Has(L"bgColor"))
        d->style.bgColor = ParseColor(attributes.GetStringCopy(L"bgColor"));
    if (attributes.Has(L"textMode"))
        d->style.textMode = Graphics::ParseTextMode(attributes.GetStringCopy(L"textMode"));
    if (attributes.Has(L"textResource"))
        d->textResource = AttributeLabel(attributes, L"textResource");
    d->noBlur = attributes.GetBool(L"noBlur", false);
    d->justify = ParseHAlign(attributes.GetStringCopy(L"textJustify"), 0);
    d->width = attributes.GetFloat(L"width", 0.0f);
    d->text = attributes.GetStringCopy(L"text");
    return d;
}

SceneNode* StyledTextSpriteNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const StyledTextSpriteNodeDescriptor&>(descriptor);
    // The node starts at the origin, since the descriptor carries no position.
    auto* node = new StyledTextSpriteNode(Vector2<float>(), d.text.c_str(), d.style, d.width);
    node->SetJustify(d.justify);
    // A named text resource replaces the inline text after justify is set, going through SetText,
    // which escapes it and lays out again.
    if (!d.textResource.IsEmpty())
        node->SetTextResource(d.textResource);
    node->SetNoBlur(d.noBlur);
    return node;
}

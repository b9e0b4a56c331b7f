/*
 * Implements a single-line text field. The constructor finds the text area inside the frame from
 * the frame list's pictures and stretches it by whole middle rows until a line of the font fits.
 * SetText is the step every change goes through: it cuts the text to the limit, clamps the cursor
 * index and calls PlaceCursor. PlaceCursor turns the cursor index into a pixel position and
 * updates the horizontal scroll. OnKeyDown edits a copy and commits it only if the limits hold,
 * and Draw paints the frame, the scrolled and clipped text, and the blinking cursor.
 */
#include "Scene/Controls/TextEditNode.h"

#include "Base/KeyCodes.h"
#include "Base/IAttributeContainer.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/Font.h"
#include "Graphics/IImageList.h"
#include "Graphics/Image.h"
#include "Platform/System/KeyText.h"
#include "Scene/Controls/ControlHelpers.h"
#include "Scene/Nodes/FontHandle.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

using namespace Tavrin;
using namespace Tavrin::KeyCodes;

TextEditNode::TextEditNode(Label name, const Vector2<float>& position, IImageList* fieldImages, IImage* cursorImage,
                           float width, Font* font, const ColorF& color)
    : SceneNode(name),
      fieldImages(fieldImages),
      cursorImage(cursorImage)
{
    SetColor(color);
    this->font = font;
    SetPosition(position);
    SceneNode::SetWidth(width);

    const float lineHeight = font ? float(font->GetLineHeight()) : 0.0f;
    if (!fieldImages)
    {
        textArea = Rect<float>(0.0f, 0.0f, width, lineHeight);
        SceneNode::SetHeight(textArea.height);
    }
    else
    {
        // The left and right margins are the widths of frames 3 and 5, the top margin is frame 0's
        // height, and frame 3's height is the repeatable row.
        const float left = float(fieldImages->GetWidth(3)), right = float(fieldImages->GetWidth(5));
        const float rowHeight = float(fieldImages->GetHeight(3));
        textArea = Rect<float>(left, float(fieldImages->GetHeight(0)), width - (left + right), 0.0f);
        if (rowHeight > 0.0f)
        {
            while (lineHeight > textArea.height)
                textArea.height += rowHeight;
        }
        else
        {
            // No middle row to repeat: one line of text.
            textArea.height = lineHeight;
        }
        // The node's height is the top, the text area and frame 6's bottom added together.
        SceneNode::SetHeight(float(fieldImages->GetHeight(0)) + textArea.height + float(fieldImages->GetHeight(6)));
    }
    cursorPos = textArea.GetPosition();
    scroll = 0.0f;
    SetHitTest(true);
    ConnectMouseDown([this](SceneNode*, MouseButton, int, int) { SetFocus(); });
}

void TextEditNode::SetText(const std::wstring& newText)
{
    text = newText;
    // -1 means no limit. Any other negative value counts as 0 and empties the text.
    if (maxCharacters != -1 && text.size() > size_t(std::max(maxCharacters, 0)))
        text.resize(size_t(std::max(maxCharacters, 0)));
    // This keeps the cursor index inside a text that has just been shortened.
    cursor = std::min(cursor, unsigned(text.size()));
    PlaceCursor();
}

void TextEditNode::PlaceCursor()
{
    // Without a font, cursorPos and scroll keep their old values.
    if (!font)
        return;
    cursorPos = textArea.GetPosition();
    for (unsigned i = 0; i < cursor; ++i)
        cursorPos.x += float(font->GetAdvance(int(text[i]), i + 1 < text.size() ? int(text[i + 1]) : 0));
    const float right = textArea.x + textArea.width;
    // Scroll changes only as much as needed. With the area at x 4 and width 100 (right edge 104)
    // and the cursor at 130, scroll becomes -26 and the cursor shows at 104. Moving back left
    // raises scroll toward 0.
    if (right < cursorPos.x + scroll)
        scroll = right - cursorPos.x;
    else if (cursorPos.x + scroll < textArea.x)
        scroll = textArea.x - cursorPos.x;
}

void TextEditNode::SetCursorIndex(unsigned index)
{
    cursor = index;
    // Re-setting the same text clamps the new index and repositions the cursor.
    SetText(text);
}

void TextEditNode::SetMaxCharacters(int value)
{
    maxCharacters = value;
    // The current text is cut to the new limit straight away.
    SetText(text);
}

void TextEditNode::OnUpdate(float dt)
{
    blinkTime += dt;
}

bool TextEditNode::IsCursorShown() const
{
    // Each half second flips the cursor: blinkTime 0.3 truncates to 0 and shows it, while 0.7
    // gives 1 and hides it.
    return (long long)(std::trunc(blinkTime * 2.0f)) % 2 == 0;
}

int TextEditNode::TranslateKey(int key)
{
    std::uint16_t character = 0;
    if (!GetKeyCharacter(key, character))
        return 0;
    return character;
}

MessageResult TextEditNode::OnKeyDown(int key)
{
    // Keyboard-mode keys pass through untouched, so they never type into the field.
    if (!HasFocus() || key == KEY_MODE_TOGGLE || key == KEY_MODE_LEAVE)
        return MessageNotHandled;
    std::wstring edited = text;
    unsigned position = cursor;
    bool changed = true;
    // Backspace at 0, Delete at the end and Left at 0 match no branch here and fall to the
    // typed-character path.
    if (key == VK_BACK && position > 0)
    {
        edited.erase(position - 1, 1);
        --position;
    }
    else if (key == VK_DELETE && position < edited.size())
    {
        edited.erase(position, 1);
    }
    else if (key == VK_HOME)
    {
        position = 0;
    }
    else if (key == VK_END)
    {
        position = unsigned(edited.size());
    }
    else if (key == VK_LEFT && position > 0)
    {
        --position;
    }
    else if (key == VK_RIGHT)
    {
        // Right at the end leaves the position alone but still counts as an accepted key and
        // broadcasts.
        position = std::min(position + 1, unsigned(edited.size()));
    }
    else if (key == VK_RETURN || key == VK_TAB || key == VK_ESCAPE)
    {
        // Return, Tab and Escape are left unhandled for other nodes.
        return MessageNotHandled;
    }
    else
    {
        changed = false;
    }

    if (!changed)
    {
        // The character classes apply to ASCII codes only; game-pad and other high codes are
        // no characters.
        const bool letterOrDigit = key >= 0 && key <= 127 && std::isalnum(key);
        // Letters and digits are judged on the key code, punctuation on the translated character.
        const int character = TranslateKey(key);
        if (character < 32 || character > 127)
            return MessageNotHandled;
        if (!letterOrDigit && key != VK_SPACE && !IsPunctuationCharacter(static_cast<unsigned char>(character)))
            return MessageNotHandled;
        edited.insert(edited.begin() + position, wchar_t(character));
        ++position;
    }

    // An edit over the limit is swallowed: the key reports handled, but the text stays unchanged
    // and nothing is broadcast.
    if (maxCharacters != -1 && edited.size() > size_t(std::max(maxCharacters, 0)))
        return MessageHandled;
    // The whole edited string is measured in font pixels against the limit.
    if (maxStringWidth != -1 && font && font->GetTextWidth(edited) > maxStringWidth)
        return MessageHandled;
    // The cursor is set before SetText, so SetText clamps the new index and PlaceCursor uses it.
    cursor = position;
    SetText(edited);
    BroadcastNodeEvent(this, "TextEditChange");
    return MessageHandled;
}

void TextEditNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    const Rect<float>& world = GetWorldBounds();
    const float x = world.x + offset.x, y = world.y + offset.y;
    const Rect<float>& local = GetLocalBounds();
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();
    const float alpha = GetWorldColor().a;

    // The frame takes only the node's alpha, not its colour.
    Graphics::DrawSettings frameSettings = Graphics::CopyDrawSettings();
    frameSettings.imageColor.a = alpha;
    if (IsClipEnabled())
        frameSettings.clipRect = GetClipRect();
    if (fieldImages)
        Graphics::DrawNineBrush(fieldImages, 0, x, y, local.width, local.height, frameSettings, canvas);

    // The text clip is the text area moved to screen coordinates.
    Rect<int> clip(int(x + textArea.x), int(y + textArea.y), int(textArea.width), int(textArea.height));
    const Rect<int>& nodeClip = GetClipRect();
    // The clip is intersected with the node's clip; an empty overlap gives a 0-sized rectangle.
    if (!nodeClip.IsEmpty())
    {
        const int left = std::max(clip.x, nodeClip.x), top = std::max(clip.y, nodeClip.y);
        const int right = std::min(clip.GetRight(), nodeClip.GetRight());
        const int bottom = std::min(clip.GetBottom(), nodeClip.GetBottom());
        clip = Rect<int>(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
    }
    Graphics::DrawSettings textSettings = Graphics::CopyDrawSettings();
    textSettings.font = font;
    textSettings.color = GetWorldColor();
    textSettings.clipRect = clip;
    if (font)
        Graphics::DrawText(text, x + textArea.x + scroll, y + textArea.y, textSettings, canvas);

    if (HasFocus() && cursorImage && IsCursorShown())
    {
        Graphics::DrawSettings cursorSettings = Graphics::CopyDrawSettings();
        cursorSettings.imageColor.a = alpha;
        cursorSettings.hAlign = 1;
        // The cursor is shifted by the same scroll as the text, so it stays on its character.
        Graphics::DrawImage(cursorImage, x + cursorPos.x + scroll, y + cursorPos.y, cursorSettings, canvas);
    }
}

SceneNodeDescriptor* TextEditNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new TextEditNodeDescriptor;
    d->fieldImages = AttributeLabel(attributes, L"fieldImages");
    d->cursorImage = AttributeLabel(attributes, L"cursorImage");
    d->font = AttributeLabel(attributes, L"font");
    d->width = attributes.GetFloat(L"width", 0.0f);
    d->maxCharacters = attributes.GetInt(L"maxCharacters", -1);
    d->maxStringWidth = attributes.GetInt(L"maxStringWidth", -1);
    return d;
}

SceneNode* TextEditNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const TextEditNodeDescriptor&>(descriptor);
    auto* edit =
        new TextEditNode(Label(), Vector2<float>(), ResourceHandle<IImageList>(d.fieldImages).Get(),
                         ResourceHandle<Image>(d.cursorImage).Get(), d.width, FontHandle(d.font).Get(), OpaqueWhite());
    edit->SetMaxCharacters(d.maxCharacters);
    edit->SetMaxStringWidth(d.maxStringWidth);
    return edit;
}

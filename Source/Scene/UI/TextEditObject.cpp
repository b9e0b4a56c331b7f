/*
 * One-line text field that keeps the text, a caret index, the caret's pixel position and a
 * horizontal scroll. SetText does the shared work: it enforces the character limit, clamps the
 * caret, recomputes the caret position from font advances and adjusts the scroll. SetCaret and
 * SetMaxCharacters rerun it on the current text. OnKeyDown edits a copy, refuses insertions that
 * break a limit, then commits through SetText and broadcasts. Draw paints the frame, then the
 * clipped text, then the caret animation, which is timed by OnUpdate.
 */
#include "Scene/UI/TextEditObject.h"

#include "Base/KeyCodes.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/Font.h"
#include "Graphics/Image.h"
#include "Platform/System/KeyText.h"

#include <algorithm>
#include <cstdint>

namespace Tavrin {

using namespace KeyCodes;

TextEditObject::TextEditObject(const Label& name, float layer, const Vector2<float>& location, IImageList* fieldImages,
                               Image* cursorImage, float width, Font* font, const ColorF& textColor)
    : ControlObject(name, layer),
      fieldImages(fieldImages)
{
    SetColor(textColor);
    SetFont(font);
    // The text area starts after frame 3's width and below frame 0's height, and its width leaves
    // out frames 3 and 5.
    textOrigin = Vector2<float>(float(UIFrames::Width(fieldImages, 3)), float(UIFrames::Height(fieldImages, 0)));
    textAreaWidth = width - float(UIFrames::Width(fieldImages, 3) + UIFrames::Width(fieldImages, 5));
    const float lineHeight = font ? float(font->GetLineHeight()) : 0.0f;
    // The area grows by whole frame-3 rows until it holds one line: rows of 8 and a line height of
    // 20 give 24.
    const float rowHeight = float(UIFrames::Height(fieldImages, 3));
    // A middle row of height 0 (or a missing frame list) would never reach the line height.
    if (rowHeight <= 0.0f)
        textAreaHeight = lineHeight;
    else
        while (lineHeight > textAreaHeight)
            textAreaHeight += rowHeight;
    caretPos = textOrigin;
    const float height =
        float(UIFrames::Height(fieldImages, 0)) + textAreaHeight + float(UIFrames::Height(fieldImages, 6));
    SetBounds(Rect<float>(location.x, location.y, width, height));
    // Frame 0 is the caret (not owned) or a default image, and frame 1 is a default image. Looping
    // at 2 fps switches between them every half second.
    if (cursorImage)
        cursorFrames.AddImage(cursorImage);
    else
        cursorFrames.AdoptImage(new Image());
    cursorFrames.AdoptImage(new Image());
    cursorAnimation.frames = &cursorFrames;
    cursorAnimation.flags = ImageListAnimation::Loop;
    cursorAnimation.fps = 2.0f;
}

int TextEditObject::TextWidth(const std::wstring& value)
{
    return HasFont() ? GetFont()->GetTextWidth(value) : 0;
}

void TextEditObject::SetText(const std::wstring& value)
{
    text = value;
    // A limit of -1 means none. A longer text is cut to the limit, and any other negative limit
    // empties it.
    if (maxCharacters != -1 && int(text.size()) > maxCharacters)
        text.resize(std::max(0, maxCharacters));
    // Keeps a caret set past the end, or below 0, inside the text.
    caret = std::clamp(caret, 0, int(text.size()));
    caretPos = textOrigin;
    if (HasFont())
        for (int i = 0; i < caret; ++i)
        {
            const int next = i + 1 < int(text.size()) ? int(text[i + 1]) : 0;
            caretPos.x += float(GetFont()->GetAdvance(int(text[i]), next));
        }
    const float origin = textOrigin.x;
    // Shifts the text just enough to keep the caret in view. With origin 4, width 100 and the
    // caret at 134 with scroll 0, scroll becomes 100 - 130 = -30, so the caret draws at 104, the
    // right edge. A caret left of the origin is pulled back to the origin instead.
    if (origin + textAreaWidth < caretPos.x + scrollX)
        scrollX = textAreaWidth - (caretPos.x - origin);
    else if (origin > caretPos.x + scrollX)
        scrollX = origin - caretPos.x;
}

void TextEditObject::SetCaret(int index)
{
    caret = index;
    SetText(text);
}

void TextEditObject::SetMaxCharacters(int count)
{
    maxCharacters = count;
    SetText(text);
}

void TextEditObject::OnUpdate(float dt)
{
    blinkTime += dt;
}

void TextEditObject::Draw()
{
    if (!IsVisible())
        return;
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();
    Graphics::DrawNineBrush(fieldImages, 0, bounds.x, bounds.y, bounds.width, bounds.height,
                            Graphics::GetDrawSettings(), canvas);
    if (HasFont())
    {
        Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
        settings.SetFont(GetFont()).SetColor(GetColor());
        // The clip rectangle is truncated to whole pixels; text scrolled outside the area is
        // hidden.
        settings.SetClipRect(Rect<int>(static_cast<int>(bounds.x + textOrigin.x),
                                       static_cast<int>(bounds.y + textOrigin.y), static_cast<int>(textAreaWidth),
                                       static_cast<int>(textAreaHeight)));
        Graphics::DrawText(text, bounds.x + textOrigin.x + scrollX, bounds.y + textOrigin.y, settings, canvas);
    }
    if (IsFocused())
    {
        Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
        settings.SetLeftAligned(1);
        Graphics::DrawImageListAnimation(&cursorAnimation, blinkTime, bounds.x + caretPos.x + scrollX,
                                         bounds.y + caretPos.y, settings, canvas);
    }
}

bool TextEditObject::Translate(int key, wchar_t& character)
{
    std::uint16_t out = 0;
    // Only one character at or below 255 counts, so wider host characters are refused.
    if (!GetKeyCharacter(key, out) || out > 255)
        return false;
    character = wchar_t(out);
    return true;
}

MessageResult TextEditObject::OnKeyDown(int key)
{
    if (!IsFocused() || key == KEY_MODE_TOGGLE || key == KEY_MODE_LEAVE)
        return MessageNotHandled;
    // Edits go to a copy and a working caret, so a refused insertion leaves the field unchanged.
    std::wstring edited = text;
    int k = caret;
    bool inserted = false;
    // Backspace at 0, Delete at the end and Left at 0 fall through to the character branch, which
    // leaves them unhandled unless the host maps them to a printable character.
    if (key == VK_BACK && k > 0)
    {
        edited.erase(std::size_t(k - 1), 1);
        --k;
    }
    else if (key == VK_DELETE && k < int(edited.size()))
        edited.erase(std::size_t(k), 1);
    else if (key == VK_HOME)
        k = 0;
    else if (key == VK_END)
        k = int(edited.size());
    else if (key == VK_LEFT && k > 0)
        --k;
    else if (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE)
        return MessageNotHandled;
    else if (key == VK_RIGHT)
        k = std::min(int(edited.size()), k + 1);
    else
    {
        // Letters, digits and space pass by key code; any other key needs a translated character
        // that the punctuation test accepts.
        const bool letterOrDigit =
            (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || key == VK_SPACE;
        wchar_t character = 0;
        if (!Translate(key, character))
            return MessageNotHandled;
        // Control codes (Ctrl with a letter) are not text.
        if (character < 32 || character == 127)
            return MessageNotHandled;
        if (!letterOrDigit && !IsPunctuationCharacter(static_cast<unsigned char>(character)))
            return MessageNotHandled;
        edited.insert(std::size_t(k), 1, character);
        ++k;
        inserted = true;
    }
    // Only insertions are checked, so deletes and caret moves still work on an over-long text.
    // Without a font TextWidth is 0 and the width limit never refuses. A refused key still counts
    // as handled.
    if (inserted && ((maxCharacters != -1 && int(edited.size()) > maxCharacters) ||
                     (maxStringWidth != -1 && TextWidth(edited) > maxStringWidth)))
        return MessageHandled;
    caret = k;
    SetText(edited);
    // Sent for every accepted key, caret moves included, even when the text is unchanged.
    BroadcastEvent("TextEditChange");
    return MessageHandled;
}

MessageResult TextEditObject::OnMouseButtonDown(MouseButton, int x, int y)
{
    if (!Contains(float(x), float(y)))
        return MessageNotHandled;
    // A press inside takes focus but does not move the caret to the click.
    TakeFocus();
    return MessageHandled;
}

}

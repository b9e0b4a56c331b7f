#pragma once
#include "Base/ColorF.h"
#include "Base/Rect.h"
#include "Base/Vector2.h"
#include <cstdint>

namespace Tavrin {
class Font;
}

namespace Tavrin::Graphics {

class ICanvas;

// Flag bits of DrawSettings::flags.
enum DrawFlags : int
{
    DrawUseSourceRect = 1,
    DrawAlphaBlending = 2,
    DrawMirrorLeftRight = 4,
    DrawMirrorTopBottom = 8,
    DrawMirrorMask = 12,
};

// Status returned by every drawing function and canvas operation: 0 drawn, 1 nothing to do,
// -2 the canvas lacks the capability; other values are the canvas's own (negative = failure).
enum DrawStatus : int
{
    DrawDone = 0,
    DrawNothing = 1,
    DrawNoCapability = -2,
};

// Settings that go with every drawing call. A plain value: callers copy the current settings,
// change a field and pass the copy. Each setter changes one field and returns the record.
struct DrawSettings
{
    // The colours and rectangles start on 16-byte boundaries, where a copy of the record writes
    // its 16-byte pieces: one read right after a copy then finds its bytes in one earlier write
    // instead of waiting for two to reach the cache.
    Font* font;  // not owned
    alignas(16) ColorF color;
    ColorF effectColor;
    ColorF imageColor;
    Rect<int> clipRect;
    Rect<int> sourceRect;  // used only when flags bit 0 is set
    int flags;
    int textEffect;  // 0 none, 1 outline, 2 drop shadow
    int hAlign;  // 0 left, 1 centre, 2 right
    int vAlign;  // 0 top, 1 middle, 2 bottom

    // A copy of the default record (built once on first use).
    DrawSettings();

    DrawSettings& SetFont(Font* value)
    {
        font = value;
        return *this;
    }
    DrawSettings& SetColor(const ColorF& value)
    {
        color = value;
        return *this;
    }
    DrawSettings& SetColorRGBA(float r, float g, float b, float a)
    {
        color = ColorF(r, g, b, a);
        return *this;
    }
    DrawSettings& SetAlpha(float a)
    {
        color.a = a;
        return *this;
    }
    DrawSettings& SetEffectColor(const ColorF& value)
    {
        effectColor = value;
        return *this;
    }
    DrawSettings& SetEffectAlpha(float a)
    {
        effectColor.a = a;
        return *this;
    }
    DrawSettings& SetImageColor(const ColorF& value)
    {
        imageColor = value;
        return *this;
    }
    DrawSettings& SetImageAlpha(float a)
    {
        imageColor.a = a;
        return *this;
    }
    DrawSettings& SetClipRect(const Rect<int>& value)
    {
        clipRect = value;
        return *this;
    }
    DrawSettings& SetTextEffect(int value)
    {
        textEffect = value;
        return *this;
    }
    DrawSettings& SetLeftAligned(int value)
    {
        hAlign = value;
        return *this;
    }
    DrawSettings& SetTopAligned(int value)
    {
        vAlign = value;
        return *this;
    }
    DrawSettings& SetAlphaBlending(bool on)
    {
        flags = on ? (flags | DrawAlphaBlending) : (flags & ~DrawAlphaBlending);
        return *this;
    }
    DrawSettings& SetSourceRect(const Rect<int>& value)
    {
        sourceRect = value;
        flags |= DrawUseSourceRect;
        return *this;
    }
    DrawSettings& SetMirror(int mode)
    {
        flags = (flags & ~DrawMirrorMask) | ((mode & 3) << 2);
        return *this;
    }
    int GetFlags() const { return flags; }

    // The shared default record.
    static const DrawSettings& Default();

private:
    struct DefaultTag
    {};
    explicit DrawSettings(DefaultTag);
};

struct DrawContext
{
    ICanvas* canvas;
    DrawSettings settings;
};

// Input record of DrawSprites; records may sit inside larger records (the caller passes a stride).
struct SpriteRecord
{
    Vector2<float> position;  // centre
    ColorF color;
    Vector2<float> scale;
};

// Packs a colour as 0xAARRGGBB, each channel x 255 truncated (clamped to 0..255).
uint32_t PackColor(const ColorF& color);

// Blend of source s over destination d by s's alpha byte a: a = 0 keeps d, a = 255 gives s,
// else every byte becomes (s x (a + 1) + d x (255 - a)) >> 8.
inline uint32_t BlendPixel(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    if (a == 0)
        return d;
    if (a == 255)
        return s;
    const uint32_t ia = 255 - a, a1 = a + 1;
    const uint32_t rb = (((s & 0x00FF00FFu) * a1 + (d & 0x00FF00FFu) * ia) >> 8) & 0x00FF00FFu;
    const uint32_t ag = ((((s >> 8) & 0x00FF00FFu) * a1 + ((d >> 8) & 0x00FF00FFu) * ia)) & 0xFF00FF00u;
    return rb | ag;
}

}

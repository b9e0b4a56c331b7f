/*
 * Records each drawing request as a DrawCall in calls and returns 0, so a test can check which
 * calls the drawing code made and with what positions and settings. The public flags decide which
 * interfaces QueryInterface hands out: ICanvas always, quad drawing by default, and line, text and
 * sprite drawing only when switched on. DrawVertices records nothing and returns -2.
 */
#pragma once
// A canvas that records what reaches it, offering only the capabilities a test switches on.
#include "Graphics/ICanvas.h"
#include <string>
#include <vector>

namespace GraphicsTest {

struct DrawCall
{
    std::string what;  // "image", "stretched", "rotated", "text", "line", "sprites", "fill"
    Tavrin::IImage* image = nullptr;
    // Position passed with the call; for sprites x holds the count instead.
    float x = 0, y = 0;
    // Target rectangle of stretched and fill calls, empty for the others.
    Tavrin::Rect<int> rect;
    Tavrin::Graphics::DrawSettings settings;
    std::wstring text;
    // Rotation in radians, set only for rotated calls.
    float angle = 0;
};

inline DrawCall Call(const char* what, Tavrin::IImage* image, float x, float y, const Tavrin::Rect<int>& rect,
                     const Tavrin::Graphics::DrawSettings& settings)
{
    DrawCall call;
    call.what = what;
    call.image = image;
    call.x = x;
    call.y = y;
    call.rect = rect;
    call.settings = settings;
    return call;
}

class FakeCanvas : public Tavrin::Graphics::ICanvas,
                   public Tavrin::Graphics::IQuadDrawingCanvas,
                   public Tavrin::Graphics::ILineDrawingCanvas,
                   public Tavrin::Graphics::ITextDrawingCanvas,
                   public Tavrin::Graphics::ISpriteDrawingCanvas
{
public:
    bool quads = true, lines = false, text = false, sprites = false;
    Tavrin::Rect<int> bounds{0, 0, 1000, 1000};
    std::vector<DrawCall> calls;

    Tavrin::Label GetName() override { return Tavrin::Label("FakeCanvas"); }
    Tavrin::Rect<int> GetBounds() override { return bounds; }
    // Each interface is cast from this so the pointer handed out is the matching base subobject,
    // which differs among the several bases; out is written only on a match, and a switched-off
    // capability answers false as an unknown name does.
    bool QueryInterface(Tavrin::Label name, void** out) override
    {
        using namespace Tavrin::Graphics;
        void* found = nullptr;
        if (name == ICanvas::InterfaceName())
            found = static_cast<ICanvas*>(this);
        else if (quads && name == IQuadDrawingCanvas::InterfaceName())
            found = static_cast<IQuadDrawingCanvas*>(this);
        else if (lines && name == ILineDrawingCanvas::InterfaceName())
            found = static_cast<ILineDrawingCanvas*>(this);
        else if (text && name == ITextDrawingCanvas::InterfaceName())
            found = static_cast<ITextDrawingCanvas*>(this);
        else if (sprites && name == ISpriteDrawingCanvas::InterfaceName())
            found = static_cast<ISpriteDrawingCanvas*>(this);
        if (found)
            *out = found;
        return found != nullptr;
    }

    // The float rectangle is truncated into rect, so (1.9, 2.5, 3.7, 4.2) is stored as (1, 2, 3,
    // 4) while x and y keep the float values.
    int DrawFilledRect(const Tavrin::Rect<float>& r, const Tavrin::Graphics::DrawSettings& s) override
    {
        return Record(
            Call("fill", nullptr, r.x, r.y, Tavrin::Rect<int>(int(r.x), int(r.y), int(r.width), int(r.height)), s));
    }
    int DrawFilledRect(const Tavrin::Rect<int>& r, const Tavrin::Graphics::DrawSettings& s) override
    {
        return Record(Call("fill", nullptr, float(r.x), float(r.y), r, s));
    }
    int DrawImage(Tavrin::IImage* image, float x, float y, const Tavrin::Graphics::DrawSettings& s) override
    {
        return Record(Call("image", image, x, y, Tavrin::Rect<int>(), s));
    }
    int DrawStretchedImage(Tavrin::IImage* image, const Tavrin::Rect<int>& r,
                           const Tavrin::Graphics::DrawSettings& s) override
    {
        return Record(Call("stretched", image, float(r.x), float(r.y), r, s));
    }
    int DrawRotatedImage(Tavrin::IImage* image, float x, float y, Tavrin::Angle angle,
                         const Tavrin::Graphics::DrawSettings& s) override
    {
        DrawCall call = Call("rotated", image, x, y, Tavrin::Rect<int>(), s);
        call.angle = angle.radians;
        return Record(call);
    }
    int DrawVertices(int, Tavrin::IImage*, int, const Tavrin::Graphics::DrawVertex*,
                     const Tavrin::Graphics::DrawSettings&) override
    {
        return -2;
    }
    // Only the start point is kept; the end point is ignored.
    int DrawLine(float x1, float y1, float, float, const Tavrin::Graphics::DrawSettings& s) override
    {
        return Record(Call("line", nullptr, x1, y1, Tavrin::Rect<int>(), s));
    }
    int DrawText(const std::wstring& t, float x, float y, const Tavrin::Graphics::DrawSettings& s) override
    {
        DrawCall call = Call("text", nullptr, x, y, Tavrin::Rect<int>(), s);
        call.text = t;
        return Record(call);
    }
    int DrawSprites(Tavrin::IImage* image, int count, const Tavrin::Graphics::SpriteRecord*, int,
                    const Tavrin::Graphics::DrawSettings& s) override
    {
        // The count is stored in x; the records and the stride are not kept.
        return Record(Call("sprites", image, float(count), 0, Tavrin::Rect<int>(), s));
    }

private:
    // Each recorded call reports success with 0.
    int Record(const DrawCall& call)
    {
        calls.push_back(call);
        return 0;
    }
};

}

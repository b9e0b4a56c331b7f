#pragma once
// The draws a frame makes on the software graphics platform's picture, recorded on their way
// through the screen canvas, and replayed straight through the blitter on the same picture: the
// reference of a frame's drawing that costs what its pictures cost and nothing of what chose
// them (scene walk, node tasks, text layout, particles).
// A recorder stands between the screen canvas and the platform's own canvas while it records:
// each call goes on to the platform unchanged, and is noted as the blitter call (or plain fill)
// the software platform makes of it. A picture the platform draws mirrored left to right, which
// it mirrors into a new picture at each draw, is noted as the blitter's own mirrored stretch of
// the same picture; a picture turned without turned copies ready, and circles and ellipses, are
// counted as not recorded (the level draws none).
#include "Base/Rect.h"
#include "Graphics/Blitter.h"
#include "Graphics/DrawSettings.h"
#include "Graphics/Drawing.h"
#include "Graphics/ICanvas.h"
#include "Graphics/Image.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace DrawReplay {

struct Draw
{
    enum Kind
    {
        Blit,  // BlitImage of image at (x, y)
        Stretch,  // BlitStretchedImage of image into rect
        Fill,  // rect (already clipped) filled with color
        Pixel,  // color at (x, y)
    };
    Kind kind;
    const Tavrin::Image* image;
    int x, y;
    Tavrin::Rect<int> rect;
    std::uint32_t color;
    Tavrin::Graphics::DrawSettings settings;
};

// One frame's draws, in order.
struct Recording
{
    std::vector<Draw> draws;
    int notRecorded = 0;  // calls that drew but could not be noted
};

// Draws the recording into target as the software platform's canvas drew it, through the blitter.
inline void Replay(const Recording& recording, const Tavrin::Graphics::BlitTarget& target)
{
    using namespace Tavrin::Graphics;
    for (const Draw& draw : recording.draws)
        switch (draw.kind)
        {
        case Draw::Blit: BlitImage(draw.image, draw.x, draw.y, target, draw.settings); break;
        case Draw::Stretch: BlitStretchedImage(draw.image, draw.rect, target, draw.settings); break;
        case Draw::Fill:
            for (int row = draw.rect.y; row < draw.rect.y + draw.rect.height; ++row)
                std::fill_n(target.pixels + std::size_t(row) * std::size_t(target.width) + draw.rect.x, draw.rect.width,
                            draw.color);
            break;
        case Draw::Pixel: target.pixels[std::size_t(draw.y) * std::size_t(target.width) + draw.x] = draw.color; break;
        }
}

// Stands for the platform's canvas (the one it offers as the screen's) and notes what it is asked
// to draw. The software platform offers quads, pixels and ellipses; so does the recorder, where
// the platform does.
class Recorder : public Tavrin::Graphics::ICanvas,
                 public Tavrin::Graphics::IQuadDrawingCanvas,
                 public Tavrin::Graphics::IPixelSettingCanvas,
                 public Tavrin::Graphics::IEllipseDrawingCanvas
{
public:
    // The draws that call makes on the screen's canvas, which is screen; they reach it too.
    Recording Record(Tavrin::Graphics::ICanvas* screen, const std::function<void()>& call)
    {
        using namespace Tavrin::Graphics;
        inner = screen;
        quads = QueryCanvas<IQuadDrawingCanvas>(screen);
        pixels = QueryCanvas<IPixelSettingCanvas>(screen);
        ellipses = QueryCanvas<IEllipseDrawingCanvas>(screen);
        recording = Recording();
        Active() = this;
        SetScreenCanvasSource(+[]() -> ICanvas* { return Active(); });
        call();
        SetScreenCanvasSource(nullptr);
        Active() = nullptr;
        return std::move(recording);
    }

    Tavrin::Label GetName() override { return inner->GetName(); }
    Tavrin::Rect<int> GetBounds() override { return inner->GetBounds(); }
    bool QueryInterface(Tavrin::Label name, void** out) override
    {
        using namespace Tavrin::Graphics;
        if (name == ICanvas::InterfaceName())
            *out = static_cast<ICanvas*>(this);
        else if (name == IQuadDrawingCanvas::InterfaceName() && quads)
            *out = static_cast<IQuadDrawingCanvas*>(this);
        else if (name == IPixelSettingCanvas::InterfaceName() && pixels)
            *out = static_cast<IPixelSettingCanvas*>(this);
        else if (name == IEllipseDrawingCanvas::InterfaceName() && ellipses)
            *out = static_cast<IEllipseDrawingCanvas*>(this);
        else
            return false;
        return true;
    }

    int DrawFilledRect(const Tavrin::Rect<float>& rect, const Tavrin::Graphics::DrawSettings& settings) override
    {
        NoteFill(Tavrin::Rect<int>(int(rect.x), int(rect.y), int(rect.width), int(rect.height)), settings);
        return quads->DrawFilledRect(rect, settings);
    }
    int DrawFilledRect(const Tavrin::Rect<int>& rect, const Tavrin::Graphics::DrawSettings& settings) override
    {
        NoteFill(rect, settings);
        return quads->DrawFilledRect(rect, settings);
    }
    int DrawImage(Tavrin::IImage* image, float x, float y, const Tavrin::Graphics::DrawSettings& settings) override
    {
        using namespace Tavrin::Graphics;
        if (auto* source = dynamic_cast<Tavrin::Image*>(image))
        {
            const int ix = int(x), iy = int(y);
            if (settings.flags & DrawMirrorMask)
            {
                const bool useSource = (settings.flags & DrawUseSourceRect) != 0;
                const int w = useSource ? settings.sourceRect.width : source->GetWidth();
                const int h = useSource ? settings.sourceRect.height : source->GetHeight();
                recording.draws.push_back({Draw::Stretch, source, 0, 0, Tavrin::Rect<int>(ix, iy, w, h), 0, settings});
            }
            else
                recording.draws.push_back({Draw::Blit, source, ix, iy, Tavrin::Rect<int>(), 0, settings});
        }
        return quads->DrawImage(image, x, y, settings);
    }
    int DrawStretchedImage(Tavrin::IImage* image, const Tavrin::Rect<int>& rect,
                           const Tavrin::Graphics::DrawSettings& settings) override
    {
        if (auto* source = dynamic_cast<Tavrin::Image*>(image))
            recording.draws.push_back({Draw::Stretch, source, 0, 0, rect, 0, settings});
        return quads->DrawStretchedImage(image, rect, settings);
    }
    // As the software platform turns a picture: its turned copy drawn centred on the point.
    int DrawRotatedImage(Tavrin::IImage* image, float centreX, float centreY, Tavrin::Angle angle,
                         const Tavrin::Graphics::DrawSettings& settings) override
    {
        if (auto* source = dynamic_cast<Tavrin::Image*>(image))
            if (Tavrin::Image* turned = source->GetRotated(angle))
                return DrawImage(turned, centreX - float(turned->GetWidth()) * 0.5f,
                                 centreY - float(turned->GetHeight()) * 0.5f, settings);
        return NotRecorded(quads->DrawRotatedImage(image, centreX, centreY, angle, settings));
    }
    int DrawVertices(int kind, Tavrin::IImage* image, int count, const Tavrin::Graphics::DrawVertex* vertices,
                     const Tavrin::Graphics::DrawSettings& settings) override
    {
        return NotRecorded(quads->DrawVertices(kind, image, count, vertices, settings));
    }

    void SetPixel(float x, float y, std::uint32_t color) override
    {
        const int ix = int(x), iy = int(y);
        if (inner->GetBounds().Contains(ix, iy))
            recording.draws.push_back({Draw::Pixel, nullptr, ix, iy, Tavrin::Rect<int>(), color, {}});
        pixels->SetPixel(x, y, color);
    }
    std::uint32_t GetPixel(float x, float y) override { return pixels->GetPixel(x, y); }

    int DrawLineCircle(float x, float y, float radius, const Tavrin::Graphics::DrawSettings& settings) override
    {
        return NotRecorded(ellipses->DrawLineCircle(x, y, radius, settings));
    }
    int DrawFilledCircle(float x, float y, float radius, const Tavrin::Graphics::DrawSettings& settings) override
    {
        return NotRecorded(ellipses->DrawFilledCircle(x, y, radius, settings));
    }
    int DrawLineEllipse(const Tavrin::Rect<float>& box, const Tavrin::Graphics::DrawSettings& settings) override
    {
        return NotRecorded(ellipses->DrawLineEllipse(box, settings));
    }
    int DrawFilledEllipse(const Tavrin::Rect<float>& box, const Tavrin::Graphics::DrawSettings& settings) override
    {
        return NotRecorded(ellipses->DrawFilledEllipse(box, settings));
    }

private:
    static Recorder*& Active()
    {
        static Recorder* active = nullptr;
        return active;
    }
    int NotRecorded(int result)
    {
        if (result == Tavrin::Graphics::DrawDone)
            ++recording.notRecorded;
        return result;
    }
    // As the software platform fills: the rectangle within the picture and the clip, opaque
    // colours only.
    void NoteFill(const Tavrin::Rect<int>& rect, const Tavrin::Graphics::DrawSettings& settings)
    {
        const Tavrin::Rect<int> bounds = inner->GetBounds();
        const Tavrin::Rect<int>& clip = settings.clipRect;
        const long long left = std::max({rect.x, bounds.x, clip.x}), top = std::max({rect.y, bounds.y, clip.y});
        const long long right = std::min(
            {(long long)rect.x + rect.width, (long long)bounds.x + bounds.width, (long long)clip.x + clip.width});
        const long long bottom = std::min(
            {(long long)rect.y + rect.height, (long long)bounds.y + bounds.height, (long long)clip.y + clip.height});
        const std::uint32_t color = Tavrin::Graphics::PackColor(settings.color);
        if (right <= left || bottom <= top || (color >> 24) < 128)
            return;
        recording.draws.push_back({Draw::Fill, nullptr, 0, 0,
                                   Tavrin::Rect<int>(int(left), int(top), int(right - left), int(bottom - top)), color,
                                   settings});
    }

    Tavrin::Graphics::ICanvas* inner = nullptr;
    Tavrin::Graphics::IQuadDrawingCanvas* quads = nullptr;
    Tavrin::Graphics::IPixelSettingCanvas* pixels = nullptr;
    Tavrin::Graphics::IEllipseDrawingCanvas* ellipses = nullptr;
    Recording recording;
};

}

#pragma once
#include "Graphics/ICanvas.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Platform/Host/HostDDraw.h"
#include <cstdint>
#include <memory>

namespace Tavrin {

// The software graphics back end (kind 1, "DDraw7"): every frame is drawn by the engine's
// blitters into a 32-bit frame buffer in memory, which is itself the screen canvas; at the end
// of the frame it is converted row by row into an off-screen surface in the display's layout
// (on a 32-bit display the surface is the frame buffer) and presented. Frame errors become
// skipped frames. Main thread only.
class DDraw7GraphicsPlatform : public IGraphicsPlatform,
                               public Graphics::ICanvas,
                               public Graphics::IQuadDrawingCanvas,
                               public Graphics::IPixelSettingCanvas,
                               public Graphics::IEllipseDrawingCanvas
{
public:
    enum Flags : std::uint32_t
    {
        FlagCustomCursor = 1,
        FlagDrawn = 2
    };

    DDraw7GraphicsPlatform();
    ~DDraw7GraphicsPlatform() override;

    Label GetName() override;
    void PrepareMode(const WindowMode&) override {}
    int GetKind() override { return 1; }
    void Initialize(const WindowMode& mode) override;
    void Shutdown() override;
    int BeginFrame() override;
    int EndFrame() override;
    Graphics::ICanvas* GetCanvas() override { return this; }
    ITexture* CreateTexture(Image*) override { return nullptr; }
    bool IsCustomCursorEnabled() override { return (flags & FlagCustomCursor) != 0; }
    void SetCustomCursorEnabled(bool enabled) override;
    void SetCursorImage(IImage* image, const Vector2<int>& hotSpot) override;
    IImage* GetCursorImage() override { return cursorImage; }
    Vector2<int> GetCursorHotSpot() override { return cursorHotSpot; }

    Rect<int> GetBounds() override { return frameRect; }
    bool QueryInterface(Label name, void** out) override;

    int DrawFilledRect(const Rect<float>& rect, const Graphics::DrawSettings& settings) override;
    int DrawFilledRect(const Rect<int>& rect, const Graphics::DrawSettings& settings) override;
    int DrawImage(IImage* image, float x, float y, const Graphics::DrawSettings& settings) override;
    int DrawStretchedImage(IImage* image, const Rect<int>& rect, const Graphics::DrawSettings& settings) override;
    int DrawRotatedImage(IImage* image, float x, float y, Angle angle, const Graphics::DrawSettings& settings) override;
    int DrawVertices(int, IImage*, int, const Graphics::DrawVertex*, const Graphics::DrawSettings&) override
    {
        return Graphics::DrawNoCapability;
    }

    // Coordinates outside the frame are ignored (GetPixel gives 0 there).
    void SetPixel(float x, float y, std::uint32_t color) override;
    std::uint32_t GetPixel(float x, float y) override;

    int DrawLineCircle(float x, float y, float radius, const Graphics::DrawSettings& settings) override;
    int DrawFilledCircle(float x, float y, float radius, const Graphics::DrawSettings& settings) override;
    int DrawLineEllipse(const Rect<float>& box, const Graphics::DrawSettings& settings) override;
    int DrawFilledEllipse(const Rect<float>& box, const Graphics::DrawSettings& settings) override;

    std::uint32_t GetFlags() const { return flags; }
    int GetSurfaceBitCount() const { return surfaceBitCount; }
    int GetFormat16() const { return format16; }
    std::uint32_t* GetFramePixels() { return pixels.get(); }

    // The 16-bit layout code (0 5-5-5, 1 6-5-5, 2 5-6-5, 3 5-5-6) of the masks, or -1.
    static int FindFormat16(std::uint32_t red, std::uint32_t green, std::uint32_t blue);
    // One row of 0xAARRGGBB words into a surface row of 32, 24 or 16 bits (format16 for 16);
    // other bit counts leave the row as it was. A 32-bit row onto itself is left as it is.
    static void ConvertRow(const std::uint32_t* from, void* to, int width, int bitCount, int format16);

private:
    // A circle or ellipse outline or fill from the quarter-circle points; see the cpp.
    int DrawCircleShape(float cx, float cy, float radius, bool filled, const Graphics::DrawSettings& settings);
    int DrawEllipseShape(const Rect<float>& box, bool filled, const Graphics::DrawSettings& settings);
    void Plot(int x, int y, std::uint32_t color, const Rect<int>& clip);
    void Span(int x1, int x2, int y, std::uint32_t color, const Rect<int>& clip);
    Rect<int> ShapeClip(const Graphics::DrawSettings& settings) const;

    std::uint32_t flags = FlagCustomCursor;
    IImage* cursorImage = nullptr;
    Vector2<int> cursorHotSpot = Vector2<int>(0, 0);
    Rect<int> frameRect;
    Host::IDirectDrawSurface7* surface = nullptr;
    int surfaceBitCount = 0;
    int format16 = -1;
    std::unique_ptr<std::uint32_t[]> pixels;
};

}

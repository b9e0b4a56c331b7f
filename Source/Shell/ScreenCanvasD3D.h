#pragma once
#include "Graphics/ICanvas.h"
#include "Platform/Host/HostD3D.h"

namespace Tavrin {
class D3DTexture;
}

namespace Tavrin::Graphics {

// The hardware platform's canvas: images become textured quads with the image's device
// texture, text batches of glyph quads (up to 100 glyphs a call), shapes untextured primitives.
// Results: 0 drawn, 1 nothing to do, -1 the device call failed (logged). Main thread only.
class cScreenCanvasD3D : public IScreen,
                         public ICanvas,
                         public IQuadDrawingCanvas,
                         public ILineDrawingCanvas,
                         public ITextDrawingCanvas,
                         public IEllipseDrawingCanvas,
                         public ISpriteDrawingCanvas
{
public:
    int BeginFrame() override { return 0; }
    int EndFrame() override { return 0; }

    Label GetName() override;
    Rect<int> GetBounds() override;
    bool QueryInterface(Label name, void** out) override;

    int DrawLine(float x1, float y1, float x2, float y2, const DrawSettings& settings) override;
    int DrawFilledRect(const Rect<float>& rect, const DrawSettings& settings) override;
    int DrawFilledRect(const Rect<int>& rect, const DrawSettings& settings) override;
    int DrawImage(IImage* image, float x, float y, const DrawSettings& settings) override;
    int DrawStretchedImage(IImage* image, const Rect<int>& rect, const DrawSettings& settings) override;
    int DrawRotatedImage(IImage* image, float x, float y, Angle angle, const DrawSettings& settings) override;
    int DrawVertices(int kind, IImage* image, int count, const DrawVertex* vertices,
                     const DrawSettings& settings) override;
    int DrawText(const std::wstring& text, float x, float y, const DrawSettings& settings) override;
    int DrawLineCircle(float x, float y, float radius, const DrawSettings& settings) override;
    int DrawFilledCircle(float x, float y, float radius, const DrawSettings& settings) override;
    int DrawLineEllipse(const Rect<float>& box, const DrawSettings& settings) override;
    int DrawFilledEllipse(const Rect<float>& box, const DrawSettings& settings) override;
    int DrawSprites(IImage* image, int count, const SpriteRecord* first, int stride,
                    const DrawSettings& settings) override;

    // The device texture of an image, made and attached on first use; null for images that
    // cannot have one.
    static D3DTexture* TextureOf(IImage* image);
    // Glyph batches drawn since the process started (one device call each).
    static int GetTextBatchCount();

private:
    int Draw(const char* operation, Host::D3DPRIMITIVETYPE type, IImage* image, const Host::D3DVERTEX* vertices,
             int count, bool log = true);
    int DrawTextInternal(IImage* image, int glyphs);
    bool ShapeOutside(float left, float top, float right, float bottom, const DrawSettings& settings);

    Rect<int> bounds;
};

}

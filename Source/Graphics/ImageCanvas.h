#pragma once
#include "Graphics/ICanvas.h"

namespace Tavrin {
class Image;
}

namespace Tavrin::Graphics {

// Software canvas drawing into an in-memory image ("ImageCanvas"): fills, blits, pixels, opaque
// circles and ellipses. Offers ICanvas, IQuadDrawingCanvas, IPixelSettingCanvas and
// IEllipseDrawingCanvas. Must not outlive its target image; its bounds are fixed at construction.
class cImageCanvas : public ICanvas,
                     public IQuadDrawingCanvas,
                     public IPixelSettingCanvas,
                     public IEllipseDrawingCanvas
{
public:
    explicit cImageCanvas(Image* target);

    static Label CanvasName();

    Label GetName() override;
    Rect<int> GetBounds() override { return bounds; }
    bool QueryInterface(Label name, void** out) override;

    int DrawFilledRect(const Rect<float>& rect, const DrawSettings& settings) override;
    int DrawFilledRect(const Rect<int>& rect, const DrawSettings& settings) override;
    int DrawImage(IImage* image, float x, float y, const DrawSettings& settings) override;
    int DrawStretchedImage(IImage* image, const Rect<int>& rect, const DrawSettings& settings) override;
    int DrawRotatedImage(IImage* image, float centreX, float centreY, Angle angle,
                         const DrawSettings& settings) override;
    int DrawVertices(int kind, IImage* image, int count, const DrawVertex* vertices,
                     const DrawSettings& settings) override;

    void SetPixel(float x, float y, uint32_t color) override;
    uint32_t GetPixel(float x, float y) override;

    int DrawLineCircle(float centreX, float centreY, float radius, const DrawSettings& settings) override;
    int DrawFilledCircle(float centreX, float centreY, float radius, const DrawSettings& settings) override;
    int DrawLineEllipse(const Rect<float>& box, const DrawSettings& settings) override;
    int DrawFilledEllipse(const Rect<float>& box, const DrawSettings& settings) override;

    Image* GetTarget() const { return target; }

private:
    int DrawCircle(float centreX, float centreY, float radius, const DrawSettings& settings, bool fill);
    int DrawEllipse(const Rect<float>& box, const DrawSettings& settings, bool fill);

    Image* target;
    Rect<int> bounds;
};

}

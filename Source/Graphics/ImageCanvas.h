#pragma once
#include "Graphics/Blitter.h"
#include "Graphics/ICanvas.h"
#include "Graphics/Image.h"
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace Tavrin::Graphics {

// Software canvas drawing into an in-memory image ("ImageCanvas"): fills, blits, pixels, opaque
// circles and ellipses. Offers ICanvas, IQuadDrawingCanvas, IPixelSettingCanvas and
// IEllipseDrawingCanvas. Must not outlive its target image; its bounds are fixed at construction.
class cImageCanvas : public ICanvas, public IQuadDrawingCanvas, public IPixelSettingCanvas, public IEllipseDrawingCanvas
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

    // DrawImage for a picture already known to be an Image, without the virtual call.
    int DrawImageAt(const Image* source, float x, float y, const DrawSettings& settings)
    {
        if (source == nullptr || target == nullptr)
            return DrawNothing;
        // Size read without the virtual call: no image type below BaseImage changes it.
        const BlitTarget blitTarget{target->GetPixels(), target->BaseImage::GetWidth(), target->BaseImage::GetHeight()};
        const int result = BlitImage(source, int(x), int(y), blitTarget, settings);
        if (result == DrawDone)
            target->SetDirty();
        return result;
    }
    // DrawImage without the virtual call.
    int DrawAnyImage(IImage* image, float x, float y, const DrawSettings& settings)
    {
        return DrawImageAt(ToImage(image), x, y, settings);
    }
    // The canvas itself when it is exactly an image canvas (not a type derived from it), else null.
    static cImageCanvas* Exactly(ICanvas* canvas)
    {
        return canvas != nullptr && typeid(*canvas) == typeid(cImageCanvas) ? static_cast<cImageCanvas*>(canvas)
                                                                            : nullptr;
    }

private:
    // The image as an Image, or null; remembers the last conversion of a type other than Image.
    Image* ToImage(IImage* image)
    {
        if (image == nullptr)
            return nullptr;
        const std::type_info* type = &typeid(*image);
        if (type == &typeid(Image))
            return static_cast<Image*>(image);
        // The step from an IImage to its Image depends only on the object's type and where the
        // IImage sits in it.
        char* const bytes = reinterpret_cast<char*>(image);
        const std::ptrdiff_t fromTop = bytes - static_cast<char*>(dynamic_cast<void*>(image));
        if (type == lastType && fromTop == lastFromTop)
            return lastStep == NotAnImage ? nullptr : reinterpret_cast<Image*>(bytes + lastStep);
        return ConvertImage(image, type, fromTop);
    }
    Image* ConvertImage(IImage* image, const std::type_info* type, std::ptrdiff_t fromTop);
    int DrawCircle(float centreX, float centreY, float radius, const DrawSettings& settings, bool fill);
    int DrawEllipse(const Rect<float>& box, const DrawSettings& settings, bool fill);

    Image* target;
    Rect<int> bounds;
    // Last conversion: the picture's type and place in its object, and the step to its Image
    // (NotAnImage when it has none).
    static constexpr std::ptrdiff_t NotAnImage = PTRDIFF_MIN;
    const std::type_info* lastType = nullptr;
    std::ptrdiff_t lastFromTop = 0;
    std::ptrdiff_t lastStep = 0;
};

}

#pragma once
#include "Base/Angle.h"
#include "Base/ColorF.h"
#include "Base/Label.h"
#include "Base/Rect.h"
#include "Graphics/DrawSettings.h"
#include <cstdint>
#include <string>

namespace Tavrin {
class IImage;
}

namespace Tavrin::Graphics {

// A drawing target. Capabilities are separate interfaces found by name with QueryInterface;
// a target that cannot do something does not offer it. Every operation returns a DrawStatus.
class ICanvas
{
public:
    virtual ~ICanvas() = default;
    virtual Label GetName() = 0;
    virtual Rect<int> GetBounds() = 0;
    // True, with the interface pointer in out, when the canvas offers the named capability.
    virtual bool QueryInterface(Label name, void** out) = 0;
    static Label InterfaceName();
};

// Input vertex of DrawVertices (kind 0 triangle strip, 1 fan, 2 list).
struct DrawVertex
{
    float x, y;
    ColorF color;
    float u, v;
};

class IQuadDrawingCanvas
{
public:
    virtual ~IQuadDrawingCanvas() = default;
    virtual int DrawFilledRect(const Rect<float>& rect, const DrawSettings& settings) = 0;
    virtual int DrawFilledRect(const Rect<int>& rect, const DrawSettings& settings) = 0;
    virtual int DrawImage(IImage* image, float x, float y, const DrawSettings& settings) = 0;
    virtual int DrawStretchedImage(IImage* image, const Rect<int>& rect, const DrawSettings& settings) = 0;
    virtual int DrawRotatedImage(IImage* image, float centreX, float centreY, Angle angle,
                                 const DrawSettings& settings) = 0;
    virtual int DrawVertices(int kind, IImage* image, int count, const DrawVertex* vertices,
                             const DrawSettings& settings) = 0;
    static Label InterfaceName();
};

class ILineDrawingCanvas
{
public:
    virtual ~ILineDrawingCanvas() = default;
    virtual int DrawLine(float x1, float y1, float x2, float y2, const DrawSettings& settings) = 0;
    static Label InterfaceName();
};

class IPixelSettingCanvas
{
public:
    virtual ~IPixelSettingCanvas() = default;
    virtual void SetPixel(float x, float y, uint32_t color) = 0;
    virtual uint32_t GetPixel(float x, float y) = 0;
    static Label InterfaceName();
};

class IEllipseDrawingCanvas
{
public:
    virtual ~IEllipseDrawingCanvas() = default;
    virtual int DrawLineCircle(float centreX, float centreY, float radius, const DrawSettings& settings) = 0;
    virtual int DrawFilledCircle(float centreX, float centreY, float radius, const DrawSettings& settings) = 0;
    virtual int DrawLineEllipse(const Rect<float>& box, const DrawSettings& settings) = 0;
    virtual int DrawFilledEllipse(const Rect<float>& box, const DrawSettings& settings) = 0;
    static Label InterfaceName();
};

class ITextDrawingCanvas
{
public:
    virtual ~ITextDrawingCanvas() = default;
    virtual int DrawText(const std::wstring& text, float x, float y, const DrawSettings& settings) = 0;
    static Label InterfaceName();
};

class ISpriteDrawingCanvas
{
public:
    virtual ~ISpriteDrawingCanvas() = default;
    // stride: distance in bytes from one record to the next.
    virtual int DrawSprites(IImage* image, int count, const SpriteRecord* first, int stride,
                            const DrawSettings& settings) = 0;
    static Label InterfaceName();
};

// Frame hooks of a screen canvas, called by its platform after the scene begins and before present.
class IScreen
{
public:
    virtual ~IScreen() = default;
    virtual int BeginFrame() = 0;
    virtual int EndFrame() = 0;
    static Label InterfaceName();
};

// The named capability of a canvas, or null when it does not offer it (or canvas is null).
template <class Interface>
Interface* QueryCanvas(ICanvas* canvas)
{
    void* out = nullptr;
    if (canvas == nullptr || !canvas->QueryInterface(Interface::InterfaceName(), &out))
        return nullptr;
    return static_cast<Interface*>(out);
}

}

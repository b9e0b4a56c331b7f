#pragma once
#include "Graphics/DrawSettings.h"
#include <cstdint>

namespace Tavrin {

namespace Graphics {
class ICanvas;
}

// Numbered frames (animations, button states, brushes). Invalid frames have size 0, alpha 0,
// pixel 0 and draw nothing (status 1).
class IImageList
{
public:
    virtual ~IImageList() = default;
    virtual int GetCount() const = 0;
    virtual int GetWidth(int frame) const = 0;
    virtual int GetHeight(int frame) const = 0;
    // Alpha byte of the frame's pixel at (x, y), for hit tests.
    virtual int GetAlpha(int frame, int x, int y) const = 0;
    virtual uint32_t GetPixel(int frame, int x, int y) const = 0;
    virtual int Draw(int frame, float x, float y, const Graphics::DrawSettings& settings,
                     Graphics::ICanvas* canvas) = 0;
};

}

#pragma once
#include "Graphics/ITexture.h"
#include <boost/intrusive_ptr.hpp>
#include <cstdint>

namespace Tavrin {

class IImage
{
public:
    virtual ~IImage() = default;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // Packed 0xAARRGGBB; 0 outside the image.
    virtual uint32_t GetPixel(int x, int y) const = 0;
    virtual void SetTexture(boost::intrusive_ptr<ITexture> texture) = 0;
    // Refreshes the texture first when the pixels changed since the last call; null without one.
    virtual ITexture* GetTexture() = 0;
};

}

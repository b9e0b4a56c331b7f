#pragma once
#include "Base/Rect.h"
#include "Graphics/ITexture.h"
#include "Platform/Host/HostDDraw.h"
#include "Shell/DisplayResource.h"

namespace Tavrin {

class Image;

// Where an image sits in its texture and which texture-coordinate range it covers.
struct TextureInfo
{
    Rect<int> imageRect;
    int offsetX = 0;
    int offsetY = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    float uExtent = 1.0f;
    float vExtent = 1.0f;
};

// The device copy of one image for the hardware platform. Owned by the image through its
// texture reference (count 1 at construction, the creator's). The surface is built on first
// use and dropped by Refresh, ReleaseResource and destruction. An image larger than the
// device's largest texture is scaled down into it; an empty image gets no surface.
class D3DTexture : public ITexture, public DisplayResource
{
public:
    explicit D3DTexture(Image* image);
    ~D3DTexture() override;

    void AddRef() override { ++count; }
    void Release() override;
    const TextureInfo& GetTextureInfo() const { return info; }
    int GetCount() const { return count; }
    void Refresh() override;

    void ReleaseResource() override;
    void RestoreResource() override {}

    // Builds the surface first when there is none; null when that failed.
    Host::IDirectDrawSurface7* GetSurface();

private:
    void RebuildSurface();

    int count = 1;
    Image* image;
    TextureInfo info;
    Host::IDirectDrawSurface7* surface = nullptr;
};

}

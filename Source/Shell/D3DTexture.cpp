/*
 * Builds and keeps the device texture for one image. The constructor fixes the texture size from
 * the display's GetTextureSize and the share of it the image covers. GetSurface makes the surface
 * lazily through RebuildSurface, which creates it, locks it and copies or scales the pixels in.
 * Refresh and ReleaseResource only drop the surface, so the next GetSurface builds it again from
 * the same image. Release deletes the object once the reference count reaches zero.
 */
#include "Shell/D3DTexture.h"

#include "Base/Errors.h"
#include "Platform/System/Log.h"
#include "Graphics/Image.h"
#include "Shell/Display.h"

#include <algorithm>
#include <cstring>

namespace Tavrin {

using namespace Host;

D3DTexture::D3DTexture(Image* source) : image(source)
{
    // A null image counts as 0x0. With no size or no display the texture size stays 0, so
    // RebuildSurface returns early and GetSurface gives null.
    const int w = image ? image->GetWidth() : 0, h = image ? image->GetHeight() : 0;
    info.imageRect = Rect<int>(0, 0, w, h);
    if (w <= 0 || h <= 0 || !CDisplay::Exists())
        return;
    try
    {
        // If the display throws engine_error here, the texture takes the image's own size, and
        // both extents become 1.
        const Vector2<int> size = CDisplay::Get().GetTextureSize(w, h);
        info.textureWidth = size.x;
        info.textureHeight = size.y;
    }
    catch (const engine_error&)
    {
        info.textureWidth = w;
        info.textureHeight = h;
    }
    // An image larger than the texture is scaled into all of it; a smaller one covers part.
    const bool scaled = w > info.textureWidth || h > info.textureHeight;
    // Example: a 300x200 image in a 512x256 texture gives uExtent 300/512 ≈ 0.586 and vExtent
    // 200/256 = 0.78125.
    info.uExtent = scaled ? 1.0f : static_cast<float>(w) / info.textureWidth;
    info.vExtent = scaled ? 1.0f : static_cast<float>(h) / info.textureHeight;
}

D3DTexture::~D3DTexture()
{
    if (surface)
        surface->Release();
}

void D3DTexture::Release()
{
    // At count 0 the object deletes itself, so nothing may use it after this call.
    if (--count == 0)
        delete this;
}

void D3DTexture::Refresh()
{
    // Only drops the surface; the next GetSurface rebuilds it from the image.
    ReleaseResource();
}

void D3DTexture::ReleaseResource()
{
    if (surface)
        surface->Release();
    surface = nullptr;
}

IDirectDrawSurface7* D3DTexture::GetSurface()
{
    if (!surface)
        RebuildSurface();
    return surface;
}

void D3DTexture::RebuildSurface()
{
    ReleaseResource();
    const int w = info.imageRect.width, h = info.imageRect.height;
    // Any missing piece leaves surface null, so GetSurface returns null and tries again on its
    // next call.
    if (!image || w <= 0 || h <= 0 || info.textureWidth <= 0 || info.textureHeight <= 0 || !image->GetPixels() ||
        !CDisplay::Exists())
        return;
    CDisplay& display = CDisplay::Get();
    IDirect3DDevice7* device = display.GetDevice();
    IDirectDraw7* directDraw = display.GetDirectDraw();
    if (!device || !directDraw)
        return;
    D3DDEVICEDESC7 caps;
    HRESULT result = device->GetCaps(&caps);
    if (result != D3D_OK)
    {
        Log("TextureContainer::Restore - IDirect3DDevice7::GetCaps returned 0x%08X - %s\n",
            static_cast<unsigned>(result), DescribeResult(result).c_str());
        return;
    }
    DDSURFACEDESC2 desc;
    desc.dwCaps = DDSCAPS_TEXTURE;
    desc.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;  // the renderer stands for a hardware device
    desc.dwWidth = static_cast<std::uint32_t>(info.textureWidth);
    desc.dwHeight = static_cast<std::uint32_t>(info.textureHeight);
    desc.hasPixelFormat = true;
    // The alpha format is used whenever the image has alpha or the display offers no opaque
    // format.
    desc.ddpfPixelFormat = (!display.HasOpaqueTextureFormat() || image->HasAlpha()) ? display.GetAlphaTextureFormat()
                                                                                    : display.GetOpaqueTextureFormat();
    result = directDraw->CreateSurface(desc, &surface);
    if (result != DD_OK || !surface)
    {
        Log("TextureContainer::Restore - IDirectDraw7::CreateSurface returned 0x%08X - %s\n",
            static_cast<unsigned>(result), DescribeResult(result).c_str());
        surface = nullptr;
        return;
    }
    DDSURFACEDESC2 locked;
    result = surface->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
    if (result != DD_OK || !locked.lpSurface)
    {
        Log("D3DTexture::RebuildSurface - IDirectDrawSurface7::Lock returned 0x%08X - %s\n",
            static_cast<unsigned>(result), DescribeResult(result).c_str());
        return;
    }
    // Sizes come from the locked description rather than from info, so the copy follows the
    // surface the driver actually made.
    const int tw = static_cast<int>(locked.dwWidth), th = static_cast<int>(locked.dwHeight);
    const std::uint32_t* pixels = image->GetPixels();
    auto* base = static_cast<std::uint8_t*>(locked.lpSurface);
    // When the image fits, each row is copied and its right padding is filled with the row's last
    // pixel. The bottom padding gets copies of the last image row, so the area outside the image
    // holds edge colours.
    if (w <= tw && h <= th)
    {
        for (int y = 0; y < h; ++y)
        {
            // lPitch is in bytes and may exceed tw*4, so each row is addressed from the byte base.
            auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<size_t>(y) * locked.lPitch);
            std::memcpy(row, pixels + static_cast<size_t>(y) * w, static_cast<size_t>(w) * 4);
            std::fill(row + w, row + tw, row[w - 1]);
        }
        for (int y = h; y < th; ++y)
            std::memcpy(base + static_cast<size_t>(y) * locked.lPitch,
                        base + static_cast<size_t>(h - 1) * locked.lPitch, static_cast<size_t>(tw) * 4);
    }
    else
    {
        // Larger than the device allows: nearest samples of the whole image fill the texture.
        for (int y = 0; y < th; ++y)
        {
            auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<size_t>(y) * locked.lPitch);
            // Example: with h=1024 and th=512, texture row 3 samples image row 3*1024/512 = 6. The
            // 64-bit product keeps y*h from overflowing.
            const int sy = static_cast<int>(static_cast<long long>(y) * h / th);
            for (int x = 0; x < tw; ++x)
                row[x] = pixels[static_cast<size_t>(sy) * w + static_cast<size_t>(static_cast<long long>(x) * w / tw)];
        }
    }
    result = surface->Unlock(nullptr);
    if (result != DD_OK)
        Log("D3DTexture::RebuildSurface - IDirectDrawSurface7::Unlock returned 0x%08X - %s\n",
            static_cast<unsigned>(result), DescribeResult(result).c_str());
}

}

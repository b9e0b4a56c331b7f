#pragma once
#include "Platform/Host/HostDDraw.h"
#include <cstdint>

// The Direct3D 7 stand-in: a device over the window's renderer. Blending, the texture filter
// and the clip rectangle apply to each draw. Primitives are textured, coloured triangles (lists, strips, fans), lines and
// points in pixel coordinates, y downward. Texture surfaces are memory surfaces whose device
// copy is made on first use and made again after a lost device. Main thread only.
namespace Host {

constexpr HRESULT D3D_OK = 0;

constexpr std::uint32_t D3DFVF_XYZ = 0x002;
constexpr std::uint32_t D3DFVF_DIFFUSE = 0x040;
constexpr std::uint32_t D3DFVF_TEX1 = 0x100;

enum D3DPRIMITIVETYPE
{
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6
};

// The two device states that change the picture. Blending, when on, is source alpha over
// inverse source alpha, and textures are always modulated by the vertex colour.
enum D3DRENDERSTATETYPE
{
    D3DRENDERSTATE_ALPHABLENDENABLE = 27
};

enum D3DTEXTURESTAGESTATETYPE
{
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17
};

constexpr std::uint32_t D3DTFG_POINT = 1;
constexpr std::uint32_t D3DTFG_LINEAR = 2;

// Device vertex of format D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1.
struct D3DVERTEX
{
    float x, y, z;
    std::uint32_t diffuse;  // 0xAARRGGBB
    float u, v;
};

struct D3DDEVICEDESC7
{
    bool powerOfTwoTextures;
    bool squareOnlyTextures;
    std::uint32_t dwMaxTextureWidth;
    std::uint32_t dwMaxTextureHeight;
};

class IDirect3DDevice7 : public RefCounted
{
public:
    HRESULT GetCaps(D3DDEVICEDESC7* desc);
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value);
    // Stage 0 only; the magnification filter is the one the renderer applies.
    HRESULT SetTextureStageState(int stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value);
    // Pixels outside the rectangle (device coordinates, right and bottom exclusive) are left as
    // they are; null draws everywhere.
    HRESULT SetClipRect(const RECT* rect);
    // A texture surface, or null for untextured drawing.
    HRESULT SetTexture(int stage, IDirectDrawSurface7* texture);
    // Fills the whole target with colour 0xAARRGGBB.
    HRESULT Clear(std::uint32_t color);
    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t vertexFormat, const D3DVERTEX* vertices, int count,
                          unsigned flags);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::uint32_t vertexFormat, const D3DVERTEX* vertices,
                                 int vertexCount, const std::uint16_t* indices, int indexCount, unsigned flags);

private:
    friend class IDirectDraw7;
    IDirect3DDevice7() = default;
    ~IDirect3DDevice7() override;
    DisplayContext* context = nullptr;
    IDirectDrawSurface7* texture = nullptr;
    bool alphaBlend = false;
    bool linearFilter = false;
    bool clipped = false;
    RECT clip = {0, 0, 0, 0};
};

}

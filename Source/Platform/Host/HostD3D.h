#pragma once
#include "Platform/Host/HostDDraw.h"
#include <cstdint>

// The Direct3D 7 stand-in: a device over the window's renderer. Render states are stored as
// set; the ones that change the picture (blending, texture filter, clip planes) are applied to
// each draw. Primitives are textured, coloured triangles (lists, strips, fans), lines and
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

// Render states (the subset the engine sets).
enum D3DRENDERSTATETYPE
{
    D3DRENDERSTATE_ZENABLE = 7,
    D3DRENDERSTATE_SHADEMODE = 9,
    D3DRENDERSTATE_ZWRITEENABLE = 14,
    D3DRENDERSTATE_LASTPIXEL = 16,
    D3DRENDERSTATE_SRCBLEND = 19,
    D3DRENDERSTATE_DESTBLEND = 20,
    D3DRENDERSTATE_CULLMODE = 22,
    D3DRENDERSTATE_DITHERENABLE = 26,
    D3DRENDERSTATE_ALPHABLENDENABLE = 27,
    D3DRENDERSTATE_FOGENABLE = 28,
    D3DRENDERSTATE_SPECULARENABLE = 29,
    D3DRENDERSTATE_EDGEANTIALIAS = 40,
    D3DRENDERSTATE_COLORKEYENABLE = 41,
    D3DRENDERSTATE_STENCILENABLE = 52,
    D3DRENDERSTATE_AMBIENT = 139,
    D3DRENDERSTATE_COLORVERTEX = 141,
    D3DRENDERSTATE_LOCALVIEWER = 142,
    D3DRENDERSTATE_NORMALIZENORMALS = 143,
    D3DRENDERSTATE_COLORKEYBLENDENABLE = 144,
    D3DRENDERSTATE_CLIPPING = 136,
    D3DRENDERSTATE_LIGHTING = 137,
    D3DRENDERSTATE_CLIPPLANEENABLE = 152,
    D3DRENDERSTATE_COUNT = 256
};

constexpr std::uint32_t D3DBLEND_SRCALPHA = 5;
constexpr std::uint32_t D3DBLEND_INVSRCALPHA = 6;
constexpr std::uint32_t D3DCULL_NONE = 1;
constexpr std::uint32_t D3DSHADE_GOURAUD = 2;

enum D3DTEXTURESTAGESTATETYPE
{
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_ADDRESS = 12,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
    D3DTSS_COUNT = 32
};

constexpr std::uint32_t D3DTOP_MODULATE = 4;
constexpr std::uint32_t D3DTA_DIFFUSE = 0;
constexpr std::uint32_t D3DTA_TEXTURE = 2;
constexpr std::uint32_t D3DTADDRESS_CLAMP = 3;
constexpr std::uint32_t D3DTFG_POINT = 1;
constexpr std::uint32_t D3DTFG_LINEAR = 2;
constexpr std::uint32_t D3DTFN_POINT = 1;
constexpr std::uint32_t D3DTFN_LINEAR = 2;

// Device vertex of format D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1.
struct D3DVERTEX
{
    float x, y, z;
    std::uint32_t diffuse;  // 0xAARRGGBB
    float u, v;
};

struct D3DVIEWPORT7
{
    std::uint32_t dwX, dwY, dwWidth, dwHeight;
    float dvMinZ, dvMaxZ;
};

struct D3DDEVICEDESC7
{
    bool powerOfTwoTextures;
    bool squareOnlyTextures;
    std::uint32_t dwMaxTextureWidth;
    std::uint32_t dwMaxTextureHeight;
};

class IDirect3DDevice7
{
public:
    unsigned long AddRef();
    unsigned long Release();
    HRESULT GetCaps(D3DDEVICEDESC7* desc);
    HRESULT SetViewport(const D3DVIEWPORT7& viewport);
    HRESULT GetViewport(D3DVIEWPORT7* viewport);
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value);
    std::uint32_t GetRenderState(D3DRENDERSTATETYPE state) const;
    HRESULT SetTextureStageState(int stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value);
    std::uint32_t GetTextureStageState(int stage, D3DTEXTURESTAGESTATETYPE type) const;
    // Plane (a, b, c, d) keeps the points where a x + b y + c z + d >= 0; the host supports
    // planes along the x and y axes, as the engine sets them.
    HRESULT SetClipPlane(int index, const float plane[4]);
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
    ~IDirect3DDevice7();
    unsigned long count = 1;
    DisplayContext* context = nullptr;
    IDirectDrawSurface7* texture = nullptr;
    std::uint32_t renderStates[D3DRENDERSTATE_COUNT] = {};
    std::uint32_t stageStates[D3DTSS_COUNT] = {};
    float planes[4][4] = {};
    D3DVIEWPORT7 viewport = {0, 0, 0, 0, 0.0f, 1.0f};
    bool inScene = false;
};

}

/*
 * Implements a Direct3D 7 device on top of the context's SDL_Renderer. Texture surfaces get an SDL
 * texture lazily through DeviceTexture, which makes it again after the context's generation
 * changes and uploads the surface pixels whenever the surface is marked dirty. DrawPrimitive
 * forwards to DrawIndexedPrimitive, which tries these paths in order: points and lines, textured
 * axis-aligned quads copied with SDL_RenderCopyExF, untextured quads filled as rectangles, and
 * finally general triangles through SDL_RenderGeometry. Each texture's blend mode, modulation and
 * scale mode are cached in its surface data so SDL is called only when a value changes; -1 marks a
 * value as unknown. The device setters only record values, and every draw applies them.
 */
#include "Platform/Host/HostD3D.h"

#include "Platform/Host/HostDisplayShared.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Host {

namespace {

// Reorders 0xAARRGGBB into SDL's r, g, b, a fields, keeping the low byte of each shift; e.g.
// 0x80FF2010 gives r 0xFF, g 0x20, b 0x10, a 0x80.
SDL_Color ToColor(std::uint32_t argb)
{
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                     static_cast<Uint8>(argb >> 24)};
}

// Scratch buffers reused by every draw.
std::vector<SDL_Vertex>& Vertices()
{
    // Function-local static: its capacity grows to fit the largest draw and is kept, so later
    // draws copy vertices without allocating.
    static std::vector<SDL_Vertex> buffer;
    return buffer;
}

std::vector<int>& Indices()
{
    static std::vector<int> buffer;
    return buffer;
}

// Axis-aligned textured quads (corners top-left, bottom-left, top-right, bottom-right, one
// colour) are copied as rectangles: the renderer's own triangle path widens textured
// rectangles by a pixel, its copy path places them exactly.
bool IsRectangle(const D3DVERTEX& tl, const D3DVERTEX& bl, const D3DVERTEX& tr, const D3DVERTEX& br)
{
    return tl.x == bl.x && tr.x == br.x && tl.y == tr.y && bl.y == br.y && tl.u == bl.u && tr.u == br.u &&
           tl.v == tr.v && bl.v == br.v && tl.diffuse == bl.diffuse && tl.diffuse == tr.diffuse &&
           tl.diffuse == br.diffuse && tr.x > tl.x && bl.y > tl.y;
}

void SetTextureScaleMode(IDirectDrawSurface7::Data& data, bool linear)
{
    // Kept as 0 or 1 so it can be compared with the int cached in the surface data.
    const int scale = linear ? 1 : 0;
    if (data.textureScaleMode == scale)
        return;
    // The renderer applies a texture's scale mode when it runs its queued draws, so the draws
    // queued before take the mode they were made with first.
    if (SDL_Renderer* renderer = LiveRenderer(data.context))
        SDL_RenderFlush(renderer);
    // Set only after the flush, so the queued draws are finished with the old mode.
    SDL_SetTextureScaleMode(data.texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    CountTextureStateCall();
    data.textureScaleMode = scale;
}

// Sets the texture's blend mode and colour and alpha modulation where they differ from what the
// surface last set.
void SetTextureState(IDirectDrawSurface7::Data& data, SDL_BlendMode blend, std::uint32_t argb)
{
    // After DeviceTexture makes a texture the cache is -1, which matches no blend mode, so the
    // first call always sets it.
    if (data.textureBlendMode != static_cast<int>(blend))
    {
        SDL_SetTextureBlendMode(data.texture, blend);
        CountTextureStateCall();
        data.textureBlendMode = static_cast<int>(blend);
    }
    // The cache is 64-bit so that -1 (unknown) is distinct from every 32-bit colour, including
    // 0xFFFFFFFF.
    if (data.textureModulation == static_cast<std::int64_t>(argb))
        return;
    const SDL_Color c = ToColor(argb);
    // With no known value, ~argb differs from argb in every bit, which forces both SDL calls
    // below; e.g. argb 0xFF808080 gives was 0x007F7F7F.
    const std::uint32_t was = data.textureModulation < 0 ? ~argb : static_cast<std::uint32_t>(data.textureModulation);
    // Colour and alpha modulation are separate SDL calls, and each is made only when its own bytes
    // changed; going from 0xFF808080 to 0x80808080 sets only the alpha.
    if ((was ^ argb) & 0x00FFFFFFu)
    {
        SDL_SetTextureColorMod(data.texture, c.r, c.g, c.b);
        CountTextureStateCall();
    }
    if ((was ^ argb) & 0xFF000000u)
    {
        SDL_SetTextureAlphaMod(data.texture, c.a);
        CountTextureStateCall();
    }
    data.textureModulation = argb;
}

// An opaque texture drawn at full alpha is copied without blending: the same pixels, and the
// software renderer copies rows instead of blending each pixel.
bool CopyRectangle(SDL_Renderer* renderer, IDirectDrawSurface7::Data& data, bool blend, bool linear,
                   const D3DVERTEX& tl, const D3DVERTEX& br)
{
    // Normalised texture coordinates are scaled to texels, and min/max keep the source rectangle
    // positive for a mirrored quad, whose mirroring becomes flip flags below. Example: a 64-wide
    // texture with u from 0.25 to 0.75 gives x 16 and w 32.
    const float tw = static_cast<float>(data.width), th = static_cast<float>(data.height);
    const float u0 = std::min(tl.u, br.u) * tw, u1 = std::max(tl.u, br.u) * tw;
    const float v0 = std::min(tl.v, br.v) * th, v1 = std::max(tl.v, br.v) * th;
    const SDL_Rect source = {static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                             static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};
    // A quad covering less than about half a texel rounds to an empty source; nothing is drawn and
    // the draw still counts as done.
    if (source.w <= 0 || source.h <= 0)
        return true;
    const SDL_FRect destination = {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    int flip = SDL_FLIP_NONE;
    // Texture coordinates that run backwards along an edge mirror the copy on that axis.
    if (br.u < tl.u)
        flip |= SDL_FLIP_HORIZONTAL;
    if (br.v < tl.v)
        flip |= SDL_FLIP_VERTICAL;
    // A copy of whole pixels onto whole pixels samples texel centres: either filter gives the
    // same picture, and the texture keeps the one it has.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // Exact means no renderer scale, one texel per destination pixel and whole-pixel placement;
    // only then is the scale mode left untouched, which avoids a flush.
    const bool exact = scaleX == 1 && scaleY == 1 && destination.w == static_cast<float>(source.w) &&
                       destination.h == static_cast<float>(source.h) && destination.x == std::floor(destination.x) &&
                       destination.y == std::floor(destination.y);
    if (!exact)
        SetTextureScaleMode(data, linear);
    // textureOpaque is computed at upload; the vertex colour is still passed as modulation, so a
    // tint applies even when blending is off.
    const bool opaque = data.textureOpaque && (tl.diffuse >> 24) == 0xFF;
    SetTextureState(data, blend && !opaque ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, tl.diffuse);
    return SDL_RenderCopyExF(renderer, data.texture, &source, &destination, 0.0, nullptr,
                             static_cast<SDL_RendererFlip>(flip)) == 0;
}

// The quads of a draw as (top-left, bottom-right) vertex indices, when every triangle pair
// is an axis-aligned rectangle in the engine's corner order; false otherwise.
bool FindRectangles(D3DPRIMITIVETYPE type, const D3DVERTEX* v, int count, const std::uint16_t* indices, int indexCount,
                    std::vector<std::pair<int, int>>& out)
{
    // Cleared so pairs from the previous draw are dropped; after a false return it may hold part
    // of a list, which the caller ignores.
    out.clear();
    // A lone non-indexed strip of four vertices in tl, bl, tr, br order; its triangles (0,1,2) and
    // (1,2,3) cover the quad.
    if (type == D3DPT_TRIANGLESTRIP && count == 4 && !indices)
    {
        if (!IsRectangle(v[0], v[1], v[2], v[3]))
            return false;
        out.emplace_back(0, 3);
        return true;
    }
    if (type != D3DPT_TRIANGLELIST)
        return false;
    if (indices)
    {
        // Each quad takes six indices a, a+1, a+2, a+3, a+2, a+1, i.e. triangles (tl,bl,tr) and
        // (br,tr,bl); e.g. 4,5,6,7,6,5 gives the pair (4,7). q[3] is the largest index, so
        // checking it against count bounds all four. An empty index list yields no rectangles and
        // returns true, so the draw does nothing.
        if (indexCount % 6 != 0)
            return false;
        for (int i = 0; i < indexCount; i += 6)
        {
            const std::uint16_t* q = indices + i;
            if (q[3] != q[1] + 2 || q[4] != q[2] || q[5] != q[1] || q[1] != q[0] + 1 || q[2] != q[0] + 2 ||
                q[3] >= count || !IsRectangle(v[q[0]], v[q[1]], v[q[2]], v[q[3]]))
                return false;
            out.emplace_back(q[0], q[3]);
        }
        return true;
    }
    // Six vertices per quad: tl, bl, tr, then copies of bl and tr, then br; the copies are checked
    // by position only.
    if (count % 6 != 0)
        return false;
    for (int i = 0; i < count; i += 6)
    {
        const D3DVERTEX* q = v + i;
        if (!IsRectangle(q[0], q[1], q[2], q[5]) || q[3].x != q[1].x || q[3].y != q[1].y || q[4].x != q[2].x ||
            q[4].y != q[2].y)
            return false;
        out.emplace_back(i, i + 5);
    }
    return true;
}

// Whether no pixel of the surface lets anything through.
bool IsOpaque(const IDirectDrawSurface7::Data& data)
{
    // A format without an alpha channel counts as opaque with no scan.
    if (!(data.format.dwFlags & DDPF_ALPHAPIXELS))
        return true;
    // A format that claims alpha but gives no mask is treated as having alpha in the top byte. A
    // pixel counts as opaque only when every mask bit is set, so one pixel below full alpha makes
    // the whole surface non-opaque.
    const std::uint32_t alphaMask = data.format.dwRGBAlphaBitMask ? data.format.dwRGBAlphaBitMask : 0xFF000000u;
    for (int y = 0; y < data.height; ++y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.bits) +
                                                                 static_cast<std::ptrdiff_t>(y) * data.pitch);
        for (int x = 0; x < data.width; ++x)
            if ((row[x] & alphaMask) != alphaMask)
                return false;
    }
    return true;
}

}

// Only 32-bit texture surfaces that have pixel memory get a device texture. A set texture that
// gets none here is drawn by DrawIndexedPrimitive as plain vertex-coloured triangles.
SDL_Texture* DeviceTexture(IDirectDrawSurface7* surface)
{
    IDirectDrawSurface7::Data* data = SurfaceAccess::Of(surface);
    if (!data || !(data->caps & DDSCAPS_TEXTURE) || !data->bits || data->format.dwRGBBitCount != 32)
        return nullptr;
    SDL_Renderer* renderer = LiveRenderer(data->context);
    if (!renderer)
        return nullptr;
    if (data->texture && data->textureGeneration != data->context->generation)
        data->texture = nullptr;  // belonged to a renderer that is gone
    if (!data->texture)
    {
        const bool alpha = (data->format.dwFlags & DDPF_ALPHAPIXELS) != 0;
        // The format follows whether the surface carries alpha; the surface rows are then uploaded
        // as they are, with no conversion.
        data->texture = SDL_CreateTexture(renderer, alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                                          SDL_TEXTUREACCESS_STATIC, data->width, data->height);
        if (!data->texture)
            return nullptr;
        // Unknown caches make the first SetTextureState set everything, and the dirty flag forces
        // the upload below.
        data->textureBlendMode = -1;
        data->textureModulation = -1;
        data->textureGeneration = data->context->generation;
        data->textureDirty = true;
        // SDL's default until a draw needs another.
        SDL_ScaleMode made = SDL_ScaleModeNearest;
        // Records 1 when SDL made the texture with any filter other than nearest; if the query
        // fails, nearest is assumed.
        data->textureScaleMode = SDL_GetTextureScaleMode(data->texture, &made) == 0 && made != SDL_ScaleModeNearest;
    }
    if (data->textureDirty)
    {
        // Settle runs before the pixels are read, as Lock and BltFast also do before touching
        // bits.
        Settle(data);
        SDL_UpdateTexture(data->texture, nullptr, data->bits, data->pitch);
        // Recomputed on each upload, because CopyRectangle uses it to decide whether to skip
        // blending.
        data->textureOpaque = IsOpaque(*data);
        data->textureDirty = false;
        CountTextureUpload();
    }
    return data->texture;
}

HRESULT IDirectDraw7::CreateDevice(IDirectDrawSurface7* renderTarget, IDirect3DDevice7** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    // Checked after *out is nulled, so an injected failure still leaves no device.
    if (HRESULT injected = TakeInjected(DisplayCall::CreateDevice))
        return injected;
    IDirectDrawSurface7::Data* target = SurfaceAccess::Of(renderTarget);
    // The target must belong to this DirectDraw object's context, and that context's renderer must
    // still be live.
    if (!context || !target || target->context != context || !LiveRenderer(context))
        return E_FAIL;
    // Marking the target stops BltFast from deferring a whole-surface copy into it.
    target->renderTarget = true;
    auto* device = new IDirect3DDevice7();
    device->context = context;
    // The device holds a context reference, which its destructor gives back through
    // ReleaseContext.
    ++context->references;
    *out = device;
    return D3D_OK;
}

IDirect3DDevice7::~IDirect3DDevice7()
{
    // Drops the reference that SetTexture took.
    if (texture)
        texture->Release();
    ReleaseContext(context);
}

HRESULT IDirect3DDevice7::GetCaps(D3DDEVICEDESC7* desc)
{
    if (!desc)
        return E_INVALIDARG;
    const int size = MaxTextureSize(context);
    desc->powerOfTwoTextures = false;
    desc->squareOnlyTextures = false;
    desc->dwMaxTextureWidth = static_cast<std::uint32_t>(size);
    desc->dwMaxTextureHeight = static_cast<std::uint32_t>(size);
    return D3D_OK;
}

HRESULT IDirect3DDevice7::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value)
{
    // Alpha blending is the only state accepted; any other state is rejected and nothing changes.
    if (state != D3DRENDERSTATE_ALPHABLENDENABLE)
        return E_INVALIDARG;
    alphaBlend = value != 0;
    return D3D_OK;
}

HRESULT IDirect3DDevice7::SetTextureStageState(int stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value)
{
    // The minification filter is accepted but ignored; any magnification value other than
    // D3DTFG_LINEAR means nearest.
    if (stage != 0 || (type != D3DTSS_MAGFILTER && type != D3DTSS_MINFILTER))
        return E_INVALIDARG;
    if (type == D3DTSS_MAGFILTER)
        linearFilter = value == D3DTFG_LINEAR;
    return D3D_OK;
}

HRESULT IDirect3DDevice7::SetClipRect(const RECT* rect)
{
    // The rectangle is copied, so the caller need not keep it alive.
    clipped = rect != nullptr;
    if (rect)
        clip = *rect;
    return D3D_OK;
}

HRESULT IDirect3DDevice7::SetTexture(int stage, IDirectDrawSurface7* value)
{
    if (stage != 0)
        return E_INVALIDARG;
    // AddRef comes before Release, so setting the surface that is already set cannot free it in
    // between.
    if (value)
        value->AddRef();
    if (texture)
        texture->Release();
    texture = value;
    return D3D_OK;
}

HRESULT IDirect3DDevice7::Clear(std::uint32_t color)
{
    SDL_Renderer* renderer = LiveRenderer(context);
    if (!renderer)
        return DDERR_SURFACELOST;
    SelectPictureTarget(context);
    const SDL_Color c = ToColor(color);
    // Clear ignores the device clip; the next draw sets the clip again.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
    return D3D_OK;
}

HRESULT IDirect3DDevice7::BeginScene()
{
    if (HRESULT injected = TakeInjected(DisplayCall::BeginScene))
        return injected;
    if (!LiveRenderer(context))
        return DDERR_SURFACELOST;
    SelectPictureTarget(context);
    return D3D_OK;
}

// Nothing to do: each draw call is sent to the renderer as it is made.
HRESULT IDirect3DDevice7::EndScene()
{
    return D3D_OK;
}

HRESULT IDirect3DDevice7::DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t vertexFormat, const D3DVERTEX* vertices,
                                        int count, unsigned flags)
{
    return DrawIndexedPrimitive(type, vertexFormat, vertices, count, nullptr, 0, flags);
}

HRESULT IDirect3DDevice7::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::uint32_t vertexFormat,
                                               const D3DVERTEX* vertices, int vertexCount, const std::uint16_t* indices,
                                               int indexCount, unsigned)
{
    // Only the one vertex layout is accepted, and a negative count is rejected.
    if (vertexFormat != (D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1) || !vertices || vertexCount < 0)
        return E_INVALIDARG;
    SDL_Renderer* renderer = LiveRenderer(context);
    if (!renderer)
        return DDERR_SURFACELOST;
    // Comes after the renderer check, so an empty draw on a lost device still reports the loss.
    if (vertexCount == 0)
        return D3D_OK;

    if (!clipped)
        SDL_RenderSetClipRect(renderer, nullptr);
    else
    {
        // Width and height are clamped at zero, so an inverted rectangle (left 100, right 40)
        // clips everything away.
        const SDL_Rect area = {clip.left, clip.top, std::max(clip.right - clip.left, 0),
                               std::max(clip.bottom - clip.top, 0)};
        if (area.w == 0 || area.h == 0)
            return D3D_OK;  // everything clipped away
        SDL_RenderSetClipRect(renderer, &area);
    }
    const bool blend = alphaBlend;
    // This blend mode governs the point, line, fill and geometry paths; copied textures use their
    // own blend mode.
    SDL_SetRenderDrawBlendMode(renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);

    if (type == D3DPT_POINTLIST || type == D3DPT_LINELIST || type == D3DPT_LINESTRIP)
    {
        // Points and lines all take the first vertex's colour and are never textured.
        const SDL_Color c = ToColor(vertices[0].diffuse);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        std::vector<SDL_FPoint> points(static_cast<size_t>(vertexCount));
        for (int i = 0; i < vertexCount; ++i)
            points[static_cast<size_t>(i)] = SDL_FPoint{vertices[i].x, vertices[i].y};
        int result = 0;
        if (type == D3DPT_POINTLIST)
            result = SDL_RenderDrawPointsF(renderer, points.data(), vertexCount);
        else if (type == D3DPT_LINESTRIP)
            result = SDL_RenderDrawLinesF(renderer, points.data(), vertexCount);
        else
            for (int i = 0; i + 1 < vertexCount && result == 0; i += 2)
                result =
                    SDL_RenderDrawLineF(renderer, points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y,
                                        points[static_cast<size_t>(i) + 1].x, points[static_cast<size_t>(i) + 1].y);
        return result == 0 ? D3D_OK : E_FAIL;
    }

    SDL_Texture* deviceTexture = texture ? DeviceTexture(texture) : nullptr;
    IDirectDrawSurface7::Data* textureData = deviceTexture ? SurfaceAccess::Of(texture) : nullptr;
    // Static, so its storage is reused across draws.
    static std::vector<std::pair<int, int>> rectangles;
    if (textureData && FindRectangles(type, vertices, vertexCount, indices, indexCount, rectangles))
    {
        for (const auto& r : rectangles)
            if (!CopyRectangle(renderer, *textureData, blend, linearFilter, vertices[r.first], vertices[r.second]))
                return E_FAIL;
        return D3D_OK;
    }
    // Untextured rectangles (each of one colour) are filled as rectangles: the software renderer
    // fills a blended triangle through a scratch picture the size of its bounds.
    if (!texture && FindRectangles(type, vertices, vertexCount, indices, indexCount, rectangles))
    {
        for (const auto& r : rectangles)
        {
            const D3DVERTEX &tl = vertices[r.first], &br = vertices[r.second];
            const SDL_Color c = ToColor(tl.diffuse);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            // A fully opaque colour is filled without blending even when blending is on.
            SDL_SetRenderDrawBlendMode(renderer, blend && c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            const SDL_FRect area = {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
            if (SDL_RenderFillRectF(renderer, &area) != 0)
                return E_FAIL;
        }
        return D3D_OK;
    }
    // Triangles take their colours from the vertices: the texture itself is not modulated.
    if (textureData)
    {
        SetTextureScaleMode(*textureData, linearFilter);
        // Modulation is reset to white so a tint left by CopyRectangle is not applied on top of
        // the vertex colours.
        SetTextureState(*textureData, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, 0xFFFFFFFFu);
    }

    std::vector<SDL_Vertex>& out = Vertices();
    out.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
    {
        const D3DVERTEX& v = vertices[i];
        out[static_cast<size_t>(i)] = SDL_Vertex{SDL_FPoint{v.x, v.y}, ToColor(v.diffuse), SDL_FPoint{v.u, v.v}};
    }
    std::vector<int>& list = Indices();
    list.clear();
    if (indices)
    {
        // Index buffers are taken only for triangle lists, and each index is checked against
        // vertexCount before use.
        if (type != D3DPT_TRIANGLELIST || indexCount < 0)
            return E_INVALIDARG;
        for (int i = 0; i < indexCount; ++i)
        {
            if (indices[i] >= vertexCount)
                return E_INVALIDARG;
            list.push_back(indices[i]);
        }
    }
    else if (type == D3DPT_TRIANGLELIST)
        for (int i = 0; i + 2 < vertexCount; i += 3)
            list.insert(list.end(), {i, i + 1, i + 2});
    else if (type == D3DPT_TRIANGLESTRIP)
        for (int i = 0; i + 2 < vertexCount; ++i)
            list.insert(list.end(), {i, i + 1, i + 2});
    else if (type == D3DPT_TRIANGLEFAN)
        for (int i = 1; i + 1 < vertexCount; ++i)
            list.insert(list.end(), {0, i, i + 1});
    else
        return E_INVALIDARG;
    // Fewer than three vertices form no triangle, so nothing is drawn.
    if (list.empty())
        return D3D_OK;

    const int result = SDL_RenderGeometry(renderer, deviceTexture, out.data(), vertexCount, list.data(),
                                          static_cast<int>(list.size()));
    return result == 0 ? D3D_OK : E_FAIL;
}

}

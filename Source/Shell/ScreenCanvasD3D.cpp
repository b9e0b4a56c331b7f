/*
 * Draws onto the display's Direct3D device. Each shape or image becomes D3DVERTEX data in screen
 * pixels with a packed colour, and Draw binds the image's texture, brings the display's filter and
 * clip up to date and issues the primitive. An image gets a D3DTexture the first time it is drawn,
 * and texture coordinates are pixel positions scaled by the texture's extents. Images and glyphs
 * are clipped to settings.clipRect by shrinking quads on the CPU, while rotated images use the
 * device clip. Text is batched per glyph sheet in one shared buffer.
 */
#include "Shell/ScreenCanvasD3D.h"

#include "Base/Errors.h"
#include "Platform/System/Log.h"
#include "Graphics/CirclePoints.h"
#include "Graphics/Font.h"
#include "Graphics/Image.h"
#include "Shell/D3DTexture.h"
#include "Shell/Display.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tavrin::Graphics {

using namespace Host;

namespace {

// Position, diffuse colour and one texture coordinate pair per vertex: the layout Vertex fills.
constexpr std::uint32_t VertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// Direct3D 7 put pixel centres on whole coordinates and shifted quads by -0.5; the renderer
// puts them at +0.5 already, so pictures land on whole pixels without a shift.
constexpr float HalfPixel = 0.0f;
// Glyphs per text batch. Each takes six vertices, so textVertices holds 600 and is shared by every
// canvas.
constexpr int MaxGlyphs = 100;

D3DVERTEX textVertices[MaxGlyphs * 6];
// Counts text batches that reached DrawTextInternal with glyphs; it is never reset here.
int textBatches = 0;

// z is fixed at 1, and x and y are screen pixels.
D3DVERTEX Vertex(float x, float y, std::uint32_t color, float u = 0.0f, float v = 0.0f)
{
    return D3DVERTEX{x, y, 1.0f, color, u, v};
}

// Appends a circle's outline around (cx, cy): the quarter `points` turned four times by 90 degrees.
void AppendCircle(std::vector<D3DVERTEX>& v, float cx, float cy, const std::vector<Vector2<float>>& points,
                  std::uint32_t c)
{
    // Each run is the previous one turned 90 degrees, (x, y) to (-y, x), so the four runs go round
    // the centre in order and give points.size() * 4 vertices.
    for (const auto& p : points)
        v.push_back(Vertex(cx + p.x, cy + p.y, c));
    for (const auto& p : points)
        v.push_back(Vertex(cx - p.y, cy + p.x, c));
    for (const auto& p : points)
        v.push_back(Vertex(cx - p.x, cy - p.y, c));
    for (const auto& p : points)
        v.push_back(Vertex(cx + p.y, cy - p.x, c));
}

// Corners in the order top-left, bottom-left, top-right, bottom-right. As a triangle strip this
// covers the rectangle with two triangles, and text reuses the same corners for a triangle list.
void Quad(D3DVERTEX* out, float x, float y, float w, float h, float uL, float vT, float uR, float vB, std::uint32_t c)
{
    out[0] = Vertex(x - HalfPixel, y - HalfPixel, c, uL, vT);
    out[1] = Vertex(x - HalfPixel, y + h - HalfPixel, c, uL, vB);
    out[2] = Vertex(x + w - HalfPixel, y - HalfPixel, c, uR, vT);
    out[3] = Vertex(x + w - HalfPixel, y + h - HalfPixel, c, uR, vB);
}

struct FloatRect
{
    float x, y, w, h;
};

// Disjoint rectangles give a zero or negative width or height, which callers test. Example: (5, 5,
// 20, 20) with (0, 0, 10, 10) gives (5, 5, 5, 5). b's far edges are summed in double so large clip
// values do not overflow int.
FloatRect Intersect(const FloatRect& a, const Rect<int>& b)
{
    const float left = std::max(a.x, static_cast<float>(b.x));
    const float top = std::max(a.y, static_cast<float>(b.y));
    const float right = std::min(a.x + a.w, static_cast<float>(static_cast<double>(b.x) + b.width));
    const float bottom = std::min(a.y + a.h, static_cast<float>(static_cast<double>(b.y) + b.height));
    return FloatRect{left, top, right - left, bottom - top};
}

// (uExtent / width, vExtent / height), or (1, 1) without a texture.
void TextureScale(IImage* image, D3DTexture* texture, float& su, float& sv)
{
    // Example: an image 256 pixels wide whose texture has uExtent 0.5 gives su 1/512, so pixel
    // column 128 maps to u 0.25.
    su = sv = 1.0f;
    // Zero-sized images keep the 1, 1 scale instead of dividing by zero.
    if (!texture || image->GetWidth() <= 0 || image->GetHeight() <= 0)
        return;
    su = texture->GetTextureInfo().uExtent / static_cast<float>(image->GetWidth());
    sv = texture->GetTextureInfo().vExtent / static_cast<float>(image->GetHeight());
}

void Mirror(int flags, float& uL, float& vT, float& uR, float& vB)
{
    // Swapping the u or v ends flips the picture within the same quad.
    if (flags & DrawMirrorLeftRight)
        std::swap(uL, uR);
    if (flags & DrawMirrorTopBottom)
        std::swap(vT, vB);
}

Rect<int> SourceOf(IImage* image, const DrawSettings& settings)
{
    // Without DrawUseSourceRect the whole image is the source.
    if (settings.flags & DrawUseSourceRect)
        return settings.sourceRect;
    return Rect<int>(0, 0, image->GetWidth(), image->GetHeight());
}

}

Label cScreenCanvasD3D::GetName()
{
    static const Label name("ScreenCanvasD3D");
    return name;
}

Rect<int> cScreenCanvasD3D::GetBounds()
{
    // Read once from the back buffer's description; later calls return the cached rectangle. The
    // result stays empty, and is read again, until a back buffer exists.
    if (bounds.IsEmpty() && CDisplay::Exists() && CDisplay::Get().GetBackBuffer())
    {
        DDSURFACEDESC2 desc;
        CDisplay::Get().GetBackBuffer()->GetSurfaceDesc(&desc);
        bounds = Rect<int>(0, 0, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight));
    }
    return bounds;
}

bool cScreenCanvasD3D::QueryInterface(Label name, void** out)
{
    // Hands out the matching interface pointer and returns true; unknown names return false and
    // leave out untouched.
    if (name == IScreen::InterfaceName())
        *out = static_cast<IScreen*>(this);
    else if (name == ICanvas::InterfaceName())
        *out = static_cast<ICanvas*>(this);
    else if (name == IQuadDrawingCanvas::InterfaceName())
        *out = static_cast<IQuadDrawingCanvas*>(this);
    else if (name == ILineDrawingCanvas::InterfaceName())
        *out = static_cast<ILineDrawingCanvas*>(this);
    else if (name == ITextDrawingCanvas::InterfaceName())
        *out = static_cast<ITextDrawingCanvas*>(this);
    else if (name == IEllipseDrawingCanvas::InterfaceName())
        *out = static_cast<IEllipseDrawingCanvas*>(this);
    else if (name == ISpriteDrawingCanvas::InterfaceName())
        *out = static_cast<ISpriteDrawingCanvas*>(this);
    else
        return false;
    return true;
}

D3DTexture* cScreenCanvasD3D::TextureOf(IImage* image)
{
    // A null image draws untextured.
    if (!image)
        return nullptr;
    // A texture already attached as a D3DTexture is reused.
    if (auto* texture = dynamic_cast<D3DTexture*>(image->GetTexture()))
        return texture;
    // Only an Image of positive size gets a new texture; any other image is drawn without one.
    auto* source = dynamic_cast<Image*>(image);
    if (!source || source->GetWidth() <= 0 || source->GetHeight() <= 0)
        return nullptr;
    auto* texture = new D3DTexture(source);
    source->SetTexture(boost::intrusive_ptr<ITexture>(texture));
    texture->Release();  // the image's reference is the one left
    source->GetTexture();  // clears the dirty flag: the new texture is built from these pixels
    return texture;
}

int cScreenCanvasD3D::GetTextBatchCount()
{
    return textBatches;
}

int cScreenCanvasD3D::Draw(const char* operation, D3DPRIMITIVETYPE type, IImage* image, const D3DVERTEX* vertices,
                           int count, bool log)
{
    // Every primitive comes through here; without the display or its device it fails with -1.
    if (!CDisplay::Exists() || !CDisplay::Get().GetDevice())
        return -1;
    CDisplay& display = CDisplay::Get();
    IDirect3DDevice7* device = display.GetDevice();
    D3DTexture* texture = TextureOf(image);
    // The texture is bound even when null, so an earlier draw's texture does not stay on an
    // untextured shape.
    device->SetTexture(0, texture ? texture->GetSurface() : nullptr);
    // Filter and clip changes requested since the last draw, such as DrawRotatedImage's clip,
    // reach the device before this primitive.
    display.UpdateFilterAndClip();
    const HRESULT result = device->DrawPrimitive(type, VertexFormat, vertices, count, 0);
    if (result != D3D_OK)
    {
        // DrawVertices passes false, so its failures are not logged; the result is -1 either way.
        if (log)
            Log("cScreenCanvasD3D::%s - DrawPrimitive returned 0x%08X - %s\n", operation, static_cast<unsigned>(result),
                DescribeResult(result).c_str());
        return -1;
    }
    return DrawDone;
}

int cScreenCanvasD3D::DrawLine(float x1, float y1, float x2, float y2, const DrawSettings& settings)
{
    // Two vertices make a line list. Unlike the filled shapes, a transparent colour is still sent.
    const std::uint32_t c = PackColor(settings.color);
    const D3DVERTEX line[2] = {Vertex(x1, y1, c), Vertex(x2, y2, c)};
    return Draw("DrawLine", D3DPT_LINELIST, nullptr, line, 2);
}

int cScreenCanvasD3D::DrawFilledRect(const Rect<float>& rect, const DrawSettings& settings)
{
    const std::uint32_t c = PackColor(settings.color);
    // The top byte of the packed colour is its alpha, and zero means nothing would show.
    if ((c >> 24) == 0)
        return DrawNothing;
    D3DVERTEX quad[4];
    // The texture coordinates are unused, since no texture is bound.
    Quad(quad, rect.x, rect.y, rect.width, rect.height, 0, 0, 1, 1, c);
    return Draw("DrawFilledRect", D3DPT_TRIANGLESTRIP, nullptr, quad, 4);
}

int cScreenCanvasD3D::DrawFilledRect(const Rect<int>& rect, const DrawSettings& settings)
{
    return DrawFilledRect(Rect<float>(static_cast<float>(rect.x), static_cast<float>(rect.y),
                                      static_cast<float>(rect.width), static_cast<float>(rect.height)),
                          settings);
}

int cScreenCanvasD3D::DrawImage(IImage* image, float x, float y, const DrawSettings& settings)
{
    if (!image)
        return DrawNothing;
    // Example: x 100, source (16, 0, 32, 32) and a clip starting at x 110 give a visible part of
    // (110, y, 22, 32). partX is then 110 - 100 + 16 = 26, so the texture starts at column 26 and
    // the 10 cut-off columns are skipped.
    const Rect<int> src = SourceOf(image, settings);
    const FloatRect dst = {x, y, static_cast<float>(src.width), static_cast<float>(src.height)};
    const FloatRect visible = Intersect(dst, settings.clipRect);
    // Either side empty is nothing to draw (a negative side would draw a mirrored quad).
    if (visible.w <= 0 || visible.h <= 0)
        return DrawNothing;
    const float partX = visible.x - x + src.x, partY = visible.y - y + src.y;
    float su, sv;
    TextureScale(image, TextureOf(image), su, sv);
    // u and v start at the visible part's first pixel and span its width and height, in pixels
    // times the texture scale.
    float uL = partX * su, vT = partY * sv, uR = uL + visible.w * su, vB = vT + visible.h * sv;
    Mirror(settings.flags, uL, vT, uR, vB);
    D3DVERTEX quad[4];
    Quad(quad, visible.x, visible.y, visible.w, visible.h, uL, vT, uR, vB, PackColor(settings.imageColor));
    return Draw("DrawImage", D3DPT_TRIANGLESTRIP, image, quad, 4);
}

int cScreenCanvasD3D::DrawStretchedImage(IImage* image, const Rect<int>& rect, const DrawSettings& settings)
{
    if (!image)
        return DrawNothing;
    const Rect<int> src = SourceOf(image, settings);
    if (src.width <= 0 && src.height <= 0)
        return DrawNothing;
    float su, sv;
    TextureScale(image, TextureOf(image), su, sv);
    // The whole source maps onto the destination, stretched to rect's size.
    float uL = src.x * su, vT = src.y * sv, uR = uL + src.width * su, vB = vT + src.height * sv;
    Mirror(settings.flags, uL, vT, uR, vB);
    D3DVERTEX quad[4];
    // The destination rectangle is drawn whole: settings.clipRect is not applied to it here.
    Quad(quad, static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
         static_cast<float>(rect.height), uL, vT, uR, vB, PackColor(settings.imageColor));
    return Draw("DrawStretchedImage", D3DPT_TRIANGLESTRIP, image, quad, 4);
}

int cScreenCanvasD3D::DrawRotatedImage(IImage* image, float x, float y, Angle angle, const DrawSettings& settings)
{
    if (!image)
        return DrawNothing;
    // A whole number of turns is drawn unrotated through DrawImage, which clips on the CPU. (x, y)
    // is the centre in both paths, and the half sizes use integer division.
    if (std::fmod(angle.radians, TwoPi()) == 0.0f)
        return DrawImage(image, x - image->GetWidth() / 2, y - image->GetHeight() / 2, settings);
    const Rect<int> src = SourceOf(image, settings);
    if (src.width <= 0 || src.height <= 0)
        return DrawNothing;
    if (!CDisplay::Exists())
        return -1;
    CDisplay& display = CDisplay::Get();
    // A rotated quad cannot be shrunk like DrawImage's, so the clip goes to the device. The
    // display's request is saved, replaced by settings.clipRect for this draw and put back
    // afterwards, also when Draw fails.
    const Rect<int> remembered = display.GetRequestedClip();
    display.SetRequestedClip(settings.clipRect);

    float su, sv;
    TextureScale(image, TextureOf(image), su, sv);
    float uL = src.x * su, vT = src.y * sv, uR = uL + src.width * su, vB = vT + src.height * sv;
    Mirror(settings.flags, uL, vT, uR, vB);
    D3DVERTEX quad[4];
    const float w = static_cast<float>(src.width), h = static_cast<float>(src.height);
    // The quad is built around the origin so rotation turns it about its centre before it is moved
    // to (x, y).
    Quad(quad, -w / 2, -h / 2, w, h, uL, vT, uR, vB, PackColor(settings.imageColor));
    // With y pointing down, a positive angle turns the image clockwise on screen. Example at 90
    // degrees: the corner (-w/2, -h/2) goes to (h/2, -w/2) before the offset.
    const float c = std::cos(angle.radians), s = std::sin(angle.radians);
    for (D3DVERTEX& v : quad)
    {
        const float px = v.x, py = v.y;
        v.x = c * px - s * py + x;
        v.y = c * py + s * px + y;
    }
    const int result = Draw("DrawRotatedImage", D3DPT_TRIANGLESTRIP, image, quad, 4);
    display.SetRequestedClip(remembered);
    return result;
}

int cScreenCanvasD3D::DrawVertices(int kind, IImage* image, int count, const DrawVertex* vertices, const DrawSettings&)
{
    // kind selects strip 0, fan 1 or list 2. Any other kind, a non-positive count or null vertices
    // draws nothing, and the settings are not used.
    if (count <= 0 || !vertices || kind < 0 || kind > 2)
        return DrawNothing;
    float uScale = 1.0f, vScale = 1.0f;
    if (D3DTexture* texture = TextureOf(image))
    {
        // The u and v extents are the texture coordinates of the image's far edges, so input from
        // 0 to 1 covers exactly the image.
        uScale = texture->GetTextureInfo().uExtent;
        vScale = texture->GetTextureInfo().vExtent;
    }
    // The texture's extents scale the texture coordinates (0..1 over the image).
    std::vector<D3DVERTEX> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<size_t>(i)] = Vertex(vertices[i].x, vertices[i].y, PackColor(vertices[i].color),
                                             vertices[i].u * uScale, vertices[i].v * vScale);
    static const D3DPRIMITIVETYPE types[3] = {D3DPT_TRIANGLESTRIP, D3DPT_TRIANGLEFAN, D3DPT_TRIANGLELIST};
    // Draw is told not to log failures for this path.
    return Draw("DrawVertices", types[kind], image, out.data(), count, false);
}

int cScreenCanvasD3D::DrawTextInternal(IImage* image, int glyphs)
{
    // An empty batch succeeds without drawing or counting.
    if (glyphs == 0)
        return DrawDone;
    ++textBatches;
    // Draws glyphs * 6 vertices from textVertices as independent triangles.
    return Draw("DrawTextInternal", D3DPT_TRIANGLELIST, image, textVertices, glyphs * 6);
}

int cScreenCanvasD3D::DrawText(const std::wstring& text, float x, float y, const DrawSettings& settings)
{
    if (!settings.font || text.empty())
        return DrawNothing;
    // Sends pending filter and clip before the first batch.
    if (CDisplay::Exists())
        CDisplay::Get().UpdateFilterAndClip();
    const std::uint32_t color = PackColor(settings.color);
    Image* batchImage = nullptr;
    int glyphs = 0;
    bool started = false;
    float su = 1.0f, sv = 1.0f;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const int code = static_cast<int>(text[i]);
        Glyph glyph;
        settings.font->GetGlyph(code, glyph);
        // A batch ends when the glyph's sheet differs from the batch's or the buffer is full at
        // MaxGlyphs. The current glyph then starts the next batch, and the texture scale is taken
        // from its sheet.
        if (!started || glyph.sheet != batchImage || glyphs == MaxGlyphs)
        {
            if (started)
            {
                const int result = DrawTextInternal(batchImage, glyphs);
                // A failed batch stops the text and returns its error.
                if (result < 0)
                    return result;
            }
            started = true;
            batchImage = glyph.sheet;
            glyphs = 0;
            // A glyph without a sheet starts a batch with no image and a scale of 1, 1. It adds no
            // vertices, so flushing that batch later draws nothing.
            TextureScale(batchImage ? batchImage : nullptr, batchImage ? TextureOf(batchImage) : nullptr, su, sv);
        }
        if (glyph.sheet)
        {
            // Each glyph is clipped like DrawImage: cut to settings.clipRect, with the texture
            // start moved by the part cut off.
            const FloatRect dst =
                Intersect(FloatRect{x, y, static_cast<float>(glyph.rect.width), static_cast<float>(glyph.rect.height)},
                          settings.clipRect);
            if (dst.w > 0 && dst.h > 0)
            {
                const float partX = dst.x - x + glyph.rect.x, partY = dst.y - y + glyph.rect.y;
                const float uL = partX * su, vT = partY * sv, uR = uL + dst.w * su, vB = vT + dst.h * sv;
                D3DVERTEX corners[4];
                Quad(corners, dst.x, dst.y, dst.w, dst.h, uL, vT, uR, vB, color);
                D3DVERTEX* out = textVertices + glyphs * 6;
                // Triangles (0, 1, 2) and (1, 2, 3) of the quad, so a whole batch can be drawn as
                // one triangle list.
                out[0] = corners[0];
                out[1] = corners[1];
                out[2] = corners[2];
                out[3] = corners[1];
                out[4] = corners[2];
                out[5] = corners[3];
                ++glyphs;
            }
        }
        // The advance also takes the next character (0 after the last), so pairs can space
        // differently. It applies even to glyphs clipped away or without a sheet.
        x += static_cast<float>(
            settings.font->GetAdvance(code, i + 1 < text.size() ? static_cast<int>(text[i + 1]) : 0));
    }
    // The last batch is drawn here. If the last glyph had no sheet, the call reports DrawNothing
    // even when earlier batches were drawn.
    return batchImage ? DrawTextInternal(batchImage, glyphs) : DrawNothing;
}

bool cScreenCanvasD3D::ShapeOutside(float left, float top, float right, float bottom, const DrawSettings& settings)
{
    const Rect<int> b = GetBounds();
    const Rect<int>& c = settings.clipRect;
    // The usable area is the canvas bounds intersected with the clip, with inclusive right and
    // bottom edges, computed in double so large clip sums fit. Example: 640x480 bounds and NoClip
    // give 0..639 by 0..479, so a circle at x 700 with radius 50 (left 650) is outside.
    const double clipLeft = std::max<double>(b.x, c.x), clipTop = std::max<double>(b.y, c.y);
    const double clipRight =
        std::min<double>(static_cast<double>(b.x) + b.width - 1, static_cast<double>(c.x) + c.width - 1);
    const double clipBottom =
        std::min<double>(static_cast<double>(b.y) + b.height - 1, static_cast<double>(c.y) + c.height - 1);
    // Only a box wholly outside is rejected; partly visible shapes are sent whole.
    return right < clipLeft || left > clipRight || bottom < clipTop || top > clipBottom;
}

int cScreenCanvasD3D::DrawLineCircle(float cx, float cy, float radius, const DrawSettings& settings)
{
    const std::uint32_t c = PackColor(settings.color);
    if ((c >> 24) == 0 || ShapeOutside(cx - radius, cy - radius, cx + radius, cy + radius, settings))
        return DrawNothing;
    // GetCirclePointsF supplies one quarter of the outline; an empty list means there is nothing
    // to draw.
    const std::vector<Vector2<float>>& points = GetCirclePointsF(radius);
    if (points.empty())
        return DrawNothing;
    std::vector<D3DVERTEX> v;
    v.reserve(points.size() * 4);
    AppendCircle(v, cx, cy, points, c);
    return Draw("DrawLineCircle", D3DPT_LINESTRIP, nullptr, v.data(), static_cast<int>(v.size()));
}

int cScreenCanvasD3D::DrawFilledCircle(float cx, float cy, float radius, const DrawSettings& settings)
{
    const std::uint32_t c = PackColor(settings.color);
    if ((c >> 24) == 0 || ShapeOutside(cx - radius, cy - radius, cx + radius, cy + radius, settings))
        return DrawNothing;
    const std::vector<Vector2<float>>& points = GetCirclePointsF(radius);
    if (points.empty())
        return DrawNothing;
    std::vector<D3DVERTEX> v;
    v.reserve(points.size() * 4 + 2);
    // The fan starts at the centre, runs round the outline and repeats the first outline point at
    // the end to close the last wedge.
    v.push_back(Vertex(cx, cy, c));
    AppendCircle(v, cx, cy, points, c);
    v.push_back(v[1]);
    return Draw("DrawFilledCircle", D3DPT_TRIANGLEFAN, nullptr, v.data(), static_cast<int>(v.size()));
}

namespace {

// The four runs of an ellipse outline: the larger half-axis's quarter circle, the other
// coordinate scaled by smaller / larger.
std::vector<Vector2<float>> EllipsePoints(const Rect<float>& box)
{
    // Built on the quarter circle of the larger half-axis, with the other coordinate scaled by the
    // ratio: a 100x50 box uses radius 50 and halves y. The second and fourth runs are walked
    // backwards, so the four quarters join into one loop around the centre.
    const bool wide = box.width > box.height;
    const float larger = (wide ? box.width : box.height) / 2, smaller = (wide ? box.height : box.width) / 2;
    // A larger half-axis of zero gives ratio 0 instead of dividing by zero.
    const float ratio = larger > 0 ? smaller / larger : 0.0f;
    const float cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    std::vector<Vector2<float>> quarter;
    for (const auto& p : GetCirclePointsF(larger))
        quarter.push_back(wide ? Vector2<float>(p.x, p.y * ratio) : Vector2<float>(p.x * ratio, p.y));
    std::vector<Vector2<float>> out;
    for (size_t i = 0; i < quarter.size(); ++i)
        out.push_back(Vector2<float>(cx + quarter[i].x, cy + quarter[i].y));
    for (size_t i = quarter.size(); i-- > 0;)
        out.push_back(Vector2<float>(cx - quarter[i].x, cy + quarter[i].y));
    for (size_t i = 0; i < quarter.size(); ++i)
        out.push_back(Vector2<float>(cx - quarter[i].x, cy - quarter[i].y));
    for (size_t i = quarter.size(); i-- > 0;)
        out.push_back(Vector2<float>(cx + quarter[i].x, cy - quarter[i].y));
    return out;
}

}

int cScreenCanvasD3D::DrawLineEllipse(const Rect<float>& box, const DrawSettings& settings)
{
    // Boxes whose sides differ by under half a pixel are drawn as circles of half the width.
    if (std::fabs(box.width - box.height) < 0.5f)
        return DrawLineCircle(box.x + box.width / 2, box.y + box.height / 2, box.width / 2, settings);
    const std::uint32_t c = PackColor(settings.color);
    if ((c >> 24) == 0 || ShapeOutside(box.x, box.y, box.x + box.width, box.y + box.height, settings))
        return DrawNothing;
    std::vector<D3DVERTEX> v;
    for (const auto& p : EllipsePoints(box))
        v.push_back(Vertex(p.x, p.y, c));
    if (v.empty())
        return DrawNothing;
    // The outline is sent as separate points, one per computed position.
    return Draw("DrawLineEllipse", D3DPT_POINTLIST, nullptr, v.data(), static_cast<int>(v.size()));
}

int cScreenCanvasD3D::DrawFilledEllipse(const Rect<float>& box, const DrawSettings& settings)
{
    if (std::fabs(box.width - box.height) < 0.5f)
        return DrawFilledCircle(box.x + box.width / 2, box.y + box.height / 2, box.width / 2, settings);
    const std::uint32_t c = PackColor(settings.color);
    if ((c >> 24) == 0 || ShapeOutside(box.x, box.y, box.x + box.width, box.y + box.height, settings))
        return DrawNothing;
    std::vector<D3DVERTEX> v;
    v.push_back(Vertex(box.x + box.width / 2, box.y + box.height / 2, c));
    for (const auto& p : EllipsePoints(box))
        v.push_back(Vertex(p.x, p.y, c));
    // Fewer than two vertices means only the centre exists, with no outline.
    if (v.size() < 2)
        return DrawNothing;
    // Repeating the first outline point closes the fan.
    v.push_back(v[1]);
    return Draw("DrawFilledEllipse", D3DPT_TRIANGLEFAN, nullptr, v.data(), static_cast<int>(v.size()));
}

int cScreenCanvasD3D::DrawSprites(IImage* image, int count, const SpriteRecord* first, int stride,
                                  const DrawSettings& settings)
{
    // stride is the byte distance between records, so sprites can be read from inside larger
    // structures.
    if (!image || !first || count <= 0)
        return DrawNothing;
    if (!CDisplay::Exists() || !CDisplay::Get().GetDevice())
        return -1;
    // 16-bit indices reach 65536 vertices: larger batches go in several calls.
    constexpr int MaxSprites = 16384;
    // All sprites share one image and its full texture. Each is a quad of the image's size times
    // its scale, centred on its position.
    D3DTexture* texture = TextureOf(image);
    const float uExtent = texture ? texture->GetTextureInfo().uExtent : 1.0f;
    const float vExtent = texture ? texture->GetTextureInfo().vExtent : 1.0f;
    // These static buffers keep their capacity between calls and are rewritten for each chunk.
    static std::vector<D3DVERTEX> vertices;
    static std::vector<std::uint16_t> indices;
    CDisplay& display = CDisplay::Get();
    IDirect3DDevice7* device = display.GetDevice();
    const auto* record = reinterpret_cast<const unsigned char*>(first);
    for (int done = 0; done < count;)
    {
        // At most 16384 sprites per call: 16384 * 4 = 65536 vertices, the most that 16-bit indices
        // can address.
        const int n = std::min(count - done, MaxSprites);
        vertices.resize(static_cast<size_t>(n) * 4);
        indices.resize(static_cast<size_t>(n) * 6);
        for (int i = 0; i < n; ++i, record += stride)
        {
            const SpriteRecord& sprite = *reinterpret_cast<const SpriteRecord*>(record);
            const float w = image->GetWidth() * sprite.scale.x, h = image->GetHeight() * sprite.scale.y;
            const ColorF& a = settings.imageColor;
            const ColorF& b = sprite.color;
            // The sprite's colour multiplies the settings' image colour channel by channel.
            const std::uint32_t c = PackColor(ColorF(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a));
            Quad(&vertices[static_cast<size_t>(i) * 4], sprite.position.x - w / 2, sprite.position.y - h / 2, w, h, 0,
                 0, uExtent, vExtent, c);
            const auto base = static_cast<std::uint16_t>(i * 4);
            std::uint16_t* idx = &indices[static_cast<size_t>(i) * 6];
            // Two triangles per sprite, (0, 1, 2) and (3, 2, 1), over the strip-ordered corners
            // Quad writes.
            idx[0] = base;
            idx[1] = static_cast<std::uint16_t>(base + 1);
            idx[2] = static_cast<std::uint16_t>(base + 2);
            idx[3] = static_cast<std::uint16_t>(base + 3);
            idx[4] = static_cast<std::uint16_t>(base + 2);
            idx[5] = static_cast<std::uint16_t>(base + 1);
        }
        // Texture and pending state are applied again for each chunk. settings.clipRect is not
        // used here, only the display's requested clip.
        device->SetTexture(0, texture ? texture->GetSurface() : nullptr);
        display.UpdateFilterAndClip();
        // A failing chunk returns -1 at once; chunks already drawn stay drawn.
        if (device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, VertexFormat, vertices.data(), n * 4, indices.data(),
                                         n * 6, 0) != D3D_OK)
            return -1;
        done += n;
    }
    return DrawDone;
}

}

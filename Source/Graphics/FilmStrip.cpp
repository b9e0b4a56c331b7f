/*
 * Cuts one owned picture into a grid of equal frames and answers the frame-list queries from it.
 * GetFrameRect is the one place that maps a frame number to picture coordinates. GetPixel,
 * GetAlpha and Draw all go through it, so a frame outside the grid gives an empty rectangle and
 * then pixel 0 or nothing drawn.
 */
#include "Graphics/FilmStrip.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"

#include <climits>
#include <cstdint>

namespace Tavrin {

FilmStrip::FilmStrip(Image* picture, int cols, int rows, bool reversed)
    : reversed(reversed),
      picture(picture),
      cols(cols < 1 ? 1 : cols),
      rows(rows < 1 ? 1 : rows)
{
}

FilmStrip::~FilmStrip()
{
    // The strip owns the picture it was given, which is why copying is deleted in the class.
    delete picture;
}

int FilmStrip::GetCount() const
{
    const std::int64_t count = std::int64_t(cols) * std::int64_t(rows);
    // Both factors come from data, so the product is formed in 64 bits before it is capped.
    return count > INT_MAX ? INT_MAX : int(count);
}

int FilmStrip::FrameWidth() const
{
    // Integer division leaves leftover pixels unused: a 100-pixel-wide picture in 3 columns gives
    // 33-pixel frames, and its last pixel column belongs to no frame.
    return picture ? picture->GetWidth() / cols : 0;
}

int FilmStrip::FrameHeight() const
{
    return picture ? picture->GetHeight() / rows : 0;
}

int FilmStrip::GetWidth(int) const
{
    return FrameWidth();
}

int FilmStrip::GetHeight(int) const
{
    return FrameHeight();
}

Rect<int> FilmStrip::GetFrameRect(int frame) const
{
    if (frame < 0 || frame >= GetCount())
        return Rect<int>(0, 0, 0, 0);
    const int w = FrameWidth(), h = FrameHeight();
    // Frames are numbered row by row. With 4 columns, frame 6 is row 1, column 2. When reversed,
    // the column becomes 4 - 1 - 2 = 1, so the rectangle starts at x = w.
    const int row = frame / cols;
    int column = frame % cols;
    if (reversed)
        column = cols - 1 - column;
    return Rect<int>(column * w, row * h, w, h);
}

uint32_t FilmStrip::GetPixel(int frame, int x, int y) const
{
    const Rect<int> rect = GetFrameRect(frame);
    if (picture == nullptr || x < 0 || y < 0 || x >= rect.width || y >= rect.height)
        return 0;
    return picture->GetPixel(rect.x + x, rect.y + y);
}

int FilmStrip::GetAlpha(int frame, int x, int y) const
{
    return int(GetPixel(frame, x, y) >> 24);
}

int FilmStrip::Draw(int frame, float x, float y, const Graphics::DrawSettings& settings, Graphics::ICanvas* canvas)
{
    const Rect<int> rect = GetFrameRect(frame);
    if (picture == nullptr || rect.IsEmpty())
        return Graphics::DrawNothing;
    // The source rectangle is set on a copy, so the caller's settings are left unchanged.
    Graphics::DrawSettings copy = settings;
    copy.SetSourceRect(rect);
    return Graphics::DrawImage(picture, x, y, copy, canvas);
}

}

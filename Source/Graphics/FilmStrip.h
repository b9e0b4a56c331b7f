#pragma once
#include "Base/Rect.h"
#include "Graphics/IImageList.h"

namespace Tavrin {

class Image;

// One picture cut into a grid of cols x rows equal frames, numbered row by row (columns counted
// from the right when reversed). A strip without a picture has zero-sized frames; frames outside
// the grid are empty (alpha 0, nothing drawn).
class FilmStrip : public IImageList
{
public:
    // Takes ownership of picture (may be null); cols and rows below 1 count as 1.
    FilmStrip(Image* picture, int cols, int rows, bool reversed = false);
    ~FilmStrip() override;
    FilmStrip(const FilmStrip&) = delete;
    FilmStrip& operator=(const FilmStrip&) = delete;

    // cols x rows, capped at the largest int (both come from data).
    int GetCount() const override;
    int GetWidth(int frame) const override;
    int GetHeight(int frame) const override;
    int GetAlpha(int frame, int x, int y) const override;
    uint32_t GetPixel(int frame, int x, int y) const override;
    int Draw(int frame, float x, float y, const Graphics::DrawSettings& settings, Graphics::ICanvas* canvas) override;

    // The frame's rectangle in the picture (empty for a frame outside the grid).
    Rect<int> GetFrameRect(int frame) const;
    Image* GetPicture() const { return picture; }
    bool IsReversed() const { return reversed; }
    void SetReversed(bool value) { reversed = value; }

private:
    int FrameWidth() const;
    int FrameHeight() const;

    bool reversed;
    Image* picture;
    int cols;
    int rows;
};

}

#pragma once
#include "Graphics/IImageList.h"
#include <vector>

namespace Tavrin {

class Image;

// One image per frame, each either owned (deleted with the list) or borrowed.
class ImageList : public IImageList
{
public:
    ImageList() = default;
    ~ImageList() override;
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    int GetCount() const override { return int(images.size()); }
    int GetWidth(int frame) const override;
    int GetHeight(int frame) const override;
    int GetAlpha(int frame, int x, int y) const override;
    uint32_t GetPixel(int frame, int x, int y) const override;
    int Draw(int frame, float x, float y, const Graphics::DrawSettings& settings, Graphics::ICanvas* canvas) override;

    // Null for an index outside the list.
    Image* GetImage(int index) const;
    // Appends image; it stays the caller's.
    void AddImage(Image* image);
    // Appends image; the list deletes it.
    void AdoptImage(Image* image);

private:
    std::vector<Image*> images;
    std::vector<bool> owned;
};

}

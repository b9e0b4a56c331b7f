/*
 * Keeps frames in a vector with a parallel vector of ownership flags, and the destructor deletes
 * only adopted frames. Every per-frame query goes through GetImage, so an index outside the list
 * gives 0, or DrawNothing for Draw.
 */
#include "Graphics/ImageList.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"

namespace Tavrin {

ImageList::~ImageList()
{
    for (size_t i = 0; i < images.size(); ++i)
        if (owned[i])
            delete images[i];
}

Image* ImageList::GetImage(int index) const
{
    return index >= 0 && index < int(images.size()) ? images[size_t(index)] : nullptr;
}

void ImageList::AddImage(Image* image)
{
    images.push_back(image);
    owned.push_back(false);
}

void ImageList::AdoptImage(Image* image)
{
    images.push_back(image);
    owned.push_back(true);
}

int ImageList::GetWidth(int frame) const
{
    const Image* image = GetImage(frame);
    return image ? image->GetWidth() : 0;
}

int ImageList::GetHeight(int frame) const
{
    const Image* image = GetImage(frame);
    return image ? image->GetHeight() : 0;
}

int ImageList::GetAlpha(int frame, int x, int y) const
{
    // Takes the top byte of the 0xAARRGGBB pixel, so a missing frame gives 0.
    return int(GetPixel(frame, x, y) >> 24);
}

uint32_t ImageList::GetPixel(int frame, int x, int y) const
{
    const Image* image = GetImage(frame);
    return image ? image->GetPixel(x, y) : 0u;
}

int ImageList::Draw(int frame, float x, float y, const Graphics::DrawSettings& settings, Graphics::ICanvas* canvas)
{
    Image* image = GetImage(frame);
    if (image == nullptr)
        return Graphics::DrawNothing;
    return Graphics::DrawImage(image, x, y, settings, canvas);
}

}

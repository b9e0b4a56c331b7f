#include "Views/RackPictures.h"

#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"

#include <algorithm>
#include <cstdint>

using namespace Tavrin;

namespace {

const char* const RackPicturesName = "RACK_PICTURES";

// Each pixel the average of a 2 x 2 block, colours weighted by their alpha so that clear pixels
// leave no dark fringe.
Image* HalfSize(const Image& source)
{
    const int width = std::max(1, (source.GetWidth() + 1) / 2);
    const int height = std::max(1, (source.GetHeight() + 1) / 2);
    auto* half = new Image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            std::uint32_t a = 0, r = 0, g = 0, b = 0, count = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    if (sx >= source.GetWidth() || sy >= source.GetHeight())
                        continue;
                    const std::uint32_t pixel = source.GetPixel(sx, sy);
                    const std::uint32_t alpha = source.HasAlpha() ? pixel >> 24 : 255;
                    a += alpha;
                    r += ((pixel >> 16) & 0xFF) * alpha;
                    g += ((pixel >> 8) & 0xFF) * alpha;
                    b += (pixel & 0xFF) * alpha;
                    ++count;
                }
            half->SetPixel(x, y, a == 0 ? 0 : ((a / count) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a));
        }
    half->SetHasAlpha(true);
    return half;
}

}

Label RackPictures::GetName() const
{
    return Label(RackPicturesName);
}

IImage* RackPictures::Get(const std::string& list, int frame)
{
    const auto key = std::make_pair(list, frame);
    auto found = copies.find(key);
    if (found != copies.end())
        return found->second.get();
    ResourceHandle<ImageList> images{Label(list)};
    const Image* source = images && frame >= 0 && frame < images->GetCount() ? images->GetImage(frame) : nullptr;
    std::unique_ptr<Image>& copy = copies[key];
    if (source)
        copy.reset(HalfSize(*source));
    return copy.get();
}

RackPictures* GetRackPictures()
{
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
        return nullptr;
    if (auto* found = dynamic_cast<RackPictures*>(database->FindByName(Label(RackPicturesName))))
        return found;
    auto* created = new RackPictures;
    database->Add(created);
    return created;
}

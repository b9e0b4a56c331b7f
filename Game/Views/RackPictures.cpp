/*
 * Makes and caches shrunk copies of image-list frames for the racks, keyed by list name, frame and
 * scale. Shrunk box-filters a source image down, and Get builds each copy once and stores it,
 * empty when the source is missing. GetRackPictures keeps one instance per object database, found
 * by its name.
 */
#include "Views/RackPictures.h"

#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace Tavrin;

namespace {

const char* const RackPicturesName = "RACK_PICTURES";

// Each pixel the average of the block of source pixels it covers (2 x 2 at half size), each
// weighted by the share of it inside the block and colours by their alpha, so that clear pixels
// leave no dark fringe. Shares are counted in 1/256 of a source pixel.
Image* Shrunk(const Image& source, float scale)
{
    const int sourceWidth = source.GetWidth(), sourceHeight = source.GetHeight();
    // The small margin stops float error from adding a column: 100 × 0.5 gives 50, while 101 × 0.5
    // gives 51.
    const int width = std::max(1, int(std::ceil(float(sourceWidth) * scale - 0.001f)));
    const int height = std::max(1, int(std::ceil(float(sourceHeight) * scale - 0.001f)));
    // Maps a destination edge to a source coordinate in 1/256 units, clamped at the source edge.
    // At scale 0.5, pixel 0 spans 0 to 512 and so covers source pixels 0 and 1; with 101 source
    // pixels, the last destination pixel stops at 25856 and covers only pixel 100.
    const auto edge = [scale](int i, int limit) {
        return std::min(int(std::lround(float(i) / scale * 256.0f)), limit * 256);
    };
    auto* shrunk = new Image(width, height);
    for (int y = 0; y < height; ++y)
    {
        const int top = edge(y, sourceHeight), bottom = edge(y + 1, sourceHeight);
        for (int x = 0; x < width; ++x)
        {
            const int left = edge(x, sourceWidth), right = edge(x + 1, sourceWidth);
            // 64-bit sums are needed because a single weight can be 65536 and it is multiplied by
            // two channel values up to 255.
            std::uint64_t a = 0, r = 0, g = 0, b = 0, area = 0;
            for (int sy = top / 256; sy * 256 < bottom; ++sy)
            {
                const std::uint64_t share = std::uint64_t(std::min(bottom, sy * 256 + 256) - std::max(top, sy * 256));
                for (int sx = left / 256; sx * 256 < right; ++sx)
                {
                    const std::uint64_t weight =
                        share * std::uint64_t(std::min(right, sx * 256 + 256) - std::max(left, sx * 256));
                    const std::uint32_t pixel = source.GetPixel(sx, sy);
                    // An image without alpha counts every pixel as opaque.
                    const std::uint64_t alpha = (source.HasAlpha() ? pixel >> 24 : 255) * weight;
                    a += alpha;
                    r += ((pixel >> 16) & 0xFF) * alpha;
                    g += ((pixel >> 8) & 0xFF) * alpha;
                    b += (pixel & 0xFF) * alpha;
                    area += weight;
                }
            }
            shrunk->SetPixel(
                x, y,
                a == 0 || area == 0 ? 0u : std::uint32_t((a / area) << 24 | (r / a) << 16 | (g / a) << 8 | b / a));
        }
    }
    // Copies always carry alpha, because edge blocks can come out partly clear.
    shrunk->SetHasAlpha(true);
    return shrunk;
}
}

Label RackPictures::GetName() const
{
    return Label(RackPicturesName);
}

IImage* RackPictures::Get(const std::string& list, int frame, float scale)
{
    // Scale is part of the key as an exact float, so only the same value finds an existing copy.
    const auto key = std::make_tuple(list, frame, scale);
    auto found = copies.find(key);
    if (found != copies.end())
        return found->second.get();
    ResourceHandle<ImageList> images{Label(list)};
    const Image* source = images && frame >= 0 && frame < images->GetCount() ? images->GetImage(frame) : nullptr;
    // A missing source still stores an empty entry, so later calls return null without looking the
    // list up again.
    std::unique_ptr<Image>& copy = copies[key];
    if (source)
        copy.reset(Shrunk(*source, scale));
    return copy.get();
}

RackPictures* GetRackPictures()
{
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
        return nullptr;
    // Found by name, so each database gets one instance; a new one is added so later calls find
    // it.
    if (auto* found = dynamic_cast<RackPictures*>(database->FindByName(Label(RackPicturesName))))
        return found;
    auto* created = new RackPictures;
    database->Add(created);
    return created;
}

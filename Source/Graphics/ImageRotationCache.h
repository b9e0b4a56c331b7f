#pragma once
#include "Base/Angle.h"
#include <vector>

namespace Tavrin {

class Image;

// Pre-rotated copies of one image at n equal steps of a full turn. Entries are either owned
// copies (deleted by the cache) or the image itself (index 0, not owned).
class ImageRotationCache
{
public:
    explicit ImageRotationCache(int count);
    // n = ceil(2 pi / step).
    static ImageRotationCache* FromStep(Angle step);
    ~ImageRotationCache();
    ImageRotationCache(const ImageRotationCache&) = delete;
    ImageRotationCache& operator=(const ImageRotationCache&) = delete;

    int GetCount() const { return count; }
    // Index whose step lies within half a step of angle.
    int IndexOf(Angle angle) const;
    Image* Get(int index) const;
    // Stores a copy for angle, owned by the cache.
    void StoreCopy(Angle angle, Image* copy);
    // Stores an image that the cache does not own.
    void StoreImage(int index, Image* image);
    // Deletes every owned copy.
    void Flush();
    Angle GetStep() const { return step; }

private:
    void Set(int index, Image* image, bool own);

    std::vector<Image*> entries;
    std::vector<bool> owned;
    Angle step;
    float inverseStep;
    int count;
};

}

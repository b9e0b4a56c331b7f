#pragma once
#include "Framework/IResourceFactory.h"
#include <string>

namespace Tavrin {

class Image;

// Loads the picture named name (no extension) into image; false, leaving it empty, on failure.
using ImageLoadFunction = bool (*)(const std::wstring& name, Image& image);
// Sets the picture loader the factories use; null restores the file loader (LoadImageFile).
void SetImageLoadFunction(ImageLoadFunction loader);
// Loads through the loader set; a failure (logged by the loader) leaves image empty (0 x 0, no flags).
bool LoadImageInto(const std::wstring& name, Image& image);

// "image": "src" (picture name), "rotations" (int, default 0; above 1 attaches and fills a
// cache of that many pre-rotated copies). A picture that does not load gives an empty image.
class ImageResourceFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader& reader) override;
    // The image an "image" element describes, owned by the caller.
    static Image* CreateImage(const XMLElement& element);
};

// "imagelist": its child "image" elements become the frames, in document order, owned by the list.
class ImageListResourceFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader& reader) override;
};

// "filmstrip": "src" cut into "cols" x "rows" frames (0 or absent means 1).
class FilmStripResourceFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader& reader) override;
};

// Registers "image", "imagelist" and "filmstrip" with the resource manager.
void RegisterImageResourceFactories();

}

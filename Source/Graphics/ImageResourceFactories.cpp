/*
 * Turns resource-file elements named "image", "imagelist" and "filmstrip" into resource
 * descriptors for the resource manager. Every picture goes through LoadImageInto, which calls the
 * replaceable loader held in imageLoader and empties the image when that loader fails. An "image"
 * element can also ask for pre-rotated copies, which LoadElementImage requests straight after
 * loading. RegisterImageResourceFactories has to run before the manager meets these element names.
 */
#include "Graphics/ImageResourceFactories.h"
#include "Platform/System/Log.h"
#include "Base/XMLReader.h"
#include "Framework/ResourceDescriptor.h"
#include "Framework/ResourceManager.h"
#include "Graphics/FilmStrip.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "Graphics/ImageLoader.h"
#include <cmath>
#include <memory>

namespace Tavrin {

namespace {

// Starts as the file loader; SetImageLoadFunction swaps it, and passing null puts the file loader
// back.
ImageLoadFunction imageLoader = &LoadImageFile;

// More pre-rotated copies than this are refused (each is a whole image).
constexpr int MaxRotations = 1024;

void LoadElementImage(const XMLElement& element, Image& image)
{
    LoadImageInto(element.GetStringCopy(L"src"), image);
    int rotations = element.GetInt(L"rotations", 0);
    if (rotations <= 1)
        return;
    if (rotations > MaxRotations)
    {
        Log("Image rotations %d cut to %d.\n", rotations, MaxRotations);
        rotations = MaxRotations;
    }
    // The cache is attached before the loop, which then asks the image for each step angle.
    image.SetRotationCache(new ImageRotationCache(rotations));
    const float twoPi = 2.0f * std::acos(-1.0f);
    const float inverse = 1.0f / float(rotations);
    // The angles are i * 2 pi / rotations. For rotations 4 they are 0, pi/2, pi and 3 pi/2, the
    // same angles the cache's step of 2 pi / count lands on.
    for (int i = 0; i < rotations; ++i)
        image.GetRotated(Angle(twoPi * float(i) * inverse));
}

}

void SetImageLoadFunction(ImageLoadFunction loader)
{
    imageLoader = loader ? loader : &LoadImageFile;
}

bool LoadImageInto(const std::wstring& name, Image& image)
{
    if (imageLoader(name, image))
        return true;
    // A loader may write part of the image before it fails, so the image is reset to keep the rule
    // that a failure leaves it 0 x 0 with no flags.
    image.Reset(nullptr, 0, 0, false, false);
    return false;
}

Image* ImageResourceFactory::CreateImage(const XMLElement& element)
{
    // The image is held in a unique_ptr while it loads and is released to the caller only at the
    // end.
    auto image = std::make_unique<Image>();
    LoadElementImage(element, *image);
    return image.release();
}

IResourceDescriptor* ImageResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                  const XMLElement& element, XMLElementReader&)
{
    auto* wrapper = new ResourceWrapper<Image>(fileName, name, element);
    LoadElementImage(element, *wrapper);
    return wrapper;
}

IResourceDescriptor* ImageListResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                      const XMLElement& element, XMLElementReader& reader)
{
    auto wrapper = std::make_unique<ResourceWrapper<ImageList>>(fileName, name, element);
    // This consumes the "imagelist" start element, so depth counts from it and its direct children
    // sit at depth 2.
    reader.Next();  // the "imagelist" element itself
    while (!reader.AtEnd())
    {
        // Every element is read up to the end, so the reader is left past the list. Only "image"
        // starts become frames, and the list adopts them in document order.
        const XMLElement* child = reader.Next();
        // Direct children only; their own children are walked past.
        if (child != nullptr && child->IsStart() && reader.GetDepth() == 2 && child->name == L"image")
            wrapper->AdoptImage(ImageResourceFactory::CreateImage(*child));
    }
    return wrapper.release();
}

IResourceDescriptor* FilmStripResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                      const XMLElement& element, XMLElementReader&)
{
    auto picture = std::make_unique<Image>();
    // If the picture fails to load, a film strip is still made, over an empty image.
    LoadImageInto(element.GetStringCopy(L"src"), *picture);
    const int cols = element.GetInt(L"cols", 0), rows = element.GetInt(L"rows", 0);
    // cols and rows are passed on as read, which is 0 when absent. The picture is released from
    // its unique_ptr and handed to the wrapper.
    return new ResourceWrapper<FilmStrip>(fileName, name, element, picture.release(), cols, rows);
}

void RegisterImageResourceFactories()
{
    ResourceManager& manager = ResourceManager::Instance();
    // Each factory is created with new and handed to the manager.
    manager.RegisterFactory(L"image", new ImageResourceFactory());
    manager.RegisterFactory(L"imagelist", new ImageListResourceFactory());
    manager.RegisterFactory(L"filmstrip", new FilmStripResourceFactory());
}

}

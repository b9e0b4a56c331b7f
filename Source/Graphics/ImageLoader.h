#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Tavrin {

class FilePath;
class IStream;
class Image;

// Finds name + ".gif", ".jpg" or ".png" (first that exists) in the data partition, decodes it
// and applies the alpha of name + "_mask" (".gif", ".png", ".jpg") when one fits. True with
// image filled in; false after one log line, leaving image untouched. Never throws.
// This is the loader to hand to SetImageLoadFunction (ImageResourceFactories.h).
bool LoadImageFile(const std::wstring& name, Image& image);
// A new image owned by the caller, or null.
Image* LoadImage(const std::wstring& name);

// Decodes a PNG at the stream's position into 0xAARRGGBB pixels (missing alpha is 255). Null on
// any failure (not a PNG, cut off, corrupt, oversized), with width and height 0.
std::unique_ptr<uint32_t[]> ReadPNG(IStream& stream, int& width, int& height);

// Writes image as an 8-bit RGBA PNG with the text chunks "Copyright" (the application's legal
// notice) and "Software" (its product name) ahead of the pixels. The stream stays open.
// Throws std::runtime_error with libpng's message when libpng fails or a write is short.
void SavePNG(IStream& stream, const Image& image);
// Saves through the file system: written to a temporary file in the same folder (made by
// CreateTemporaryFile, "<file>.tmp" or a unique name when something else holds that), closed
// (flushed) and renamed over path, so a failure never leaves a cut-off picture. False and a
// log line on failure.
bool SavePNGFile(const FilePath& path, const Image& image);

}

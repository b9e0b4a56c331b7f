/*
 * Finds a picture by trying extensions and decodes it with the GIF, JPEG or PNG reader. It can
 * then replace the picture's alpha from a matching mask picture and fixes the byte order before
 * handing the pixels to an Image. OpenStream closes the streams on every path. SavePNGFile writes
 * to a temporary file and renames it to the target only after SavePNG has finished.
 */
#include "Graphics/ImageLoader.h"

#include "Platform/System/Log.h"
#include "Graphics/GifDecoder.h"
#include "Graphics/Image.h"
#include "Graphics/JpegDecoder.h"
#include "Platform/FilePath.h"
#include "Platform/IFileSystem.h"
#include "Base/IStream.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Tavrin {

namespace {

// Opens name + extension in the data partition when it exists; null otherwise.
IStream* OpenPicture(const std::wstring& name, const wchar_t* extension)
{
    FilePath path(name, extension);
    IFileSystem& files = GetFileSystem();
    if (!files.Exists(path))
        return nullptr;
    return files.Open(path, FileAccessRead, FileOpenExisting);
}

// Closes the stream with the file system however the scope ends.
struct OpenStream
{
    explicit OpenStream(IStream* stream) : stream(stream) {}
    ~OpenStream()
    {
        if (stream)
            GetFileSystem().Close(stream);
    }
    OpenStream(const OpenStream&) = delete;
    OpenStream& operator=(const OpenStream&) = delete;
    IStream* stream;
};

// Packed order of this machine: on a little-endian machine 0xAARRGGBB words need nothing.
bool NeedsRepacking()
{
    // Stores a word with four different bytes and checks whether its lowest byte comes first in
    // memory; the answer is computed once.
    static const bool repack = [] {
        const uint32_t word = (222u << 24) | (173u << 16) | (190u << 8) | 239u;
        uint8_t bytes[4];
        std::memcpy(bytes, &word, 4);
        return !(bytes[0] == 239 && bytes[1] == 190 && bytes[2] == 173 && bytes[3] == 222);
    }();
    return repack;
}

// Decodes the mask of a picture into one alpha byte per pixel; false to try the next extension.
bool ApplyMask(const std::wstring& name, uint32_t* pixels, int width, int height)
{
    static const wchar_t* const extensions[] = {L".gif", L".png", L".jpg"};
    const std::wstring maskName = name + L"_mask";
    for (const wchar_t* extension : extensions)
    {
        OpenStream file(OpenPicture(maskName, extension));
        if (!file.stream)
            continue;
        int maskWidth = 0, maskHeight = 0;
        std::unique_ptr<uint8_t[]> grey;
        std::unique_ptr<uint32_t[]> colour;
        // The second character of the extension picks the decoder.
        if (extension[1] == L'g')
            grey = ReadGIFMask(*file.stream, maskWidth, maskHeight);
        else if (extension[1] == L'p')
            colour = ReadPNG(*file.stream, maskWidth, maskHeight);
        else
            colour = ReadJPEG(*file.stream, maskWidth, maskHeight);
        if (!grey && !colour)
        {
            Log("Image Mask %ls could not be loaded.\n", name.c_str());
            continue;
        }
        // A mask of another size, like one that fails to decode, is skipped and the next extension
        // is tried.
        if (maskWidth != width || maskHeight != height)
        {
            Log("Image %ls had an alpha mask that was the wrong size.\n", name.c_str());
            continue;
        }
        const size_t count = size_t(width) * size_t(height);
        for (size_t i = 0; i < count; ++i)
        {
            // A GIF mask gives one grey byte per pixel; for PNG and JPEG the low (blue) byte of
            // each pixel is used.
            const uint32_t alpha = grey ? grey[i] : (colour[i] & 0xFF);
            pixels[i] = (pixels[i] & 0x00FFFFFFu) | (alpha << 24);
        }
        return true;
    }
    return false;
}

}

bool LoadImageFile(const std::wstring& name, Image& image)
{
    static const wchar_t* const extensions[] = {L".gif", L".jpg", L".png"};
    if (!HasFileSystem())
    {
        Log("Image %ls was not found.\n", name.c_str());
        return false;
    }
    const wchar_t* found = nullptr;
    FilePath path;
    // The first extension that exists is used even if it then fails to decode; the others are not
    // tried.
    for (const wchar_t* extension : extensions)
    {
        path = FilePath(name, extension);
        if (GetFileSystem().Exists(path))
        {
            found = extension;
            break;
        }
    }
    if (!found)
    {
        Log("Image %ls was not found.\n", name.c_str());
        return false;
    }
    OpenStream file(GetFileSystem().Open(path, FileAccessRead, FileOpenExisting));
    if (!file.stream)
        return false;

    int width = 0, height = 0;
    bool hasAlpha = false, hasColorKey = false;
    std::unique_ptr<uint32_t[]> pixels;
    if (found[1] == L'j')
        pixels = ReadJPEG(*file.stream, width, height);
    else if (found[1] == L'g')
    {
        pixels = ReadGIF(*file.stream, width, height, hasAlpha);
        // A GIF with transparency is marked as colour-keyed as well as having alpha, while a PNG
        // always counts as having alpha.
        hasColorKey = hasAlpha;
    }
    else
    {
        pixels = ReadPNG(*file.stream, width, height);
        hasAlpha = true;
    }
    if (!pixels)
    {
        Log("Image %ls could not be loaded.\n", name.c_str());
        return false;
    }
    // A mask replaces the picture's alpha, so the colour key no longer applies.
    if (ApplyMask(name, pixels.get(), width, height))
    {
        hasAlpha = true;
        hasColorKey = false;
    }
    // Writes each word's bytes lowest first, giving the memory layout a little-endian machine has
    // without this step.
    if (NeedsRepacking())
    {
        const size_t count = size_t(width) * size_t(height);
        for (size_t i = 0; i < count; ++i)
        {
            const uint32_t p = pixels[i];
            uint8_t* bytes = reinterpret_cast<uint8_t*>(&pixels[i]);
            bytes[0] = uint8_t(p);
            bytes[1] = uint8_t(p >> 8);
            bytes[2] = uint8_t(p >> 16);
            bytes[3] = uint8_t(p >> 24);
        }
    }
    // The image is reset only after every step has succeeded, so a failed load leaves it
    // unchanged.
    image.Reset(pixels.release(), width, height, hasAlpha, hasColorKey);
    image.SetDirty();
    return true;
}

Image* LoadImage(const std::wstring& name)
{
    // On failure the unique_ptr deletes the empty image and null is returned.
    std::unique_ptr<Image> image(new Image());
    if (!LoadImageFile(name, *image))
        return nullptr;
    return image.release();
}

bool SavePNGFile(const FilePath& path, const Image& image)
{
    if (!HasFileSystem())
        return false;
    IFileSystem& files = GetFileSystem();
    FilePath temporary = path;
    // The temporary path appends .tmp to the target's extension.
    temporary.extension += L".tmp";
    IStream* stream = CreateTemporaryFile(files, temporary);
    if (!stream)
    {
        Log("Could not write %ls: %s\n", path.GetFileName().c_str(), std::strerror(errno));
        return false;
    }
    // If SavePNG throws, the temporary file is closed and deleted, and the target is not touched.
    try
    {
        SavePNG(*stream, image);
    }
    catch (const std::exception& error)
    {
        files.Close(stream);
        files.Delete(temporary);
        Log("Could not write %ls: %s\n", path.GetFileName().c_str(), error.what());
        return false;
    }
    files.Close(stream);
    // The file is renamed only after it has been closed following a complete write.
    if (!files.Rename(temporary, path))
    {
        files.Delete(temporary);
        Log("Could not write %ls\n", path.GetFileName().c_str());
        return false;
    }
    return true;
}

}

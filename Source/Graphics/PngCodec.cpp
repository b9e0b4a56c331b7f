/*
 * Reads and writes PNG pictures through libpng on an IStream. Each call keeps its state in a PngIo
 * that libpng reaches through its io and error pointers. libpng errors go to PngError, which
 * records the message and longjmps back to the setjmp in ReadPNG or SavePNG. The steps after
 * setjmp live in DecodePng and EncodePng, and every buffer they fill is owned by the caller's
 * locals, so the jump leaves nothing allocated behind. Decoding narrows every picture to 8-bit
 * BGRA with alpha, which reads as 0xAARRGGBB words on a little-endian machine; encoding takes
 * those words apart byte by byte.
 */
#include "Platform/System/ApplicationInfo.h"
#include "Graphics/Image.h"
#include "Graphics/ImageLimits.h"
#include "Graphics/ImageLoader.h"
#include "Base/IStream.h"

#include <png.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

namespace Tavrin {

namespace {

// Largest ancillary chunk libpng may allocate (the image data itself is bounded by the
// picture cap), and how many text-like chunks it may keep.
constexpr png_alloc_size_t MaxPngChunkBytes = 1 << 20;
constexpr png_uint_32 MaxPngCachedChunks = 64;

// Per-call state reached through libpng's io and error pointers (no globals).
struct PngIo
{
    IStream* stream = nullptr;
    const uint8_t* data = nullptr;  // the stream's own memory, when it lies in memory
    size_t size = 0;
    // Offset into data of the next byte to read; only the memory path uses it.
    size_t position = 0;
    // Text from the last libpng error, used by SavePNG as the text of its exception.
    std::string message;
};

[[noreturn]] void PngError(png_structp png, png_const_charp message)
{
    PngIo* io = static_cast<PngIo*>(png_get_error_ptr(png));
    if (io)
        io->message = message ? message : "libpng error";
    // Jumps to the setjmp in ReadPNG or SavePNG. SavePNG also installs PngError as its warning
    // handler, so any warning during a write ends the write.
    png_longjmp(png, 1);
}

void PngIgnoreWarning(png_structp, png_const_charp)
{
}

void PngRead(png_structp png, png_bytep out, png_size_t count)
{
    PngIo* io = static_cast<PngIo*>(png_get_io_ptr(png));
    if (io->data)
    {
        // count is compared with the bytes left, so position plus count never goes past size. An
        // empty block of size 0 fails on the first read.
        if (count > io->size - io->position)
            png_error(png, "Read past the end of the data");
        std::memcpy(out, io->data + io->position, count);
        io->position += count;
    }
    else
    {
        // An exception must not unwind through libpng: it becomes a libpng error.
        bool complete = false;
        try
        {
            // A short read is an error, because libpng needs exactly count bytes.
            complete = io->stream->Read(out, unsigned(count)) == count;
        }
        catch (...)
        {
        }
        if (!complete)
            png_error(png, "Read error");
    }
}

void PngWrite(png_structp png, png_bytep data, png_size_t count)
{
    PngIo* io = static_cast<PngIo*>(png_get_io_ptr(png));
    bool complete = false;
    try
    {
        // A short write is an error too, and its message becomes SavePNG's exception text.
        complete = io->stream->Write(data, unsigned(count)) == count;
    }
    catch (...)
    {
    }
    if (!complete)
        png_error(png, "Write error");
}

void PngFlush(png_structp)
{
}

// Everything after setjmp. Whatever it allocates lives in the caller's objects (pixels, rows),
// so a longjmp out of libpng frees it all.
void DecodePng(png_structp png, png_infop info, std::unique_ptr<uint32_t[]>& pixels, std::vector<png_bytep>& rows,
               int& width, int& height)
{
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
    // Checked on the header before any pixel memory is allocated; png_set_user_limits in ReadPNG
    // also caps each side.
    if (!IsDecodableSize(w, h))
        png_error(png, "Image is too large");

    // These transforms bring every colour type to 8 bits per channel. Palette and low-depth grey
    // are expanded, tRNS becomes real alpha, grey is copied into three channels, red and blue are
    // swapped, and a 255 filler alpha is added when the picture has none.
    if (depth == 16)
        png_set_strip_16(png);
    if (depth < 8)
        png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency)
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !transparency)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Confirms that the transforms ended at exactly 4 bytes per pixel, so the rows below fit the
    // pixel buffer.
    if (png_get_rowbytes(png, info) != size_t(w) * 4)
        png_error(png, "Unexpected row size");

    pixels.reset(new (std::nothrow) uint32_t[size_t(w) * size_t(h)]);
    if (!pixels)
        png_error(png, "Out of memory");
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = reinterpret_cast<png_bytep>(&pixels[size_t(y) * w]);
    png_read_image(png, rows.data());
    width = int(w);
    height = int(h);
}

// Only the image header, palette, transparency and image data are used. Every other chunk is
// skipped unread: libpng would otherwise allocate and clear the length a text chunk claims
// (up to 2 GB) before finding out that the data is not there.
void LimitChunks(png_structp png)
{
    static const png_byte unused[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                     "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    // The list holds 17 four-letter names of 5 bytes each, counting the NUL, so sizeof / 5 gives
    // the count.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unused, int(sizeof unused / 5));
    png_set_chunk_malloc_max(png, MaxPngChunkBytes);
    png_set_chunk_cache_max(png, MaxPngCachedChunks);
}

std::string ToLatin1(const wchar_t* text)
{
    std::string out;
    for (; text && *text; ++text)
        out += *text < 256 ? char(*text) : '?';
    return out;
}

// Everything after setjmp; the buffers are the caller's, so a longjmp leaks nothing.
void EncodePng(png_structp png, png_infop info, const Image& image, std::vector<png_byte>& row, std::string& copyright,
               std::string& software)
{
    // texts point into the caller's strings, which stay alive until after png_write_end.
    png_text texts[2] = {};
    texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[0].key = const_cast<char*>("Copyright");
    texts[0].text = copyright.data();
    texts[0].text_length = copyright.size();
    texts[1].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[1].key = const_cast<char*>("Software");
    texts[1].text = software.data();
    texts[1].text_length = software.size();

    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const uint32_t* pixels = image.GetPixels();
    // An empty image is refused through png_error, so SavePNG throws "Image is empty".
    if (width <= 0 || height <= 0 || pixels == nullptr)
        png_error(png, "Image is empty");
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_text(png, info, texts, 2);
    png_write_info(png, info);
    // Set after the header so the BGRA rows below go out in the file's RGBA order.
    png_set_bgr(png);
    for (int y = 0; y < height; ++y)
    {
        const uint32_t* in = pixels + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
        {
            png_byte* out = &row[size_t(x) * 4];
            // The low byte comes first. Pixel 0x80FF2010 gives row bytes 10 20 FF 80, which
            // png_set_bgr writes as R FF, G 20, B 10 and A 80.
            out[0] = png_byte(in[x]);
            out[1] = png_byte(in[x] >> 8);
            out[2] = png_byte(in[x] >> 16);
            out[3] = png_byte(in[x] >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
}

}

std::unique_ptr<uint32_t[]> ReadPNG(IStream& stream, int& width, int& height)
{
    width = height = 0;
    png_byte signature[4];
    // The first four bytes are read and checked here, so a non-PNG costs no libpng setup;
    // png_set_sig_bytes below tells libpng they are already consumed.
    if (stream.Read(signature, 4) != 4 || png_sig_cmp(signature, 0, 4) != 0)
        return nullptr;

    PngIo io;
    io.stream = &stream;
    // When the stream lies in memory, the rest of it after the signature is taken as one block
    // through io.data.
    if (IStream::CanReadOptimized(stream))
    {
        const unsigned position = stream.Tell();
        const unsigned size = stream.GetSize();
        const void* data = nullptr;
        io.size = size > position ? stream.ReadOptimized(data, size - position) : 0;
        io.data = static_cast<const uint8_t*>(data);
        if (io.data == nullptr)
            io.size = 0;
        // A null block is replaced with a one-byte dummy of size 0, so reads still take the memory
        // path and fail at once.
        static const uint8_t none = 0;
        if (io.data == nullptr)
            io.data = &none;
    }

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, PngError, PngIgnoreWarning);
    if (png == nullptr)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    std::unique_ptr<uint32_t[]> pixels;
    std::vector<png_bytep> rows;
    if (info != nullptr)
    {
        if (setjmp(png_jmpbuf(png)) == 0)
        {
            png_set_read_fn(png, &io, PngRead);
            png_set_sig_bytes(png, 4);
            // Caps width and height at MaxDecodedSide before the header is read.
            png_set_user_limits(png, MaxDecodedSide, MaxDecodedSide);
            LimitChunks(png);
            DecodePng(png, info, pixels, rows, width, height);
        }
        else
        {
            // Drops any half-read picture.
            pixels.reset();
            width = height = 0;
        }
    }
    // Runs on success and failure alike.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return pixels;
}

void SavePNG(IStream& stream, const Image& image)
{
    PngIo io;
    io.stream = &stream;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, PngError, PngError);
    if (png == nullptr)
        throw std::runtime_error("Could not create the PNG writer");
    png_infop info = png_create_info_struct(png);
    // volatile because it is changed after setjmp and read after a longjmp.
    volatile bool failed = info == nullptr;
    // One row of 4 bytes per pixel, sized before setjmp; a negative width gives an empty row.
    std::vector<png_byte> row(size_t(image.GetWidth() > 0 ? image.GetWidth() : 0) * 4);
    const ApplicationInfo& application = GetRunningApplicationInfo();
    // Converted before setjmp, so these strings outlive the encoding and are freed normally.
    std::string copyright = ToLatin1(application.legalNotice);
    std::string software = ToLatin1(application.productName);
    if (!failed)
    {
        if (setjmp(png_jmpbuf(png)) == 0)
        {
            png_set_write_fn(png, &io, PngWrite, PngFlush);
            EncodePng(png, info, image, row, copyright, software);
        }
        else
            failed = true;
    }
    // The write struct is destroyed before the throw below.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (failed)
        throw std::runtime_error(io.message.empty() ? "Could not create the PNG writer" : io.message);
}

}

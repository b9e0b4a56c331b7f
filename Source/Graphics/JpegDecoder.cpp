/*
 * Decodes JPEG data from an IStream through libjpeg into packed, opaque 0xAARRGGBB pixels.
 * ReadJPEG installs an error manager whose exit routine logs the error and longjmps back to
 * ReadJPEG. Decode then picks a source: the whole remaining block when the stream can hand out its
 * memory, or else a 4096-byte buffer refilled with Read. When real input runs out, both sources
 * warn and feed a fake end-of-image marker, so a truncated file yields the rows decoded so far.
 * jpeg_destroy_decompress releases everything libjpeg allocated, however decoding ends.
 */
#include "Graphics/JpegDecoder.h"

#include "Platform/System/Log.h"
#include "Graphics/ImageLimits.h"
#include "Base/IStream.h"

#include <csetjmp>
#include <cstdio>
#include <new>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace Tavrin {

namespace {

// The two-byte end-of-image marker that is fed to libjpeg whenever real input runs out.
const JOCTET endOfImage[2] = {0xFF, JPEG_EOI};

// base must stay the first member: libjpeg hands back a pointer to it, and ErrorExit casts that
// pointer to the whole struct to reach jump.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void ErrorExit(j_common_ptr info)
{
    // The buffer is zero-filled, so if format_message writes nothing the string stays empty and
    // the fallback text below replaces it.
    char message[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, message);
    if (message[0] == 0)
        std::snprintf(message, sizeof(message), "Error messages disabled");
    Log("JpegFile Error: %s\n", message);
    // Never returns into libjpeg. Control goes back to the setjmp in ReadJPEG, which drops the
    // pixels and destroys the decompressor.
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings (a cut-off file) are counted by libjpeg and otherwise kept quiet.
void OutputMessage(j_common_ptr)
{
}

void SupplyEndOfImage(j_decompress_ptr info)
{
    info->src->next_input_byte = endOfImage;
    info->src->bytes_in_buffer = 2;
}

// Memory source: the whole block is the buffer.
void MemoryInit(j_decompress_ptr)
{
}
void MemoryTerm(j_decompress_ptr)
{
}

boolean MemoryFill(j_decompress_ptr info)
{
    // libjpeg counts the warning and OutputMessage keeps it quiet. Returning TRUE with the fake
    // marker lets decoding finish instead of failing.
    WARNMS(info, JWRN_JPEG_EOF);
    SupplyEndOfImage(info);
    return TRUE;
}

// Skips at most the bytes left; past the end the end-of-image code is supplied.
void MemorySkip(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    // A skip past the end drops the rest of the data and feeds the end-of-image marker instead.
    if (size_t(count) > source->bytes_in_buffer)
    {
        MemoryFill(info);
        return;
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

// Stream source: 4096-byte pieces read with the stream's Read.
struct StreamSource
{
    jpeg_source_mgr base;
    IStream* stream;
    JOCTET* buffer;
    // True until the first fill. This makes a stream with no data at all an error, while a stream
    // that ends later counts only as cut off.
    bool startOfFile;
};

constexpr unsigned StreamBufferSize = 4096;

void StreamInit(j_decompress_ptr info)
{
    reinterpret_cast<StreamSource*>(info->src)->startOfFile = true;
}

boolean StreamFill(j_decompress_ptr info)
{
    StreamSource* source = reinterpret_cast<StreamSource*>(info->src);
    // An exception must not unwind through libjpeg: it becomes a read error.
    unsigned count = 0;
    bool failed = false;
    try
    {
        // A read may return fewer than 4096 bytes; whatever arrives becomes the buffer.
        count = source->stream->Read(source->buffer, StreamBufferSize);
    }
    catch (...)
    {
        failed = true;
    }
    if (failed)
        ERREXIT(info, JERR_FILE_READ);
    if (count == 0)
    {
        if (source->startOfFile)
            ERREXIT(info, JERR_INPUT_EMPTY);
        WARNMS(info, JWRN_JPEG_EOF);
        SupplyEndOfImage(info);
    }
    else
    {
        source->base.next_input_byte = source->buffer;
        source->base.bytes_in_buffer = count;
    }
    source->startOfFile = false;
    return TRUE;
}

void StreamSkip(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    // Whole buffers are consumed until the rest of the skip fits in the current one. At the end of
    // the stream, each fill supplies the 2-byte marker.
    while (size_t(count) > source->bytes_in_buffer)
    {
        count -= long(source->bytes_in_buffer);
        StreamFill(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

void StreamTerm(j_decompress_ptr)
{
}

void UseMemorySource(j_decompress_ptr info, const void* data, size_t size)
{
    // JPOOL_PERMANENT memory lives until jpeg_destroy_decompress, so the source needs no freeing
    // of its own.
    jpeg_source_mgr* source = static_cast<jpeg_source_mgr*>(
        (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
    source->init_source = MemoryInit;
    source->fill_input_buffer = MemoryFill;
    source->skip_input_data = MemorySkip;
    source->resync_to_restart = jpeg_resync_to_restart;
    source->term_source = MemoryTerm;
    source->next_input_byte = static_cast<const JOCTET*>(data);
    source->bytes_in_buffer = size;
    info->src = source;
}

void UseStreamSource(j_decompress_ptr info, IStream& stream)
{
    StreamSource* source = static_cast<StreamSource*>(
        (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(StreamSource)));
    // The read buffer comes from the same permanent pool.
    source->buffer = static_cast<JOCTET*>(
        (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, StreamBufferSize));
    source->stream = &stream;
    source->startOfFile = true;
    source->base.init_source = StreamInit;
    source->base.fill_input_buffer = StreamFill;
    source->base.skip_input_data = StreamSkip;
    source->base.resync_to_restart = jpeg_resync_to_restart;
    source->base.term_source = StreamTerm;
    source->base.next_input_byte = nullptr;
    source->base.bytes_in_buffer = 0;
    info->src = &source->base;
}

uint32_t Opaque(unsigned r, unsigned g, unsigned b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The decoding between setjmp and the error exit; pixels is set once allocated, so the caller
// frees it whatever happens.
void Decode(jpeg_decompress_struct& info, IStream& stream, std::unique_ptr<uint32_t[]>& pixels)
{
    jpeg_create_decompress(&info);
    if (IStream::CanReadOptimized(stream))
    {
        // The memory path takes the stream from its current position to its end as one block.
        const unsigned position = stream.Tell();
        const unsigned size = stream.GetSize();
        const void* data = nullptr;
        const unsigned count = size > position ? stream.ReadOptimized(data, size - position) : 0;
        UseMemorySource(&info, count ? data : endOfImage, count ? count : 0);
        // Nothing left to read is reported as empty input, the same as the stream source's first
        // empty fill.
        if (count == 0)
            ERREXIT(&info, JERR_INPUT_EMPTY);
    }
    else
        UseStreamSource(&info, stream);

    jpeg_read_header(&info, TRUE);
    // The size from the header is checked before any output memory is requested. A refusal is
    // logged as out of memory and leaves pixels null.
    if (!IsDecodableSize(info.image_width, info.image_height))
    {
        Log("JpegFile Error: Out of memory\n");
        return;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // CMYK and YCCK come out as CMYK, greyscale stays grey, and every other colour space is
    // converted to RGB. That gives exactly the 1, 3 or 4 components the loop below handles.
    info.out_color_space = cmyk ? JCS_CMYK : info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);

    const int width = int(info.output_width);
    const int height = int(info.output_height);
    const int components = info.output_components;
    // Checked again after start, on the dimensions and component count actually produced.
    if (!IsDecodableSize(width, height) || (components != 1 && components != 3 && components != 4))
    {
        Log("JpegFile Error: Out of memory\n");
        return;
    }
    // The allocation is nothrow, so a failure is logged instead of throwing through libjpeg's
    // frames.
    pixels.reset(new (std::nothrow) uint32_t[size_t(width) * size_t(height)]);
    if (!pixels)
    {
        Log("JpegFile Error: Out of memory\n");
        return;
    }
    // Adobe writes CMYK inverted (0 = full ink).
    const bool inverted = info.saw_Adobe_marker;
    // One row of samples, width times components bytes, taken from the image pool that is released
    // with the decompressor.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               JDIMENSION(width * components), 1);
    while (info.output_scanline < info.output_height)
    {
        jpeg_read_scanlines(&info, row, 1);
        // output_scanline has already been advanced by the read, hence the minus one.
        uint32_t* out = &pixels[size_t(info.output_scanline - 1) * size_t(width)];
        const JSAMPLE* in = row[0];
        for (int x = 0; x < width; ++x, in += components)
        {
            if (components == 3)
                out[x] = Opaque(in[0], in[1], in[2]);
            else if (components == 1)
                out[x] = Opaque(in[0], in[0], in[0]);
            else
            {
                unsigned c = in[0], m = in[1], y = in[2], k = in[3];
                if (!inverted)
                {
                    c = 255 - c;
                    m = 255 - m;
                    y = 255 - y;
                    k = 255 - k;
                }
                // After the flips, every value is 255 minus the ink, and each colour is that
                // channel times k over 255. For example, c 255 with k 128 gives 128.
                out[x] = Opaque(c * k / 255, m * k / 255, y * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&info);
}

}

std::unique_ptr<uint32_t[]> ReadJPEG(IStream& stream, int& width, int& height)
{
    width = height = 0;
    // info is zeroed and given its error manager before jpeg_create_decompress runs inside Decode,
    // so an error during creation also lands at the setjmp.
    jpeg_decompress_struct info = {};
    ErrorManager error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = ErrorExit;
    error.base.output_message = OutputMessage;
    std::unique_ptr<uint32_t[]> pixels;
    // pixels is declared before setjmp. On the longjmp branch it is reset, which drops any partly
    // filled buffer.
    if (setjmp(error.jump) == 0)
    {
        Decode(info, stream, pixels);
        if (pixels)
        {
            // Width and height are reported only together with a buffer, so a size refusal also
            // returns 0 x 0.
            width = int(info.output_width);
            height = int(info.output_height);
        }
    }
    else
        pixels.reset();
    // Runs on both branches.
    jpeg_destroy_decompress(&info);
    return pixels;
}

}

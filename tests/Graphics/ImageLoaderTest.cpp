/*
 * Tests the picture loader against fixture files: each PNG, GIF and JPEG variant must decode to
 * known pixels with the right alpha and colour-key flags, masks must combine with their pictures,
 * and broken files must fail with exactly one log line. The decoders are also run directly on heap
 * copies of file bytes and on every prefix of a file. PNG saving is checked for chunk layout,
 * round-tripping, exceptions, and for replacing the target file whole without writing through a
 * link at the temporary name.
 */
#include "Graphics/GifDecoder.h"
#include "Graphics/Image.h"
#include "Graphics/ImageLoader.h"
#include "Graphics/JpegDecoder.h"
#include "Application/Application.h"
#include "Base/MemoryStream.h"
#include "PictureTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

using namespace Tavrin;
using GraphicsTest::CountOf;
using GraphicsTest::LogCatcher;

namespace {

// Channels are shifted without masking, so each argument must be 0 to 255.
uint32_t Argb(int a, int r, int g, int b)
{
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// The 4 x 3 reference picture of make_pictures.py.
uint32_t Pattern(int x, int y)
{
    // Alpha falls by 20 per pixel in raster order, from 255 at (0, 0) to 35 at (3, 2); red rises
    // by 60 per column, green by 100 per row, blue falls by 40 per column.
    return Argb(255 - (x + y * 4) * 20, x * 60, y * 100, 200 - x * 40);
}
uint32_t Opaque(uint32_t pixel)
{
    return pixel | 0xFF000000u;
}
uint32_t Grey(int value, int alpha = 255)
{
    return Argb(alpha, value, value, value);
}

// 128 x 128 pseudo-random grey indices of gif_full_table.gif.
uint32_t FullTablePixel(int x, int y)
{
    // Built once on first call: a linear congruential sequence whose bits 16 to 19 choose one of
    // 16 grey levels, scaled by 17 so level 15 gives 255.
    static std::vector<uint32_t> pixels = [] {
        std::vector<uint32_t> out;
        uint32_t seed = 12345;
        for (int i = 0; i < 128 * 128; ++i)
        {
            seed = (seed * 1103515245u + 12345u) & 0x7FFFFFFFu;
            out.push_back(Grey(int((seed >> 16) & 15) * 17));
        }
        return out;
    }();
    // No bounds check: x and y must both be 0 to 127.
    return pixels[size_t(y) * 128 + size_t(x)];
}

// JPEG fixtures: 16 x 16, left half (200, 40, 30), right half (20, 90, 220).
uint32_t JpegColour(int x, int)
{
    // Only the column matters: the halves split at x = 8 and every row is the same.
    return x < 8 ? Argb(255, 200, 40, 30) : Argb(255, 20, 90, 220);
}
uint32_t JpegGrey(int x, int)
{
    return x < 8 ? Grey(90) : Grey(110);
}

// One fixture: file name without extension, expected size and flags, a function giving each
// expected ARGB pixel, and the largest per-channel difference allowed.
struct PictureCase
{
    const char* name;
    int width, height;
    bool hasAlpha, hasColorKey;
    std::function<uint32_t(int, int)> expected;
    int tolerance;  // per channel; JPEG is lossy
};

// Lets gtest print a case by its name in failure messages rather than as raw struct bytes.
void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

// Every PNG reports alpha, while GIFs report alpha and a colour key only when they carry a
// transparent index; gif_transparent keeps pixel (1, 1)'s RGB with alpha 0, and hero takes alpha
// 17 * raster index from its PNG mask.
const PictureCase pictureCases[] = {
    // name                  size     alpha  key    expected pixels
    {"png_rgba", 4, 3, true, false, Pattern, 0},
    {"png_rgba_interlaced", 4, 3, true, false, Pattern, 0},
    {"png_rgb", 4, 3, true, false, [](int x, int y) { return Opaque(Pattern(x, y)); }, 0},
    {"png_rgb16", 4, 3, true, false, [](int x, int y) { return Opaque(Pattern(x, y)); }, 0},
    {"png_palette", 4, 3, true, false, [](int x, int y) { return Opaque(Pattern(x, y)); }, 0},
    {"png_palette_trns", 4, 3, true, false, Pattern, 0},
    {"png_grey", 4, 3, true, false, [](int x, int y) { return Grey(x * 60 + y * 20); }, 0},
    {"png_grey_alpha", 4, 3, true, false, [](int x, int y) { return Grey(x * 60 + y * 20, int(Pattern(x, y) >> 24)); },
     0},
    {"png_grey1", 4, 3, true, false, [](int x, int) { return Grey(x & 1 ? 255 : 0); }, 0},
    {"gif_global", 4, 3, false, false, [](int x, int y) { return Opaque(Pattern(x, y)); }, 0},
    {"gif_local", 4, 3, false, false, [](int x, int y) { return Opaque(Pattern(x, y)); }, 0},
    {"gif_two_images", 4, 3, false, false, [](int x, int y) { return Opaque(Pattern(x, y)); }, 0},
    {"gif_transparent", 4, 3, true, true,
     [](int x, int y) { return x == 1 && y == 1 ? Pattern(x, y) & 0xFFFFFF : Opaque(Pattern(x, y)); }, 0},
    {"gif_no_table", 4, 3, false, false, [](int x, int y) { return Grey(x * 60 + y * 20); }, 0},
    {"gif_no_table_small_bits", 4, 3, false, false, [](int x, int y) { return Grey(x * 60 + y * 20); }, 0},
    {"gif_interlaced", 3, 10, false, false, [](int, int y) { return Argb(255, y * 20, 255 - y * 20, y); }, 0},
    {"gif_offset", 4, 3, true, true,
     [](int x, int y) {
         // gif_offset's frame covers only x 1 to 2 and y 1 to 2 of the 4 x 3 screen, and pixels
         // outside it are 0, transparent black.
         if (x < 1 || x > 2 || y < 1)
             return 0u;
         // Inside the frame, index (x - 1) + (y - 1) * 2 picks the colour Pattern(index, 0); (2,
         // 2) gives index 3.
         const int index = (x - 1) + (y - 1) * 2;
         return Opaque(Pattern(index, 0));
     },
     0},
    {"gif_full_table", 128, 128, false, false, FullTablePixel, 0},
    {"jpg_rgb", 16, 16, false, false, JpegColour, 6},
    {"jpg_progressive", 16, 16, false, false, JpegColour, 6},
    {"jpg_cmyk", 16, 16, false, false, JpegColour, 6},
    {"jpg_grey", 16, 16, false, false, JpegGrey, 3},
    // picture + mask: hero.png with a wrong-size hero_mask.gif, then hero_mask.png
    {"hero", 4, 3, true, false,
     [](int x, int y) { return (Pattern(x, y) & 0xFFFFFF) | (uint32_t(17 * (x + y * 4)) << 24); }, 0},
    // JPEG picture with a JPEG mask: alpha = the mask's blue byte
    {"masked", 16, 16, true, false,
     [](int x, int y) { return (JpegColour(x, y) & 0xFFFFFF) | ((JpegGrey(x, y) & 0xFF) << 24); }, 6},
    // both.gif and both.png: the GIF wins
    {"both", 4, 3, false, false, [](int, int) { return Argb(255, 10, 20, 30); }, 0},
};

// All four bytes are compared, alpha included, and a tolerance of 0 demands exact equality.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

class PictureLoadTest : public testing::TestWithParam<PictureCase>
{
protected:
    // Built per test with the fixture folder, so bare names such as png_rgba are found there.
    GraphicsTest::FixtureFileSystem files{"Graphics/pictures"};
};

TEST_P(PictureLoadTest, DecodesEveryPixelWithTheCodecFlags)
{
    const PictureCase& c = GetParam();
    // The name carries no extension; the loader chooses the file, so the case name alone selects
    // the format.
    std::unique_ptr<Image> image(LoadImage(GraphicsTest::Wide(c.name)));
    ASSERT_NE(nullptr, image);
    ASSERT_EQ(c.width, image->GetWidth());
    ASSERT_EQ(c.height, image->GetHeight());
    EXPECT_EQ(c.hasAlpha, image->HasAlpha());
    EXPECT_EQ(c.hasColorKey, image->HasColorKey());
    // JPEG colours are checked away from the edge between the two halves (chroma is subsampled).
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
        {
            // Lossy cases skip columns 5 to 10 around the colour edge at x = 8, while tolerance 0
            // checks every pixel.
            if (c.tolerance > 0 && x >= 5 && x <= 10)
                continue;
            // ASSERT stops at the first mismatch, so a bad file gives one message instead of one
            // per pixel.
            ASSERT_TRUE(Near(c.expected(x, y), image->GetPixel(x, y), c.tolerance))
                << c.name << " at (" << x << ", " << y << "): expected " << std::hex << c.expected(x, y) << " got "
                << image->GetPixel(x, y);
        }
}

// The generator makes each case name the test's suffix, so names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureLoadTest, testing::ValuesIn(pictureCases),
                         [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(PictureLoad, WrongSizeMaskIsLoggedAndTheNextExtensionTried)
{
    GraphicsTest::FixtureFileSystem files("Graphics/pictures");
    LogCatcher log;
    std::unique_ptr<Image> image(LoadImage(L"hero"));
    const std::string text = log.Take();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(1, CountOf(text, "Image hero had an alpha mask that was the wrong size.\n")) << text;
    // The PNG mask is the one applied after the wrong-size GIF mask: pixel (1, 1) has raster index
    // 5, so alpha is 17 * 5 = 85.
    EXPECT_EQ(17u * 5, image->GetPixel(1, 1) >> 24);
}

TEST(PictureLoad, MissingPictureIsLoggedAndGivesNull)
{
    GraphicsTest::FixtureFileSystem files("Graphics/pictures");
    LogCatcher log;
    Image image;
    // Both entry points log the miss, hence the count of 2, and the Image passed by reference
    // stays empty.
    EXPECT_FALSE(LoadImageFile(L"nothing_here", image));
    EXPECT_EQ(nullptr, LoadImage(L"nothing_here"));
    EXPECT_EQ(2, CountOf(log.Take(), "Image nothing_here was not found.\n"));
    EXPECT_EQ(0, image.GetWidth());
}

TEST(PictureLoad, FailureLeavesTheImageUntouched)
{
    GraphicsTest::FixtureFileSystem files("Graphics/pictures");
    LogCatcher log;
    // A 1 x 1 image with its colour key set, so any partial overwrite by the failed load would
    // show in the size, the pixel or the flag.
    Image image(new uint32_t[1]{0x12345678u}, 1, 1, false, true);
    EXPECT_FALSE(LoadImageFile(L"bad_png_corrupt", image));
    ASSERT_EQ(1, image.GetWidth());
    EXPECT_EQ(0x12345678u, image.GetPixel(0, 0));
    EXPECT_TRUE(image.HasColorKey());
}

// Broken files: the loader logs one line and gives no picture; each decoder is also run on an
// exact-size heap copy of the bytes, so a read past the end shows under the address sanitizer.
struct BadCase
{
    const char* name;
    const char* extension;
    const char* decoderLine;  // a line the decoder itself logs, or null
};

// Only the JPEG cases expect a line of the decoder's own; the other cases expect just the loader's
// line.
const BadCase badCases[] = {
    {"bad_png_truncated", ".png", nullptr},        {"bad_png_corrupt", ".png", nullptr},
    {"bad_png_oversized", ".png", nullptr},        {"bad_png_signature", ".png", nullptr},
    {"bad_png_huge_text", ".png", nullptr},        {"bad_gif_truncated", ".gif", nullptr},
    {"bad_gif_frame_too_large", ".gif", nullptr},  {"bad_gif_bad_code", ".gif", nullptr},
    {"bad_gif_huge_screen", ".gif", nullptr},      {"bad_gif_signature", ".gif", nullptr},
    {"bad_jpg_empty", ".jpg", "JpegFile Error: "}, {"bad_jpg_oversized", ".jpg", "JpegFile Error: "},
    {"bad_jpg_skip", ".jpg", "JpegFile Error: "},  {"bad_jpg_corrupt", ".jpg", "JpegFile Error: "},
};

// Anything other than .png or .jpg is read as GIF, and the GIF transparency result is dropped.
std::unique_ptr<uint32_t[]> Decode(const std::string& extension, IStream& stream, int& width, int& height)
{
    if (extension == ".png")
        return ReadPNG(stream, width, height);
    if (extension == ".jpg")
        return ReadJPEG(stream, width, height);
    bool transparency = false;
    return ReadGIF(stream, width, height, transparency);
}

TEST(PictureLoad, BrokenFilesFailWithALogLine)
{
    GraphicsTest::FixtureFileSystem files("Graphics/pictures");
    for (const BadCase& c : badCases)
    {
        SCOPED_TRACE(c.name);
        LogCatcher log;
        std::unique_ptr<Image> image(LoadImage(GraphicsTest::Wide(c.name)));
        const std::string text = log.Take();
        EXPECT_EQ(nullptr, image);
        EXPECT_EQ(1, CountOf(text, "Image " + std::string(c.name) + " could not be loaded.\n")) << text;
        if (c.decoderLine)
        {
            EXPECT_EQ(1, CountOf(text, c.decoderLine)) << text;
        }

        const std::string bytes = TestSupport::ReadDataFile(std::string("Graphics/pictures/") + c.name + c.extension);
        // One spare byte keeps the allocation non-empty for an empty file; the stream is given
        // only bytes.size().
        std::unique_ptr<char[]> copy(new char[bytes.size() + 1]);
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        ReadOnlyMemoryStream memory(L"copy", copy.get(), unsigned(bytes.size()));
        // Starting at -1 shows that a failing decoder sets both sizes to 0 instead of leaving them
        // alone.
        int width = -1, height = -1;
        // Collects the log lines of the direct decoder run, separately from the loader's lines
        // checked above.
        LogCatcher quiet;
        EXPECT_EQ(nullptr, Decode(c.extension, memory, width, height));
        EXPECT_EQ(0, width);
        EXPECT_EQ(0, height);
    }
}

// A text chunk claiming 2 GB: libpng would allocate and clear that much before the read
// fails. Skipped unread, the file fails with next to no memory: the peak resident size tells
// the work, the clock only a hang.
TEST(PictureLoad, HugeChunkClaimFailsFastAndSmall)
{
    GraphicsTest::FixtureFileSystem files("Graphics/pictures");
    LogCatcher log;
    // Zero-initialised so both readings start from the same empty state before getrusage fills
    // them.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Image> image(LoadImage(L"bad_png_huge_text"));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(nullptr, image);
    EXPECT_LT(seconds, 30.0) << "a hang";
    // On Linux ru_maxrss is in kilobytes, so this allows 16 MB of growth; being a high-water mark,
    // it only grows if this load pushes the peak past earlier use.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "peak resident size grew (KB)";
}

TEST(PictureLoad, CutOffJpegStillDecodesQuietly)
{
    GraphicsTest::FixtureFileSystem files("Graphics/pictures");
    LogCatcher log;
    // The 16 x 16 size must still come through although the file stops early.
    std::unique_ptr<Image> image(LoadImage(L"bad_jpg_truncated"));
    const std::string text = log.Take();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(16, image->GetWidth());
    EXPECT_EQ(16, image->GetHeight());
    EXPECT_EQ(0, CountOf(text, "JpegFile Error")) << text;
}

TEST(GifDecoder, MaskModeGivesGreyBytes)
{
    const std::string bytes = TestSupport::ReadDataFile("Graphics/pictures/gif_global.gif");
    int width = 0, height = 0;
    // Mask mode gives one byte per pixel instead of ARGB words.
    auto grey = ReadGIFMask(bytes.data(), bytes.size(), width, height);
    ASSERT_NE(nullptr, grey);
    ASSERT_EQ(4, width);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const uint32_t p = Pattern(x, y);
            // Each byte is the integer mean of the palette colour's red, green and blue:
            // Pattern(0, 0) is (0, 0, 200), giving 66.
            EXPECT_EQ(int(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3), int(grey[size_t(y * 4 + x)]));
        }
}

TEST(GifDecoder, EveryPrefixOfAFileIsSafe)
{
    const std::string bytes = TestSupport::ReadDataFile("Graphics/pictures/gif_interlaced.gif");
    // Tries every length from 0 up to one byte short of the whole file; any prefix that does
    // decode must still report the full 3 x 10 size.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        // One spare byte keeps the zero-length prefix allocatable; the decoder is told only size.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[size + 1]);
        std::memcpy(copy.get(), bytes.data(), size);
        int width = 0, height = 0;
        bool transparency = false;
        auto pixels = ReadGIF(copy.get(), size, width, height, transparency);
        if (pixels)
        {
            EXPECT_EQ(3 * 10, width * height);
        }
    }
}

// PNG saving ----------------------------------------------------------------------------------

struct Chunk
{
    std::string type;
    std::string data;
};

// Walks chunks after the 8-byte signature: each is a 4-byte big-endian length, a 4-byte type, the
// data and a 4-byte CRC, hence 12 + length bytes; it stops at a chunk that would run past the end
// and checks no CRC.
std::vector<Chunk> Chunks(const std::vector<unsigned char>& png)
{
    std::vector<Chunk> out;
    size_t at = 8;
    while (at + 12 <= png.size())
    {
        const size_t length =
            (size_t(png[at]) << 24) | (size_t(png[at + 1]) << 16) | (size_t(png[at + 2]) << 8) | png[at + 3];
        if (at + 12 + length > png.size())
            break;
        out.push_back({std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8),
                       std::string(png.begin() + long(at) + 8, png.begin() + long(at + 8 + length))});
        at += 12 + length;
    }
    return out;
}

// Keeps the low byte of each wide character, so it only matches ASCII text; a null pointer gives
// an empty string.
std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; text && *text; ++text)
        out += char(*text);
    return out;
}

TEST(SavePNG, RoundTripKeepsPixelsAndWritesBothTextChunksBeforeTheImageData)
{
    const uint32_t pixels[6] = {0xFFFF0000u, 0x8000FF00u, 0x000000FFu, 0x12345678u, 0xFFFFFFFFu, 0x7F000000u};
    Image image(new uint32_t[6], 3, 2, true, false);
    // Fills the image's own buffer afterwards, so the test keeps its pixels array for the
    // comparison.
    std::memcpy(image.GetPixels(), pixels, sizeof(pixels));
    MemoryStream stream(L"saved.png");
    SavePNG(stream, image);

    const std::vector<Chunk> chunks = Chunks(stream.GetBuffer());
    ASSERT_GE(chunks.size(), 5u);
    EXPECT_EQ("IHDR", chunks[0].type);
    // IHDR data holds width and height in 4 bytes each, so offset 8 is the bit depth and offset 9
    // the colour type.
    EXPECT_EQ(8, chunks[0].data[8]);  // bit depth
    EXPECT_EQ(6, chunks[0].data[9]);  // RGBA
    const ApplicationInfo& info = GetDefaultApplicationInfo();
    std::vector<std::string> texts;
    // Set to chunks.size() to mean no IDAT seen yet; a tEXt before the first IDAT passes, one
    // after fails.
    size_t firstImageData = chunks.size();
    for (size_t i = 0; i < chunks.size(); ++i)
    {
        if (chunks[i].type == "tEXt")
        {
            EXPECT_LT(i, firstImageData);
            texts.push_back(chunks[i].data);
        }
        if (chunks[i].type == "IDAT" && firstImageData == chunks.size())
            firstImageData = i;
    }
    ASSERT_EQ(2u, texts.size());
    // tEXt data is the keyword, a null byte, then the text, here taken from the default
    // application info.
    EXPECT_EQ(std::string("Copyright") + '\0' + Narrow(info.legalNotice), texts[0]);
    EXPECT_EQ(std::string("Software") + '\0' + Narrow(info.productName), texts[1]);

    // Rewinds the stream just written so the same bytes are read back.
    stream.Seek(SeekBegin, 0);
    int width = 0, height = 0;
    auto back = ReadPNG(stream, width, height);
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(3, width);
    ASSERT_EQ(2, height);
    // Exact equality for every pixel, including alpha 0 with blue 255 and alpha 0x7F, shows
    // colours survive at any alpha.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pixels[i], back[size_t(i)]) << i;
}

TEST(SavePNG, EmptyImageOrFailedWriteThrows)
{
    MemoryStream stream;
    Image empty;
    // An empty image throws runtime_error before writing; a stream that refuses writes throws some
    // exception.
    EXPECT_THROW(SavePNG(stream, empty), std::runtime_error);

    Image image(2, 2);
    const char block[4] = {};
    ReadOnlyMemoryStream readOnly(L"read only", block, 4);
    EXPECT_ANY_THROW(SavePNG(readOnly, image));
}

TEST(SavePNG, FileIsReplacedWholeAndNoTemporaryIsLeft)
{
    GraphicsTest::FixtureFileSystem files("Graphics/pictures");
    const std::string target = files.Scratch().Path() + "/shot.png";
    {
        // The temporary ofstream closes at the end of the statement, so the target holds the old
        // bytes before the save.
        std::ofstream(target) << "old";
    }
    Image image(new uint32_t[1]{0xFFFF0000u}, 1, 1, true, false);
    EXPECT_TRUE(SavePNGFile(FilePath(2, L"shot", L".png"), image));

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(files.Scratch().Path()))
        names.push_back(entry.path().filename().string());
    // Only shot.png remains: no temporary file is left beside it.
    EXPECT_EQ(std::vector<std::string>{"shot.png"}, names);

    std::ifstream in(target, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ReadOnlyMemoryStream stream(L"shot", bytes.data(), unsigned(bytes.size()));
    int width = 0, height = 0;
    auto back = ReadPNG(stream, width, height);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(0xFFFF0000u, back[0]);

    // A failed save keeps the old file.
    LogCatcher log;
    Image empty;
    // SavePNGFile returns false on failure, where SavePNG threw.
    EXPECT_FALSE(SavePNGFile(FilePath(2, L"shot", L".png"), empty));
    // Still exactly one entry in the folder, and the comparison below shows its bytes are those of
    // the first save.
    EXPECT_EQ(1u, size_t(std::distance(std::filesystem::directory_iterator(files.Scratch().Path()),
                                       std::filesystem::directory_iterator())));
    std::ifstream again(target, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, kept);
}

// A link planted at the temporary name is left as it is, never written through: the file it
// points to, outside the folder, keeps its bytes, and the picture is saved beside it.
TEST(SavePNG, ALinkAtTheTemporaryNameIsNeverWrittenThrough)
{
    GraphicsTest::FixtureFileSystem files("Graphics/pictures");
    TestSupport::TempFolder outside;
    const std::string kept = outside.Path() + "/kept.txt";
    std::ofstream(kept) << "not a picture";
    const std::string temporary = files.Scratch().Path() + "/shot.png.tmp";
    // The link sits at the exact name the save uses for its temporary, shot.png.tmp.
    std::filesystem::create_symlink(kept, temporary);

    Image image(new uint32_t[1]{0xFF00FF00u}, 1, 1, true, false);
    EXPECT_TRUE(SavePNGFile(FilePath(2, L"shot", L".png"), image));
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ("not a picture", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    EXPECT_TRUE(std::filesystem::is_symlink(temporary));
    EXPECT_TRUE(std::filesystem::is_regular_file(files.Scratch().Path() + "/shot.png"));
    // The save still succeeds: the link stays a link, the picture is a regular file, and the
    // folder holds exactly those two entries.
    EXPECT_EQ(2u, size_t(std::distance(std::filesystem::directory_iterator(files.Scratch().Path()),
                                       std::filesystem::directory_iterator())))
        << "the picture and the link, nothing else";
}

}

// Loading a 1024 x 1024 RGBA PNG: our loader (LoadImage through the file system, and ReadPNG on
// the bytes in memory) against libpng's simplified read API on the same bytes, in the same run.
// The three are run in turn, fifteen times, and the median of each kept; prints the ratio for
// LoadImage (target: at most 1.2) and checks that all three give the pixels that were saved.
#include "Graphics/Image.h"
#include "Graphics/ImageLoader.h"
#include "Base/MemoryStream.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"

#include <png.h>

#include "BenchTiming.h"
#include "ScratchFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using Pixels = std::vector<uint32_t>;

// Returns the seconds elapsed on the steady clock since start; a clock that never goes back keeps
// the timings valid if the wall clock is adjusted.
double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A picture with smooth gradients, some noise and varying alpha, as a game's art has.
std::vector<unsigned char> MakePng(Pixels& saved)
{
    // Pixel values are chosen so that each channel stays within a byte: (x + y) / 8 is at most
    // 2046 / 8 = 255, and x * y / 4096 is at most 1023 * 1023 / 4096 = 255 before the noise is
    // added.
    const int size = 1024;
    Tavrin::Image image(size, size);
    uint32_t* pixels = image.GetPixels();
    uint32_t seed = 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // A linear congruential step; only its top bits are used, and (seed >> 28) & 7 gives
            // noise from 0 to 7, so neighbouring pixels differ slightly and the PNG filters cannot
            // reduce the rows to nothing.
            seed = seed * 1664525u + 1013904223u;
            const uint32_t noise = (seed >> 28) & 7;
            const uint32_t a = ((x + y) / 8) & 0xFF;
            // Pixels are packed as alpha, red, green and blue from the high byte down, for example
            // x = 8, y = 8 gives alpha (16 / 8) = 2, green 2, and red 2 + noise.
            pixels[y * size + x] = (a << 24) | (((x / 4 + noise) & 0xFF) << 16) | (((y / 4) & 0xFF) << 8) |
                                   ((x * y / 4096 + noise) & 0xFF);
        }
    // The pixels are kept before saving, so the decoded results can be compared with exactly what
    // went into the PNG.
    saved.assign(pixels, pixels + size_t(size) * size);
    Tavrin::MemoryStream stream;
    Tavrin::SavePNG(stream, image);
    return stream.GetBuffer();
}

// Loads the picture named "Bench" through the file system that main sets up; the timer stops
// before the checks and the copy, so only the load itself is measured.
double LoadThroughLoader(Pixels* out = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Tavrin::Image> image(Tavrin::LoadImage(L"Bench"));
    const double time = Seconds(start);
    // On a failed load the process exits with status 1, so no timing is ever reported for a load
    // that did not work.
    if (!image || image->GetWidth() != 1024)
        std::exit(1);
    if (out)
        out->assign(image->GetPixels(), image->GetPixels() + size_t(image->GetWidth()) * image->GetHeight());
    return time;
}

double ReadFromMemory(const std::vector<unsigned char>& bytes, Pixels* out = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    // The stream is built inside the timed span, since wrapping the bytes is part of reading them
    // from memory.
    Tavrin::ReadOnlyMemoryStream stream(L"bench", bytes.data(), unsigned(bytes.size()));
    int width = 0, height = 0;
    auto pixels = Tavrin::ReadPNG(stream, width, height);
    const double time = Seconds(start);
    if (!pixels || width != 1024)
        std::exit(1);
    if (out)
        out->assign(pixels.get(), pixels.get() + size_t(width) * height);
    return time;
}

double Simplified(const std::vector<unsigned char>& bytes, Pixels* out = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    // The simplified API needs a zeroed png_image with its version set before the read begins.
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        std::exit(1);
    // BGRA is asked for so the result can be compared word for word with the engine's pixels in
    // the checks in main.
    image.format = PNG_FORMAT_BGRA;
    // The output buffer is allocated inside the timed span, as ReadPNG's own allocation is.
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[size_t(image.width) * image.height]);
    // A row stride of 0 tells libpng the rows are packed at the image width; no background colour
    // and no colour map are given.
    if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr))
        std::exit(1);
    const double time = Seconds(start);
    if (out)
        out->assign(pixels.get(), pixels.get() + size_t(image.width) * image.height);
    return time;
}

}

int main()
{
    Pixels saved;
    const std::vector<unsigned char> bytes = MakePng(saved);
    ScratchFolder scratch;
    // An empty path means the scratch folder could not be made, and the bench stops with status 1.
    if (scratch.path.empty())
        return 1;
    const std::string folder = scratch.path.string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any load reads it.
    std::ofstream(folder + "/Bench.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    {
        Tavrin::Win32FileSystem fileSystem;
        // Partition 1 maps to the scratch folder, so LoadImage's "Bench" finds the file written
        // above.
        fileSystem.AddPartition(1, new Tavrin::Win32FileSystemPartition(std::filesystem::path(folder).wstring()));
        std::vector<double> loader, memory, reference;
        for (int run = 0; run < 15; ++run)
        {
            // The three readers run in turn within each run, so drift in machine load affects all
            // of them alike before the medians are taken.
            reference.push_back(Simplified(bytes));
            memory.push_back(ReadFromMemory(bytes));
            loader.push_back(LoadThroughLoader());
        }
        const double referenceTime = BenchTiming::Median(reference), memoryTime = BenchTiming::Median(memory),
                     loaderTime = BenchTiming::Median(loader);
        std::printf("bytes: %zu (medians of 15 runs of each, taken in turn)\n", bytes.size());
        std::printf("libpng simplified read: %.3f ms\n", referenceTime * 1000.0);
        std::printf("ReadPNG from memory: %.3f ms\n", memoryTime * 1000.0);
        std::printf("LoadImage through the file system: %.3f ms\n", loaderTime * 1000.0);
        BenchTiming::Report("LoadImage vs libpng simplified read", loaderTime / referenceTime, false, 1.2);
        BenchTiming::ReportInfo("ReadPNG from memory vs libpng simplified read", memoryTime / referenceTime);

        Pixels fromLoader, fromMemory, fromLibpng;
        // Untimed passes, run only to collect pixels for the checks below.
        LoadThroughLoader(&fromLoader);
        ReadFromMemory(bytes, &fromMemory);
        Simplified(bytes, &fromLibpng);
        // libpng is first checked against the saved pixels, then becomes the reference for the
        // engine's two readers.
        BenchTiming::ReportCheck("PNG: libpng gives the saved pixels", fromLibpng == saved);
        BenchTiming::ReportCheck("PNG: LoadImage gives libpng's pixels", fromLoader == fromLibpng);
        BenchTiming::ReportCheck("PNG: ReadPNG gives libpng's pixels", fromMemory == fromLibpng);
    }
    return BenchTiming::ExitStatus();
}

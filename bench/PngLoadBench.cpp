// Loading a 1024 x 1024 RGBA PNG: our loader (LoadImage through the file system, and ReadPNG on
// the bytes in memory) against libpng's simplified read API on the same bytes, in the same run.
// Prints the best time of each and "ratio: X" for LoadImage (target: at most 1.2).
#include "Graphics/Image.h"
#include "Graphics/ImageLoader.h"
#include "Base/MemoryStream.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A picture with smooth gradients, some noise and varying alpha, as a game's art has.
std::vector<unsigned char> MakePng()
{
    const int size = 1024;
    Tavrin::Image image(size, size);
    uint32_t* pixels = image.GetPixels();
    uint32_t seed = 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            seed = seed * 1664525u + 1013904223u;
            const uint32_t noise = (seed >> 28) & 7;
            const uint32_t a = ((x + y) / 8) & 0xFF;
            pixels[y * size + x] = (a << 24) | (((x / 4 + noise) & 0xFF) << 16) | (((y / 4) & 0xFF) << 8) |
                                   ((x * y / 4096 + noise) & 0xFF);
        }
    Tavrin::MemoryStream stream;
    Tavrin::SavePNG(stream, image);
    return stream.GetBuffer();
}

double LoadThroughLoader()
{
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Tavrin::Image> image(Tavrin::LoadImage(L"Bench"));
    const double time = Seconds(start);
    if (!image || image->GetWidth() != 1024)
        std::exit(1);
    return time;
}

double ReadFromMemory(const std::vector<unsigned char>& bytes)
{
    const auto start = std::chrono::steady_clock::now();
    Tavrin::ReadOnlyMemoryStream stream(L"bench", bytes.data(), unsigned(bytes.size()));
    int width = 0, height = 0;
    auto pixels = Tavrin::ReadPNG(stream, width, height);
    const double time = Seconds(start);
    if (!pixels || width != 1024)
        std::exit(1);
    return time;
}

double Simplified(const std::vector<unsigned char>& bytes)
{
    const auto start = std::chrono::steady_clock::now();
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        std::exit(1);
    image.format = PNG_FORMAT_BGRA;
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[size_t(image.width) * image.height]);
    if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr))
        std::exit(1);
    return Seconds(start);
}

}

int main()
{
    const std::vector<unsigned char> bytes = MakePng();
    std::string folder = (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return 1;
    std::ofstream(folder + "/Bench.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    {
        Tavrin::Win32FileSystem fileSystem;
        fileSystem.AddPartition(1, new Tavrin::Win32FileSystemPartition(std::filesystem::path(folder).wstring()));
        double loader = 1e9, memory = 1e9, reference = 1e9;
        for (int run = 0; run < 15; ++run)
        {
            reference = std::min(reference, Simplified(bytes));
            memory = std::min(memory, ReadFromMemory(bytes));
            loader = std::min(loader, LoadThroughLoader());
        }
        std::printf("bytes: %zu\n", bytes.size());
        std::printf("libpng simplified read: %.3f ms\n", reference * 1000.0);
        std::printf("ReadPNG from memory: %.3f ms (ratio %.2f)\n", memory * 1000.0, memory / reference);
        std::printf("LoadImage through the file system: %.3f ms\n", loader * 1000.0);
        std::printf("ratio: %.2f\n", loader / reference);
    }
    std::filesystem::remove_all(folder);
    return 0;
}

/*
 * Loads the window icon PNG from the folder a test set, or from Data/Icon beside the executable,
 * decodes it with libpng into a BGRA SDL surface, and sets it on an SDL window. ApplyWindowIcon
 * records the last icon's size and centre pixel for GetLastWindowIcon. Failures are printed once,
 * until SetWindowIconFolder resets that.
 */
#include "Platform/Host/HostWindowIcon.h"
#include "Platform/Host/HostSystem.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>

namespace Host {

namespace {

// Larger pictures are refused before they are decoded.
constexpr png_uint_32 MaxWindowIconSide = 1024;

// Empty means the folder is derived from the executable's path.
std::string windowIconFolder;
WindowIconInfo lastWindowIcon;
bool windowIconFailureReported = false;

std::string WindowIconPath()
{
    std::string folder = windowIconFolder;
    if (folder.empty())
    {
        const std::string executable = ToUtf8(GetExecutablePath());
        const std::size_t slash = executable.find_last_of('/');
        // For "/opt/game/run" this gives "/opt/game/Data/Icon", then the file
        // "WindowIcon_128.png"; a path without a slash uses ".".
        folder = (slash == std::string::npos ? std::string(".") : executable.substr(0, slash)) + "/Data/Icon";
    }
    return folder + "/WindowIcon_" + std::to_string(WindowIconSize) + ".png";
}

void ReportWindowIconFailure(const std::string& path, const char* why)
{
    if (windowIconFailureReported)
        return;
    windowIconFailureReported = true;
    std::fprintf(stderr, "The window icon %s could not be read (%s); windows keep the default icon.\n", path.c_str(),
                 why);
}

// The picture as a surface, or null.
SDL_Surface* LoadWindowIconPicture(const std::string& path)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
    {
        ReportWindowIconFailure(path, image.message);
        return nullptr;
    }
    // The header's size is checked before any pixel memory is allocated.
    if (image.width == 0 || image.height == 0 || image.width > MaxWindowIconSide || image.height > MaxWindowIconSide)
    {
        png_image_free(&image);
        ReportWindowIconFailure(path, "not a picture of icon size");
        return nullptr;
    }
    // PNG_FORMAT_BGRA matches SDL_PIXELFORMAT_BGRA32 byte for byte, so rows are decoded straight
    // into the surface at its pitch.
    image.format = PNG_FORMAT_BGRA;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                          static_cast<int>(image.height), 32, SDL_PIXELFORMAT_BGRA32);
    if (!surface)
    {
        png_image_free(&image);
        ReportWindowIconFailure(path, SDL_GetError());
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr))
    {
        ReportWindowIconFailure(path, image.message);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}

void ApplyWindowIcon(std::uint32_t displayId)
{
    // Cleared first, so an apply that fails leaves width 0.
    lastWindowIcon = WindowIconInfo();
    SDL_Window* window = SDL_GetWindowFromID(displayId);
    if (!window)
        return;
    SDL_Surface* icon = LoadWindowIconPicture(WindowIconPath());
    if (!icon)
        return;
    SDL_SetWindowIcon(window, icon);
    lastWindowIcon.width = icon->w;
    lastWindowIcon.height = icon->h;
    // For a 128x128 icon this is row 64, column 64; bytes B,G,R,A become 0xAARRGGBB.
    const auto* row = static_cast<const std::uint8_t*>(icon->pixels) + (icon->h / 2) * icon->pitch;
    const std::uint8_t* pixel = row + (icon->w / 2) * 4;  // B, G, R, A
    lastWindowIcon.centre = static_cast<std::uint32_t>(pixel[3]) << 24 | static_cast<std::uint32_t>(pixel[2]) << 16 |
                            static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[0];
    SDL_FreeSurface(icon);
}

void SetWindowIconFolder(const std::string& folder)
{
    windowIconFolder = folder;
    // A new folder gets its own first failure report.
    windowIconFailureReported = false;
}

WindowIconInfo GetLastWindowIcon()
{
    return lastWindowIcon;
}

}

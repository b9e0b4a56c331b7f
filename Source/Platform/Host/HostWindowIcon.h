#pragma once
// The game's icon on its windows: the data set's Icon/WindowIcon_<size>.png beside the executable.
#include <cstdint>
#include <string>

namespace Host {

// The picture every display window gets. SDL gives a window one picture; desktops scale it
// to the size they show (task bar, window switcher).
constexpr int WindowIconSize = 128;

// Sets the icon on the display window with this SDL id. A missing or broken picture leaves the
// desktop's default icon; the first failure of a process is reported on standard error.
void ApplyWindowIcon(std::uint32_t displayId);

// For tests: the folder the icon is read from (empty: the data set's).
void SetWindowIconFolder(const std::string& folder);

// For tests: the icon the last display window made got; width 0 when none.
struct WindowIconInfo
{
    int width = 0;
    int height = 0;
    std::uint32_t centre = 0;  // 0xAARRGGBB
};
WindowIconInfo GetLastWindowIcon();

}

// The game's icon on every display window it makes, read from the data set's pictures.
#include "Platform/Host/HostWindow.h"
#include "Platform/Host/HostWindowIcon.h"
#include "GoldenPicture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace Host;

namespace {

// Window procedure for the test windows. It hands every message to the default handling, because
// only the icon a window gets when it is created matters here.
LRESULT IconTestProcedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

// The icon's file name carries WindowIconSize, so for a size N it is "<folder>/WindowIcon_N.png".
// Both tests write this file, or remove it, before making a window.
std::string IconFile(const TestSupport::TempFolder& folder)
{
    return folder.Path() + "/WindowIcon_" + std::to_string(WindowIconSize) + ".png";
}

// Makes a display window (windowed or full screen) and gives the icon it got.
WindowIconInfo IconOfNewWindow(unsigned long style)
{
    HWND window = CreateWindowEx(0, L"Icon test", style, 0, 0, 64, 48, nullptr, &IconTestProcedure, nullptr);
    EXPECT_NE(window, nullptr);
    // The icon is read right after creation and before DestroyWindow, so it is the one this window
    // got.
    WindowIconInfo icon = GetLastWindowIcon();
    DestroyWindow(window);
    return icon;
}

class HostWindowIconTest : public ::testing::Test
{
protected:
    // Every test points the icon lookup at its own empty folder. TearDown sets it back to an empty
    // string, so later tests do not read from this fixture's folder once it is gone.
    void SetUp() override { SetWindowIconFolder(folder.Path()); }
    void TearDown() override { SetWindowIconFolder(""); }
    TestSupport::TempFolder folder;
};

}

TEST_F(HostWindowIconTest, EveryDisplayWindowGetsThePicture)
{
    const int side = WindowIconSize;
    // The picture is all zero pixels except the one at row side/2, column side/2. Checking
    // icon.centre therefore shows whether the picture's own pixels reached the window.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side * side), 0x00000000u);
    pixels[static_cast<std::size_t>(side / 2 * side + side / 2)] = 0xffc02060u;
    ASSERT_TRUE(TestSupport::WritePng(IconFile(folder), pixels.data(), side, side));

    // One style is windowed and the other is full screen, so both kinds of display window are
    // covered.
    for (unsigned long style : {WS_OVERLAPPEDWINDOW, WS_POPUP})
    {
        const WindowIconInfo icon = IconOfNewWindow(style);
        EXPECT_EQ(side, icon.width) << "style " << style;
        EXPECT_EQ(side, icon.height) << "style " << style;
        EXPECT_EQ(0xffc02060u, icon.centre) << "style " << style;
    }
}

TEST_F(HostWindowIconTest, MissingOrBrokenPictureLeavesTheDefaultIcon)
{
    // These are the standard eight bytes that every PNG file starts with. The broken cases begin
    // with them so that they look like a picture at first.
    const std::string pngStart("\x89PNG\r\n\x1a\n", 8);
    const struct
    {
        const char* what;
        std::string bytes;  // empty: no file
    } cases[] = {
        {"missing", ""},
        {"not a picture", "icon"},
        {"cut after the signature", pngStart},
        {"a header without data", pngStart + std::string("\0\0\0\x0dIHDR\0\0\0\x80\0\0\0\x80\x08\x06\0\0\0", 21)},
    };
    for (const auto& fault : cases)
    {
        // The previous case's file is removed first. A case with empty bytes writes nothing, which
        // leaves the "missing" case.
        std::remove(IconFile(folder).c_str());
        if (!fault.bytes.empty())
            std::ofstream(IconFile(folder), std::ios::binary) << fault.bytes;
        testing::internal::CaptureStderr();
        const WindowIconInfo icon = IconOfNewWindow(WS_OVERLAPPEDWINDOW);
        const std::string said = testing::internal::GetCapturedStderr();
        // A width of 0 means no picture was set, so the default icon stays.
        EXPECT_EQ(0, icon.width) << fault.what;
        SetWindowIconFolder(folder.Path());  // each case may report again
        EXPECT_NE(std::string::npos, said.find("WindowIcon_")) << fault.what << ": " << said;
    }

    // Reported once a process: a second window says nothing more.
    std::remove(IconFile(folder).c_str());
    testing::internal::CaptureStderr();
    IconOfNewWindow(WS_OVERLAPPEDWINDOW);
    IconOfNewWindow(WS_OVERLAPPEDWINDOW);
    const std::string said = testing::internal::GetCapturedStderr();
    // The first and last positions are equal only if "WindowIcon_" appears at most once. That
    // means two windows give at most one report.
    EXPECT_EQ(said.find("WindowIcon_"), said.rfind("WindowIcon_")) << said;
}

// The DirectDraw stand-in's surfaces: memory given by the caller, whole-surface blits made
// only when needed, and the copies a picture goes through on its way to the screen.
#include "Platform/Host/HostD3D.h"
#include "Platform/Host/HostDDraw.h"
#include "Platform/Host/HostTestHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Host;

namespace {

constexpr int W = 4, H = 2;

LRESULT Procedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

class HostDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = CreateWindowEx(0, L"Display test", WS_OVERLAPPEDWINDOW, 0, 0, W, H, nullptr, &Procedure, nullptr);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(DirectDrawCreateEx(nullptr, &directDraw), DD_OK);
        ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
        ASSERT_EQ(directDraw->SetPresentSize(W, H), DD_OK);
        DDSURFACEDESC2 desc;
        desc.dwCaps = DDSCAPS_PRIMARYSURFACE;
        ASSERT_EQ(directDraw->CreateSurface(desc, &primary), DD_OK);
        back = Plain(nullptr);
        SetPresentHook([this](const PresentInfo& info) { copies.push_back(info.copies); });
        SetPresentCapture(true);
    }
    void TearDown() override
    {
        SetPresentHook(nullptr);
        SetPresentCapture(false);
        for (IDirectDrawSurface7* surface : {back, primary})
            if (surface)
                surface->Release();
        if (directDraw)
            directDraw->Release();
        DestroyWindow(window);
    }

    // An off-screen surface, over memory when given.
    IDirectDrawSurface7* Plain(std::uint32_t* memory)
    {
        DDSURFACEDESC2 desc;
        desc.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        desc.dwWidth = W;
        desc.dwHeight = H;
        desc.lpSurface = memory;
        desc.lPitch = W * 4;
        IDirectDrawSurface7* surface = nullptr;
        EXPECT_EQ(directDraw->CreateSurface(desc, &surface), DD_OK);
        return surface;
    }
    static void Fill(IDirectDrawSurface7* surface, std::uint32_t color)
    {
        DDSURFACEDESC2 desc;
        ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                static_cast<std::uint32_t*>(desc.lpSurface)[y * desc.lPitch / 4 + x] = color;
        surface->Unlock(nullptr);
    }
    static std::uint32_t FirstPixel(IDirectDrawSurface7* surface)
    {
        DDSURFACEDESC2 desc;
        EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        const std::uint32_t value = *static_cast<std::uint32_t*>(desc.lpSurface);
        surface->Unlock(nullptr);
        return value;
    }
    std::uint32_t Shown()
    {
        std::vector<std::uint32_t> pixels(W * H);
        int w = 0, h = 0;
        EXPECT_TRUE(ReadLastPresented(pixels.data(), W * H, &w, &h));
        return pixels[0] | 0xFF000000u;
    }
    HRESULT Present() { return primary->Blt(nullptr, back, nullptr, DDBLT_WAIT, nullptr); }

    HWND window = nullptr;
    IDirectDraw7* directDraw = nullptr;
    IDirectDrawSurface7* primary = nullptr;
    IDirectDrawSurface7* back = nullptr;
    std::vector<int> copies;
};

TEST_F(HostDisplayTest, CallersMemoryIsTheSurface)
{
    std::vector<std::uint32_t> frame(W * H, 0xFF112233u);
    IDirectDrawSurface7* surface = Plain(frame.data());
    DDSURFACEDESC2 desc;
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(desc.lpSurface, frame.data());
    surface->Unlock(nullptr);

    ASSERT_EQ(back->BltFast(0, 0, surface, nullptr, DDBLTFAST_WAIT), DD_OK);
    ASSERT_EQ(Present(), DD_OK);
    EXPECT_EQ(Shown(), 0xFF112233u);
    EXPECT_EQ(copies, std::vector<int>{1}) << "the upload only";
    surface->Release();

    DDSURFACEDESC2 narrow;
    narrow.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    narrow.dwWidth = W;
    narrow.dwHeight = H;
    narrow.lpSurface = frame.data();
    narrow.lPitch = W * 4 - 1;
    IDirectDrawSurface7* refused = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(narrow, &refused), E_INVALIDARG) << "rows would overlap";
}

TEST_F(HostDisplayTest, WholeBlitKeepsThePictureOfItsTime)
{
    IDirectDrawSurface7* source = Plain(nullptr);
    Fill(source, 0xFF0000FFu);
    ASSERT_EQ(back->BltFast(0, 0, source, nullptr, DDBLTFAST_WAIT), DD_OK);
    Fill(source, 0xFF00FF00u);  // after the blit: the back buffer keeps blue
    EXPECT_EQ(FirstPixel(back), 0xFF0000FFu);
    ASSERT_EQ(Present(), DD_OK);
    EXPECT_EQ(Shown(), 0xFF0000FFu);

    // Blitted again and the source destroyed before the present.
    ASSERT_EQ(back->BltFast(0, 0, source, nullptr, DDBLTFAST_WAIT), DD_OK);
    source->Release();
    ASSERT_EQ(Present(), DD_OK);
    EXPECT_EQ(Shown(), 0xFF00FF00u);
}

// Once presented, the pending blit is not made when its source changes (the back buffer's
// pixels are not kept past a present); before a present it still is.
TEST_F(HostDisplayTest, APresentedWholeBlitIsDroppedWhenItsSourceChanges)
{
    IDirectDrawSurface7* source = Plain(nullptr);
    Fill(source, 0xFF0000FFu);
    ASSERT_EQ(back->BltFast(0, 0, source, nullptr, DDBLTFAST_WAIT), DD_OK);
    ASSERT_EQ(Present(), DD_OK);
    const int settled = GetDisplayCounters().settledBlits;
    Fill(source, 0xFF00FF00u);
    EXPECT_EQ(settled, GetDisplayCounters().settledBlits);
    ASSERT_EQ(back->BltFast(0, 0, source, nullptr, DDBLTFAST_WAIT), DD_OK);
    ASSERT_EQ(Present(), DD_OK);
    EXPECT_EQ(Shown(), 0xFF00FF00u);

    ASSERT_EQ(back->BltFast(0, 0, source, nullptr, DDBLTFAST_WAIT), DD_OK);
    Fill(source, 0xFFFF0000u);  // not yet presented: made first
    EXPECT_EQ(settled + 1, GetDisplayCounters().settledBlits);
    ASSERT_EQ(Present(), DD_OK);
    EXPECT_EQ(Shown(), 0xFF00FF00u);
    EXPECT_EQ(copies, (std::vector<int>{2, 2, 3}));
    source->Release();
}

TEST_F(HostDisplayTest, CopiesAreCountedOnTheWayToTheScreen)
{
    IDirectDrawSurface7* source = Plain(nullptr);
    Fill(source, 0xFF808080u);  // rows written through a lock: one copy
    ASSERT_EQ(back->BltFast(0, 0, source, nullptr, DDBLTFAST_WAIT), DD_OK);
    ASSERT_EQ(Present(), DD_OK);
    ASSERT_EQ(back->BltFast(1, 0, source, nullptr, DDBLTFAST_WAIT), DD_OK);  // a part: copied at once
    ASSERT_EQ(Present(), DD_OK);
    EXPECT_EQ(copies, (std::vector<int>{2, 3}));
    source->Release();
}

// Full screen: the 800 x 600 picture is drawn at its own size and scaled once into the middle
// of the screen, between black bars. The capture keeps the picture and the whole screen, each
// at its own size, in buffers of those sizes.
struct FullScreenCase
{
    int desktopWidth, desktopHeight;
    bool device;  // the device draws the picture; else a memory frame is presented
    int left, right;  // the picture's columns on the screen, [left, right)
};

class FullScreenFixture : public ::testing::Test
{
protected:
    static constexpr int PictureWidth = 800, PictureHeight = 600;

    // A full-screen window on a desktop of the given size, showing an 800 x 600 picture through
    // a flip chain whose back buffer a device can draw on.
    void Open(int desktopWidth, int desktopHeight)
    {
        SetDesktopSizeOverride(desktopWidth, desktopHeight);
        window = CreateWindowEx(0, L"Full screen", WS_POPUP, 0, 0, PictureWidth, PictureHeight, nullptr, &Procedure,
                                nullptr);
        SetDesktopSizeOverride(0, 0);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        ASSERT_EQ(DirectDrawCreateEx(nullptr, &directDraw), DD_OK);
        ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
        ASSERT_EQ(directDraw->SetDisplayMode(PictureWidth, PictureHeight, 32, 0, 0), DD_OK);
        DDSURFACEDESC2 desc;
        desc.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
        desc.dwBackBufferCount = 1;
        ASSERT_EQ(directDraw->CreateSurface(desc, &primary), DD_OK);
        ASSERT_EQ(primary->GetAttachedSurface(DDSCAPS_3DDEVICE, &back), DD_OK);
        SetPresentCapture(true);
    }
    // The picture last presented, at its own size.
    std::vector<std::uint32_t> Presented()
    {
        int w = 0, h = 0;
        EXPECT_TRUE(ReadLastPresented(nullptr, 0, &w, &h));
        std::vector<std::uint32_t> picture(std::size_t(w) * h);
        EXPECT_TRUE(ReadLastPresented(picture.data(), w * h, &w, &h));
        return picture;
    }

    void TearDown() override
    {
        SetPresentCapture(false);
        if (device)
            device->Release();
        for (IDirectDrawSurface7* surface : {frame, back, primary})
            if (surface)
                surface->Release();
        if (directDraw)
            directDraw->Release();
        DestroyWindow(window);
    }

    HWND window = nullptr;
    IDirectDraw7* directDraw = nullptr;
    IDirectDrawSurface7* primary = nullptr;
    IDirectDrawSurface7* back = nullptr;
    IDirectDrawSurface7* frame = nullptr;
    IDirect3DDevice7* device = nullptr;
};

class FullScreenPresentTest : public FullScreenFixture, public ::testing::WithParamInterface<FullScreenCase>
{};

TEST_P(FullScreenPresentTest, PictureIsScaledOnceBetweenBlackBars)
{
    const FullScreenCase& c = GetParam();
    constexpr std::uint32_t Paper = 0xFF204060u, Edge = 0xFFFF0000u;  // the left column is red
    ASSERT_NO_FATAL_FAILURE(Open(c.desktopWidth, c.desktopHeight));
    RECT client = {};
    ASSERT_TRUE(GetClientRect(window, &client));
    ASSERT_EQ(client.right, c.desktopWidth);
    ASSERT_EQ(client.bottom, c.desktopHeight);

    if (c.device)
    {
        ASSERT_EQ(directDraw->CreateDevice(back, &device), DD_OK);
        ASSERT_EQ(device->Clear(Paper), D3D_OK);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        const D3DVERTEX column[4] = {{0, 0, 0, Edge, 0, 0},
                                     {0, float(PictureHeight), 0, Edge, 0, 0},
                                     {1, 0, 0, Edge, 0, 0},
                                     {1, float(PictureHeight), 0, Edge, 0, 0}};
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, column, 4, 0),
                  D3D_OK);
        ASSERT_EQ(device->EndScene(), D3D_OK);
    }
    else
    {
        DDSURFACEDESC2 plain;
        plain.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        plain.dwWidth = PictureWidth;
        plain.dwHeight = PictureHeight;
        ASSERT_EQ(directDraw->CreateSurface(plain, &frame), DD_OK);
        DDSURFACEDESC2 locked;
        ASSERT_EQ(frame->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
        for (int y = 0; y < PictureHeight; ++y)
            for (int x = 0; x < PictureWidth; ++x)
                static_cast<std::uint32_t*>(locked.lpSurface)[y * locked.lPitch / 4 + x] = x == 0 ? Edge : Paper;
        frame->Unlock(nullptr);
        ASSERT_EQ(back->BltFast(0, 0, frame, nullptr, DDBLTFAST_WAIT), DD_OK);
    }
    ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);

    int w = 0, h = 0;
    ASSERT_TRUE(ReadLastPresented(nullptr, 0, &w, &h));
    ASSERT_EQ(w, PictureWidth);
    ASSERT_EQ(h, PictureHeight);
    std::vector<std::uint32_t> picture(std::size_t(w) * h);
    EXPECT_FALSE(ReadLastPresented(picture.data(), w * h - 1, &w, &h)) << "a buffer too small is refused";
    ASSERT_TRUE(ReadLastPresented(picture.data(), w * h, &w, &h));
    EXPECT_EQ(picture[300 * w + 0] | 0xFF000000u, Edge);
    EXPECT_EQ(picture[300 * w + 400] | 0xFF000000u, Paper);

    ASSERT_TRUE(ReadLastShownWindow(nullptr, 0, &w, &h));
    ASSERT_EQ(w, c.desktopWidth);
    ASSERT_EQ(h, c.desktopHeight);
    std::vector<std::uint32_t> screen(std::size_t(w) * h);
    ASSERT_TRUE(ReadLastShownWindow(screen.data(), w * h, &w, &h));
    const auto at = [&](int x, int y) { return screen[std::size_t(y) * w + x] | 0xFF000000u; };
    const int middle = h / 2;
    EXPECT_EQ(at(c.left, middle), Edge) << "the picture's first column";
    EXPECT_EQ(at(c.left + 3, middle), Paper);
    EXPECT_EQ(at(c.right - 1, h - 1), Paper) << "the picture's last pixel";
    if (c.left > 0)
    {
        for (int x : {0, c.left - 1, c.right, w - 1})
            for (int y : {0, middle, h - 1})
                EXPECT_EQ(at(x, y), 0xFF000000u) << "the bar at " << x << ", " << y;
    }
    EXPECT_EQ(directDraw->RestoreDisplayMode(), DD_OK);
}

INSTANTIATE_TEST_SUITE_P(Desktops, FullScreenPresentTest,
                         ::testing::Values(
                             // The dummy display's own size fills the screen; a wide one gets bars.
                             FullScreenCase{1024, 768, true, 0, 1024}, FullScreenCase{1024, 768, false, 0, 1024},
                             FullScreenCase{1920, 1080, true, 240, 1680},
                             FullScreenCase{1920, 1080, false, 240, 1680}));

// Rectangles of one colour without a texture, as veils over a screen are drawn: an opaque one
// replaces the picture, a translucent one blends over it, and both keep to the clip rectangle.
TEST_F(FullScreenFixture, UntexturedRectanglesAreFilledInTheirColourWithinTheClip)
{
    constexpr std::uint32_t Paper = 0xFF204060u, Red = 0xFFFF0000u;
    ASSERT_NO_FATAL_FAILURE(Open(1024, 768));
    ASSERT_EQ(directDraw->CreateDevice(back, &device), DD_OK);
    ASSERT_EQ(device->Clear(Paper), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1), D3D_OK);
    const auto fill = [&](float left, float top, float right, float bottom, std::uint32_t colour) {
        const D3DVERTEX quad[4] = {{left, top, 0, colour, 0, 0},
                                   {left, bottom, 0, colour, 0, 0},
                                   {right, top, 0, colour, 0, 0},
                                   {right, bottom, 0, colour, 0, 0}};
        return device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, quad, 4, 0);
    };
    ASSERT_EQ(fill(0, 0, 100, 100, Red), D3D_OK);
    const RECT clip = {200, 0, 400, PictureHeight};
    ASSERT_EQ(device->SetClipRect(&clip), D3D_OK);
    ASSERT_EQ(fill(100, 100, 500, 300, 0x80000000u), D3D_OK);  // half black
    ASSERT_EQ(device->EndScene(), D3D_OK);
    ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);

    const std::vector<std::uint32_t> picture = Presented();
    ASSERT_EQ(picture.size(), std::size_t(PictureWidth) * PictureHeight);
    const auto at = [&](int x, int y) { return picture[std::size_t(y) * PictureWidth + x] | 0xFF000000u; };
    EXPECT_EQ(at(0, 0), Red);
    EXPECT_EQ(at(99, 99), Red);
    EXPECT_EQ(at(100, 0), Paper);
    for (const auto& [x, y] : {std::pair{150, 200}, {450, 200}, {300, 99}, {300, 300}, {199, 150}, {400, 150}})
        EXPECT_EQ(at(x, y), Paper) << "outside the veil or its clip: " << x << ", " << y;
    for (const auto& [x, y] : {std::pair{200, 100}, {300, 200}, {399, 299}})
    {
        const std::uint32_t veiled = at(x, y);
        for (int shift : {0, 8, 16})
        {
            const int channel = int(veiled >> shift & 0xFF), half = int(Paper >> shift & 0xFF) / 2;
            EXPECT_NEAR(channel, half, 1) << "half black over the paper at " << x << ", " << y;
        }
    }
}

// OpenGL rasterized on the processor is passed over for SDL's software renderer; a graphics
// card's driver is kept, whatever Mesa or vendor name it carries.
TEST(DisplayRendererChoiceTest, OnlyProcessorRasterizersArePassedOver)
{
    const struct
    {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"virgl", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSoftwareRasterizer(c.name), c.software) << (c.name ? c.name : "(null)");
}

// A software renderer the player names (SDL_RENDER_DRIVER) is shown from the window surface in
// memory, as the one the display picks in place of OpenGL on the processor: handed to OpenGL as a
// texture instead, every present costs a copy through OpenGL.
class NamedSoftwareRendererTest : public HostDisplayTest
{
protected:
    void SetUp() override
    {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        HostDisplayTest::SetUp();
    }
    void TearDown() override
    {
        HostDisplayTest::TearDown();
        unsetenv("SDL_RENDER_DRIVER");
    }
};

TEST_F(NamedSoftwareRendererTest, IsShownFromMemory)
{
    EXPECT_EQ(DescribeDisplayRenderer().compare(0, 8, "software"), 0) << DescribeDisplayRenderer();
    EXPECT_TRUE(IsDisplayShownFromMemory()) << DescribeDisplayRenderer();
    Fill(back, 0xFF336699u);
    ASSERT_EQ(Present(), DD_OK);
    EXPECT_EQ(Shown(), 0xFF336699u);
}

}

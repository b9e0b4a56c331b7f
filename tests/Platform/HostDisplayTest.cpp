// The DirectDraw stand-in's surfaces: memory given by the caller, whole-surface blits made
// only when needed, and the copies a picture goes through on its way to the screen.
#include "Platform/Host/HostDDraw.h"
#include "Platform/Host/HostTestHooks.h"

#include <gtest/gtest.h>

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

}

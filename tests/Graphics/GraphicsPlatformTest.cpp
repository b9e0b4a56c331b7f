// The window-mode fallback with stand-in platforms, and both real graphics platforms drawing
// into a window under the host's display: conversion, presenting, the golden scene, lost
// devices and big images.
#include "Base/Errors.h"
#include "Platform/IFileSystem.h"
#include "Application/ApplicationMode.h"
#include "Application/Looper.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/Window.h"
#include "Platform/Host/HostD3D.h"
#include "Platform/Host/HostDDraw.h"
#include "Platform/Host/HostTestHooks.h"
#include "Shell/D3D7GraphicsPlatform.h"
#include "Shell/D3DTexture.h"
#include "Shell/DDraw7GraphicsPlatform.h"
#include "Shell/Display.h"
#include "Shell/GraphicsPlatformFactory.h"
#include "Shell/Win32ApplicationPlatform.h"
#include "Shell/Win32PluginPlatform.h"
#include "GraphicsTestUtil.h"
#include "support/GoldenPicture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <thread>
#include <string>
#include <vector>

using namespace Tavrin;
using namespace Tavrin::Graphics;

namespace {

// Fallback with stand-in platforms.

struct Attempt
{
    // Platform kind the factory was asked for. The software tests in this file use kind 1 and the
    // hardware tests kind 2.
    unsigned kind;
    // The WindowMode's mode field at the time of the attempt: 1 is full screen and 0 windowed,
    // going by the case names below.
    int mode;
    // Needed so EXPECT_EQ can compare whole vectors of attempts against a case's expected list.
    bool operator==(const Attempt& other) const { return kind == other.kind && mode == other.mode; }
};

// Namespace-scope log that every fake appends to. It outlives each platform and each test, so
// FallbackTest::SetUp empties it; otherwise attempts from one case would leak into the next.
std::vector<Attempt> attempts;
// Filled from a case's failingRows, or assigned whole, before the mode is set. Each fake checks it
// on every Initialize.
std::set<std::pair<unsigned, int>> failing;  // (kind, mode) rows whose Initialize throws

class FakeGraphicsPlatform : public IGraphicsPlatform
{
public:
    // Registers itself as the current graphics platform on construction, and clears that on
    // destruction. This lets TearDown delete whatever GetGraphicsPlatform() returns.
    explicit FakeGraphicsPlatform(unsigned kind) : kind(kind) { Internal::SetGraphicsPlatform(this); }
    ~FakeGraphicsPlatform() override { Internal::ClearGraphicsPlatform(this); }
    Label GetName() override { return Label("Fake"); }
    void PrepareMode(const WindowMode&) override {}
    int GetKind() override { return static_cast<int>(kind); }
    // Logs the attempt before any throw, so a failing row still shows up in attempts. This is how
    // the fallback order is observed.
    void Initialize(const WindowMode& mode) override
    {
        attempts.push_back({kind, mode.mode});
        if (failing.count({kind, mode.mode}))
            throw TAVRIN_ERROR("fails here");
    }
    void Shutdown() override {}
    int BeginFrame() override { return 0; }
    int EndFrame() override { return 0; }
    ICanvas* GetCanvas() override { return nullptr; }
    ITexture* CreateTexture(Image*) override { return nullptr; }
    // Cursor state starts enabled. A test that sets it to false before a mode change and reads
    // false afterwards shows the state was passed to the new platform.
    bool IsCustomCursorEnabled() override { return cursor; }
    void SetCustomCursorEnabled(bool on) override { cursor = on; }
    void SetCursorImage(IImage* image, const Vector2<int>& spot) override
    {
        cursorImage = image;
        hotSpot = spot;
    }
    IImage* GetCursorImage() override { return cursorImage; }
    Vector2<int> GetCursorHotSpot() override { return hotSpot; }

    // Kept as given to the factory; GetKind reports it back as an int.
    unsigned kind;
    bool cursor = true;
    IImage* cursorImage = nullptr;
    Vector2<int> hotSpot = Vector2<int>(0, 0);
};

// Factory with the signature Window::SetPlatformFactory takes. Each call makes a new fake for the
// requested kind, and that fake registers itself.
IGraphicsPlatform* MakeFake(unsigned kind)
{
    return new FakeGraphicsPlatform(kind);
}

// Host that answers only the setting key "GameCommandLine", with the case's command line. Every
// other key gets nullptr.
struct CommandLineHost : IPluginHost
{
    explicit CommandLineHost(const wchar_t* line) : line(line) {}
    // The key is compared by value through std::wstring, since wchar_t pointers would compare by
    // address.
    const wchar_t* GetSetting(const wchar_t* key) override
    {
        return std::wstring(key) == L"GameCommandLine" ? line : nullptr;
    }
    Host::HWND GetParentWindow() override { return nullptr; }
    // Reports a fixed 64 x 48 rectangle, the same size every fallback case requests.
    void GetWindowRect(Host::RECT* rect) override { *rect = Host::RECT{0, 0, 64, 48}; }
    const wchar_t* line;
};

// The plug-in platform gives the command line; the window is left out.
struct TestPlugin : Win32PluginPlatform
{
    // The null arguments are never used for a window here, because the window hooks below are
    // overridden to do nothing.
    explicit TestPlugin(IPluginHost* host) : Win32PluginPlatform(host, nullptr, Host::RECT{0, 0, 64, 48}, nullptr) {}
    void CreateWindow(const WindowMode&) override {}
    void DestroyWindow() override {}
    void CheckScreenResolution(const WindowMode&) override {}
};

// Counts mode-change notifications. The tests expect one per successful change, however many rows
// failed on the way, and none when every row fails.
struct CountingListener : IWindowModeChangeHandler
{
    void OnWindowModeChanged() override { ++calls; }
    int calls = 0;
};

// One row of the fallback table. failingRows seeds the failing set, expected is the exact attempt
// sequence, and finalMode is the mode the window ends in.
struct FallbackCase
{
    const char* name;
    const wchar_t* commandLine;
    int requestedMode;
    std::vector<std::pair<unsigned, int>> failingRows;
    std::vector<Attempt> expected;
    int finalMode;
};

class FallbackTest : public ::testing::TestWithParam<FallbackCase>
{
protected:
    // Order matters: the global logs are cleared and the window state reset before the fake
    // factory is installed, so no platform from a previous test is still recorded.
    void SetUp() override
    {
        attempts.clear();
        failing.clear();
        Window::ResetState();
        Window::SetPlatformFactory(MakeFake);
    }
    // Deletes the current fake (its destructor unregisters it) before unhooking the factory. Then
    // window state and the mode switch are reset for the next test.
    void TearDown() override
    {
        delete GetGraphicsPlatform();
        Window::SetPlatformFactory(nullptr);
        Window::ResetState();
        SetWindowModeSwitch(nullptr);
    }
};

// The plug-in platform must exist before SetMode, since the command line it supplies decides which
// row is tried first.
TEST_P(FallbackTest, TriesTheRowsInOrder)
{
    const FallbackCase& c = GetParam();
    CommandLineHost host(c.commandLine);
    TestPlugin platform(&host);
    failing.insert(c.failingRows.begin(), c.failingRows.end());
    CountingListener listener;
    Window::AddModeChangeHandler(&listener);

    // Requests the case's mode at 64 x 48. The second field is passed through unchanged and is not
    // checked here.
    Window::SetMode(WindowMode{c.requestedMode, 1, 64, 48});

    EXPECT_EQ(c.expected, attempts);
    EXPECT_EQ(c.finalMode, Window::GetMode().mode);
    EXPECT_EQ(1, listener.calls);
    ASSERT_NE(nullptr, GetGraphicsPlatform());
    // The platform left in place is the one from the last attempt, the one that did not throw.
    EXPECT_EQ(static_cast<int>(c.expected.back().kind), GetGraphicsPlatform()->GetKind());
    Window::RemoveModeChangeHandler(&listener);
}

// Trace of FullScreenFailsToWindow: rows (2,1) and (1,1) throw, so the third attempt (2,0)
// succeeds and the mode ends at 0. With "-software", kind 2 is never tried; in
// SoftwareSwitchWindowed, (1,1) fails and (1,0) follows directly.
INSTANTIATE_TEST_SUITE_P(
    Rows, FallbackTest,
    ::testing::Values(
        // name / command line / requested / failing rows / attempts / resulting mode
        FallbackCase{"FullScreen", L"", 1, {}, {{2, 1}}, 1}, FallbackCase{"Windowed", L"", 0, {}, {{2, 0}}, 0},
        FallbackCase{"FullScreenFailsToWindow", L"", 1, {{2, 1}, {1, 1}}, {{2, 1}, {1, 1}, {2, 0}}, 0},
        FallbackCase{"HardwareFailsToSoftware", L"", 0, {{2, 0}}, {{2, 0}, {1, 0}}, 0},
        FallbackCase{"SoftwareSwitch", L"-level 2 -software", 1, {}, {{1, 1}}, 1},
        FallbackCase{"SoftwareSwitchWindowed", L"-software", 1, {{1, 1}}, {{1, 1}, {1, 0}}, 0}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

// Covers two cases: every row failing lets the last error escape, and setting a mode equal to the
// current one makes no attempt.
TEST_F(FallbackTest, LastRowFailureEscapesAndSameModeDoesNothing)
{
    CommandLineHost host(L"");
    TestPlugin platform(&host);
    CountingListener listener;
    Window::AddModeChangeHandler(&listener);
    // All four rows of a full-screen request fail, in the order the fallback walks them. That is
    // why exactly four attempts are expected.
    failing = {{2, 1}, {1, 1}, {2, 0}, {1, 0}};
    // engine_error is what the fake's TAVRIN_ERROR throw is caught as here. No listener call
    // follows a change that never succeeded.
    EXPECT_THROW(Window::SetMode(WindowMode{1, 1, 64, 48}), engine_error);
    EXPECT_EQ(4u, attempts.size());
    EXPECT_EQ(0, listener.calls);

    failing.clear();
    attempts.clear();
    Window::ResetMode();  // forced, although the record already holds windowed 64 x 48
    // ResetMode makes exactly one attempt, the hardware windowed row, even though the recorded
    // mode is unchanged.
    EXPECT_EQ((std::vector<Attempt>{{2, 0}}), attempts);
    Window::SetFullScreen(0);  // same mode: no rebuild
    WindowMode policyOnly = Window::GetMode();
    policyOnly.sizingPolicy = 7;
    Window::SetMode(policyOnly);  // sizingPolicy is not compared
    // Still one attempt and one notification. Neither SetFullScreen(0) nor a sizingPolicy-only
    // change rebuilt the platform.
    EXPECT_EQ(1u, attempts.size());
    EXPECT_EQ(1, listener.calls);
    Window::RemoveModeChangeHandler(&listener);
}

// Cursor settings are made on the first platform, and ToggleFullScreen builds a second. The checks
// read the new platform, so they pass only if the settings were carried over.
TEST_F(FallbackTest, CursorSurvivesAModeChange)
{
    CommandLineHost host(L"");
    TestPlugin platform(&host);
    Window::SetMode(WindowMode{0, 1, 64, 48});
    Image arrow(4, 4);
    // False differs from the fake's default of true, so the later check cannot pass by default.
    Window::SetCustomCursorEnabled(false);
    Window::SetCursorImage(&arrow, Vector2<int>(1, 2));
    Window::ToggleFullScreen();
    EXPECT_EQ(1, Window::GetMode().mode);
    EXPECT_FALSE(Window::IsCustomCursorEnabled());
    EXPECT_EQ(&arrow, GetGraphicsPlatform()->GetCursorImage());
    EXPECT_EQ(Vector2<int>(1, 2), GetGraphicsPlatform()->GetCursorHotSpot());
}

// Conversion of the software frame to the display's layouts.

struct LayoutCase
{
    // Layout code FindFormat16 should return for these masks, or -1 when none matches.
    int code;
    std::uint32_t red, green, blue;  // masks
    // Expected 16-bit values for opaque red, green, blue and white. Each primary equals its mask,
    // and white equals all three masks combined.
    std::uint16_t pureRed, pureGreen, pureBlue, white;
};

class Format16Test : public ::testing::TestWithParam<LayoutCase>
{};

TEST_P(Format16Test, ConvertsPrimariesAndWhite)
{
    const LayoutCase& c = GetParam();
    // The masks must map to the row's code before ConvertRow is run with that code.
    EXPECT_EQ(c.code, DDraw7GraphicsPlatform::FindFormat16(c.red, c.green, c.blue));
    const std::uint32_t frame[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    std::uint16_t row[4] = {};
    // The two middle arguments are the pixel count and the target bit depth; the code picks the
    // 16-bit layout.
    DDraw7GraphicsPlatform::ConvertRow(frame, row, 4, 16, c.code);
    EXPECT_EQ(c.pureRed, row[0]);
    EXPECT_EQ(c.pureGreen, row[1]);
    EXPECT_EQ(c.pureBlue, row[2]);
    EXPECT_EQ(c.white, row[3]);
}

// Layouts by bits per channel: code 0 is 5-5-5 with the top bit unused (white 0x7FFF), code 1 is
// 6-5-5, code 2 is 5-6-5, and code 3 is 5-5-6. In the last three, white fills all 16 bits.
INSTANTIATE_TEST_SUITE_P(Layouts, Format16Test,
                         ::testing::Values(
                             // code / masks / red, green, blue, white
                             LayoutCase{0, 0x7C00, 0x03E0, 0x001F, 0x7C00, 0x03E0, 0x001F, 0x7FFF},
                             LayoutCase{1, 0xFC00, 0x03E0, 0x001F, 0xFC00, 0x03E0, 0x001F, 0xFFFF},
                             LayoutCase{2, 0xF800, 0x07E0, 0x001F, 0xF800, 0x07E0, 0x001F, 0xFFFF},
                             LayoutCase{3, 0xF800, 0x07C0, 0x003F, 0xF800, 0x07C0, 0x003F, 0xFFFF}));

TEST(FormatConversionTest, TwentyFourAndThirtyTwoBits)
{
    const std::uint32_t frame[2] = {0x80123456u, 0xFFABCDEFu};
    std::uint8_t row24[6] = {};
    // At 24 bits, each pixel becomes three bytes, low byte first, with alpha dropped. For example,
    // 0x80123456 gives 56 34 12.
    DDraw7GraphicsPlatform::ConvertRow(frame, row24, 2, 24, -1);
    EXPECT_EQ((std::vector<std::uint8_t>{0x56, 0x34, 0x12, 0xEF, 0xCD, 0xAB}),
              std::vector<std::uint8_t>(row24, row24 + 6));
    std::uint32_t row32[2] = {};
    // At 32 bits, the word is copied unchanged, so the 0x80 alpha of the first pixel survives.
    DDraw7GraphicsPlatform::ConvertRow(frame, row32, 2, 32, -1);
    EXPECT_EQ(frame[0], row32[0]);  // alpha byte included
    EXPECT_EQ(frame[1], row32[1]);
    // This blue mask shares bits 5 to 7 with the green mask, and no layout matches it, so the
    // result is -1.
    EXPECT_EQ(-1, DDraw7GraphicsPlatform::FindFormat16(0xF800, 0x07E0, 0x00FF));
    std::uint16_t untouched[2] = {7, 7};
    // At 8 bits, ConvertRow writes nothing, so the destination keeps its 7s.
    DDraw7GraphicsPlatform::ConvertRow(frame, untouched, 2, 8, -1);  // other depths: left as they were
    EXPECT_EQ(7, untouched[0]);
}

// The real platforms in a window of the host's display.

constexpr int SceneWidth = 160;
// Window size Start asks for, and the size Presented and Golden expect the captured and reference
// pictures to have.
constexpr int SceneHeight = 120;

// Runs the real software and hardware platforms against the host's display. Presents are captured
// so tests can read back the shown pixels.
class PlatformWindowTest : public ::testing::Test
{
protected:
    // The application platform is initialized before the window state is reset and the display
    // factory installed. Present capture is switched on before any frame, so the first present is
    // readable.
    void SetUp() override
    {
        platform = std::make_unique<Win32ApplicationPlatform>();
        platform->Initialize();
        Window::ResetState();
        Window::SetPlatformFactory(CreateDisplayGraphicsPlatform);
        Host::ClearInjectedDisplayResults();
        // Present capture must be on for Presented() to find any picture.
        Host::SetPresentCapture(true);
        MakeImages();
    }

    // Undoes SetUp in roughly reverse order: the graphics platform is shut down and deleted first,
    // while the display and application platform still exist.
    void TearDown() override
    {
        if (IGraphicsPlatform* graphics = GetGraphicsPlatform())
        {
            graphics->Shutdown();
            delete graphics;
        }
        if (CDisplay::Exists())
            CDisplay::Get().SetUse3D(true);  // the latch lasts a run; each test starts afresh
        Host::SetPresentCapture(false);
        Host::ClearInjectedDisplayResults();
        // Zero drops the texture-size limit a test may have set.
        Host::SetMaxTextureSizeOverride(0);
        Window::SetPlatformFactory(nullptr);
        Window::ResetState();
        SetWindowModeSwitch(nullptr);
        platform->Shutdown();
        // The platform's file system belongs to the singleton registry, which only the loop's
        // shut-down empties: delete it here, or the next one made orphans it.
        if (HasFileSystem())
            delete &GetFileSystem();
        platform.reset();
    }

    // Software only ("-software" is not on a test's command line, so the kind is forced).
    IGraphicsPlatform* Start(unsigned kind)
    {
        // Clears the software latch left by an earlier Start(1) in this test, so a request for
        // kind 2 is not turned into software.
        if (CDisplay::Exists())
            CDisplay::Get().SetUse3D(true);
        // The unary plus turns each captureless lambda into a plain function pointer. The two
        // branches of ?: need one common type, and two lambdas are distinct closure types. For
        // kind 1, every request is answered with kind 1.
        Window::SetPlatformFactory(kind == 1 ? +[](unsigned) { return CreateDisplayGraphicsPlatform(1); }
                                             : +[](unsigned k) { return CreateDisplayGraphicsPlatform(k); });
        // Mode 0 at the scene size, so captured presents are SceneWidth x SceneHeight.
        Window::SetMode(WindowMode{0, 1, SceneWidth, SceneHeight});
        IGraphicsPlatform* graphics = GetGraphicsPlatform();
        EXPECT_NE(nullptr, graphics);
        if (graphics)
        {
            EXPECT_EQ(static_cast<int>(kind), graphics->GetKind());
            // With the cursor on, every frame is presented, so it is turned off. Otherwise the
            // frame-skipping and present-count checks could not hold.
            graphics->SetCustomCursorEnabled(false);
        }
        return graphics;
    }

    // Built once per test in SetUp; Start and the tests reuse them across frames.
    void MakeImages()
    {
        sprite = std::make_unique<Image>(12, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
            {
                // Squared distance from the sprite centre (5.5, 5.5) in doubled units. The centre
                // pixel (5,5) gives 1 + 1 = 2, and the corner (0,0) gives 121 + 121 = 242.
                const int d2 = (2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11);
                // Only three alpha levels: opaque inside d2 60, half (128) up to 121, clear
                // beyond. Pixel (1,5), for example, has d2 82 and gets 128.
                const int a = d2 < 60 ? 255 : (d2 < 121 ? 128 : 0);
                sprite->SetPixel(x, y, (uint32_t(a) << 24) | 0xE04020u);
            }
        // An opaque blue tile with a white diagonal from (0,0) to (7,7). The diagonal shows
        // whether a draw was mirrored or clipped.
        tile = GraphicsTest::FilledImage(8, 8, 0xFF2050A0u, false);
        for (int i = 0; i < 8; ++i)
            tile->SetPixel(i, i, 0xFFFFFFFFu);
    }

    // Opaque fills and images, a blended image, a clipped and a mirrored one: what both
    // platforms draw alike.
    void DrawScene(ICanvas* canvas)
    {
        DrawSettings s;
        s.SetColor(ColorF(0.9f, 0.88f, 0.8f, 1));
        // Covers the whole window, so no pixel of the shown picture is left from an earlier frame.
        FillRect(Rect<int>(0, 0, SceneWidth, SceneHeight), s, canvas);
        s.SetColor(ColorF(0.1f, 0.6f, 0.2f, 1));
        FillRect(Rect<int>(4, 28, 30, 16), s, canvas);
        DrawImage(tile.get(), 40, 4, s, canvas);
        DrawImage(sprite.get(), 2, 2, s, canvas);
        DrawImage(sprite.get(), 20, 30, s, canvas);
        DrawSettings clipped = s;
        // Only a 4-pixel-wide column of the tile, drawn at x 38, falls inside this clip.
        clipped.SetClipRect(Rect<int>(40, 20, 4, 20));
        DrawImage(tile.get(), 38, 24, clipped, canvas);
        DrawSettings mirrored = s;
        mirrored.SetMirror(1);
        DrawImage(tile.get(), 52, 30, mirrored, canvas);
    }

    // Returns the last presented picture, or an empty vector when nothing has been presented yet.
    std::vector<std::uint32_t> Presented()
    {
        int w = 0, h = 0;
        // The first call, with no buffer, only reports the size.
        if (!Host::ReadLastPresented(nullptr, 0, &w, &h))
            return {};
        std::vector<std::uint32_t> pixels(size_t(w) * h);
        Host::ReadLastPresented(pixels.data(), int(pixels.size()), &w, &h);
        EXPECT_EQ(SceneWidth, w);
        EXPECT_EQ(SceneHeight, h);
        // The alpha byte is forced to opaque, so comparisons with 0xFF... constants depend only on
        // the colour channels.
        for (std::uint32_t& p : pixels)
            p |= 0xFF000000u;
        return pixels;
    }

    // Largest difference of one channel, and how many pixels differ at all.
    static void Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int& maxDelta,
                        int& different)
    {
        // Both outputs are reset, so the same variables can be reused across calls.
        maxDelta = 0;
        different = 0;
        // Only the shorter length is compared, so a size mismatch is not counted here; the callers
        // check sizes elsewhere.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        {
            if (a[i] == b[i])
                continue;
            ++different;
            // Shifts 0, 8 and 16 cover blue, green and red. A pixel differing only in alpha still
            // counts in different but adds no delta.
            for (int shift = 0; shift < 24; shift += 8)
                maxDelta = std::max(maxDelta, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
        }
    }

    std::vector<std::uint32_t> Golden()
    {
        int w = 0, h = 0;
        // The same reference the software test matches exactly; the hardware tests compare it
        // within a tolerance.
        std::vector<std::uint32_t> golden =
            TestSupport::ReadPng(TestSupport::DataPath("Graphics/platform_scene.png"), w, h);
        EXPECT_EQ(SceneWidth, w);
        EXPECT_EQ(SceneHeight, h);
        return golden;
    }

    // Declared before platform, so it is built first and destroyed last.
    TestSupport::ScopedRuntimeFolder runtimeFolder;
    std::unique_ptr<Win32ApplicationPlatform> platform;
    std::unique_ptr<Image> sprite;
    std::unique_ptr<Image> tile;
};

TEST_F(PlatformWindowTest, SoftwareSceneMatchesThePictureExactly)
{
    IGraphicsPlatform* graphics = Start(1);
    ASSERT_NE(nullptr, graphics);
    // Zero means the frame began normally. The error cases below expect 1 for a skipped frame and
    // -1 for a failure.
    ASSERT_EQ(0, graphics->BeginFrame());
    DrawScene(graphics->GetCanvas());
    ASSERT_EQ(0, graphics->EndFrame());
    const std::vector<std::uint32_t> shown = Presented();
    // Empty would mean nothing was presented, and the golden match would have nothing to compare.
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(
        TestSupport::MatchesGoldenPicture(shown.data(), SceneWidth, SceneHeight, "Graphics/platform_scene.png"));
}

// Frame buffer to screen: the upload is the only copy (no row copy into a surface, no blit
// into the back buffer), and each frame shows what was drawn into it.
TEST_F(PlatformWindowTest, SoftwareFrameReachesTheScreenWithOneCopy)
{
    IGraphicsPlatform* graphics = Start(1);
    ASSERT_NE(nullptr, graphics);
    std::vector<Host::PresentInfo> shown;
    Host::SetPresentHook([&](const Host::PresentInfo& info) { shown.push_back(info); });
    // Baseline of copies into the back buffer. It must not move across the two frames.
    const int settled = Host::GetDisplayCounters().settledBlits;
    // Channels of n / 255 pack back to n.
    const std::uint32_t colors[] = {0xFF336699u, 0xFF996633u};
    for (std::uint32_t color : colors)
    {
        ASSERT_EQ(0, graphics->BeginFrame());
        DrawSettings s;
        s.SetColor(
            ColorF(float((color >> 16) & 0xFF) / 255, float((color >> 8) & 0xFF) / 255, float(color & 0xFF) / 255, 1));
        FillRect(Rect<int>(0, 0, SceneWidth, SceneHeight), s, graphics->GetCanvas());
        ASSERT_EQ(0, graphics->EndFrame());
        EXPECT_EQ(color, Presented().at(0));
    }
    Host::SetPresentHook(nullptr);
    EXPECT_EQ(settled, Host::GetDisplayCounters().settledBlits) << "no copy into the back buffer at the next frame";
    ASSERT_EQ(2u, shown.size());
    for (const Host::PresentInfo& info : shown)
    {
        // Each presented frame reports exactly one copy at the full scene width.
        EXPECT_EQ(1, info.copies);
        EXPECT_EQ(SceneWidth, info.width);
    }
}

TEST_F(PlatformWindowTest, HardwareSceneMatchesThePictureWithinTolerance)
{
    IGraphicsPlatform* graphics = Start(2);
    ASSERT_NE(nullptr, graphics);
    // Checks that kind 2 really produced the hardware platform, not a fallback.
    EXPECT_EQ(Label("D3D7"), graphics->GetName());
    ASSERT_EQ(0, graphics->BeginFrame());
    DrawScene(graphics->GetCanvas());
    ASSERT_EQ(0, graphics->EndFrame());
    int maxDelta = 0, different = 0;
    const std::vector<std::uint32_t> shown = Presented();
    // When this variable is set, the shown picture is written to the named path before comparing,
    // for inspection.
    if (const char* out = std::getenv("TAVRIN_DUMP_HARDWARE"))
        TestSupport::WritePng(out, shown.data(), SceneWidth, SceneHeight);
    Compare(shown, Golden(), maxDelta, different);
    // Up to 3 per channel is allowed. The count of differing pixels is printed only as a
    // diagnostic.
    EXPECT_LE(maxDelta, 3) << different << " pixels differ";
}

TEST_F(PlatformWindowTest, SoftwareSkipsAFrameWithNothingDrawnAndNoCursor)
{
    IGraphicsPlatform* graphics = Start(1);
    ASSERT_NE(nullptr, graphics);
    // Baseline present count; each following step expects it to grow by zero or one.
    const int before = Host::GetDisplayCounters().presents;
    ASSERT_EQ(0, graphics->BeginFrame());
    EXPECT_EQ(0, graphics->EndFrame());
    EXPECT_EQ(before, Host::GetDisplayCounters().presents);

    graphics->SetCustomCursorEnabled(true);  // with the cursor on, every frame is shown
    ASSERT_EQ(0, graphics->BeginFrame());
    EXPECT_EQ(0, graphics->EndFrame());
    EXPECT_EQ(before + 1, Host::GetDisplayCounters().presents);

    // A fill under half alpha draws nothing on this platform; over half it is opaque.
    graphics->SetCustomCursorEnabled(false);
    ASSERT_EQ(0, graphics->BeginFrame());
    DrawSettings s;
    s.SetColor(ColorF(1, 0, 0, 0.5f));
    // Exactly half alpha returns DrawNothing, and the frame still counts as empty, so no present
    // follows.
    EXPECT_EQ(DrawNothing, FillRect(Rect<int>(0, 0, 8, 8), s, graphics->GetCanvas()));
    EXPECT_EQ(0, graphics->EndFrame());
    EXPECT_EQ(before + 1, Host::GetDisplayCounters().presents);
    ASSERT_EQ(0, graphics->BeginFrame());
    s.SetColor(ColorF(1, 0, 0, 0.51f));
    EXPECT_EQ(DrawDone, FillRect(Rect<int>(0, 0, 8, 8), s, graphics->GetCanvas()));
    EXPECT_EQ(0, graphics->EndFrame());
    EXPECT_EQ(before + 2, Host::GetDisplayCounters().presents);
    // The 0.51 fill was drawn fully opaque red, not blended with the window behind.
    EXPECT_EQ(0xFFFF0000u, Presented()[0]);
}

// An overlay's underlay on the real platforms: the hardware screen shows through at half
// brightness; the software screen is left as it was.
class UnderlayTest : public PlatformWindowTest, public ::testing::WithParamInterface<unsigned>
{};

TEST_P(UnderlayTest, HalvesOnlyTheHardwareScreen)
{
    // Runs once per platform kind listed in the instantiation below.
    const unsigned kind = GetParam();
    IGraphicsPlatform* graphics = Start(kind);
    ASSERT_NE(nullptr, graphics);
    ASSERT_EQ(0, graphics->BeginFrame());
    DrawSettings s;
    s.SetColor(ColorF(200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1));
    FillRect(Rect<int>(0, 0, SceneWidth, SceneHeight), s, graphics->GetCanvas());
    ApplicationMode().DrawUnderlay();
    ASSERT_EQ(0, graphics->EndFrame());

    const std::vector<std::uint32_t> shown = Presented();
    ASSERT_FALSE(shown.empty());
    // Kind 2 expects the fill 200, 100, 50 halved to 100, 50, 25 (0x643219). Kind 1 expects the
    // fill unchanged (0xC86432).
    const std::uint32_t expected = kind == 2 ? 0xFF643219u : 0xFFC86432u;
    int maxDelta = 0, different = 0;
    Compare(shown, std::vector<std::uint32_t>(shown.size(), expected), maxDelta, different);
    // A tolerance of 1 absorbs rounding in the halving; the first pixel is printed in hex.
    EXPECT_LE(maxDelta, 1) << different << " pixels differ; the first is " << std::hex << shown[0];
}

INSTANTIATE_TEST_SUITE_P(Platforms, UnderlayTest, ::testing::Values(1u, 2u));

TEST_F(PlatformWindowTest, HardwarePresentsEveryFrameClearedToBlue)
{
    IGraphicsPlatform* graphics = Start(2);
    ASSERT_NE(nullptr, graphics);
    ASSERT_EQ(0, graphics->BeginFrame());
    ASSERT_EQ(0, graphics->EndFrame());
    const std::vector<std::uint32_t> shown = Presented();
    ASSERT_FALSE(shown.empty());
    // An empty hardware frame shows pure blue.
    EXPECT_EQ(0xFF0000FFu, shown[0]);
}

TEST_F(PlatformWindowTest, SoftwareRecoversFromALostSurface)
{
    IGraphicsPlatform* graphics = Start(1);
    ASSERT_NE(nullptr, graphics);
    // Baseline for RestoreAllSurfaces; the lost frame is expected to add exactly one call.
    const int restores = Host::GetDisplayCounters().restoreAllSurfaces;
    ASSERT_TRUE(Host::SimulateDeviceReset());
    ASSERT_EQ(0, graphics->BeginFrame());
    DrawScene(graphics->GetCanvas());
    // The first frame after the reset returns 1 and is not shown. The next frame is drawn
    // normally.
    EXPECT_EQ(1, graphics->EndFrame());  // skipped, surfaces restored
    EXPECT_EQ(restores + 1, Host::GetDisplayCounters().restoreAllSurfaces);
    ASSERT_EQ(0, graphics->BeginFrame());
    DrawScene(graphics->GetCanvas());
    ASSERT_EQ(0, graphics->EndFrame());
    int maxDelta = 0, different = 0;
    Compare(Presented(), Golden(), maxDelta, different);
    // After recovery, the software output matches the reference exactly, with no tolerance.
    EXPECT_EQ(0, different);
}

TEST_F(PlatformWindowTest, HardwareTexturesComeBackAfterAReset)
{
    IGraphicsPlatform* graphics = Start(2);
    ASSERT_NE(nullptr, graphics);
    ASSERT_EQ(0, graphics->BeginFrame());
    DrawScene(graphics->GetCanvas());
    ASSERT_EQ(0, graphics->EndFrame());
    // Uploads counted after the first frame, so the later count must exceed it only if textures
    // were made again.
    const int uploads = Host::GetDisplayCounters().textureUploads;

    ASSERT_TRUE(Host::SimulateDeviceReset());
    ASSERT_EQ(0, graphics->BeginFrame());
    DrawScene(graphics->GetCanvas());
    // Mirrors the software case: the frame right after the reset is skipped and returns 1.
    EXPECT_EQ(1, graphics->EndFrame());  // the lost frame is skipped
    ASSERT_EQ(0, graphics->BeginFrame());
    DrawScene(graphics->GetCanvas());
    ASSERT_EQ(0, graphics->EndFrame());
    EXPECT_GT(Host::GetDisplayCounters().textureUploads, uploads);  // made again from the images
    int maxDelta = 0, different = 0;
    Compare(Presented(), Golden(), maxDelta, different);
    EXPECT_LE(maxDelta, 3) << different << " pixels differ";
}

// Drawing the same pictures again sets no texture state; a change of tint is set, and each copy
// shows its own.
TEST_F(PlatformWindowTest, HardwareSetsOnlyTheTextureStateThatChanges)
{
    IGraphicsPlatform* graphics = Start(2);
    ASSERT_NE(nullptr, graphics);
    // An opaque 8 x 8 image; the final true argument is passed to the helper as given.
    const std::unique_ptr<Image> opaque = GraphicsTest::FilledImage(8, 8, 0xFF2050A0u, true);
    DrawSettings plain;
    DrawSettings red = plain;
    red.SetImageColor(ColorF(1, 0, 0, 1));
    // Draws four copies 10 pixels apart and the sprite below them. When tinted, copies 1 and 3 use
    // red; in every other case the settings are plain.
    const auto frame = [&](bool tinted) {
        ASSERT_EQ(0, graphics->BeginFrame());
        ICanvas* canvas = graphics->GetCanvas();
        for (int i = 0; i < 4; ++i)
            DrawImage(opaque.get(), float(10 * i), 0, tinted && i % 2 ? red : plain, canvas);
        DrawImage(sprite.get(), 0, 10, plain, canvas);
        ASSERT_EQ(0, graphics->EndFrame());
    };
    frame(false);
    const int calls = Host::GetDisplayCounters().textureStateCalls;
    frame(false);
    // A second identical frame adds no texture-state calls.
    EXPECT_EQ(calls, Host::GetDisplayCounters().textureStateCalls);

    frame(true);
    // The tinted frame adds three texture-state calls, as the failure message names them.
    EXPECT_EQ(calls + 3, Host::GetDisplayCounters().textureStateCalls) << "the tint set, unset and set again";
    const std::vector<std::uint32_t> shown = Presented();
    ASSERT_EQ(size_t(SceneWidth) * SceneHeight, shown.size());
    const auto at = [&](int x, int y) { return shown[size_t(y) * SceneWidth + size_t(x)]; };
    EXPECT_EQ(0xFF2050A0u, at(4, 4));
    // Red tint multiplies 0x2050A0 to 0x20, 0, 0. Pixel (14,4) lies in copy 1, at x 10 to 17.
    EXPECT_EQ(0xFF200000u, at(14, 4));
    EXPECT_EQ(0xFF2050A0u, at(24, 4));
    EXPECT_EQ(0xFF200000u, at(34, 4));
}

// A picture whose pixels are all opaque is copied as it is at full alpha, still blends when
// faded, and leaves the next picture's blending alone.
TEST_F(PlatformWindowTest, HardwareOpaquePictureCopiesAndStillFades)
{
    IGraphicsPlatform* graphics = Start(2);
    ASSERT_NE(nullptr, graphics);
    // Same opaque image as above, used once at full alpha and once faded to half.
    const std::unique_ptr<Image> opaque = GraphicsTest::FilledImage(8, 8, 0xFF2050A0u, true);
    ASSERT_EQ(0, graphics->BeginFrame());
    ICanvas* canvas = graphics->GetCanvas();
    DrawSettings s;
    s.SetColor(ColorF(1, 1, 1, 1));
    // White background, so half-faded and half-clear pixels have known blended values.
    FillRect(Rect<int>(0, 0, SceneWidth, SceneHeight), s, canvas);
    DrawImage(opaque.get(), 0, 0, s, canvas);
    DrawSettings faded = s;
    faded.SetImageAlpha(0.5f);
    DrawImage(opaque.get(), 10, 0, faded, canvas);
    DrawImage(sprite.get(), 20, 0, s, canvas);
    ASSERT_EQ(0, graphics->EndFrame());
    const std::vector<std::uint32_t> shown = Presented();
    ASSERT_EQ(size_t(SceneWidth) * SceneHeight, shown.size());
    const auto at = [&](int x, int y) { return shown[size_t(y) * SceneWidth + size_t(x)]; };
    EXPECT_EQ(0xFF2050A0u, at(4, 4));
    int maxDelta = 0, different = 0;
    // Half of 0x2050A0 over white: red (32+255)/2 gives 143 (0x8F), green (80+255)/2 gives 167
    // (0xA7), blue (160+255)/2 gives 207 (0xCF).
    Compare({at(14, 4)}, {0xFF8FA7CFu}, maxDelta, different);  // half way to white
    EXPECT_LE(maxDelta, 3);
    EXPECT_EQ(0xFFFFFFFFu, at(20, 0));  // the sprite's clear corner
    // Local pixel (1,5) has alpha 128. Red is (224·128 + 255·127)/255, about 239 (0xEF); the same
    // sum gives 0x9F for green and 0x8F for blue. This shows the sprite still blends after the
    // opaque draws.
    Compare({at(21, 5)}, {0xFFEF9F8Fu}, maxDelta, different);  // its half-clear ring over white
    EXPECT_LE(maxDelta, 3);
}

// Textures belong to the thread that made the renderer: a frame drawn from another thread (a
// loading thread by mistake) makes no texture and reaches no SDL call, and the owner draws on.
TEST_F(PlatformWindowTest, HardwareRendererRefusesAnotherThread)
{
    IGraphicsPlatform* graphics = Start(2);
    ASSERT_NE(nullptr, graphics);
    // Counters are copied before the foreign thread runs, so every difference comes from that
    // thread.
    const Host::DisplayCounters before = Host::GetDisplayCounters();
    std::thread([&] {
        graphics->BeginFrame();
        DrawScene(graphics->GetCanvas());
        graphics->EndFrame();
    }).join();
    const Host::DisplayCounters after = Host::GetDisplayCounters();
    EXPECT_GT(after.offThreadRendererCalls, before.offThreadRendererCalls);
    EXPECT_EQ(before.textureUploads, after.textureUploads);
    // The foreign frame uploaded nothing and presented nothing.
    EXPECT_EQ(before.presents, after.presents);

    // Two frames from the owning thread; only the last one's presented picture is compared.
    for (int frame = 0; frame < 2; ++frame)
    {
        graphics->BeginFrame();
        DrawScene(graphics->GetCanvas());
        graphics->EndFrame();
    }
    int maxDelta = 0, different = 0;
    Compare(Presented(), Golden(), maxDelta, different);
    EXPECT_LE(maxDelta, 3) << different << " pixels differ";
}

struct FrameErrorCase
{
    const char* name;
    unsigned kind;
    // Host call made to return code once, through InjectDisplayResult.
    Host::DisplayCall call;
    Host::HRESULT code;
    // True when the failure shows at BeginFrame. Otherwise BeginFrame must succeed and the failure
    // shows at EndFrame.
    bool atBegin;
    // Expected frame result: 1 for a skipped frame, -1 for a failed one.
    int result;
    int restores;  // RestoreAllSurfaces calls it causes
    int modeChanges;  // re-applied display modes
};

class FrameErrorTest : public PlatformWindowTest, public ::testing::WithParamInterface<FrameErrorCase>
{};

TEST_P(FrameErrorTest, IsSkippedAndRepaired)
{
    const FrameErrorCase& c = GetParam();
    // Start with this row's platform kind. Result codes are injected only after it, so the
    // platform's own setup runs without them.
    ASSERT_NE(nullptr, Start(c.kind));
    CountingListener listener;
    Window::AddModeChangeHandler(&listener);
    const int restores = Host::GetDisplayCounters().restoreAllSurfaces;
    Host::InjectDisplayResult(c.call, c.code);

    IGraphicsPlatform* graphics = GetGraphicsPlatform();
    // With atBegin true, the BeginFrame result itself is what the row checks.
    int result = graphics->BeginFrame();
    if (!c.atBegin)
    {
        ASSERT_EQ(0, result);
        DrawScene(graphics->GetCanvas());
        result = graphics->EndFrame();
    }
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(restores + c.restores, Host::GetDisplayCounters().restoreAllSurfaces);
    // A wrong-mode row expects one mode change, and with it a new platform. Other rows expect
    // none.
    EXPECT_EQ(c.modeChanges, listener.calls);
    Window::RemoveModeChangeHandler(&listener);

    graphics = GetGraphicsPlatform();  // a new one after a re-applied mode
    ASSERT_NE(nullptr, graphics);
    // The cursor is turned off again, since a rebuilt platform may not keep the setting Start
    // made.
    graphics->SetCustomCursorEnabled(false);
    ASSERT_EQ(0, graphics->BeginFrame());
    DrawScene(graphics->GetCanvas());
    // Whatever the error, the next frame draws and ends normally.
    EXPECT_EQ(0, graphics->EndFrame());
}

// Lost surfaces give a skip plus one restore; wrong mode gives a skip plus a re-applied mode. Lock
// or BeginScene failing gives -1 with neither restore nor mode change.
INSTANTIATE_TEST_SUITE_P(
    Errors, FrameErrorTest,
    ::testing::Values(
        // name / platform / failing call / code / at BeginFrame / result / restores / mode changes
        FrameErrorCase{"SoftwareLostAtTest", 1, Host::DisplayCall::TestCooperativeLevel, Host::DDERR_SURFACELOST, true,
                       1, 1, 0},
        FrameErrorCase{"SoftwareWrongMode", 1, Host::DisplayCall::TestCooperativeLevel, Host::DDERR_WRONGMODE, true, 1,
                       0, 1},
        FrameErrorCase{"SoftwareLockFails", 1, Host::DisplayCall::Lock, Host::E_FAIL, false, -1, 0, 0},
        FrameErrorCase{"SoftwareLostAtBlit", 1, Host::DisplayCall::BltFast, Host::DDERR_SURFACELOST, false, 1, 1, 0},
        FrameErrorCase{"SoftwareWrongModeAtPresent", 1, Host::DisplayCall::Present, Host::DDERR_WRONGMODE, false, 1, 0,
                       1},
        FrameErrorCase{"HardwareLostAtPresent", 2, Host::DisplayCall::Present, Host::DDERR_SURFACELOST, false, 1, 1, 0},
        FrameErrorCase{"HardwareWrongMode", 2, Host::DisplayCall::TestCooperativeLevel, Host::DDERR_WRONGMODE, true, 1,
                       0, 1},
        FrameErrorCase{"HardwareBeginSceneFails", 2, Host::DisplayCall::BeginScene, Host::E_FAIL, true, -1, 0, 0}),
    [](const ::testing::TestParamInfo<FrameErrorCase>& info) { return std::string(info.param.name); });

TEST_F(PlatformWindowTest, SoftwareLatchTurnsHardwareOff)
{
    // After the software platform ran, a hardware attempt fails and the software one follows.
    ASSERT_NE(nullptr, Start(1));
    // Switches back to the factory that honours the requested kind; it would try hardware first.
    Window::SetPlatformFactory(CreateDisplayGraphicsPlatform);
    Window::ResetMode();
    ASSERT_NE(nullptr, GetGraphicsPlatform());
    // Still kind 1, so the latch set by the software run kept hardware off.
    EXPECT_EQ(1, GetGraphicsPlatform()->GetKind());
}

TEST_F(PlatformWindowTest, ImageLargerThanTheTextureIsScaledIntoIt)
{
    IGraphicsPlatform* graphics = Start(2);
    ASSERT_NE(nullptr, graphics);
    // Limits textures to 1024 pixels, so a 3000-pixel-wide image cannot fit unscaled.
    Host::SetMaxTextureSizeOverride(1024);
    auto big = GraphicsTest::FilledImage(3000, 20, 0xFF00FF00u, false);
    big->SetPixel(2999, 0, 0xFFFF0000u);
    ASSERT_EQ(0, graphics->BeginFrame());
    DrawSettings s;
    EXPECT_EQ(DrawDone,
              DrawStretchedImage(big.get(), Rect<int>(0, 0, SceneWidth, SceneHeight), s, graphics->GetCanvas()));
    ASSERT_EQ(0, graphics->EndFrame());
    auto* texture = dynamic_cast<D3DTexture*>(big->GetTexture());
    ASSERT_NE(nullptr, texture);
    // Width is scaled to the limit while height stays 20. A u extent of 1 means the scaled picture
    // fills the texture's full width.
    EXPECT_LE(texture->GetTextureInfo().textureWidth, 1024);
    EXPECT_EQ(20, texture->GetTextureInfo().textureHeight);
    EXPECT_FLOAT_EQ(1.0f, texture->GetTextureInfo().uExtent);
    const std::vector<std::uint32_t> shown = Presented();
    ASSERT_FALSE(shown.empty());
    // Pixel (10, 20) of the stretched picture lies in the green body.
    EXPECT_EQ(0xFF00FF00u, shown[size_t(SceneWidth) * 20 + 10]);

    // An empty image gets no texture at all.
    Image empty;
    ASSERT_EQ(0, graphics->BeginFrame());
    // An image with no pixels gets no texture.
    EXPECT_EQ(nullptr, cScreenCanvasD3D::TextureOf(&empty));
    EXPECT_EQ(0, graphics->EndFrame());
}

}

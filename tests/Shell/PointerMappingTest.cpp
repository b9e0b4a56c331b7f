// The pointer from the display's own events (window coordinates, bars included) through the
// host's event pump, the platform's window procedure and the loop, to the game point the
// current mode sees; and the picture drawn at that point as it reaches the screen. Both
// graphics platforms, in a window and full screen on desktops of several shapes, after starting
// full screen and after switching with Alt+Enter or the options' full-screen box.
#include "Application/ApplicationMode.h"
#include "Application/Looper.h"
#include "Framework/InputEvent.h"
#include "Graphics/Drawing.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/Window.h"
#include "Platform/Host/HostTestHooks.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/IFileSystem.h"
#include "Shell/Display.h"
#include "Shell/GraphicsPlatformFactory.h"
#include "Shell/Win32ApplicationPlatform.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

struct PointerSeen
{
    int kind, x, y;
    bool operator==(const PointerSeen& other) const { return kind == other.kind && x == other.x && y == other.y; }
};

std::ostream& operator<<(std::ostream& out, const PointerSeen& seen)
{
    return out << "{" << seen.kind << ", " << seen.x << ", " << seen.y << "}";
}

// The current mode: keeps the pointer events it is given.
class PointerMode : public ApplicationMode
{
public:
    explicit PointerMode(std::vector<PointerSeen>* seen) : seen(seen) {}
    MessageResult OnMouseMove(int x, int y) override
    {
        seen->push_back({InputEvent::MouseMove, x, y});
        return ApplicationMode::OnMouseMove(x, y);
    }
    MessageResult OnMouseButtonDown(MouseButton button, int x, int y) override
    {
        seen->push_back({InputEvent::MouseButtonDown, x, y});
        return ApplicationMode::OnMouseButtonDown(button, x, y);
    }
    MessageResult OnMouseButtonUp(MouseButton button, int x, int y) override
    {
        seen->push_back({InputEvent::MouseButtonUp, x, y});
        return ApplicationMode::OnMouseButtonUp(button, x, y);
    }

private:
    std::vector<PointerSeen>* seen;
};

unsigned pointerKind = 1;

class PointerMappingTest : public ::testing::TestWithParam<unsigned>
{
protected:
    void SetUp() override
    {
        platform = std::make_unique<Win32ApplicationPlatform>();
        platform->Initialize();
        Window::ResetState();
        if (CDisplay::Exists())
            CDisplay::Get().SetUse3D(true);  // another test may have latched the software platform
        pointerKind = GetParam();
        Window::SetPlatformFactory(+[](unsigned) { return CreateDisplayGraphicsPlatform(pointerKind); });
        Host::SetPresentCapture(true);
    }

    void TearDown() override
    {
        GetLooper().Reset();
        if (IGraphicsPlatform* graphics = GetGraphicsPlatform())
        {
            graphics->Shutdown();
            delete graphics;
        }
        Host::SetPresentCapture(false);
        Host::SetDesktopSizeOverride(0, 0);
        Window::SetPlatformFactory(nullptr);
        Window::ResetState();
        SetWindowModeSwitch(nullptr);
        platform->Shutdown();
        if (HasFileSystem())
            delete &GetFileSystem();
        platform.reset();
    }

    // The game as it starts on a desktop of that size (0, 0: the dummy display's own), in the
    // window mode given (1 full screen), with a mode on the loop that keeps what it is given.
    void Start(int desktopWidth, int desktopHeight, int mode)
    {
        Host::SetDesktopSizeOverride(desktopWidth, desktopHeight);
        Window::ApplyMode(WindowMode{mode, 2, 800, 600}, true);
        ASSERT_NE(GetGraphicsPlatform(), nullptr);
        ASSERT_EQ(GetGraphicsPlatform()->GetKind(), int(GetParam()));
        ASSERT_EQ(platform->GetWindowMode().mode, mode);
        Drain();
        PushMode(new PointerMode(&seen));
        GetLooper().ProcessModeOperations();
    }

    void Drain()
    {
        while (platform->HasMessage())
            platform->ProcessMessage(&GetLooper());
    }

    Host::RECT Client() const
    {
        Host::RECT rect = {};
        Host::GetClientRect(platform->GetWindow(), &rect);
        return rect;
    }

    // Moves there, presses and releases the left button: the three points the mode is given,
    // which must all be the game point.
    void Click(int x, int y, int gameX, int gameY)
    {
        seen.clear();
        Host::HWND window = platform->GetWindow();
        ASSERT_TRUE(Host::SimulateMouseMove(window, x, y));
        ASSERT_TRUE(Host::SimulateMouseButton(window, 0, true, x, y));
        ASSERT_TRUE(Host::SimulateMouseButton(window, 0, false, x, y));
        Drain();
        EXPECT_EQ(seen, (std::vector<PointerSeen>{{InputEvent::MouseMove, gameX, gameY},
                                                  {InputEvent::MouseButtonDown, gameX, gameY},
                                                  {InputEvent::MouseButtonUp, gameX, gameY}}));
        EXPECT_EQ(GetMousePosition(), Vector2<int>(gameX, gameY));
    }

    // Draws a frame with a white mark where the cursor's picture goes (the game point of the
    // mouse) and reads the screen at the window point: the mark there, black on a bar.
    std::uint32_t ScreenAfterMark(int x, int y)
    {
        IGraphicsPlatform* graphics = GetGraphicsPlatform();
        EXPECT_EQ(0, graphics->BeginFrame());
        Graphics::DrawSettings settings;
        settings.SetColor(ColorF(0.25f, 0.5f, 0.25f, 1.0f));
        Graphics::FillRect(Rect<int>(0, 0, 800, 600), settings, graphics->GetCanvas());
        const Vector2<int> mouse = GetMousePosition();
        settings.SetColor(ColorF(1.0f, 1.0f, 1.0f, 1.0f));
        // Three game pixels wide: the scale's rounding may put a window pixel one game
        // pixel off, never two.
        Graphics::FillRect(Rect<int>(mouse.x - 1, mouse.y - 1, 3, 3), settings, graphics->GetCanvas());
        EXPECT_EQ(0, graphics->EndFrame());
        int w = 0, h = 0;
        if (!Host::ReadLastShownWindow(nullptr, 0, &w, &h) || x >= w || y >= h)
            return 0;
        std::vector<std::uint32_t> screen(std::size_t(w) * h);
        EXPECT_TRUE(Host::ReadLastShownWindow(screen.data(), int(screen.size()), &w, &h));
        return screen[std::size_t(y) * w + x] | 0xFF000000u;
    }

    TestSupport::ScopedRuntimeFolder runtimeFolder;
    std::unique_ptr<Win32ApplicationPlatform> platform;
    std::vector<PointerSeen> seen;
};

struct PointerPoint
{
    int x, y;  // window point
    int gameX, gameY;
    bool onBar;
};

struct PointerDisplay
{
    const char* name;
    int width, height;  // the desktop; 0, 0 with mode 0: an 800 x 600 window
    int mode;
    std::vector<PointerPoint> points;
};

const std::vector<PointerDisplay>& PointerDisplays()
{
    static const std::vector<PointerDisplay> displays = {
        {"800 x 600 window", 0, 0, 0, {{0, 0, 0, 0, false}, {400, 300, 400, 300, false}, {799, 599, 799, 599, false}}},
        {"1024 x 768, scale 1.28",
         1024,
         768,
         1,
         {{0, 0, 0, 0, false}, {512, 384, 400, 300, false}, {900, 700, 703, 547, false}, {1023, 767, 799, 599, false}}},
        {"1280 x 1024, bars above and below",
         1280,
         1024,
         1,
         {{640, 512, 400, 300, false},
          {640, 0, 400, 0, true},
          {0, 32, 0, 0, false},
          {1279, 991, 799, 599, false},
          {640, 1023, 400, 599, true},
          {1279, 1023, 799, 599, true}}},
        {"1920 x 1080, bars left and right",
         1920,
         1080,
         1,
         {{960, 540, 400, 300, false},
          {0, 0, 0, 0, true},
          {0, 540, 0, 300, true},
          {239, 1079, 0, 599, true},
          {240, 0, 0, 0, false},
          {1679, 1079, 799, 599, false},
          {1680, 500, 799, 278, true},
          {1919, 0, 799, 0, true}}},
        {"2560 x 1440, bars left and right",
         2560,
         1440,
         1,
         {{1280, 720, 400, 300, false},
          {100, 720, 0, 300, true},
          {320, 1439, 0, 599, false},
          {2239, 0, 799, 0, false},
          {2559, 1439, 799, 599, true}}},
    };
    return displays;
}

constexpr std::uint32_t MarkPixel = 0xFFFFFFFFu, BarPixel = 0xFF000000u;

TEST_P(PointerMappingTest, WindowPointsReachTheSceneAtTheGamePointShownThere)
{
    for (const PointerDisplay& display : PointerDisplays())
    {
        SCOPED_TRACE(display.name);
        Start(display.width, display.height, display.mode);
        const Host::RECT client = Client();
        ASSERT_EQ(client.right, display.width ? display.width : 800);
        ASSERT_EQ(client.bottom, display.height ? display.height : 600);
        for (const PointerPoint& point : display.points)
        {
            SCOPED_TRACE("window point " + std::to_string(point.x) + ", " + std::to_string(point.y));
            Click(point.x, point.y, point.gameX, point.gameY);
            EXPECT_EQ(ScreenAfterMark(point.x, point.y), point.onBar ? BarPixel : MarkPixel);
        }
        GetLooper().Reset();
    }
}

// Switching at run time: Alt+Enter from a window into full screen, then the options' box out
// of it and back in; each new window maps the pointer through its own letterbox.
TEST_P(PointerMappingTest, SwitchedWindowsMapThePointerToo)
{
    Start(1920, 1080, 0);
    Click(400, 300, 400, 300);

    Host::SimulatedKey enter = {'\r', 40, true};
    enter.alt = true;
    ASSERT_TRUE(Host::SimulateKeyboardKey(platform->GetWindow(), enter));
    Drain();
    ASSERT_EQ(platform->GetWindowMode().mode, 1);
    ASSERT_EQ(Client().right, 1920);
    Click(960, 540, 400, 300);
    Click(100, 540, 0, 300);
    EXPECT_EQ(ScreenAfterMark(100, 540), BarPixel);
    EXPECT_EQ(ScreenAfterMark(241, 540), MarkPixel) << "the mark drawn at the picture's edge";

    Window::SetFullScreen(0);
    Drain();
    ASSERT_EQ(Client().right, 800);
    Click(799, 0, 799, 0);

    Window::SetFullScreen(1);
    Drain();
    ASSERT_EQ(Client().right, 1920);
    Click(1679, 1079, 799, 599);
    EXPECT_EQ(ScreenAfterMark(1678, 1078), MarkPixel);
}

INSTANTIATE_TEST_SUITE_P(Platforms, PointerMappingTest, ::testing::Values(1u, 2u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return std::string(info.param == 1 ? "Software" : "Hardware");
                         });

}

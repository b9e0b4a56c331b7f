/*
 * The fakes that stand for a platform register themselves globally in their constructors and clear
 * that in their destructors, so a test installs one just by declaring it. Each fake that records
 * writes strings into a Journal the test owns, so one list shows the exact order of calls across
 * platform, graphics and modes. The journal is held by reference and must outlive every fake that
 * writes to it. FakeClock moves only when the test sets now or the loop sleeps. Message and wait
 * hooks script the platform, and RecordingMode counts live instances so a test can check that
 * every mode was deleted.
 */
#pragma once
// Stand-ins for the loop's collaborators: a clock the test moves by hand, a platform fed with
// scripted messages, a graphics platform and modes that write what happens to them into one
// shared journal.
#include "Base/Label.h"
#include "Base/Vector2.h"
#include "Application/ApplicationMode.h"
#include "Framework/InputEvent.h"
#include "Application/Looper.h"
#include "Graphics/ICanvas.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Platform/IPlatform.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace LoopFakes {

using Journal = std::vector<std::string>;

class FakeClock : public Tavrin::ILoopClock
{
public:
    // Returns now unchanged, so time passes only through Sleep or a test that sets now.
    std::uint32_t GetMilliseconds() override { return now; }
    // Sleeping moves the clock on, as a real sleep would.
    void Sleep(std::uint32_t milliseconds) override
    {
        sleeps.push_back(milliseconds);
        now += milliseconds;
    }

    // Starts at 1000 ms. Tests assign it directly to jump ahead.
    std::uint32_t now = 1000;
    // Each requested sleep in call order, so a test can check that the loop slept, and for how
    // long.
    std::vector<std::uint32_t> sleeps;
};

// A screen that keeps every filled rectangle with the settings it was filled with.
class FakeCanvas : public Tavrin::Graphics::ICanvas, public Tavrin::Graphics::IQuadDrawingCanvas
{
public:
    // A copy of each rectangle and its settings, so the test can inspect them after the call.
    struct Fill
    {
        Tavrin::Rect<int> rect;
        Tavrin::Graphics::DrawSettings settings;
    };

    Tavrin::Label GetName() override { return "FakeCanvas"; }
    Tavrin::Rect<int> GetBounds() override { return Tavrin::Rect<int>(0, 0, 800, 600); }
    // Offers only the quad-drawing interface. For any other name it returns false and leaves out
    // untouched.
    bool QueryInterface(Tavrin::Label name, void** out) override
    {
        if (name != Tavrin::Graphics::IQuadDrawingCanvas::InterfaceName())
            return false;
        *out = static_cast<Tavrin::Graphics::IQuadDrawingCanvas*>(this);
        return true;
    }

    // Returns -2 and records nothing, so only fills with int rectangles reach fills.
    int DrawFilledRect(const Tavrin::Rect<float>&, const Tavrin::Graphics::DrawSettings&) override { return -2; }
    int DrawFilledRect(const Tavrin::Rect<int>& rect, const Tavrin::Graphics::DrawSettings& settings) override
    {
        fills.push_back({rect, settings});
        return 0;
    }
    // Like the float fill, the image and vertex calls return -2 without recording anything.
    int DrawImage(Tavrin::IImage*, float, float, const Tavrin::Graphics::DrawSettings&) override { return -2; }
    int DrawStretchedImage(Tavrin::IImage*, const Tavrin::Rect<int>&, const Tavrin::Graphics::DrawSettings&) override
    {
        return -2;
    }
    int DrawRotatedImage(Tavrin::IImage*, float, float, Tavrin::Angle, const Tavrin::Graphics::DrawSettings&) override
    {
        return -2;
    }
    int DrawVertices(int, Tavrin::IImage*, int, const Tavrin::Graphics::DrawVertex*,
                     const Tavrin::Graphics::DrawSettings&) override
    {
        return -2;
    }

    std::vector<Fill> fills;
};

class FakeGraphicsPlatform : public Tavrin::IGraphicsPlatform
{
public:
    // Registers itself as the graphics platform for as long as it lives. Kind is passed in so a
    // test can choose how code that asks GetKind behaves.
    FakeGraphicsPlatform(Journal& journal, int kind) : journal(journal), kind(kind)
    {
        Tavrin::Internal::SetGraphicsPlatform(this);
    }
    ~FakeGraphicsPlatform() override { Tavrin::Internal::ClearGraphicsPlatform(this); }

    Tavrin::Label GetName() override { return "Fake"; }
    void PrepareMode(const Tavrin::WindowMode&) override {}
    int GetKind() override { return kind; }
    void Initialize(const Tavrin::WindowMode&) override {}
    void Shutdown() override { journal.push_back("graphics shutdown"); }
    // Journals the frame start and returns beginResult. A nonzero value is how LooperTest makes a
    // frame be skipped.
    int BeginFrame() override
    {
        journal.push_back("begin frame");
        return beginResult;
    }
    int EndFrame() override
    {
        journal.push_back("end frame");
        return 0;
    }
    Tavrin::Graphics::ICanvas* GetCanvas() override { return &canvas; }
    Tavrin::ITexture* CreateTexture(Tavrin::Image*) override { return nullptr; }
    bool IsCustomCursorEnabled() override { return false; }
    void SetCustomCursorEnabled(bool) override {}
    void SetCursorImage(Tavrin::IImage*, const Tavrin::Vector2<int>&) override {}
    Tavrin::IImage* GetCursorImage() override { return nullptr; }
    Tavrin::Vector2<int> GetCursorHotSpot() override { return {}; }

    Journal& journal;
    int kind;
    // Zero lets a frame go ahead. The tests set 1 to see a frame skipped.
    int beginResult = 0;
    FakeCanvas canvas;
};

// Messages are functions run by ProcessMessage with the sink the loop passed in.
class FakePlatform : public Tavrin::IPlatform
{
public:
    using Message = std::function<void(Tavrin::IInputEventSink*)>;

    // Registers itself as the platform and clears the registration in its destructor.
    explicit FakePlatform(Journal& journal) : journal(journal) { Tavrin::Internal::SetPlatform(this); }
    ~FakePlatform() override { Tavrin::Internal::ClearPlatform(this); }

    void Initialize() override { journal.push_back("platform initialize"); }
    void Shutdown() override { journal.push_back("platform shutdown"); }
    bool ActivateOtherInstance() override { return otherInstance; }
    void CreateWindow(const Tavrin::WindowMode&) override {}
    void DestroyWindow() override { journal.push_back("destroy window"); }
    void Restore() override { journal.push_back("restore"); }
    void OpenDocument(const std::wstring&) override {}
    void CheckScreenResolution(const Tavrin::WindowMode&) override {}
    bool IsActive() override { return active; }
    bool IsQuitRequested() override { return quitRequested; }
    bool HasMessage() override { return !messages.empty(); }
    bool NeedsRepaint() override { return repaint; }
    void ClearRepaint() override { repaint = false; }
    // Precondition: messages is not empty, because front on an empty deque is undefined. The
    // caller checks HasMessage first.
    void ProcessMessage(Tavrin::IInputEventSink* sink) override
    {
        // Copied before the pop, because pop_front destroys the stored function. The message can
        // then push further messages while it runs.
        Message message = messages.front();
        messages.pop_front();
        message(sink);
    }
    // Journals the wait, then runs onWait, which tests use to move the clock or request a quit.
    // Without onWait, a wait changes nothing.
    void WaitMessage() override
    {
        journal.push_back("wait message");
        if (onWait)
            onWait();
    }
    void SetCapture() override {}
    void ReleaseCapture() override {}

    Journal& journal;
    std::deque<Message> messages;
    std::function<void()> onWait;
    // Defaults to an active window with no repaint, no quit request and no other instance; tests
    // flip these to steer the loop.
    bool active = true;
    bool repaint = false;
    bool quitRequested = false;
    bool otherInstance = false;
};

// Writes every hook the loop calls as "<hook> <name>"; updates as "update <name> <ms>".
class RecordingMode : public Tavrin::ApplicationMode
{
public:
    // Each constructed mode adds one to liveCount, and the destructor takes it back.
    RecordingMode(Journal& journal, std::string name, bool opaque = true)
        : journal(journal),
          name(std::move(name)),
          opaque(opaque)
    {
        ++liveCount;
    }
    // Writes "delete <name>" before the count drops, so deletions show in the journal in order.
    ~RecordingMode() override
    {
        journal.push_back("delete " + name);
        --liveCount;
    }

    void Enter() override { Note("enter"); }
    void Leave() override { Note("leave"); }
    // Suspend and Resume write directly instead of through Note, so they never carry the "(not
    // current)" mark.
    void Suspend() override { journal.push_back("suspend " + name); }
    void Resume() override { journal.push_back("resume " + name); }
    // dt is in seconds and is written in milliseconds, so 0.02f gives "update A 20". onUpdate runs
    // after the line is written, so anything it causes is journaled after it.
    void Update(float dt) override
    {
        std::ostringstream text;
        text << "update " << name << ' ' << dt * 1000.0f;
        journal.push_back(text.str());
        if (onUpdate)
            onUpdate();
    }
    void Draw() override { Note("draw"); }
    void DrawUnderlay() override { Note("underlay"); }
    bool IsOpaque() override { return opaque; }
    void OnActivate(bool active) override
    {
        journal.push_back(std::string(active ? "activate " : "deactivate ") + name);
    }
    // The move, button and key handlers all report handled. Only OnMouseLeave reports not handled.
    Tavrin::MessageResult OnMouseMove(int x, int y) override
    {
        journal.push_back("move " + name + " " + std::to_string(x) + "," + std::to_string(y));
        return Tavrin::MessageHandled;
    }
    Tavrin::MessageResult OnMouseButtonDown(Tavrin::MouseButton button, int x, int y) override
    {
        journal.push_back("down " + name + " " + std::to_string(button) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        return Tavrin::MessageHandled;
    }
    Tavrin::MessageResult OnMouseButtonUp(Tavrin::MouseButton button, int x, int y) override
    {
        journal.push_back("up " + name + " " + std::to_string(button) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        return Tavrin::MessageHandled;
    }
    Tavrin::MessageResult OnKeyDown(int key) override
    {
        journal.push_back("keydown " + name + " " + std::to_string(key));
        return Tavrin::MessageHandled;
    }
    Tavrin::MessageResult OnKeyUp(int key) override
    {
        journal.push_back("keyup " + name + " " + std::to_string(key));
        return Tavrin::MessageHandled;
    }
    Tavrin::MessageResult OnMouseLeave() override
    {
        journal.push_back("leave-window " + name);
        return Tavrin::MessageNotHandled;
    }

    // Modes constructed minus modes destroyed. LooperTest's TearDown expects it back at zero.
    static int liveCount;

    Journal& journal;
    std::string name;
    bool opaque;
    std::function<void()> onUpdate;

private:
    // Also notes when the loop did not make this mode current for the call.
    void Note(const char* hook)
    {
        std::string line = std::string(hook) + " " + name;
        if (Tavrin::GetCurrentMode() != this)
            line += " (not current)";
        journal.push_back(line);
    }
};

// Defined inline in the header, so every file that includes it shares one counter.
inline int RecordingMode::liveCount = 0;

}

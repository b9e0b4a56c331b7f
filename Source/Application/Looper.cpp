/*
 * Runs the main loop around a stack of modes. Mode changes are queued and applied as one batch,
 * the top mode is updated in fixed steps with bounded catch-up, and drawing starts at the nearest
 * opaque mode and goes up to the top. The loop also sends input to the top mode, asks quit
 * handlers before quitting, and tears down in the reverse order of start-up. The free functions
 * forward to one function-local Looper.
 */
#include "Application/Looper.h"

#include "Audio/IAudioPlatform.h"
#include "Platform/System/Clock.h"
#include "Base/Label.h"
#include "Platform/System/Log.h"
#include "Base/Random.h"
#include "Base/Singleton.h"
#include "Application/Application.h"
#include "Application/ApplicationMode.h"
#include "Framework/IQuitHandler.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/Window.h"
#include "Platform/IPlatform.h"

#include <algorithm>
#include <vector>

namespace Tavrin {

namespace {

// Reported as the mouse position before the first move event and after the pointer leaves the
// window.
const Vector2<int> OffWindowPosition(-50, -50);

LoopPlatformFactory platformFactory = nullptr;

// A function-local static is built on first use, so AddStartupFactories works even when it is
// called from another file's static initializer.
std::vector<void (*)()>& StartupFactories()
{
    static std::vector<void (*)()> registrations;
    return registrations;
}

class ProcessClock : public ILoopClock
{
public:
    std::uint32_t GetMilliseconds() override { return Tavrin::GetMilliseconds(); }
    void Sleep(std::uint32_t milliseconds) override { Tavrin::Sleep(milliseconds); }
};

ProcessClock processClock;
// This is a count rather than a flag: Draw does nothing while it is above zero, so every
// SuspendRendering needs its own ResumeRendering.
int renderSuspendCount = 0;

}

Looper::Looper() : clock(&processClock), mousePosition(OffWindowPosition)
{
}

Looper::~Looper() = default;

std::uint32_t Looper::Now()
{
    return clock->GetMilliseconds();
}

void Looper::SetClock(ILoopClock* newClock)
{
    clock = newClock ? newClock : &processClock;
}

void Looper::RestartTiming()
{
    const std::uint32_t now = Now();
    lastDrawTime = now;
    // Backdating by one step makes the next Tick owe exactly one update, and time that passed
    // before (such as a wait for a message) is never caught up.
    lastUpdateTime = now - StepMilliseconds;
}

bool Looper::Initialize()
{
    CreateRandomStreams();

    if (!HasPlatform() && platformFactory)
        platformFactory();
    IPlatform* platform = GetPlatform();
    if (!platform)
    {
        Log("No platform could be created.\n");
        return false;
    }
    platform->Initialize();

    IApplication* application = GetApplication();
    // When another instance takes over, start-up stops here, and RunApplication returns without
    // running or shutting down.
    if (application && application->IsSingleInstance() && platform->ActivateOtherInstance())
        return false;

    if (!HasAudioPlatform())
        CreateAudioPlatform();
    if (IAudioPlatform* audio = GetAudioPlatform())
        audio->Initialize();

    RegisterValueResourceFactories();
    for (void (*registerFactories)() : StartupFactories())
        registerFactories();
    ResourceManager::Instance().LoadFile(L"PublisherConfig", nullptr, true);

    if (application)
    {
        Window::SetMode(application->GetDisplayMode());
        application->Init();
    }
    return true;
}

void Looper::Run()
{
    IPlatform* platform = GetPlatform();
    // The first batch pushes the mode that Init queued, and one update and one draw run before any
    // message is handled.
    RestartTiming();
    ProcessModeOperations();
    Update(StepMilliseconds / 1000.0f);
    Draw();

    if (!platform)
        return;
    while (!quitFlag && !platform->IsQuitRequested())
    {
        if (platform->HasMessage())
            platform->ProcessMessage(this);
        // A message that quits ends the run at once: waiting for the next one would hold a
        // minimised game open until it is shown again.
        if (quitFlag || platform->IsQuitRequested())
            break;
        // An active window ticks. An inactive one only redraws when the platform asks; otherwise
        // it blocks until a message arrives, and timing then restarts so the idle time is not run
        // as catch-up updates.
        if (platform->IsActive())
            Tick();
        else if (platform->NeedsRepaint())
            Draw();
        else
        {
            platform->WaitMessage();
            RestartTiming();
        }
    }
}

void Looper::Tick()
{
    const bool changed = ProcessModeOperations();
    const std::uint32_t now = Now();
    std::uint32_t sinceUpdate = now - lastUpdateTime;
    const std::uint32_t sinceDraw = now - lastDrawTime;

    // A draw happens here when no step is due yet or the last draw is overdue; an overdue draw
    // takes precedence over a due step.
    if (!changed && (sinceUpdate < StepMilliseconds || sinceDraw >= MaxDrawIntervalMilliseconds))
    {
        // Nothing new to show yet.
        if (sinceDraw < MaxDrawIntervalMilliseconds && lastUpdateTime < lastDrawTime)
            return;
        Draw();
        lastDrawTime = now;
        // A moving average with weight 1/40 per sample: from 16 ms, a 56 ms gap gives (16 × 39 +
        // 56) / 40 = 17 ms.
        if (static_cast<std::int32_t>(sinceDraw) > 0)
            averageDrawInterval = (averageDrawInterval * 39.0f + static_cast<float>(sinceDraw)) / 40.0f;
        const std::uint32_t left = Now() - lastUpdateTime;
        // Sleeps for the rest of the current step, so an idle loop does not spin.
        if (left < StepMilliseconds)
            clock->Sleep(StepMilliseconds - left);
        return;
    }

    // Caps the elapsed time, so a long stall runs a bounded number of steps rather than all of
    // them.
    sinceUpdate = std::min(sinceUpdate, MaxCatchUpMilliseconds);
    // A newly changed mode gets one short update of the time actually passed before it is drawn,
    // instead of waiting for a full step.
    if (changed && sinceUpdate < StepMilliseconds)
    {
        Update(static_cast<float>(sinceUpdate) / 1000.0f);
        sinceUpdate = 0;
    }
    // A mode operation queued by an update ends the catch-up at once.
    while (sinceUpdate >= StepMilliseconds && pendingOperations.empty())
    {
        Update(StepMilliseconds / 1000.0f);
        sinceUpdate -= StepMilliseconds;
    }
    // The unused remainder carries over to the next tick: with a 10 ms step and 25 ms elapsed, two
    // steps run and lastUpdateTime becomes now minus 5.
    lastUpdateTime = now - sinceUpdate;
}

void Looper::Update(float dt)
{
    if (IAudioPlatform* audio = GetAudioPlatform())
        audio->Update(dt);
    if (IApplication* application = GetApplication())
        application->Update(dt);
    if (!modes.empty())
        modes.back()->Update(dt);
}

void Looper::Draw()
{
    if (renderSuspendCount > 0)
        return;
    if (IPlatform* platform = GetPlatform())
        platform->ClearRepaint();
    IGraphicsPlatform* graphics = GetGraphicsPlatform();
    // A nonzero BeginFrame skips the whole frame, including the application's Draw and EndFrame.
    if (graphics && graphics->BeginFrame() != 0)
        return;

    if (graphics && graphics->GetCanvas() && !modes.empty())
    {
        ApplicationMode* top = modes.back();
        auto stop = std::prev(modes.end());
        // Walks down from the top past overlays to the nearest opaque mode, or to the bottom of
        // the stack. For [A opaque, B overlay, C overlay], A and B are drawn, then C's underlay,
        // then C.
        while (stop != modes.begin() && !(*stop)->IsOpaque())
            --stop;
        if (*stop != top)
        {
            for (auto it = stop; *it != top; ++it)
            {
                ScopedCurrentMode scope(*it);
                (*it)->Draw();
            }
            ScopedCurrentMode scope(top);
            top->DrawUnderlay();
        }
        ScopedCurrentMode scope(top);
        top->Draw();
    }

    if (IApplication* application = GetApplication())
        application->Draw();
    if (graphics)
        graphics->EndFrame();
}

void Looper::Push(ApplicationMode* mode)
{
    // A null mode is never put on the stack: every hook would be called on it.
    if (!mode)
        return;
    modes.push_back(mode);
    ScopedCurrentMode scope(mode);
    mode->Enter();
}

void Looper::Pop()
{
    if (modes.empty())
        return;
    ApplicationMode* mode = modes.back();
    modes.pop_back();
    {
        // The scope ends before delete, so the override set for Leave is gone when the mode is
        // freed.
        ScopedCurrentMode scope(mode);
        mode->Leave();
    }
    delete mode;
}

bool Looper::ProcessModeOperations()
{
    if (pendingOperations.empty())
        return false;
    // Only the top before the batch is suspended and only the top after it is resumed, once each;
    // a pushed mode therefore gets Enter and then Resume.
    if (!modes.empty())
        modes.back()->Suspend();

    while (!pendingOperations.empty())
    {
        const ModeOperation operation = pendingOperations.front();
        pendingOperations.pop_front();
        switch (operation.kind)
        {
        case ChangeOperation:
            // On an empty stack the pop does nothing, and the change acts as a push.
            Pop();
            Push(operation.mode);
            break;
        case PushOperation: Push(operation.mode); break;
        case PopToOperation:
            while (!modes.empty() && modes.back() != operation.mode)
                Pop();
            if (modes.empty())
                Push(operation.mode);
            break;
        case PopOperation: Pop(); break;
        default: break;
        }
    }

    if (!modes.empty())
    {
        ApplicationMode* top = modes.back();
        top->Resume();
        // The new top gets the last known mouse position at once, without waiting for the pointer
        // to move.
        top->OnMouseMove(mousePosition.x, mousePosition.y);
        if (IApplication* application = GetApplication())
            application->OnModeChanged();
    }
    return true;
}

void Looper::OnInputEvent(const InputEvent& event)
{
    // Input is dropped while mode operations are pending, because the top mode is about to change.
    if (modes.empty() || !pendingOperations.empty() || !modes.back())
        return;
    ApplicationMode* top = modes.back();
    switch (event.kind)
    {
    case InputEvent::MouseMove:
        mousePosition = Vector2<int>(event.x, event.y);
        top->OnMouseMove(event.x, event.y);
        break;
    case InputEvent::MouseButtonUp: top->OnMouseButtonUp(static_cast<MouseButton>(event.code), event.x, event.y); break;
    case InputEvent::MouseButtonDown:
        top->OnMouseButtonDown(static_cast<MouseButton>(event.code), event.x, event.y);
        break;
    case InputEvent::KeyUp: top->OnKeyUp(event.code); break;
    case InputEvent::KeyDown: top->OnKeyDown(event.code); break;
    case InputEvent::MouseLeave:
        mousePosition = OffWindowPosition;
        top->OnMouseLeave();
        break;
    case InputEvent::Activated: top->OnActivate(true); break;
    case InputEvent::Deactivated: top->OnActivate(false); break;
    default: break;
    }
}

void Looper::QueueModeOperation(ApplicationMode* mode, int kind)
{
    pendingOperations.push_back(ModeOperation{mode, kind});
}

ApplicationMode* Looper::GetCurrentMode() const
{
    if (currentModeOverride)
        return currentModeOverride;
    return modes.empty() ? nullptr : modes.back();
}

void Looper::RequestQuit()
{
    for (IQuitHandler* handler : quitHandlers)
    {
        // Handlers are asked in order. The first refusal stops the quit and restores the window,
        // and the handlers after it are not asked.
        if (!handler->CanQuit())
        {
            if (IPlatform* platform = GetPlatform())
                platform->Restore();
            return;
        }
    }
    quitFlag = true;
}

void Looper::AddQuitHandler(IQuitHandler* handler)
{
    quitHandlers.push_back(handler);
}

void Looper::RemoveQuitHandler(IQuitHandler* handler)
{
    quitHandlers.remove(handler);
}

float Looper::GetFramesPerSecond() const
{
    // The average is clamped to 1 ms, which caps the rate at 1000; at the 16 ms starting value it
    // reads 62.5.
    return 1000.0f / std::max(averageDrawInterval, 1.0f);
}

void Looper::DeleteQueuedModes()
{
    // Modes queued but never pushed belong to the loop too. A pop-to target may already sit
    // on the stack, and one mode may be queued twice: delete each stray mode once.
    std::vector<ApplicationMode*> stray;
    for (const ModeOperation& operation : pendingOperations)
    {
        ApplicationMode* mode = operation.mode;
        if (mode && std::find(modes.begin(), modes.end(), mode) == modes.end() &&
            std::find(stray.begin(), stray.end(), mode) == stray.end())
            stray.push_back(mode);
    }
    pendingOperations.clear();
    for (ApplicationMode* mode : stray)
        delete mode;
}

void Looper::Shutdown()
{
    // Stray modes go first, then each mode on the stack is left and deleted from the top down. The
    // application shuts down only after that, then the platforms, and the random streams, which
    // Initialize created first, are destroyed last.
    DeleteQueuedModes();
    if (!modes.empty())
        modes.back()->Suspend();
    while (!modes.empty())
        Pop();

    if (IApplication* application = GetApplication())
        application->Shutdown();

    if (IGraphicsPlatform* graphics = GetGraphicsPlatform())
        graphics->Shutdown();
    if (IAudioPlatform* audio = GetAudioPlatform())
        audio->Shutdown();
    if (IPlatform* platform = GetPlatform())
    {
        platform->DestroyWindow();
        platform->Shutdown();
    }

    Internal::SingletonDestructor::DestroyAll();
    DestroyLabelPool();
    DestroyRandomStreams();
}

void Looper::Reset()
{
    // Clears the loop's modes and state without shutting down any platform or singleton; unlike
    // Shutdown, it does not suspend the top mode before popping.
    DeleteQueuedModes();
    while (!modes.empty())
        Pop();
    currentModeOverride = nullptr;
    quitFlag = false;
    mousePosition = OffWindowPosition;
    quitHandlers.clear();
    averageDrawInterval = 16.0f;
    lastUpdateTime = 0;
    lastDrawTime = 0;
    renderSuspendCount = 0;
}

Looper& GetLooper()
{
    static Looper looper;
    return looper;
}

void SetLoopPlatformFactory(LoopPlatformFactory factory)
{
    platformFactory = factory;
}

void AddStartupFactories(void (*registerFactories)())
{
    std::vector<void (*)()>& registrations = StartupFactories();
    if (std::find(registrations.begin(), registrations.end(), registerFactories) == registrations.end())
        registrations.push_back(registerFactories);
}

// Returns 0 whether start-up failed or the loop ran; Shutdown runs only after a successful
// Initialize.
int RunApplication()
{
    Looper& looper = GetLooper();
    if (!looper.Initialize())
        return 0;
    looper.Run();
    looper.Shutdown();
    return 0;
}

void ChangeMode(ApplicationMode* mode)
{
    GetLooper().QueueModeOperation(mode, Looper::ChangeOperation);
}

void PushMode(ApplicationMode* mode)
{
    GetLooper().QueueModeOperation(mode, Looper::PushOperation);
}

void PopToMode(ApplicationMode* mode)
{
    GetLooper().QueueModeOperation(mode, Looper::PopToOperation);
}

void PopMode()
{
    GetLooper().QueueModeOperation(nullptr, Looper::PopOperation);
}

ApplicationMode* GetCurrentMode()
{
    return GetLooper().GetCurrentMode();
}

Vector2<int> GetMousePosition()
{
    return GetLooper().GetMousePosition();
}

void Quit()
{
    GetLooper().Quit();
}

void RequestQuit()
{
    GetLooper().RequestQuit();
}

void AddQuitHandler(IQuitHandler* handler)
{
    GetLooper().AddQuitHandler(handler);
}

void RemoveQuitHandler(IQuitHandler* handler)
{
    GetLooper().RemoveQuitHandler(handler);
}

int SuspendRendering()
{
    return ++renderSuspendCount;
}

int ResumeRendering()
{
    return --renderSuspendCount;
}

float GetFramesPerSecond()
{
    return GetLooper().GetFramesPerSecond();
}

// A null mode leaves the current override as it was, and the destructor restores the saved
// override either way, so scopes nest.
ScopedCurrentMode::ScopedCurrentMode(ApplicationMode* mode) : saved(GetLooper().currentModeOverride)
{
    if (mode)
        GetLooper().currentModeOverride = mode;
}

ScopedCurrentMode::~ScopedCurrentMode()
{
    GetLooper().currentModeOverride = saved;
}

bool HostInitialize()
{
    return GetLooper().Initialize();
}

void HostShutdown()
{
    GetLooper().Shutdown();
}

IInputEventSink* GetInputEventSink()
{
    return &GetLooper();
}

bool HostProcessModeOperations()
{
    return GetLooper().ProcessModeOperations();
}

void HostUpdate(float dt)
{
    GetLooper().Update(dt);
}

void HostDraw()
{
    GetLooper().Draw();
}

}

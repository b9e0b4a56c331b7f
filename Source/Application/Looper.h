#pragma once
#include "Base/Vector2.h"
#include "Framework/InputEvent.h"

#include <cstdint>
#include <list>

namespace Tavrin {

class IPlatform;

class ApplicationMode;
class IQuitHandler;

// Time source of the loop: milliseconds that wrap at 2^32 (only differences are used) and a
// sleep. The process clock by default; tests install their own.
class ILoopClock
{
public:
    virtual ~ILoopClock() = default;
    virtual std::uint32_t GetMilliseconds() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// The application loop: start-up, the fixed-step update and draw loop, the stack of modes
// (it owns them and deletes them when popped), queued mode changes applied at the start of a
// tick, input routing to the top mode, and shut-down. Main thread only.
class Looper : public IInputEventSink
{
public:
    enum OperationKind
    {
        ChangeOperation = 0,
        PushOperation = 1,
        PopToOperation = 2,
        PopOperation = 3
    };

    static constexpr std::uint32_t StepMilliseconds = 20;
    static constexpr std::uint32_t MaxCatchUpMilliseconds = 40;
    static constexpr std::uint32_t MaxDrawIntervalMilliseconds = 200;

    Looper();
    ~Looper() override;
    Looper(const Looper&) = delete;
    Looper& operator=(const Looper&) = delete;

    // False when the program must end at once (no platform, or another instance runs).
    bool Initialize();
    // Returns when the platform has seen a quit request or Quit was called.
    void Run();
    // Either updates or draws, never both.
    void Tick();
    // dt in seconds.
    void Update(float dt);
    void Draw();
    // Applies every queued mode operation; true when the stack was changed.
    bool ProcessModeOperations();
    void Shutdown();

    void OnInputEvent(const InputEvent& event) override;

    // Takes ownership of mode (null for a pop).
    void QueueModeOperation(ApplicationMode* mode, int kind);
    // The mode being entered, left or drawn, else the top; null when the stack is empty.
    ApplicationMode* GetCurrentMode() const;
    const std::list<ApplicationMode*>& GetModes() const { return modes; }
    bool HasPendingModeOperations() const { return !pendingOperations.empty(); }

    Vector2<int> GetMousePosition() const { return mousePosition; }
    void Quit() { quitFlag = true; }
    bool IsQuitting() const { return quitFlag; }
    void RequestQuit();
    void AddQuitHandler(IQuitHandler* handler);
    void RemoveQuitHandler(IQuitHandler* handler);
    float GetFramesPerSecond() const;

    // Null restores the process clock. The clock is not owned.
    void SetClock(ILoopClock* clock);
    // Restarts the time base at now so that the next tick runs one update at once.
    void RestartTiming();
    std::uint32_t GetLastUpdateTime() const { return lastUpdateTime; }
    std::uint32_t GetLastDrawTime() const { return lastDrawTime; }
    float GetAverageDrawInterval() const { return averageDrawInterval; }

    // Leaves and deletes every mode, deletes queued modes and restores the initial state,
    // without touching the application or the platforms.
    void Reset();

private:
    friend class ScopedCurrentMode;

    struct ModeOperation
    {
        ApplicationMode* mode;
        int kind;
    };

    std::uint32_t Now();
    void Push(ApplicationMode* mode);
    void Pop();
    void DeleteQueuedModes();

    ILoopClock* clock;
    float averageDrawInterval = 16.0f;
    std::uint32_t lastUpdateTime = 0;
    std::uint32_t lastDrawTime = 0;
    std::list<ApplicationMode*> modes;  // back is the top
    std::list<ModeOperation> pendingOperations;  // FIFO
    ApplicationMode* currentModeOverride = nullptr;
    bool quitFlag = false;
    Vector2<int> mousePosition;
    std::list<IQuitHandler*> quitHandlers;  // not owned
};

// The process-wide loop.
Looper& GetLooper();

// What the application shell hands the loop, as it sits above it: the platform to make when
// none is registered at start-up (null: none is made, and start-up fails without one), and
// resource factories to register at start-up before the publisher configuration loads
// (each once, in the order added).
using LoopPlatformFactory = IPlatform* (*)();
void SetLoopPlatformFactory(LoopPlatformFactory factory);
void AddStartupFactories(void (*registerFactories)());

// Start-up, run and shut-down of the process-wide loop; 0 in every case that returns.
int RunApplication();

// Queue one operation, applied at the start of the next tick; the loop takes ownership.
void ChangeMode(ApplicationMode* mode);
void PushMode(ApplicationMode* mode);
void PopToMode(ApplicationMode* mode);
void PopMode();

ApplicationMode* GetCurrentMode();
// Game coordinates of the last mouse move; (-50, -50) while the pointer is outside.
Vector2<int> GetMousePosition();
void Quit();
// Quits unless a quit handler refuses (the window is then restored).
void RequestQuit();
void AddQuitHandler(IQuitHandler* handler);
// Removes every occurrence.
void RemoveQuitHandler(IQuitHandler* handler);
// Both return the new count; nothing is drawn while it is above 0.
int SuspendRendering();
int ResumeRendering();
float GetFramesPerSecond();

// Makes mode the current mode (when not null) until the guard ends.
class ScopedCurrentMode
{
public:
    explicit ScopedCurrentMode(ApplicationMode* mode);
    ~ScopedCurrentMode();
    ScopedCurrentMode(const ScopedCurrentMode&) = delete;
    ScopedCurrentMode& operator=(const ScopedCurrentMode&) = delete;

private:
    ApplicationMode* saved;
};

// Entry points for a host that drives the loop step by step.
bool HostInitialize();
void HostShutdown();
IInputEventSink* GetInputEventSink();
bool HostProcessModeOperations();
void HostUpdate(float dt);
void HostDraw();

}

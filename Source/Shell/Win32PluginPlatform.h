#pragma once
#include "Shell/Win32Platform.h"

#include <cstdint>
#include <string>

namespace Tavrin {

class ILoopClock;

// Implemented by a program that hosts the engine; not owned by the engine.
class IPluginHost
{
public:
    virtual ~IPluginHost() = default;
    // Null when the key is not set. The text must live until the next call.
    virtual const wchar_t* GetSetting(const wchar_t* key) = 0;
    // The window to create the game's window in.
    virtual Host::HWND GetParentWindow() = 0;
    // The game window's rectangle inside the parent.
    virtual void GetWindowRect(Host::RECT* rect) = 0;
};

// The platform of a host-driven program: a child window inside the host's window; the host
// pumps the messages, which reach the loop directly.
class Win32PluginPlatform : public Win32Platform
{
public:
    // Input goes to sink whenever a message is dispatched.
    Win32PluginPlatform(IPluginHost* host, Host::HWND parentWindow, const Host::RECT& rect, IInputEventSink* sink);

    // A visible child window with the keyboard focus (win32_error "Could not create a window.").
    void CreateWindow(const WindowMode& mode) override;
    void CheckScreenResolution(const WindowMode&) override {}
    bool HasMessage() override { return false; }
    void ProcessMessage(IInputEventSink*) override {}
    void WaitMessage() override {}

    Host::LRESULT HandleMessage(Host::HWND window, unsigned message, Host::WPARAM wParam, Host::LPARAM lParam) override;

    // Settings of the host by key; numbers read as a leading integer or decimal ("12px" -> 12),
    // booleans as exactly "true" or "false" (the default otherwise).
    std::wstring GetString(const wchar_t* key);
    std::wstring GetString(const wchar_t* key, const wchar_t* defaultValue);
    // The low byte of each character.
    std::string GetNarrowString(const wchar_t* key, const char* defaultValue);
    int GetInt(const wchar_t* key, int defaultValue);
    float GetFloat(const wchar_t* key, float defaultValue);
    bool GetBool(const wchar_t* key, bool defaultValue);

    // The "GameCommandLine" setting, read on the first call and kept.
    const wchar_t* GetCommandLine();

private:
    IPluginHost* host;
    Host::HWND parentWindow;
    int left;
    int top;
    int right;
    int bottom;
    bool commandLineRead = false;
    std::wstring commandLine;
};

// The current platform when it is a plug-in platform, else null.
Win32PluginPlatform* GetPluginPlatform();

// The program's command line: the host's "GameCommandLine" under a plug-in platform, else the
// process's own (the arguments joined by spaces, those holding a space in double quotes).
const wchar_t* GetCommandLine();

// The record of PluginGetVersion: size must be 20; parts of the 64-bit version, lowest first.
struct PluginVersion
{
    std::uint32_t size;
    std::uint32_t part1;
    std::uint32_t part2;
    std::uint32_t part3;
    std::uint32_t part4;
};

constexpr std::int32_t PluginFailed = static_cast<std::int32_t>(0x80004005);

// Entry points for the host, all on its thread, in the order start, ticks, stop. 0 on success.
std::int32_t PluginStart(IPluginHost* host);
// One variable step of at most 20 ms; nothing when no millisecond has passed.
std::int32_t PluginTick();
std::int32_t PluginStop();
// PluginFailed when the record's size is not 20.
std::int32_t PluginGetVersion(PluginVersion* version);

// The time source of PluginTick; null restores the process clock. Not owned.
void SetPluginClock(ILoopClock* clock);

}

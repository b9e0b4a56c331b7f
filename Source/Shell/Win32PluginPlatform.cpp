/*
 * Drives the engine from a host program. PluginStart builds a Win32PluginPlatform from the host's
 * parent window and rectangle, and that constructor installs the shell; PluginStart then
 * initialises the host layer and turns audio on. The host calls PluginTick repeatedly and
 * PluginStop once. Each tick measures the milliseconds since the last one on the plug-in clock
 * (the process clock when none is set), caps that step, and runs mode operations, update and draw
 * in that order. Settings are read from the host by key and parsed with AttributeContainer.
 */
#include "Shell/Win32PluginPlatform.h"

#include "Audio/IAudioPlatform.h"
#include "Base/AttributeContainer.h"
#include "Platform/System/Clock.h"
#include "Base/Errors.h"
#include "Application/Looper.h"
#include "Base/Utf8.h"
#include "Platform/Host/HostSystem.h"
#include "Shell/WinMain.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Tavrin {

using namespace Host;

namespace {

// The interface version the engine reports to a host: 16-bit parts, lowest first.
constexpr std::uint64_t InterfaceVersion = 2;

// Shared by PluginStart, which seeds it, and PluginTick, which measures each step from it and then
// moves it on.
std::uint32_t lastTickTime = 0;
ILoopClock* pluginClock = nullptr;

std::uint32_t PluginNow()
{
    return pluginClock ? pluginClock->GetMilliseconds() : GetMilliseconds();
}

std::wstring ReadProcessCommandLine()
{
    // The file holds each argument followed by a NUL byte, so "game\0-w\0my file\0" (16 bytes) is
    // split at 4, 7 and 15 and becomes game -w "my file". When the file cannot be read, the bytes
    // are empty and the line is empty.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::wstring line;
    std::size_t start = 0;
    while (start < bytes.size())
    {
        std::size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::wstring argument = Utf8ToWide(bytes.substr(start, end - start));
        if (!line.empty())
            line += L' ';
        // Empty arguments are quoted as "" so that they still count as arguments when the line is
        // split again.
        if (argument.empty() || argument.find(L' ') != std::wstring::npos)
            line += L'"' + argument + L'"';
        else
            line += argument;
        // Steps past the NUL; after the last argument start reaches the size and the loop ends.
        start = end + 1;
    }
    return line;
}

}

Win32PluginPlatform::Win32PluginPlatform(IPluginHost* host, HWND parentWindow, const RECT& rect,
                                         IInputEventSink* eventSink)
    : host(host),
      parentWindow(parentWindow),
      left(rect.left),
      top(rect.top),
      right(rect.right),
      bottom(rect.bottom)
{
    // sink is a member of the base class, so it is set here rather than in the initializer list.
    // InstallShell runs here because a plug-in never goes through wWinMain.
    sink = eventSink;
    InstallShell();
}

void Win32PluginPlatform::CreateWindow(const WindowMode& mode)
{
    windowMode = mode;
    // Without a parent the window is created message-only. Passing this as the creation parameter
    // lets WindowProcedure route messages to this platform.
    HWND created = CreateWindowEx(0, GetProductName(), WS_CHILD, left, top, right - left, bottom - top,
                                  parentWindow ? parentWindow : HWND_MESSAGE, &Win32Platform::WindowProcedure, this);
    // The throw comes before the old window is destroyed, so a failed mode change leaves the
    // previous window in place.
    if (!created)
        throw win32_error(__FILE__, __LINE__, Host::GetLastError(), "Could not create a window.");
    // A mode change makes a new child window; the old one goes once the new one stands.
    DestroyWindow();
    window = created;
    ShowWindow(window, SW_SHOW);
    SetFocus(window);
}

LRESULT Win32PluginPlatform::HandleMessage(HWND target, unsigned message, WPARAM wParam, LPARAM lParam)
{
    // A left or right click gives the child window the keyboard focus before the base procedure
    // handles the message.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
        SetFocus(target);
    return Win32Platform::HandleMessage(target, message, wParam, lParam);
}

std::wstring Win32PluginPlatform::GetString(const wchar_t* key)
{
    return GetString(key, L"");
}

std::wstring Win32PluginPlatform::GetString(const wchar_t* key, const wchar_t* defaultValue)
{
    // The host may be null (PluginStart accepts one), and then every getter returns its default.
    const wchar_t* value = host ? host->GetSetting(key) : nullptr;
    if (value)
        return value;
    return defaultValue ? defaultValue : L"";
}

std::string Win32PluginPlatform::GetNarrowString(const wchar_t* key, const char* defaultValue)
{
    const wchar_t* value = host ? host->GetSetting(key) : nullptr;
    if (!value)
        return defaultValue ? defaultValue : "";
    std::string narrow;
    // Only the low byte is kept: 0x00E9 becomes 0xE9, and 0x0141 becomes 0x41.
    for (const wchar_t* c = value; *c; ++c)
        narrow += static_cast<char>(static_cast<unsigned>(*c) & 0xFF);
    return narrow;
}

int Win32PluginPlatform::GetInt(const wchar_t* key, int defaultValue)
{
    const wchar_t* value = host ? host->GetSetting(key) : nullptr;
    // Any set key goes to the parser, so a set but empty value does not fall back to defaultValue.
    return value ? AttributeContainer::ParseInt(value) : defaultValue;
}

float Win32PluginPlatform::GetFloat(const wchar_t* key, float defaultValue)
{
    const wchar_t* value = host ? host->GetSetting(key) : nullptr;
    return value ? AttributeContainer::ParseFloat(value) : defaultValue;
}

bool Win32PluginPlatform::GetBool(const wchar_t* key, bool defaultValue)
{
    const wchar_t* value = host ? host->GetSetting(key) : nullptr;
    return value ? AttributeContainer::ParseBool(value, defaultValue) : defaultValue;
}

const wchar_t* Win32PluginPlatform::GetCommandLine()
{
    // A flag is used rather than an empty check, so a missing or empty setting is looked up only
    // once. The returned pointer stays valid while the platform lives, because commandLine is not
    // changed afterwards.
    if (!commandLineRead)
    {
        commandLine = GetString(L"GameCommandLine");
        commandLineRead = true;
    }
    return commandLine.c_str();
}

Win32PluginPlatform* GetPluginPlatform()
{
    return dynamic_cast<Win32PluginPlatform*>(GetPlatform());
}

const wchar_t* GetCommandLine()
{
    if (Win32PluginPlatform* plugin = GetPluginPlatform())
        return plugin->GetCommandLine();
    // Read on the first call made without a plug-in platform; every later call returns that same
    // text.
    static const std::wstring processCommandLine = ReadProcessCommandLine();
    return processCommandLine.c_str();
}

std::int32_t PluginStart(IPluginHost* host)
{
    // With a null host the rectangle is all zero and there is no parent, so CreateWindow makes a
    // zero-sized message-only window.
    RECT rect = {0, 0, 0, 0};
    HWND parent = nullptr;
    if (host)
    {
        host->GetWindowRect(&rect);
        parent = host->GetParentWindow();
    }
    // The pointer is not kept here; constructing the platform makes it the process's platform,
    // which later code reaches through GetPlatform.
    new Win32PluginPlatform(host, parent, rect, GetInputEventSink());
    HostInitialize();
    if (IAudioPlatform* audio = GetAudioPlatform())
        audio->SetActive(true);
    lastTickTime = PluginNow();
    return 0;
}

std::int32_t PluginTick()
{
    const std::uint32_t now = PluginNow();
    // When no millisecond has passed, lastTickTime is left unchanged, so time keeps accumulating
    // toward the next tick instead of a zero step being taken.
    if (now == lastTickTime)
        return 0;
    // Unsigned subtraction survives the 32-bit counter wrapping: last 0xFFFFFFF0 and now 0x10 give
    // 32. A 55 ms gap is cut to the 20 ms step, so HostUpdate receives 0.02.
    const std::uint32_t elapsed = std::min<std::uint32_t>(now - lastTickTime, Looper::StepMilliseconds);
    HostProcessModeOperations();
    HostUpdate(static_cast<float>(elapsed) / 1000.0f);
    HostDraw();
    // The tick moves to now rather than advancing by elapsed, so the part of a long gap above the
    // cap is dropped.
    lastTickTime = now;
    return 0;
}

std::int32_t PluginStop()
{
    HostShutdown();
    return 0;
}

std::int32_t PluginGetVersion(PluginVersion* version)
{
    // The size field must equal the record's 20 bytes (five 32-bit fields) before anything is
    // written into it.
    if (!version || version->size != sizeof(PluginVersion))
        return PluginFailed;
    // With InterfaceVersion 2, part1 is 2 and the other three parts are 0.
    version->part1 = static_cast<std::uint32_t>(InterfaceVersion & 0xFFFF);
    version->part2 = static_cast<std::uint32_t>((InterfaceVersion >> 16) & 0xFFFF);
    version->part3 = static_cast<std::uint32_t>((InterfaceVersion >> 32) & 0xFFFF);
    version->part4 = static_cast<std::uint32_t>((InterfaceVersion >> 48) & 0xFFFF);
    return 0;
}

void SetPluginClock(ILoopClock* clock)
{
    // The new clock takes effect at the next PluginNow. If it reads behind the old one, now -
    // lastTickTime wraps to a huge value, which PluginTick caps to a single step.
    pluginClock = clock;
}

}

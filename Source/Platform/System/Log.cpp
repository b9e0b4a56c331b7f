#include "Platform/System/Log.h"
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "Platform/System/Folders.h"
#include "Platform/System/ApplicationInfo.h"
#include "Base/Utf8.h"
#include "Platform/Host/HostSystem.h"

namespace Tavrin {

namespace {

bool stateDestroyed = false;

struct LogState
{
    std::recursive_mutex lock;
    std::FILE* file = nullptr;
    bool openAttempted = false;

    ~LogState()
    {
        if (file)
            std::fclose(file);
        stateDestroyed = true;
    }
};

// Closed by static clean-up at exit. Lines logged by destructors that run after it (static
// profile counters made earlier) still reach standard error.
LogState& State()
{
    static LogState state;
    return state;
}

bool DebuggerOutputEnabled()
{
    const char* value = std::getenv("TAVRIN_LOG_STDERR");
    return value && *value;
}

void OpenLogFile(LogState& state)
{
    state.openAttempted = true;
    std::wstring path = GetUserDataFolder();
    if (!path.empty() && path.back() != L'/')
        path += L'/';
    path += L"LOG.TXT";
    // Never through a link planted at the name, and never blocking on a FIFO there: only a
    // regular file with one link (a hard link's other name may be outside the folder) is
    // truncated and written; anything else is left alone and the run has no log.
    const int descriptor =
        open(WideToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return;
    struct stat info;
    const int status = fcntl(descriptor, F_GETFL);
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 || status < 0 ||
        fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) != 0 || ftruncate(descriptor, 0) != 0)
    {
        close(descriptor);
        return;
    }
    state.file = fdopen(descriptor, "w");
    if (!state.file)
        close(descriptor);
}

// True when a debugger is tracing this process.
bool DebuggerAttached()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return false;
    char line[256];
    bool attached = false;
    while (std::fgets(line, sizeof line, status))
    {
        if (std::strncmp(line, "TracerPid:", 10) == 0)
        {
            attached = std::atoi(line + 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return attached;
}

}

void Log(const char* format, ...)
{
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (length <= 0)
        return;
    if (length >= static_cast<int>(sizeof buffer))
        length = static_cast<int>(sizeof buffer) - 1;

    if (DebuggerOutputEnabled())
        std::fwrite(buffer, 1, static_cast<std::size_t>(length), stderr);

    if (stateDestroyed)
        return;
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    if (!state.openAttempted && GetRunningApplication())
        OpenLogFile(state);
    if (state.file)
    {
        // Each line reaches the file at once: a crash or a kill leaves what was logged.
        std::fwrite(buffer, 1, static_cast<std::size_t>(length), state.file);
        std::fflush(state.file);
    }
}

void FlushLog()
{
    if (stateDestroyed)
        return;
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    if (state.file)
        std::fflush(state.file);
}

void ResetLogFile()
{
    if (stateDestroyed)
        return;
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    if (state.file)
        std::fclose(state.file);
    state.file = nullptr;
    state.openAttempted = false;
}

bool AssertFailed(const char* file, int line, const char* expression)
{
    std::wstring text = L"Assert Failed!\n\nFile:\t";
    text += Utf8ToWide(file ? file : "");
    text += L"\nLine:\t" + std::to_wstring(line);
    text += L"\nCode:\tASSERT(";
    text += Utf8ToWide(expression ? expression : "");
    text += L");\n\n(Press Retry to debug the application)";

    std::wstring caption = L"Tavrin 2DEngine";
    if (IApplicationInfo* application = GetRunningApplication())
    {
        const wchar_t* product = application->GetInfo().productName;
        if (product)
            caption = product;
    }

    enum
    {
        Abort = 3,
        Retry = 4,
        Ignore = 5
    };
    if (!Host::CanShowMessageBox())
    {
        Log("Assert Failed! File: %s Line: %d Code: ASSERT(%s);\n", file ? file : "", line,
            expression ? expression : "");
        return true;
    }
    const Host::MessageBoxButton buttons[] = {{Abort, L"Abort"}, {Retry, L"Retry"}, {Ignore, L"Ignore"}};
    int pressed = Host::ShowMessageBox(text, caption, Host::MessageBoxIconError, buttons, 3, Ignore);
    if (pressed == Abort)
        std::abort();
    if (pressed == Retry && DebuggerAttached())
        std::raise(SIGTRAP);
    return true;
}

}

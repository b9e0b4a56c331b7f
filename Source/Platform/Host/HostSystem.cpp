/*
 * Provides system services for a Linux desktop on top of SDL and POSIX calls: message boxes,
 * well-known folders, the executable's path, folder creation, opening links or files with
 * xdg-open, local date and time text, and UTF-8 conversion. Paths cross the interface as wide
 * strings and become UTF-8 only at the system calls. Folders are read from environment variables
 * first, then from fallbacks. IsShellOpenAllowed and ShellOpen both go through ShellOpenArgument,
 * so they accept exactly the same targets. A message box that cannot be shown is written to stderr
 * instead, and the default button is returned.
 */
#include "Platform/Host/HostSystem.h"

#include "Base/Utf8.h"

#include <SDL.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <fstream>
#include <strings.h>
#include <thread>
#include <vector>

#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Host {

namespace {

std::string GetEnv(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give an empty string, and callers treat both as
    // absent.
    return value ? std::string(value) : std::string();
}

std::wstring TrimTrailingSeparators(std::wstring path)
{
    // A lone "/" is kept. "/home/u//" becomes "/home/u".
    while (path.size() > 1 && path.back() == L'/')
        path.pop_back();
    return path;
}

// Reads XDG_DOCUMENTS_DIR from a user-dirs.dirs file: XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string ReadUserDirsDocuments(const std::string& file, const std::string& home)
{
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line))
    {
        std::size_t start = line.find_first_not_of(" \t");
        // Leading blanks are allowed. Any line not starting with the key, comments included, is
        // skipped.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Only a leading $HOME is expanded. A value still not starting with '/' is ignored, and
        // the loop goes on to later lines.
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        if (!value.empty() && value[0] == '/')
            return value;
    }
    return std::string();
}

int IconFlags(MessageBoxIcon icon)
{
    switch (icon)
    {
    case MessageBoxIconWarning: return SDL_MESSAGEBOX_WARNING;
    case MessageBoxIconInformation: return SDL_MESSAGEBOX_INFORMATION;
    // Any other icon value shows as an error box.
    default: return SDL_MESSAGEBOX_ERROR;
    }
}

bool HasControlCharacters(const std::wstring& text)
{
    // Tabs and newlines count too, so a target containing them is refused.
    for (wchar_t c : text)
        if (c < 32 || c == 127)
            return true;
    return false;
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix)
{
    std::size_t n = std::wcslen(prefix);
    if (text.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
    {
        wchar_t a = text[i];
        // Only ASCII letters are folded, so the prefix must be given in lowercase.
        if (a >= L'A' && a <= L'Z')
            a = a - L'A' + L'a';
        if (a != prefix[i])
            return false;
    }
    return true;
}

// The argument handed to xdg-open, or empty when the target is refused. Files are passed
// as absolute paths so that a name beginning with '-' cannot be read as an option.
std::string ShellOpenArgument(const std::wstring& target)
{
    if (target.empty() || HasControlCharacters(target))
        return std::string();
    if (StartsWithNoCase(target, L"http://") || StartsWithNoCase(target, L"https://"))
    {
        std::size_t schemeEnd = target.find(L"://") + 3;
        // A scheme with nothing after it, or a URL containing a space, is refused.
        if (target.size() <= schemeEnd || target.find(L' ') != std::wstring::npos)
            return std::string();
        return ToUtf8(target);
    }
    std::string path = ToUtf8(target);
    struct stat info;
    // The target must already exist as a regular file or a directory; stat follows symbolic links.
    if (stat(path.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)))
        return std::string();
    char resolved[PATH_MAX];
    // realpath resolves relative parts and links, so the argument always begins with '/'.
    if (!realpath(path.c_str(), resolved))
        return std::string();
    return resolved;
}

std::wstring FormatLocal(std::int64_t seconds, const wchar_t* format)
{
    std::time_t value = static_cast<std::time_t>(seconds);
    std::tm local;
    if (!localtime_r(&value, &local))
        return std::wstring();
    wchar_t buffer[261];
    // wcsftime returns 0 when the text does not fit in 261 wide characters with its terminator,
    // and the result is then empty.
    std::size_t length = std::wcsftime(buffer, 261, format, &local);
    return std::wstring(buffer, length);
}

}

bool IsDummyDriver(const char* name)
{
    // A null name, as from an unset variable, is not a dummy driver.
    return name && (strcasecmp(name, "dummy") == 0 || strcasecmp(name, "offscreen") == 0);
}

bool CanShowMessageBox()
{
    if (IsDummyDriver(std::getenv("SDL_VIDEODRIVER")))
        return false;
    // The current driver is only asked for once SDL's video subsystem is up.
    if (SDL_WasInit(SDL_INIT_VIDEO) && IsDummyDriver(SDL_GetCurrentVideoDriver()))
        return false;
    bool hasDisplay = !GetEnv("DISPLAY").empty() || !GetEnv("WAYLAND_DISPLAY").empty();
    if (!hasDisplay)
        return false;
    // With CI set, a Wayland display alone is not enough; DISPLAY must be set.
    if (!GetEnv("CI").empty() && GetEnv("DISPLAY").empty())
        return false;
    return true;
}

int ShowMessageBox(const std::wstring& text, const std::wstring& caption, MessageBoxIcon icon,
                   const MessageBoxButton* buttons, int buttonCount, int defaultId)
{
    std::string utf8Text = ToUtf8(text);
    std::string utf8Caption = ToUtf8(caption);
    if (CanShowMessageBox() && buttons && buttonCount > 0)
    {
        std::vector<std::string> labels;
        std::vector<SDL_MessageBoxButtonData> data;
        labels.reserve(buttonCount);
        // All labels are built before any c_str pointer is taken. Growing labels afterwards could
        // move the strings and leave the button pointers dangling.
        for (int i = 0; i < buttonCount; ++i)
            labels.push_back(ToUtf8(buttons[i].text));
        for (int i = 0; i < buttonCount; ++i)
        {
            SDL_MessageBoxButtonData button{};
            button.buttonid = buttons[i].id;
            button.text = labels[i].c_str();
            // The button whose id is defaultId answers both Return and Escape. If no id matches,
            // neither key has a default.
            if (buttons[i].id == defaultId)
                button.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            data.push_back(button);
        }
        SDL_MessageBoxData box{};
        box.flags = static_cast<Uint32>(IconFlags(icon));
        box.title = utf8Caption.c_str();
        box.message = utf8Text.c_str();
        box.numbuttons = buttonCount;
        box.buttons = data.data();
        int pressed = -1;
        if (SDL_ShowMessageBox(&box, &pressed) == 0)
            return pressed < 0 ? defaultId : pressed;
        std::fprintf(stderr, "Could not show a message box: %s\n", SDL_GetError());
    }
    // Also reached after SDL fails to show the box, so the text is never lost.
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    std::fflush(stderr);
    return defaultId;
}

std::wstring GetHomeFolder()
{
    std::string home = GetEnv("HOME");
    if (home.empty())
    {
        struct passwd entry;
        struct passwd* found = nullptr;
        char buffer[4096];
        // An empty or unset HOME falls back to the password database entry for the current user.
        if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    if (home.empty())
        home = "/tmp";
    return TrimTrailingSeparators(FromUtf8(home));
}

std::wstring GetDataHomeFolder()
{
    std::string data = GetEnv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored in favour of ~/.local/share.
    if (!data.empty() && data[0] == '/')
        return TrimTrailingSeparators(FromUtf8(data));
    return GetHomeFolder() + L"/.local/share";
}

std::wstring GetDocumentsFolder()
{
    std::string documents = GetEnv("XDG_DOCUMENTS_DIR");
    if (!documents.empty() && documents[0] == '/')
        return TrimTrailingSeparators(FromUtf8(documents));
    std::string home = ToUtf8(GetHomeFolder());
    std::string config = GetEnv("XDG_CONFIG_HOME");
    // A missing or relative XDG_CONFIG_HOME becomes ~/.config.
    if (config.empty() || config[0] != '/')
        config = home + "/.config";
    documents = ReadUserDirsDocuments(config + "/user-dirs.dirs", home);
    if (!documents.empty())
        return TrimTrailingSeparators(FromUtf8(documents));
    return FromUtf8(home) + L"/Documents";
}

std::wstring GetExecutablePath()
{
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink does not terminate the buffer, so the returned length bounds the string.
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return std::wstring();
    return FromUtf8(std::string(buffer.data(), static_cast<std::size_t>(length)));
}

bool CreateFolder(const std::wstring& path)
{
    std::string narrow = ToUtf8(path);
    if (narrow.empty())
        return false;
    // mkdir's result is not checked. The stat below reports success whenever a directory exists
    // there afterwards, including one that already existed.
    mkdir(narrow.c_str(), 0755);
    struct stat info;
    return stat(narrow.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsShellOpenAllowed(const std::wstring& target)
{
    return !ShellOpenArgument(target).empty();
}

bool ShellOpen(const std::wstring& target)
{
    std::string argument = ShellOpenArgument(target);
    if (argument.empty())
        return false;
    std::string program = "xdg-open";
    char* argv[] = {&program[0], &argument[0], nullptr};
    pid_t child = 0;
    // posix_spawnp searches PATH for xdg-open. argv needs writable char pointers, hence the
    // addresses into the local strings.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reap the child without making the caller wait for it.
    std::thread([child]() {
        int status = 0;
        // The wait is retried when a signal interrupts it, so the child is reaped exactly once.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
        {
        }
    }).detach();
    return true;
}

std::wstring FormatLocalDate(std::int64_t secondsSince1970)
{
    // %x gives the date in the current locale's own format.
    return FormatLocal(secondsSince1970, L"%x");
}

std::wstring FormatLocalTime(std::int64_t secondsSince1970)
{
    // %H:%M gives a 24-hour time without seconds.
    return FormatLocal(secondsSince1970, L"%H:%M");
}

std::string ToUtf8(const std::wstring& text)
{
    return Tavrin::WideToUtf8(text);
}

std::wstring FromUtf8(const std::string& text)
{
    return Tavrin::Utf8ToWide(text);
}

}

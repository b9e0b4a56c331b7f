#pragma once
#include <cstdint>
#include <string>

// Shell, special folders, message boxes and local time formats of the host.
namespace Host {

enum MessageBoxIcon
{
    MessageBoxIconError,
    MessageBoxIconWarning,
    MessageBoxIconInformation
};

struct MessageBoxButton
{
    int id;  // returned when the button is pressed
    std::wstring text;
};

// Shows a modal box with no owner and returns the pressed button's id. Without a usable
// display (no video driver, the dummy driver, or CI without DISPLAY/WAYLAND_DISPLAY) the text
// goes to standard error and defaultId is returned at once; so does a box that fails to show.
int ShowMessageBox(const std::wstring& text, const std::wstring& caption, MessageBoxIcon icon,
                   const MessageBoxButton* buttons, int buttonCount, int defaultId);

// True when a message box would be shown to a person.
bool CanShowMessageBox();
// Whether an SDL video driver name is one that draws into memory, shown to nobody ("dummy",
// "offscreen", any case).
bool IsDummyDriver(const char* name);

// $XDG_DATA_HOME, else $HOME/.local/share. Not created here.
std::wstring GetDataHomeFolder();
// $XDG_DOCUMENTS_DIR, else XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs
// (default ~/.config/user-dirs.dirs), else $HOME/Documents. Not created here.
std::wstring GetDocumentsFolder();
// $HOME, else the password database's home folder, else "/tmp".
std::wstring GetHomeFolder();

// The running executable's full path (from /proc/self/exe); empty on failure.
std::wstring GetExecutablePath();

// Creates one folder level; true when it exists afterwards.
bool CreateFolder(const std::wstring& path);

// Starts xdg-open with the target as its only argument (no shell) and does not wait for it.
// Only http:// and https:// addresses and existing files are passed on; anything else is
// refused with false. True when xdg-open was started.
bool ShellOpen(const std::wstring& target);
// Whether ShellOpen would pass the target on.
bool IsShellOpenAllowed(const std::wstring& target);

// Local date and time of a time_t-style value (seconds since 1970, UTC) in the C library's
// current locale: short date ("%x") and hours:minutes ("%H:%M").
std::wstring FormatLocalDate(std::int64_t secondsSince1970);
std::wstring FormatLocalTime(std::int64_t secondsSince1970);

// UTF-8 and wide text at the boundary to the host: the engine's codec (Base/Utf8.h), so bytes
// that are not valid UTF-8 become U+DC80..U+DCFF and encode back to the same bytes.
std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);

}

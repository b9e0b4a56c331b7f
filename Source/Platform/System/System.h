#pragma once
#include <cstdint>
#include <string>

namespace Tavrin {

// A point in time: signed 32-bit seconds since 1 January 1970, UTC.
class DateTime
{
public:
    DateTime() = default;
    explicit DateTime(std::int32_t secondsSince1970) : seconds(secondsSince1970) {}
    // The current time as the C library's time() gives it.
    static DateTime Now();

    void SetZero() { seconds = 0; }
    void Set(std::int32_t secondsSince1970) { seconds = secondsSince1970; }
    std::int32_t Get() const { return seconds; }

private:
    std::int32_t seconds = 0;
};

// The user's documents folder followed by the sanitised product name; created if missing.
std::wstring GetDocumentsFolder();

// Local time of the value in the current C locale, at most 260 characters each:
// hours and minutes, the short date, and "date time".
std::wstring FormatTime(const DateTime& value);
std::wstring FormatDate(const DateTime& value);
std::wstring FormatDateTime(const DateTime& value);

// A modal error box with an OK button. Without a display the text goes to the log and to
// standard error instead, and the call returns at once.
void ShowErrorMessage(const std::wstring& text, const std::wstring& caption);

// Opens an http/https address or an existing file with the desktop's handler (xdg-open).
// Anything else is refused and logged. parameters is accepted for compatibility and ignored.
void ShellOpen(const std::wstring& file, const std::wstring& parameters);

// Multibyte to wide text with the C library's conversion (current C locale); length 0 means
// the whole C string. An invalid sequence becomes U+FFFD and conversion goes on.
std::wstring ToWide(const char* text, std::size_t length = 0);
// One wide character per byte, no code-page conversion (bytes above 127 give U+0080 to U+00FF).
std::wstring WidenBytes(const std::string& text);
std::wstring WidenBytes(const char* text, std::size_t length);

}

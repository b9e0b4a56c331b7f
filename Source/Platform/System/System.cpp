/*
 * Gathers small system services over the host layer: the documents folder, local date and time
 * text, error boxes, guarded shell opening and two byte-to-wide conversions. Only the documents
 * folder reads the running application's record.
 */
#include "Platform/System/System.h"

#include "Platform/System/Folders.h"
#include "Platform/System/Log.h"
#include "Base/Utf8.h"
#include "Platform/System/ApplicationInfo.h"
#include "Platform/Host/HostSystem.h"

#include <cstring>
#include <ctime>
#include <cwchar>

namespace Tavrin {

namespace {

const std::size_t maxDateText = 260;

std::wstring Limited(std::wstring text)
{
    // Caps host-formatted text at 260 characters by cutting the tail.
    if (text.size() > maxDateText)
        text.resize(maxDateText);
    return text;
}

}

DateTime DateTime::Now()
{
    return DateTime(static_cast<std::int32_t>(std::time(nullptr)));
}

std::wstring GetDocumentsFolder()
{
    std::wstring path = Host::GetDocumentsFolder();
    // Creates each parent level first; searching from index 1 keeps the root slash from giving an
    // empty prefix.
    for (std::size_t slash = path.find(L'/', 1); slash != std::wstring::npos; slash = path.find(L'/', slash + 1))
        Host::CreateFolder(path.substr(0, slash));
    Host::CreateFolder(path);
    std::wstring product = GetRunningApplicationInfo().productName;
    SanitizeFolderName(product);
    // A product name made only of removed characters returns the plain documents folder.
    if (product.empty())
        return path;
    path += L"/" + product;
    Host::CreateFolder(path);
    return path;
}

std::wstring FormatTime(const DateTime& value)
{
    return Limited(Host::FormatLocalTime(value.Get()));
}

std::wstring FormatDate(const DateTime& value)
{
    return Limited(Host::FormatLocalDate(value.Get()));
}

std::wstring FormatDateTime(const DateTime& value)
{
    // Each part is capped on its own, so the result can reach 521 characters.
    return FormatDate(value) + L" " + FormatTime(value);
}

void ShowErrorMessage(const std::wstring& text, const std::wstring& caption)
{
    if (!Host::CanShowMessageBox())
        Log("%s: %s\n", WideToUtf8(caption).c_str(), WideToUtf8(text).c_str());
    const Host::MessageBoxButton ok = {1, L"OK"};
    Host::ShowMessageBox(text, caption, Host::MessageBoxIconError, &ok, 1, 1);
}

void ShellOpen(const std::wstring& file, const std::wstring& /*parameters*/)
{
    // Refused targets are logged and not handed to the host opener.
    if (!Host::IsShellOpenAllowed(file))
    {
        Log("ShellOpen refused \"%s\": only http and https addresses and existing files are opened.\n",
            WideToUtf8(file).c_str());
        return;
    }
    if (!Host::ShellOpen(file))
        Log("ShellOpen could not start xdg-open for \"%s\".\n", WideToUtf8(file).c_str());
}

std::wstring ToWide(const char* text, std::size_t length)
{
    if (!text)
        return std::wstring();
    if (length == 0)
        length = std::strlen(text);
    std::wstring out;
    out.reserve(length);
    std::mbstate_t state{};
    std::size_t i = 0;
    while (i < length)
    {
        wchar_t c = 0;
        std::size_t used = std::mbrtowc(&c, text + i, length - i, &state);
        // -1 is an invalid sequence, -2 one cut off by the end of the range; each replaces one
        // byte, so "A\xFFB" in a UTF-8 locale gives A, U+FFFD, B.
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2))
        {
            // Invalid or cut-off sequence: mark it and go on with the next byte.
            out += L'\xFFFD';
            // After an error the shift state is unspecified, so it restarts from the initial
            // state.
            state = std::mbstate_t{};
            ++i;
            continue;
        }
        // mbrtowc reports 0 for a null character that still takes one byte; advancing by 1 keeps
        // the loop moving.
        if (used == 0)
            used = 1;  // an embedded null character
        out += c;
        i += used;
    }
    return out;
}

std::wstring WidenBytes(const std::string& text)
{
    return WidenBytes(text.data(), text.size());
}

std::wstring WidenBytes(const char* text, std::size_t length)
{
    std::wstring out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        out += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return out;
}

}

/*
 * Builds per-user folder paths from a host base folder plus the running application's company and
 * product names, creating each level on the way. Names pass through SanitizeFolderName first, and
 * an empty level is skipped, so a name made only of removed characters adds no folder. Results of
 * folder creation are not checked; the path is returned either way.
 */
#include "Platform/System/Folders.h"

#include "Platform/System/ApplicationInfo.h"
#include "Platform/Host/HostSystem.h"

namespace Tavrin {

namespace {

const ApplicationInfo& CurrentInfo()
{
    return GetRunningApplicationInfo();
}

std::wstring SanitizedName(const wchar_t* name)
{
    // A null name becomes empty, which AppendLevel then skips.
    std::wstring text = name ? name : L"";
    SanitizeFolderName(text);
    return text;
}

// Appends one level to a folder and creates it; an empty level adds nothing.
std::wstring AppendLevel(const std::wstring& folder, const std::wstring& level)
{
    if (level.empty())
        return folder;
    std::wstring path = folder + L"/" + level;
    Host::CreateFolder(path);
    return path;
}

}

std::wstring GetExecutableFolder()
{
    std::wstring path = Host::GetExecutablePath();
    // Splits at the last slash: "/usr/bin/game" gives "/usr/bin", "/game" gives the root "/", and
    // "game" with no slash gives ".".
    std::size_t slash = path.find_last_of(L'/');
    if (slash == std::wstring::npos)
        return L".";
    if (slash == 0)
        return L"/";
    return path.substr(0, slash);
}

void SanitizeFolderName(std::wstring& text)
{
    std::wstring kept;
    kept.reserve(text.size());
    for (wchar_t c : text)
    {
        bool letter = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
        bool digit = c >= L'0' && c <= L'9';
        // Periods, slashes and non-ASCII letters are all dropped: "Acme, Inc." becomes "Acme,
        // Inc".
        if (letter || digit || c == L' ' || c == L'\'' || c == L',')
            kept += c;
    }
    text.swap(kept);
}

std::wstring GetUserFolder(SpecialFolder folder)
{
    // Only SpecialFolderDocuments picks the documents folder; any other value gets the data home
    // folder. The level loop below searches from index 1, so the root slash gives no empty prefix.
    std::wstring path = folder == SpecialFolderDocuments ? Host::GetDocumentsFolder() : Host::GetDataHomeFolder();
    // The base folder may be several levels deep (~/.local/share): create each level.
    for (std::size_t slash = path.find(L'/', 1); slash != std::wstring::npos; slash = path.find(L'/', slash + 1))
        Host::CreateFolder(path.substr(0, slash));
    Host::CreateFolder(path);
    const ApplicationInfo& info = CurrentInfo();
    // Company then product: with both named the path ends ".../Company/Product"; with an empty
    // company the product sits directly under the base.
    path = AppendLevel(path, SanitizedName(info.companyName));
    return AppendLevel(path, SanitizedName(info.productName));
}

std::wstring GetUserDataFolder()
{
    return GetUserFolder(SpecialFolderAppData);
}

}

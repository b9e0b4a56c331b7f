#pragma once
#include <string>

namespace Tavrin {

// Special folders for GetUserFolder (the values of the platform's folder identifiers).
enum SpecialFolder : int
{
    SpecialFolderDocuments = 0x05,  // the user's documents folder
    SpecialFolderAppData = 0x1A  // the per-user application-data folder ($XDG_DATA_HOME)
};

// The folder holding the executable, without a trailing separator.
std::wstring GetExecutableFolder();

// Keeps ASCII letters, digits, space, apostrophe and comma; removes every other character.
void SanitizeFolderName(std::wstring& text);

// The special folder, then the sanitised company and product names of the application
// (defaults when there is none); each level is created if missing, failures ignored.
std::wstring GetUserFolder(SpecialFolder folder);

// GetUserFolder(SpecialFolderAppData): profiles and the log file live here.
std::wstring GetUserDataFolder();

}

#pragma once

namespace Tavrin {

// Names and versions of the program. The texts are not owned: they must outlive the record
// (static literals in practice). The engine reads only the company and product names.
struct ApplicationInfo
{
    const wchar_t* companyName;
    const wchar_t* productName;  // also the window title and the single-instance lock name
    const wchar_t* legalNotice;
    const wchar_t* userVersion;
    const wchar_t* fullVersion;
    int extra1;  // free for the program; the engine does not read them
    int extra2;
};

// What the services below the application read of it: its record.
class IApplicationInfo
{
public:
    virtual ~IApplicationInfo() = default;
    virtual const ApplicationInfo& GetInfo() = 0;
};

// The record used until a program supplies its own: bracketed placeholders.
const ApplicationInfo& GetDefaultApplicationInfo();

// The running application, handed in by the application object as it is made and unmade
// (the log, the folders and the picture writer name things after it). Null when none exists.
void SetRunningApplication(IApplicationInfo* application);
IApplicationInfo* GetRunningApplication();
// The running application's record, or the default one.
const ApplicationInfo& GetRunningApplicationInfo();

}

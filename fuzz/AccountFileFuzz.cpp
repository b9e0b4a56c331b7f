// libFuzzer target: arbitrary bytes as an account file in the user data folder, then the
// account manager's start-up, every getter and setter, raw-byte records and a delete. A
// setter that reports success must leave a file that parses and has a root element.
#include "Base/Errors.h"
#include "Base/XMLReader.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Framework/ResourceManager.h"
#include "Platform/IFileSystem.h"
#include "Base/MemoryStream.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"

#include "FuzzScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A function-local static, so one folder is made on the first input, reused by every later input
// of the run, and removed at exit by its destructor.
const FuzzScratchFolder& Scratch()
{
    static FuzzScratchFolder folder("tavrin-account-fuzz");
    return folder;
}

const std::string& Folder()
{
    return Scratch().path;
}

void CheckWellFormed(const Tavrin::Account& account)
{
    using namespace Tavrin;
    // Reads back the file the account has just written: the scratch folder, the account's path
    // name, and ".act".
    std::ifstream in(Folder() + "/" + std::filesystem::path(account.GetPath().name).string() + ".act",
                     std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ReadOnlyMemoryStream stream(L"Check", text.data(), unsigned(text.size()));
    XMLReader reader(stream);
    bool root = false;
    // Any start element marks a root. An xml_error thrown while parsing reaches the handler in
    // Exercise, since this is only called inside its try.
    while (!reader.AtEnd())
    {
        XMLElement* element = reader.Next();
        if (element->IsStart())
            root = true;
    }
    // A setter that reported success but left no start element counts as a crash for the fuzzer.
    if (!root)
        std::abort();
}

void Exercise(Tavrin::Account& account)
{
    using namespace Tavrin;
    try
    {
        (void)account.GetString(L"Tavrin::AccountManager::Name");
        (void)account.GetInt(L"Level", 0);
        (void)account.GetFloat(L"Volume", 1.0f);
        (void)account.GetBool(L"Muted", false);
        (void)account.HasValue(L"Data");
        unsigned char buffer[64];
        (void)account.ReadData(L"Data", buffer, sizeof buffer);
        if (account.SetInt(L"Level", 3))
            CheckWellFormed(account);
        // Success here means all 12 bytes were written, since "twelve bytes" is 12 characters
        // long.
        if (account.WriteData(L"Data", "twelve bytes", 12) == 12)
            CheckWellFormed(account);
        if (account.DeleteValue(L"Muted"))
            CheckWellFormed(account);
    }
    catch (const xml_error&)
    {
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Tavrin;
    // Inputs over 65536 bytes are skipped.
    if (size > 1 << 16)
        return 0;
    // The folder is emptied first, so this input is the only account file present.
    Scratch().HoldOnly("12345.act", data, size);

    Win32FileSystem fileSystem;
    fileSystem.AddPartition(2, new Win32FileSystemPartition(std::filesystem::path(Folder()).wstring()));
    {
        AccountManager& manager = AccountManager::Instance();
        for (Account* account : manager.GetAccounts())
            Exercise(*account);
        if (Account* current = manager.GetCurrentAccount())
        {
            std::wstring name = current->GetName();
            // The name is copied first, so the delete targets the renamed account.
            manager.RenameAccount(name, name + L"x");
            manager.DeleteAccount(name + L"x");
        }
        // Deleting the manager makes the next input build a fresh one, which reads that input's
        // file.
        delete &manager;
    }
    // The resource manager is deleted only when one was created.
    if (HasResourceManager())
        delete &ResourceManager::Instance();
    return 0;
}

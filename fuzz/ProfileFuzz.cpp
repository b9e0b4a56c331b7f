// libFuzzer target: arbitrary bytes as a player's profile file, read as the game reads it at
// start: the profile list, then the level records of a known stage list and the tutorial marks;
// then a level is won and lost, which writes the records back. A record write that reports
// success leaves a profile the next start reads with the same records.
#include "App/GameProgress.h"
#include "Main/GameResourceFactories.h"
#include "App/StyleManager.h"
#include "Base/MemoryStream.h"
#include "Base/Random.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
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

const char Stages[] = "<r><stage name=\"stage_1\" num=\"1\"><levelRef name=\"Level_A\"/><levelRef name=\"Level_B\"/>"
                      "<levelRef name=\"Level_C\"/></stage>"
                      "<stage name=\"stage_2\" num=\"2\"><levelRef name=\"Level_D\"/></stage></r>";

const FuzzScratchFolder& Scratch()
{
    static FuzzScratchFolder folder("tavrin-profile-fuzz");
    return folder;
}

const std::string& Folder()
{
    return Scratch().path;
}

// The records of every level as the progress holds them, as bytes.
std::string Records()
{
    std::string bytes;
    GameProgress& progress = GameProgress::Instance();
    for (const Tavrin::Label& level : progress.GetLevelOrder())
        if (const LevelSaveRecord* record = progress.GetLevelRecord(level))
        {
            const LevelSaveRecord::Bytes b = record->ToBytes();
            bytes.append(b.begin(), b.end());
        }
    return bytes;
}

// Reads the profile folder as a fresh start does; returns the records read.
std::string Start()
{
    using namespace Tavrin;
    AccountManager& accounts = AccountManager::Instance();
    for (Account* account : accounts.GetAccounts())
    {
        (void)account->GetName();
        (void)account->GetInt(L"TutorialsViewed", 0);
        (void)account->GetInt(L"Tavrin::Window::Mode", 0);
    }
    return Records();
}

void Stop()
{
    using namespace Tavrin;
    if (HasGameProgress())
        delete &GameProgress::Instance();
    if (HasAccountManager())
        delete &AccountManager::Instance();
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Tavrin;
    if (size > 1 << 16)
        return 0;
    Scratch().HoldOnly("12345.act", data, size);

    CreateRandomStreams(1);
    RegisterValueResourceFactories();
    RegisterGameResourceFactories();
    ReadOnlyMemoryStream stages(L"Stages", Stages, sizeof(Stages) - 1);
    ResourceManager::Instance().Load(&stages, L"Stages");
    Win32FileSystem fileSystem;
    fileSystem.AddPartition(2, new Win32FileSystemPartition(std::filesystem::path(Folder()).wstring()));

    (void)Start();
    bool saved = false;
    if (Account* account = AccountManager::Instance().GetCurrentAccount())
    {
        GameProgress& progress = GameProgress::Instance();
        progress.SetCurrentLevel(Label("Level_B"));
        progress.CompleteLevel(int(size) * 7);
        progress.SetCurrentLevel(Label("Level_D"));
        progress.RecordScore(-int(size));
        saved = account->GetString(L"Level_B").size() == 16;
    }
    const std::string before = Records();
    Stop();
    if (saved)
    {
        // What was written reads back the same.
        if (Start() != before)
            __builtin_trap();
        Stop();
    }
    delete &ResourceManager::Instance();
    delete &StyleManager::Instance();
    DestroyRandomStreams();
    return 0;
}

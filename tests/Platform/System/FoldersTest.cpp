/*
 * Tests that folder lookups build paths from the XDG variables, the home folder and the
 * application's company and product names, and that they create the folders they return. ScopedEnv
 * points HOME, XDG_DATA_HOME and XDG_DOCUMENTS_DIR into a temporary folder for each fixture test
 * and unsets XDG_CONFIG_HOME, restoring all of them afterwards. A small application subclass
 * supplies names, which pass through the folder-name filter before use.
 */
#include "Platform/System/Folders.h"
#include "Platform/System/System.h"
#include "Application/Application.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using TestSupport::TempFolder;

namespace fs = std::filesystem;

// Sets an environment variable for the scope and restores the old value.
class ScopedEnv
{
public:
    // Records whether the variable existed before changing it; a null value unsets the variable
    // instead of setting it to an empty string.
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        const char* old = std::getenv(name);
        hadOld = old != nullptr;
        if (hadOld)
            oldValue = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Restores the recorded state, so two scopes on the same variable must end in reverse order,
    // which locals and members do.
    ~ScopedEnv()
    {
        if (hadOld)
            setenv(name.c_str(), oldValue.c_str(), 1);
        else
            unsetenv(name.c_str());
    }

private:
    std::string name;
    std::string oldValue;
    bool hadOld = false;
};

class TestApplication : public Tavrin::BaseApplication
{
public:
    // Without an application the lookups use "Company Name" and "Product Name", as the first
    // fixture test expects.
    TestApplication(const wchar_t* company, const wchar_t* product)
    {
        info.companyName = company;
        info.productName = product;
    }
};

bool IsFolder(const std::wstring& path)
{
    return fs::is_directory(fs::path(path));
}

TEST(SanitizeFolderNameTest, KeepsLettersDigitsSpaceApostropheComma)
{
    struct
    {
        const wchar_t* input;
        const wchar_t* kept;
    } cases[] = {
        // input / after the filter
        {L"Tom's Toys, Ltd.", L"Tom's Toys, Ltd"},
        {L"[Product Name]", L"Product Name"},
        {L"Big: Game?", L"Big Game"},
        {L"a-b_c.d/e\\f", L"abcdef"},
        {L"Caf\u00e9 2", L"Caf 2"},
        {L"../..", L""},
        {L"", L""},
    };
    // The filter works in place: é is dropped as a non-ASCII letter, and dots and slashes vanish,
    // so "../.." becomes empty.
    for (const auto& c : cases)
    {
        std::wstring text = c.input;
        Tavrin::SanitizeFolderName(text);
        EXPECT_EQ(std::wstring(c.kept), text);
    }
}

TEST(FoldersTest, ExecutableFolderHoldsTheTestProgram)
{
    // On Linux /proc/self/exe links to the running binary, so its parent is the folder the lookup
    // should report.
    fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(self.parent_path().wstring(), Tavrin::GetExecutableFolder());
}

class UserFoldersTest : public ::testing::Test
{
protected:
    // Members start in declaration order, so temp exists before the paths built from it and before
    // HOME points at it; they end in reverse, restoring the variables before the folder goes.
    TempFolder temp;
    std::string data = temp.Path() + "/share/deep";
    std::string documents = temp.Path() + "/Docs";
    ScopedEnv home{"HOME", temp.Path().c_str()};
    ScopedEnv dataHome{"XDG_DATA_HOME", data.c_str()};
    ScopedEnv documentsDir{"XDG_DOCUMENTS_DIR", documents.c_str()};
    // With this unset, the user-dirs file is sought under HOME/.config, where the last test writes
    // one.
    ScopedEnv configHome{"XDG_CONFIG_HOME", nullptr};
};

TEST_F(UserFoldersTest, DefaultNamesWithoutApplication)
{
    // The default names apply only when no application is left over from another test.
    ASSERT_FALSE(Tavrin::HasApplication());
    std::wstring expected = temp.WidePath() + L"/share/deep/Company Name/Product Name";
    EXPECT_EQ(expected, Tavrin::GetUserDataFolder());
    EXPECT_TRUE(IsFolder(expected));
}

TEST_F(UserFoldersTest, SanitisedCompanyAndProductAreCreated)
{
    TestApplication application(L"Tom's Toys, Ltd.", L"Big: Game?");
    std::wstring dataFolder = Tavrin::GetUserDataFolder();
    EXPECT_EQ(temp.WidePath() + L"/share/deep/Tom's Toys, Ltd/Big Game", dataFolder);
    EXPECT_TRUE(IsFolder(dataFolder));
    EXPECT_EQ(dataFolder, Tavrin::GetUserFolder(Tavrin::SpecialFolderAppData));

    // The documents folder takes the product name only.
    std::wstring documentsFolder = Tavrin::GetDocumentsFolder();
    EXPECT_EQ(temp.WidePath() + L"/Docs/Big Game", documentsFolder);
    EXPECT_TRUE(IsFolder(documentsFolder));
}

TEST_F(UserFoldersTest, DocumentsFromUserDirsFileThenHome)
{
    TestApplication application(L"Maker", L"Game");
    // These inner scopes end first, so the fixture still restores the original values; without
    // them the folders fall back to HOME/Documents and HOME/.local/share.
    ScopedEnv noDocuments("XDG_DOCUMENTS_DIR", nullptr);
    ScopedEnv noDataHome("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(temp.WidePath() + L"/Documents/Game", Tavrin::GetDocumentsFolder());
    EXPECT_EQ(temp.WidePath() + L"/.local/share/Maker/Game", Tavrin::GetUserDataFolder());

    fs::create_directories(temp.Path() + "/.config");
    // Only the documents entry is used, with $HOME expanded from HOME; the second lookup must read
    // the file afresh rather than repeat the earlier result.
    std::ofstream(temp.Path() + "/.config/user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/My Papers\"\n";
    std::wstring folder = Tavrin::GetDocumentsFolder();
    EXPECT_EQ(temp.WidePath() + L"/My Papers/Game", folder);
    EXPECT_TRUE(IsFolder(folder));
}

}

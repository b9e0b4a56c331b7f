/*
 * Checks the text and caption of the unhandled-exception box, then runs the whole wWinMain entry
 * in a child process for each case. Each child uses a fake or stand-alone platform and a scripted
 * application, and both record their steps in a journal. After the entry returns, a check on that
 * journal decides the child's exit code. EXPECT_EXIT then checks the code and the standard-error
 * output.
 */
#include "Application/LoopFakes.h"
#include "NullGraphicsPlatform.h"

#include "Base/Errors.h"
#include "Application/Application.h"
#include "Shell/WinMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

using namespace LoopFakes;

namespace {

class WideError : public Tavrin::engine_error
{
public:
    // Gives the wide message "wide text" alongside the narrow one, to show that formatting prefers
    // the wide one.
    WideError() : engine_error("Source/Graphics/Font.cpp", 77, "narrow text") { SetWideMessage(L"wide text"); }
};

TEST(EntryTest, ErrorBoxTextNamesFileLineAndMessage)
{
    // An engine error formats as a header, a blank line, tab-separated File and Line, another
    // blank line, then the message.
    EXPECT_EQ(Tavrin::FormatUnhandledException(Tavrin::engine_error("Game/App/Level.cpp", 12, "broken level")),
              L"Unhandled Exception\n\nFile:\tGame/App/Level.cpp\nLine:\t12\n\nbroken level");
    EXPECT_EQ(Tavrin::FormatUnhandledException(WideError()),
              L"Unhandled Exception\n\nFile:\tSource/Graphics/Font.cpp\nLine:\t77\n\nwide text")
        << "a wide message replaces the narrow one";
    EXPECT_EQ(Tavrin::FormatUnhandledException(std::runtime_error("bad level data")),
              L"Unhandled Exception\n\nbad level data")
        << "other exceptions have no file or line";
}

TEST(EntryTest, ErrorBoxCaptionIsTheProductNameOrTheEngineName)
{
    {
        // While an application exists the caption comes from it; once it is destroyed there is
        // none, and the engine's name is used.
        Tavrin::BaseApplication application;
        EXPECT_EQ(Tavrin::GetErrorBoxCaption(), L"[Product Name]");
    }
    ASSERT_FALSE(Tavrin::HasApplication());
    EXPECT_EQ(Tavrin::GetErrorBoxCaption(), L"Tavrin 2DEngine");
}

// The whole entry runs in a child process: it registers the platform with the singleton
// registry and, on a normal quit, shuts the engine down.

class ScriptedApplication : public Tavrin::BaseApplication
{
public:
    ScriptedApplication(Journal& journal, std::function<void()> init) : journal(journal), init(std::move(init)) {}
    // The optional callback lets each test throw, quit or change mode from inside the entry's Init
    // call.
    void Init() override
    {
        journal.push_back("app init");
        if (init)
            init();
    }
    void Shutdown() override { journal.push_back("app shutdown"); }

    Journal& journal;
    std::function<void()> init;
};

class OwnedPlatform : public FakePlatform
{
public:
    using FakePlatform::FakePlatform;
    // Logs its own deletion, so the normal-quit journal can show that the entry deleted the
    // platform last.
    ~OwnedPlatform() override { journal.push_back("platform deleted"); }
};

// Matches whole journal lines only.
bool Contains(const Journal& journal, const char* line)
{
    return std::find(journal.begin(), journal.end(), line) != journal.end();
}

// Runs the entry; exits with its result, or 3 when the journal is not what the test expects.
// The exit skips the leak check: after an error or a refused start the engine is, by design,
// not shut down.
[[noreturn]] void RunEntry(Journal& journal, const std::function<bool()>& check)
{
    // A fake platform has no real window to draw in.
    if (dynamic_cast<FakePlatform*>(Tavrin::GetPlatform()))
        TestSupport::UseNullGraphicsPlatform();
    // wWinMain is called with zero and a null argument.
    int result = Tavrin::wWinMain(0, nullptr);
    // A failed check prints the journal to standard error and turns the result into 3, which fails
    // the parent's exit-code check.
    if (!check())
    {
        for (const std::string& line : journal)
            std::fprintf(stderr, "journal: %s\n", line.c_str());
        result = 3;
    }
    // _exit does not flush stdio buffers and runs no static destructors, so output is flushed
    // first.
    std::fflush(nullptr);
    _exit(result);
}

class EntryProcessTest : public ::testing::Test
{
protected:
    // The threadsafe style re-runs the test binary for the child instead of forking the running
    // process.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(EntryProcessTest, UnhandledEngineErrorIsLoggedAndBoxedThenExitsWithZero)
{
    // The journal is static so that the check lambdas, which capture nothing, can still reach it.
    // The expected output is the log line, since TAVRIN_LOG_STDERR is set, followed by the box
    // text. The exit code stays 0 even though Init threw.
    EXPECT_EXIT(
        {
            setenv("TAVRIN_LOG_STDERR", "1", 1);
            static Journal journal;
            new OwnedPlatform(journal);
            ScriptedApplication application(journal,
                                            [] { throw Tavrin::engine_error("Game/App/Init.cpp", 42, "init failed"); });
            RunEntry(journal, [] { return Contains(journal, "app init") && !Contains(journal, "platform shutdown"); });
        },
        ::testing::ExitedWithCode(0),
        "Unhandled Exception!\n\tFile:\tGame/App/Init.cpp\n\tLine:\t42\n\tMessage:\tinit failed\n"
        ".*Unhandled Exception\n\nFile:\tGame/App/Init.cpp\nLine:\t42\n\ninit failed");
}

TEST_F(EntryProcessTest, UnhandledStandardExceptionIsLoggedAndBoxedThenExitsWithZero)
{
    EXPECT_EXIT(
        {
            setenv("TAVRIN_LOG_STDERR", "1", 1);
            static Journal journal;
            new OwnedPlatform(journal);
            ScriptedApplication application(journal, [] { throw std::runtime_error("bad level data"); });
            RunEntry(journal, [] { return !Contains(journal, "platform shutdown"); });
        },
        ::testing::ExitedWithCode(0),
        "Unhandled Exception!\n\tMessage:\tbad level data\n.*Unhandled Exception\n\nbad level data");
}

// With quitRequested set, the loop ends after its first pass; the mode M changed to in Init then
// goes through enter, resume, update, suspend, leave and delete before the application and
// platform shut down.
TEST_F(EntryProcessTest, NormalQuitShutsEverythingDownInOrder)
{
    EXPECT_EXIT(
        {
            static Journal journal;
            OwnedPlatform* platform = new OwnedPlatform(journal);
            platform->quitRequested = true;
            ScriptedApplication application(journal, [] { Tavrin::ChangeMode(new RecordingMode(journal, "M")); });
            RunEntry(journal, [] {
                const Journal expected{
                    "platform initialize", "destroy window",    "app init",        "enter M",  "resume M",
                    "update M 20",         "suspend M",         "leave M",         "delete M", "app shutdown",
                    "destroy window",      "platform shutdown", "platform deleted"};
                // Lines starting with "move " are dropped, so their number does not affect the
                // comparison.
                Journal seen;
                for (const std::string& line : journal)
                    if (line.rfind("move ", 0) != 0)
                        seen.push_back(line);
                // After the platform is deleted, none is registered.
                return seen == expected && !Tavrin::HasPlatform();
            });
        },
        ::testing::ExitedWithCode(0), "");
}

// A second instance ends before the application's Init and without shutting the platform down,
// still with exit code 0.
TEST_F(EntryProcessTest, SecondInstanceEndsQuietly)
{
    EXPECT_EXIT(
        {
            static Journal journal;
            OwnedPlatform* platform = new OwnedPlatform(journal);
            platform->otherInstance = true;
            ScriptedApplication application(journal, nullptr);
            RunEntry(journal, [] { return !Contains(journal, "app init") && !Contains(journal, "platform shutdown"); });
        },
        ::testing::ExitedWithCode(0), "");
}

// No platform is created here, so the entry uses the stand-alone one. Quit called in Init ends the
// loop, leaving only the application's two lines in the journal.
TEST_F(EntryProcessTest, StandAlonePlatformRunsTheLoopUntilAskedToQuit)
{
    EXPECT_EXIT(
        {
            static Journal journal;
            ScriptedApplication application(journal, [] { Tavrin::Quit(); });
            RunEntry(journal, [] { return journal == Journal{"app init", "app shutdown"} && !Tavrin::HasPlatform(); });
        },
        ::testing::ExitedWithCode(0), "");
}

}

/*
 * Tests the log file LOG.TXT in the user data folder and the profile counters that report through
 * it. ResetLogFile starts a new run whose first line truncates the file, and lines logged before
 * an application exists do not reach it. ReadLogFile flushes first, while ReadLogFileAsItIs does
 * not, showing that each Log call has already reached the file. Further tests cover links and
 * FIFOs planted at the log's name, long lines, lines from several threads, failed assertions, and
 * counters that print microsecond samples as milliseconds.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <iterator>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "Platform/System/Folders.h"
#include "Base/Label.h"
#include "Platform/System/Log.h"
#include "Platform/System/Profiler.h"
#include "Application/Application.h"
#include "TestSupport.h"

using namespace Tavrin;

namespace {

std::string LogFilePath()
{
    // The path is recomputed on each call, so it follows whatever data home the current test has
    // set.
    return ToNarrow(GetUserDataFolder()) + "/LOG.TXT";
}

// The file as another process sees it now (a crash or kill -9 leaves no more).
std::string ReadLogFileAsItIs()
{
    std::ifstream file(LogFilePath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Flushing first makes any buffered output visible, unlike the reader above.
std::string ReadLogFile()
{
    FlushLog();
    std::ifstream file(LogFilePath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// An application exists and the log starts a fresh run.
class LogTest : public testing::Test
{
protected:
    // Resetting on both ends gives each test a fresh run and leaves none behind for the next.
    void SetUp() override { ResetLogFile(); }
    void TearDown() override { ResetLogFile(); }
    // Declared first, the data home is redirected before the application is built and restored
    // only after it is gone.
    TestSupport::ScopedDataHome dataHome;
    BaseApplication application;
};

}

TEST(LogWithoutApplicationTest, LinesBeforeTheApplicationDoNotUseTheAttempt)
{
    ASSERT_FALSE(HasApplication());
    TestSupport::ScopedDataHome dataHome;
    ResetLogFile();
    // This line must not appear: the expected text below holds only the line logged once the
    // application exists.
    Log("before the application %d\n", 1);
    {
        BaseApplication application;
        Log("first line\n");
        EXPECT_EQ("first line\n", ReadLogFile());
    }
    ResetLogFile();
}

TEST_F(LogTest, EachRunTruncatesAtItsFirstLine)
{
    Log("line %d of run %s\n", 1, "one");
    Log("%s", "no line end");
    Log("%s", "");  // empty: nothing written
    // A line without a newline is written as is, with nothing added.
    EXPECT_EQ("line 1 of run one\nno line end", ReadLogFile());

    // The new run's first line truncates the file, so run one's text is gone.
    ResetLogFile();  // a new run
    Log("run two\n");
    EXPECT_EQ("run two\n", ReadLogFile());
}

TEST_F(LogTest, EachLineIsInTheFileWhenLogged)
{
    Log("first %d\n", 1);
    // Read without a flush, so this holds only if Log writes at once, partial lines included.
    EXPECT_EQ("first 1\n", ReadLogFileAsItIs());
    Log("%s", "part of a line, ");
    EXPECT_EQ("first 1\npart of a line, ", ReadLogFileAsItIs());
    Log("its end\n");
    EXPECT_EQ("first 1\npart of a line, its end\n", ReadLogFileAsItIs());
}

// Something planted at the log's name is left as it is and the run goes on without a log: a
// link is not followed and a hard link's other name is not written (the file they lead to is not
// overwritten), and a FIFO does not stop the start.
TEST(LogPlantedTest, LinkOrFifoAtTheNameIsLeftAlone)
{
    TestSupport::ScopedDataHome dataHome;
    ResetLogFile();
    const std::string folder = ToNarrow(GetUserDataFolder());
    // The folder is made here because the log may not have created it yet.
    ASSERT_EQ(0, std::system(("mkdir -p '" + folder + "'").c_str()));
    const std::string target = folder + "/target.txt";
    struct stat info;
    struct Link
    {
        const char* what;
        int (*make)(const char* target, const char* name);
        bool symbolic;
    };
    // Each pass plants a symbolic or hard link to target at the log's name, logs under a fresh
    // application, then checks that target still reads "keep me" and the name is still the same
    // kind of entry.
    for (const Link& planted : {Link{"a link", &symlink, true}, Link{"a hard link", &link, false}})
    {
        SCOPED_TRACE(planted.what);
        std::ofstream(target) << "keep me";
        ASSERT_EQ(0, planted.make(target.c_str(), LogFilePath().c_str()));
        {
            BaseApplication application;
            Log("into the link\n");
            FlushLog();
        }
        std::ifstream kept(target);
        EXPECT_EQ("keep me", std::string(std::istreambuf_iterator<char>(kept), {}));
        ASSERT_EQ(0, lstat(LogFilePath().c_str(), &info));
        EXPECT_EQ(planted.symbolic, S_ISLNK(info.st_mode));
        ResetLogFile();
        // Removes the planted link so the next pass can create its own under the same name.
        ASSERT_EQ(0, unlink(LogFilePath().c_str()));
    }

    ASSERT_EQ(0, mkfifo(LogFilePath().c_str(), 0600));
    BaseApplication application;
    std::atomic<bool> logged(false);
    // Logging runs on another thread because opening a FIFO to write with no reader can block; the
    // loop below waits at most about 30 s (3000 × 10 ms).
    std::thread writer([&logged] {
        Log("into the fifo\n");
        logged = true;
    });
    for (int wait = 0; wait < 3000 && !logged; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(logged) << "the log waited for a reader of the FIFO";
    // A reader frees a blocked writer, so that the test ends either way; nothing reached it.
    const int reader = open(LogFilePath().c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    char byte;
    if (reader >= 0)
    {
        // A read of 0 or -1 on the non-blocking reader shows no byte was written.
        EXPECT_LE(read(reader, &byte, 1), 0);
        close(reader);
    }
    ASSERT_EQ(0, lstat(LogFilePath().c_str(), &info));
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ResetLogFile();
}

TEST_F(LogTest, LongLineIsCutAtTheBuffer)
{
    const std::string longText(3000, 'x');
    Log("%s\n", longText.c_str());
    Log("after\n");
    // The 3000 x are cut to 1023 and the newline is lost with them, so "after" follows directly.
    EXPECT_EQ(std::string(1023, 'x') + "after\n", ReadLogFile());
}

TEST_F(LogTest, LinesFromSeveralThreadsStayWhole)
{
    const int threadCount = 4;
    const int lineCount = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([t] {
            for (int n = 0; n < lineCount; ++n)
                Log("thread %d line %03d ..........................................\n", t, n);
        });
    for (std::thread& thread : threads)
        thread.join();
    std::istringstream lines(ReadLogFile());
    std::string line;
    int count = 0;
    while (std::getline(lines, line))
    {
        ++count;
        // Each line starts with "thread " and holds no second "thread", so no two lines were
        // interleaved; the count of 4 × 200 = 800 shows none was lost.
        ASSERT_EQ(0u, line.rfind("thread ", 0)) << line;
        ASSERT_EQ(std::string::npos, line.find("thread", 1)) << line;
    }
    EXPECT_EQ(threadCount * lineCount, count);
}

TEST_F(LogTest, AssertionWithoutADisplayIsLoggedAndIgnored)
{
    int evaluated = 0;
    TAVRIN_ASSERT(++evaluated == 1);  // holds: nothing logged
    // Without a display the failure returns true, and the report names the file, line and
    // expression as ASSERT(expr);.
    EXPECT_TRUE(AssertFailed("Mode.cpp", 77, "count > 0"));
    const std::string text = ReadLogFile();
    EXPECT_EQ(1, evaluated);
    EXPECT_NE(std::string::npos, text.find("Assert Failed!")) << text;
    EXPECT_NE(std::string::npos, text.find("Mode.cpp")) << text;
    EXPECT_NE(std::string::npos, text.find("77")) << text;
    EXPECT_NE(std::string::npos, text.find("ASSERT(count > 0);")) << text;
}

TEST_F(LogTest, ProfilerReport)
{
    ProfileCounter counter("Graphics::BlitImage");
    counter.Add(1500);
    counter.Add(2000);
    counter.Add(2500);
    counter.Report();
    EXPECT_EQ(3, counter.GetCalls());
    // Samples are microseconds: 1500 + 2000 + 2500 = 6000 µs, shown as 6.000ms, with an average of
    // 2.000ms.
    EXPECT_EQ("Graphics::BlitImage: 3 calls, 6.000ms Total, 2.000ms Avg, 1.500ms Min, 2.500ms Max\n", ReadLogFile());

    ResetLogFile();
    ProfileCounter odd("ResourceManager::Load");
    odd.Add(1234567);
    odd.Add(1);
    odd.Report();
    // 1234567 + 1 = 1234568 µs gives 1234.568ms, and half of that, 617284 µs, gives 617.284ms.
    EXPECT_EQ("ResourceManager::Load: 2 calls, 1234.568ms Total, 617.284ms Avg, 0.001ms Min, 1234.567ms Max\n",
              ReadLogFile());
}

TEST_F(LogTest, ProfilerCounterWithoutCallsReportsNothingAndTimerAddsOneCall)
{
    Log("start\n");
    {
        // A counter with no calls reports nothing when destroyed, so only "start" stays in the
        // file.
        ProfileCounter unused("Unused");
    }  // its destruction reports
    ProfileCounter timed("Timed");
    {
        ProfileTimer timer(timed);
    }
    EXPECT_EQ(1, timed.GetCalls());
    // The bound is 10,000,000 µs, ten seconds.
    EXPECT_LT(timed.GetTotal(), 10000000u) << "microseconds of an empty scope";
    EXPECT_EQ("start\n", ReadLogFile());
}

// One section timed on two threads at once (blits on the main thread while a font's sheet is
// drawn on the loading thread): no call is lost.
TEST_F(LogTest, ProfileCounterAddsFromSeveralThreads)
{
    ProfileCounter counter("Shared");
    // Each thread adds direct samples on every fourth pass and sampled timings otherwise, and both
    // count, so 2 × 20000 = 40000 calls; i = 0 gives the minimum 5 here, and i = 96 gives 10 + 96
    // on the other thread.
    auto add = [&](std::uint64_t first) {
        for (std::uint64_t i = 0; i < 20000; ++i)
        {
            if (i % 4 == 0)
                counter.Add(first + i % 100);
            else
                SampledProfileTimer timer(counter, 2);
        }
    };
    std::thread other(add, 10);
    add(5);
    other.join();
    EXPECT_EQ(40000, counter.GetCalls());
    EXPECT_LE(counter.GetMinimum(), 5u);
    EXPECT_GE(counter.GetMaximum(), 10u + 96u);
}

TEST_F(LogTest, SampledTimerCountsEveryCallAndScalesTheTimedOnes)
{
    ProfileCounter counter("Sampled");
    for (int i = 0; i < 20; ++i)
    {
        // Every construction counts a call, whether or not it is one of the timed ones.
        SampledProfileTimer timer(counter, 8);
    }
    EXPECT_EQ(20, counter.GetCalls());
    EXPECT_LT(counter.GetTotal(), 10000000u) << "microseconds of empty scopes";

    // Three timed calls of 2, 4 and 6 us among 12: an average of 4 us each, 48 us in all.
    ProfileCounter mixed("Mixed");
    for (int i = 0; i < 12; ++i)
    {
        if (i % 4 == 0)
            mixed.Add(2 + i / 2);
        else
            mixed.AddUntimed();
    }
    EXPECT_EQ(12, mixed.GetCalls());
    EXPECT_EQ(48u, mixed.GetTotal());
    mixed.Report();
    EXPECT_EQ("Mixed: 12 calls, 0.048ms Total, 0.004ms Avg, 0.002ms Min, 0.006ms Max\n", ReadLogFile());
}

/*
 * Exercises the ResourceManager: loading XML resource files by name through a test file system,
 * reference counts of loaded files, aliases, name conflicts and syntax errors. It also covers
 * progress reports and cancellation, factory replacement, look-ups from another thread, and the
 * lifetime of replaced resources. The fixture points the test file system at the resources data
 * folder and a scratch user folder, registers the value factories, and deletes the manager
 * instance after each test. LoadText feeds in-memory text to Load under a chosen file name, so
 * those tests need no file on disk. CountingStream and RecordingProgress wrap a load to observe
 * how it reads and reports.
 */
#include "Base/Errors.h"
#include "Platform/System/Profiler.h"
#include "Base/XMLReader.h"
#include "Framework/IResourceLoadProgress.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueHandle.h"
#include "Framework/ValueResourceFactories.h"
#include "Framework/ValueWrapper.h"
#include "Base/MemoryStream.h"
#include "TestFileSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Tavrin;

namespace {

class ResourceManagerTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, and user is declared before files, so the scratch
    // folder exists when its path is passed here. Swapping the two declarations would pass the
    // path of an unconstructed folder.
    ResourceManagerTest() : files(FrameworkTest::Widen(FrameworkTest::DataPath("resources")), user.WidePath())
    {
        RegisterValueResourceFactories();
    }
    ~ResourceManagerTest() override { delete &ResourceManager::Instance(); }

    static void LoadText(const std::string& text, const std::wstring& fileName,
                         IResourceLoadProgress* progress = nullptr)
    {
        // The stream lives only for this call, so Load must have finished reading it before
        // returning. The Seek rewinds past the text just written.
        MemoryStream stream(fileName);
        stream.Write(text.data(), unsigned(text.size()));
        stream.Seek(SeekBegin, 0);
        ResourceManager::Instance().Load(&stream, fileName, progress);
    }

    ResourceManager& manager() { return ResourceManager::Instance(); }

    FrameworkTest::ScratchFolder user;
    FrameworkTest::TestFileSystem files;
};

// Counts what is read through it: the calls and the bytes the reader could have to scan
// again (before 2.6, expat parses an unfinished token from its start on every block: at most
// everything read before the block).
class CountingStream : public IStream
{
public:
    explicit CountingStream(IStream& inner) : inner(inner) {}
    std::wstring GetName() const override { return inner.GetName(); }
    unsigned GetCapabilities() const override { return inner.GetCapabilities(); }
    unsigned GetSize() const override { return inner.GetSize(); }
    bool AtEnd() const override { return inner.AtEnd(); }
    unsigned Read(void* buffer, unsigned count) override
    {
        ++reads;
        // Adds the position before each read, which is how many bytes precede this block. For
        // example, blocks of 10, 20 and 40 bytes add 0, 10 and 30.
        rescannable += inner.Tell();
        const unsigned read = inner.Read(buffer, count);
        bytes += read;
        return read;
    }
    // Optimized reads pass straight through uncounted. The huge-value test first checks that its
    // file cannot read optimized, so all of its reads go through Read.
    unsigned ReadOptimized(const void*& data, unsigned count) override { return inner.ReadOptimized(data, count); }
    unsigned Write(const void* buffer, unsigned count) override { return inner.Write(buffer, count); }
    void Seek(int origin, int offset) override { inner.Seek(origin, offset); }
    unsigned Tell() const override { return inner.Tell(); }

    IStream& inner;
    int reads = 0;
    std::uint64_t bytes = 0;
    std::uint64_t rescannable = 0;
};

class RecordingProgress : public IResourceLoadProgress
{
public:
    explicit RecordingProgress(int cancelAfter = -1) : cancelAfter(cancelAfter) {}
    void SetProgress(float fraction) override { fractions.push_back(fraction); }
    // With cancelAfter n at 0 or above, the load is reported cancelled once n fractions are
    // recorded; -1 never cancels. With n = 1, cancellation starts right after the first report.
    bool IsCancelled() override { return cancelAfter >= 0 && int(fractions.size()) >= cancelAfter; }

    int cancelAfter;
    std::vector<float> fractions;
};

}

TEST_F(ResourceManagerTest, LoadFileCountsLoadsAndReadsOnce)
{
    // The counter is read before the load and compared by difference, so calls counted by earlier
    // tests do not matter.
    std::uint64_t callsBefore = ResourceManager::GetLoadProfileCounter().GetCalls();
    manager().LoadFile(L"Values");
    EXPECT_EQ(1, manager().GetFileReferenceCount(L"Values"));
    EXPECT_EQ(callsBefore + 1, std::uint64_t(ResourceManager::GetLoadProfileCounter().GetCalls()));
    IResourceDescriptor* count = manager().Find("Count");
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(L"Values", count->GetFileName());

    // A second load of the same file only raises its reference count to 2. The profile count stays
    // the same and Find returns the very same descriptor.
    manager().LoadFile(L"Values");
    EXPECT_EQ(2, manager().GetFileReferenceCount(L"Values"));
    EXPECT_EQ(callsBefore + 1, std::uint64_t(ResourceManager::GetLoadProfileCounter().GetCalls()));
    EXPECT_EQ(count, manager().Find("Count"));
}

TEST_F(ResourceManagerTest, MissingFileLoadsNothing)
{
    manager().LoadFile(L"NoSuchGroup");
    EXPECT_EQ(0, manager().GetFileReferenceCount(L"NoSuchGroup"));
}

TEST_F(ResourceManagerTest, FileIsFoundInSubFolderWhateverItsCase)
{
    manager().LoadFile(L"MixedCase", nullptr, false);
    EXPECT_EQ(1, manager().GetFileReferenceCount(L"MixedCase"));
    ValueHandle<std::wstring> found("FoundBelow");
    ASSERT_TRUE(found);
    EXPECT_EQ(L"yes", found.GetValue());
    EXPECT_EQ(L"MixedCase", manager().Find("FoundBelow")->GetFileName());
}

TEST_F(ResourceManagerTest, AliasesShareTheSourceDescriptor)
{
    manager().LoadFile(L"Values");
    EXPECT_EQ(nullptr, manager().Find("EarlyAlias")) << "an alias of a name defined later registers nothing";
    ASSERT_NE(nullptr, manager().Find("Count"));
    EXPECT_EQ(manager().Find("Count"), manager().Find("Answer"));
    EXPECT_EQ(manager().Find("Count"), manager().Find("AnswerAgain"));
    EXPECT_EQ(manager().Find("Count"), manager().Find("answer"));
    EXPECT_EQ(42, ValueHandle<int>("AnswerAgain").GetValue());
}

TEST_F(ResourceManagerTest, SkippedElementsAndSameFileRedefinition)
{
    manager().LoadFile(L"Values");
    EXPECT_EQ(nullptr, manager().Find("Unregistered")) << "element name without a factory";
    EXPECT_EQ(nullptr, manager().Find("CaseOfElement")) << "element names are case-sensitive";
    EXPECT_EQ(nullptr, manager().Find("NotRegistered")) << "array items register nothing";
    EXPECT_EQ(2, ValueHandle<int>("Twice").GetValue()) << "the later definition in one file wins";
    EXPECT_EQ(1, ValueHandle<int>("Outer").GetValue());
    EXPECT_FLOAT_EQ(0.5f, ValueHandle<float>("InnerOfScalar").GetValue())
        << "a scalar leaves its named children to the file loop";
}

TEST_F(ResourceManagerTest, NameConflictWithAnotherFileThrowsAndKeepsEarlierElements)
{
    manager().LoadFile(L"Values");
    try
    {
        manager().LoadFile(L"Conflict");
        FAIL() << "expected a name conflict";
    }
    catch (const engine_error& error)
    {
        EXPECT_STREQ("Resource name conflict.", error.what());
        // The error reports the line of the clashing element. Elements before it stay loaded, and
        // those after it are never made.
        EXPECT_EQ(113, error.GetLine());
    }
    // A file whose load threw is not counted as loaded, so its reference count stays 0.
    EXPECT_EQ(0, manager().GetFileReferenceCount(L"Conflict"));
    EXPECT_TRUE(ValueHandle<int>("BeforeConflict"));
    // An alias in Conflict, read before the clash and pointing at a name from Values, stays
    // registered and shares the Speed descriptor.
    EXPECT_EQ(manager().Find("Speed"), manager().Find("AliasIntoOtherFile"));
    EXPECT_FALSE(ValueHandle<int>("AfterConflict"));
    EXPECT_EQ(42, ValueHandle<int>("Count").GetValue()) << "the first file's value is untouched";
}

TEST_F(ResourceManagerTest, SyntaxErrorKeepsEarlierResourcesAndRetriesLater)
{
    EXPECT_THROW(manager().LoadFile(L"Broken"), xml_error);
    EXPECT_TRUE(ValueHandle<int>("BeforeError"));
    EXPECT_EQ(0, manager().GetFileReferenceCount(L"Broken"));
    EXPECT_THROW(manager().LoadFile(L"Broken"), xml_error) << "a failed file is read again, without a conflict";
}

TEST_F(ResourceManagerTest, SyntaxErrorKeepsEveryResourceParsedBeforeIt)
{
    // One block holds the whole text: the resources before the error came out of the same
    // parse as the error itself.
    std::string text = "<resources>";
    for (int i = 0; i < 100; ++i)
        text += "<int name='Early" + std::to_string(i) + "' value='" + std::to_string(i) + "'/>";
    // The last element is left unclosed, so the parse fails at the closing resources tag, after
    // all 100 Early elements were made.
    text += "<int name='Open'></resources>";
    EXPECT_THROW(LoadText(text, L"Cut"), xml_error);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(ValueHandle<int>(Label("Early" + std::to_string(i)))) << i;
    EXPECT_EQ(99, ValueHandle<int>("Early99").GetValue());
    EXPECT_EQ(0, manager().GetFileReferenceCount(L"Cut"));
}

// One 10 MB attribute value in a file: read in small blocks, expat before 2.6 parsed the
// unfinished value again for every block, which took minutes. The file is read once, in blocks
// that grow, so that what may be parsed again stays within a few times the file.
TEST_F(ResourceManagerTest, HugeAttributeValueLoadsInGrowingBlocksWithSteadyProgress)
{
    // 10u << 20 gives 10 MiB of one character, far larger than the 64 KB starting block.
    const std::string value(10u << 20, 'v');
    std::string text = "<resources>\n";
    for (int i = 0; i < 200; ++i)
        text += "  <int name='Small" + std::to_string(i) + "' value='" + std::to_string(i) + "'/>\n";
    text += "  <string name='Huge' value='" + value + "'/>\n  <int name='After' value='7'/>\n</resources>\n";
    // Written into the scratch user folder handed to the test file system, so the Open below finds
    // it as Huge.xml.
    std::ofstream(user.Path() + "/Huge.xml", std::ios::binary) << text;
    FilePath path(2, L"Huge", L".xml");
    ASSERT_TRUE(files.Get().Exists(path));
    // The deleter hands the stream back to the file system's Close rather than deleting it, on
    // every exit including a failed assertion.
    std::unique_ptr<IStream, std::function<void(IStream*)>> file(
        files.Get().Open(path, FileAccessRead, FileOpenExisting), [this](IStream* s) { files.Get().Close(s); });
    ASSERT_NE(nullptr, file);
    ASSERT_FALSE(IStream::CanReadOptimized(*file)) << "read in blocks, as a file is";

    CountingStream counted(*file);
    RecordingProgress progress;
    manager().Load(&counted, L"Huge", &progress);
    EXPECT_EQ(text.size(), counted.bytes) << "read once";
    // Blocks of 64 KB doubling to the end: 9 reads, 17 MB that may be parsed again; in blocks
    // of 64 KB throughout, 146 reads and 690 MB.
    EXPECT_LE(counted.reads, 16);
    EXPECT_LE(counted.rescannable, 3 * text.size());

    ValueHandle<std::wstring> huge("Huge");
    ASSERT_TRUE(huge);
    EXPECT_EQ(value.size(), huge.GetValue().size());
    EXPECT_EQ(7, ValueHandle<int>("After").GetValue());
    // The small elements before the value come in steps, though the file is read in large blocks.
    ASSERT_GT(progress.fractions.size(), 400u);
    // Report 200 comes about halfway through the small elements, a few kilobytes into a file of
    // over 10 MB, so it must still be below one percent.
    EXPECT_LT(progress.fractions[200], 0.01f);
    for (std::size_t i = 1; i < progress.fractions.size(); ++i)
        ASSERT_LE(progress.fractions[i - 1], progress.fractions[i]) << "report " << i;
    EXPECT_FLOAT_EQ(1.0f, progress.fractions.back());
}

TEST_F(ResourceManagerTest, UnloadRemovesOnlyAtZeroAndKeepsAliasesOfOtherFiles)
{
    manager().LoadFile(L"Values");
    // Borrower aliases a name from Values and also defines its own resource. Loading Values again
    // then raises its count to 2.
    LoadText("<r><alias name='Borrowed' src='Speed'/><int name='Own' value='1'/></r>", L"Borrower");
    manager().LoadFile(L"Values");

    manager().UnloadFile(L"Values");
    EXPECT_NE(nullptr, manager().Find("Speed")) << "still counted once";

    manager().UnloadFile(L"Values");
    EXPECT_EQ(nullptr, manager().Find("Speed"));
    EXPECT_EQ(nullptr, manager().Find("Borrowed")) << "the alias goes with its source's file";
    EXPECT_NE(nullptr, manager().Find("Own"));

    // Once its count has reached zero, the file loads again from scratch, with a count of 1.
    manager().LoadFile(L"Values");
    EXPECT_EQ(1, manager().GetFileReferenceCount(L"Values"));
    EXPECT_NE(nullptr, manager().Find("Speed"));
}

TEST_F(ResourceManagerTest, ProgressIsReportedToTheReceiver)
{
    RecordingProgress progress;
    manager().LoadFile(L"Values", &progress);
    ASSERT_GT(progress.fractions.size(), 10u);
    for (std::size_t i = 1; i < progress.fractions.size(); ++i)
        EXPECT_LE(progress.fractions[i - 1], progress.fractions[i]) << "report " << i;
    EXPECT_GT(progress.fractions.front(), 0.0f);
    EXPECT_LT(progress.fractions.front(), 1.0f) << "a file is read in blocks";
    EXPECT_FLOAT_EQ(1.0f, progress.fractions.back());
}

TEST_F(ResourceManagerTest, ProgressSkipsUnmadeResourcesAndCancelStopsTheLoad)
{
    RecordingProgress all;
    // Reported: start a, end a, start b (alias), end b, end c, end r.
    // Not: start r (no name), start c (no factory).
    LoadText("<r><int name='a'/><alias name='b' src='a'/><nofactory name='c'/></r>", L"Counted", &all);
    EXPECT_EQ(6u, all.fractions.size());

    RecordingProgress cancelling(1);
    LoadText("<r><int name='First'/><int name='Second'/></r>", L"Cancelled", &cancelling);
    // Only one report is recorded before IsCancelled turns true, yet First is registered while
    // Second never is.
    EXPECT_EQ(1u, cancelling.fractions.size());
    EXPECT_TRUE(ValueHandle<int>("First"));
    EXPECT_FALSE(ValueHandle<int>("Second"));
    EXPECT_EQ(1, manager().GetFileReferenceCount(L"Cancelled")) << "a cancelled file counts as loaded";
    LoadText("<r><int name='Second'/></r>", L"Cancelled");
    EXPECT_FALSE(ValueHandle<int>("Second")) << "a loaded file is not read again";
}

TEST_F(ResourceManagerTest, RegisteringAFactoryAgainReplacesIt)
{
    // Replaces the int factory with a float one. An int element loaded afterwards then makes a
    // float value, and ValueHandle<int> for it is empty.
    manager().RegisterFactory(L"int", new FloatResourceFactory());
    LoadText("<r><int name='NowFloat' value='1.5'/></r>", L"Replaced");
    EXPECT_FALSE(ValueHandle<int>("NowFloat"));
    EXPECT_FLOAT_EQ(1.5f, ValueHandle<float>("NowFloat").GetValue());
}

TEST_F(ResourceManagerTest, LookUpsWhileAnotherThreadLoads)
{
    std::string text = "<r>";
    for (int i = 0; i < 3000; ++i)
        text += "<int name='Threaded" + std::to_string(i) + "' value='" + std::to_string(i) + "'/>";
    text += "</r>";

    // Atomic because the loader thread sets it while this thread keeps polling it.
    std::atomic<bool> done(false);
    std::thread loader([&] {
        LoadText(text, L"Threaded");
        done = true;
    });
    // seen is only counted, never checked, because how many names appear before the load ends
    // depends on thread timing.
    int seen = 0;
    while (!done)
    {
        // Looks up every 97th name while the load runs. Any name found must already hold its own
        // value, never a half-made resource.
        for (int i = 0; i < 3000; i += 97)
        {
            ValueHandle<int> value(("Threaded" + std::to_string(i)).c_str());
            if (value)
            {
                EXPECT_EQ(i, value.GetValue());
                ++seen;
            }
        }
    }
    loader.join();
    // After join the load is complete, so even the last element must be found.
    EXPECT_EQ(2999, ValueHandle<int>("Threaded2999").GetValue());
    (void)seen;
}

namespace {

// Finds a name at every progress report, as the loading screen's thread may while a load runs.
class FindingProgress : public IResourceLoadProgress
{
public:
    explicit FindingProgress(const char* name) : name(name) {}
    void SetProgress(float) override
    {
        // Runs inside the load's progress call, so Find is called while the manager is still
        // adding resources. The cast gives null if the found descriptor is not an int wrapper.
        if (IResourceDescriptor* found = ResourceManager::Instance().Find(name))
            seen.push_back(dynamic_cast<Internal::ValueWrapper<int>*>(found));
    }
    bool IsCancelled() override { return false; }

    Label name;
    std::vector<Internal::ValueWrapper<int>*> seen;
};

}

// A resource replaced during a load (defined twice in one file, or taken over by an alias)
// stays readable through the pointer found before, until the manager goes (checked by the
// address sanitizer).
TEST_F(ResourceManagerTest, ReplacedResourcesStayValidForThoseWhoFoundThem)
{
    FindingProgress twice("Twice");
    LoadText("<r><int name='Twice' value='1'/><int name='Filler' value='0'/><int name='Twice' value='2'/>"
             "<int name='More' value='3'/></r>",
             L"Redefined", &twice);
    // An early report sees the first Twice and a later one the second. Front and back then point
    // to different wrappers, and both stay readable.
    ASSERT_GE(twice.seen.size(), 2u);
    ASSERT_NE(nullptr, twice.seen.front());
    EXPECT_EQ(1, *twice.seen.front()->GetValue());
    EXPECT_EQ(2, *twice.seen.back()->GetValue());
    EXPECT_EQ(2, ValueHandle<int>("Twice").GetValue());

    IResourceDescriptor* filler = manager().Find("Filler");
    ASSERT_NE(nullptr, filler);
    // An alias named Filler in another file takes over the existing entry here, with no conflict
    // error. The descriptor found above keeps its value 0 and its file name.
    LoadText("<r><alias name='Filler' src='More'/></r>", L"TakesOver");
    EXPECT_EQ(manager().Find("More"), manager().Find("Filler"));
    EXPECT_EQ(0, *dynamic_cast<Internal::ValueWrapper<int>&>(*filler).GetValue());
    EXPECT_EQ(L"Redefined", filler->GetFileName());
}

namespace {

// Makes an int resource from "value", or throws when the element says so.
class ThrowingFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader&) override
    {
        // A fail attribute, whatever its value, makes Create throw before anything is allocated.
        if (element.Has(L"fail"))
            throw engine_error("Test", 1, "factory failed");
        auto* wrapper = new Internal::ValueWrapper<int>(fileName, name, element);
        // value defaults to 0 when the element has no value attribute.
        wrapper->value = element.GetInt(L"value", 0);
        return wrapper;
    }
};

}

// A factory that throws while redefining a name: the load fails, the earlier resource stays
// readable through a pointer found before, and a new name that failed leaves no entry.
TEST_F(ResourceManagerTest, ThrowingFactoryKeepsTheReplacedResourceAndAddsNothing)
{
    manager().RegisterFactory(L"risky", new ThrowingFactory());
    LoadText("<r><risky name=\"Kept\" value=\"7\"/></r>", L"Risky");
    IResourceDescriptor* kept = manager().Find("Kept");
    ASSERT_NE(nullptr, kept);

    manager().UnloadFile(L"Risky");  // no file on disk: the name stays registered
    // Reloading Risky redefines Kept through a factory that throws, so the load fails and leaves
    // the entry empty.
    EXPECT_THROW(LoadText("<r><risky name=\"Kept\" fail=\"1\"/></r>", L"Risky"), engine_error);
    EXPECT_EQ(nullptr, manager().Find("Kept")) << "the entry emptied by the redefinition stays empty";
    EXPECT_EQ(L"Risky", kept->GetFileName()) << "the replaced resource lives on until the manager goes";

    EXPECT_THROW(LoadText("<r><risky name=\"Fresh\" fail=\"1\"/></r>", L"Other"), engine_error);
    EXPECT_EQ(nullptr, manager().Find("Fresh"));
    // A later file defining Fresh loads without a name conflict, which shows the failed Create
    // left nothing under that name.
    LoadText("<r><int name=\"Fresh\" value=\"3\"/></r>", L"Third");
    EXPECT_EQ(3, ValueHandle<int>("Fresh").GetValue()) << "no conflict with a half-made entry";
}

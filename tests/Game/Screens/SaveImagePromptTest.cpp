// The save-picture prompt on a private documents folder: names typed into its field, its buttons
// clicked through posted mouse messages, the written file read back with libpng.
#include "Main/Application.h"
#include "App/LocalizedTextManager.h"
#include "Application/Looper.h"
#include "Base/KeyCodes.h"
#include "Base/IStream.h"
#include "Base/Utf8.h"
#include "Graphics/Image.h"
#include "Platform/IFileSystemPartition.h"
#include "Platform/System/System.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Scene/Controls/TextEditNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/SaveImagePromptMode.h"

#include "Game/ScreenTestSupport.h"
#include "Game/Screens/SavedPicture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace Tavrin;
namespace fs = std::filesystem;

namespace {

using GameTest::ReadBack;
using GameTest::ReadWithLibpng;

// A stream that takes at most `limit` bytes, then reports short writes (a full disk).
class LimitedStream : public IStream
{
public:
    LimitedStream(IStream* inner, long limit, int& live, std::function<void()> onWrite)
        : inner(inner),
          limit(limit),
          live(live),
          onWrite(std::move(onWrite))
    {
        ++live;
    }
    ~LimitedStream() override
    {
        delete inner;
        --live;
    }
    std::wstring GetName() const override { return inner->GetName(); }
    unsigned GetCapabilities() const override { return inner->GetCapabilities(); }
    unsigned GetSize() const override { return inner->GetSize(); }
    bool AtEnd() const override { return inner->AtEnd(); }
    unsigned Read(void* buffer, unsigned count) override { return inner->Read(buffer, count); }
    unsigned ReadOptimized(const void*& data, unsigned count) override { return inner->ReadOptimized(data, count); }
    unsigned Write(const void* buffer, unsigned count) override
    {
        if (onWrite)
            onWrite();
        if (limit >= 0 && written + long(count) > limit)
            count = unsigned(limit - written);
        unsigned done = inner->Write(buffer, count);
        written += long(done);
        return done;
    }
    void Seek(int origin, int offset) override { inner->Seek(origin, offset); }
    unsigned Tell() const override { return inner->Tell(); }

private:
    IStream* inner;
    long limit;
    long written = 0;
    int& live;
    std::function<void()> onWrite;
};

// The documents folder on disk, whose written streams can be made to fail after some bytes.
class DocumentsPartition : public IFileSystemPartition
{
public:
    explicit DocumentsPartition(const std::wstring& root) : disk(root) {}

    bool Exists(FilePath& path) override { return disk.Exists(path); }
    bool Find(const FilePath& pattern, std::vector<FilePath>& out) override { return disk.Find(pattern, out); }
    IStream* Open(const FilePath& path, int access, int creation) override
    {
        IStream* stream = disk.Open(path, access, creation);
        if (!stream || !(access & FileAccessWrite))
            return stream;
        return new LimitedStream(stream, writeLimit, liveStreams, duringWrite);
    }
    void Delete(const FilePath& path) override { disk.Delete(path); }
    bool DeleteLeftover(const FilePath& path) override { return disk.DeleteLeftover(path); }
    void Lock() override { disk.Lock(); }
    void Unlock() override { disk.Unlock(); }
    bool Rename(const FilePath& from, const FilePath& to) override { return disk.Rename(from, to); }
    bool RenameToNew(const FilePath& from, const FilePath& to) override { return disk.RenameToNew(from, to); }

    long writeLimit = -1;  // bytes each written stream takes; -1 for no limit
    int liveStreams = 0;  // written streams not closed yet
    std::function<void()> duringWrite;  // called before every write to a stream

private:
    Win32FileSystemPartition disk;
};

// A picture with every kind of alpha: opaque, half and clear pixels in a pattern.
std::unique_ptr<Image> TestPicture()
{
    auto image = std::make_unique<Image>(48, 36);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 48; ++x)
        {
            const std::uint32_t alpha = (x + y) % 3 == 0 ? 0xFF : (x + y) % 3 == 1 ? 0x80 : 0x00;
            image->SetPixel(x, y, alpha << 24 | std::uint32_t(x * 5) << 16 | std::uint32_t(y * 7) << 8 | 0x5A);
        }
    return image;
}

class SaveImagePromptTest : public GameTest::ScreenTest
{
protected:
    void SetUp() override
    {
        setenv("XDG_DOCUMENTS_DIR", documentsHome.Path().c_str(), 1);
        ScreenTest::SetUp();
        documents = new DocumentsPartition(GetDocumentsFolder());
        files->AddPartition(3, documents);
        picture = TestPicture();
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        unsetenv("XDG_DOCUMENTS_DIR");
    }

    std::vector<const char*> ScreenGroups() override { return {"MainMenuMode", "ProfileMode", "DressUpMode"}; }

    SaveImagePromptMode* OpenPrompt()
    {
        auto* prompt = new SaveImagePromptMode(*picture);
        PushMode(prompt);
        Step();
        return prompt;
    }

    static void Step()
    {
        GetLooper().ProcessModeOperations();
        GetLooper().Update(0.02f);
        GetLooper().ProcessModeOperations();
    }

    static ApplicationMode* Top() { return GetLooper().GetModes().empty() ? nullptr : GetLooper().GetModes().back(); }

    void ClickButton(SaveImagePromptMode* prompt, const char* name)
    {
        SceneNode* node = FindNode(prompt->GetRootNode(), {ObjectID("SaveFile"), ObjectID(name)});
        ASSERT_NE(node, nullptr);
        const Rect<float>& bounds = node->GetWorldBounds();
        PostClick(int(bounds.x + bounds.width / 2), int(bounds.y + bounds.height / 2));
        Step();
    }

    static void TypeName(SaveImagePromptMode* prompt, const std::wstring& name)
    {
        auto* field = dynamic_cast<TextEditNode*>(prompt->FindByName(Label("AccountName")));
        ASSERT_NE(field, nullptr);
        field->SetText(name);
    }

    static std::wstring Shown(SaveImagePromptMode* prompt, const char* node)
    {
        auto* text = FindNode<StyledTextSpriteNode>(prompt->GetRootNode(), {ObjectID("SaveFile"), ObjectID(node)});
        std::wstring shown;
        if (text)
            for (const auto& run : text->GetRuns())
                shown += run.text;
        return shown;
    }

    static std::wstring Text(const char* key) { return LocalizedTextManager::Instance().GetText(key); }

    std::string Folder() const { return WideToUtf8(GetDocumentsFolder()); }

    // Every file below the documents home, as paths relative to it.
    std::vector<std::string> FilesOnDisk() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(documentsHome.Path()))
            if (entry.is_regular_file())
                names.push_back(fs::relative(entry.path(), documentsHome.Path()).string());
        return names;
    }

    Application application;  // the game's record: product name and legal notice
    TestSupport::TempFolder documentsHome;
    DocumentsPartition* documents = nullptr;  // owned by the file system
    std::unique_ptr<Image> picture;
};

TEST_F(SaveImagePromptTest, SavesTheNamedPictureAsPngWithItsAlphaAndTextsBeforeThePixels)
{
    SaveImagePromptMode* prompt = OpenPrompt();
    ASSERT_EQ(Top(), prompt);
    EXPECT_FALSE(prompt->IsOpaque());
    EXPECT_EQ(Shown(prompt, "Title"), Text("DressUpMode.SaveFile.Title"));
    EXPECT_EQ(Shown(prompt, "Instructions"), Text("DressUpMode.SaveFile.Instructions"));
    EXPECT_EQ(Shown(prompt, "fileLocation"), Text("DressUpMode.SaveFile.Path"));
    EXPECT_EQ(Shown(prompt, "address"), SaveImagePromptMode::AddressText(GetDocumentsFolder()));
    auto* field = dynamic_cast<TextEditNode*>(prompt->FindByName(Label("AccountName")));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->HasFocus());

    // The prompt keeps its own copy: the caller's picture may change or go.
    const std::unique_ptr<Image> expected(picture->Clone());
    picture->SetPixel(0, 0, 0x12345678);
    picture.reset();

    // The file system's index is pinned (as after start-up) while a picture already lies there.
    std::ofstream(Folder() + "/older.png") << "x";
    files->Lock();
    Post(Host::WM_KEYDOWN, 'L', 0);
    Post(Host::WM_KEYDOWN, 'O', 0);
    Post(Host::WM_KEYDOWN, 'O', 0);
    Post(Host::WM_KEYDOWN, 'K', 0);
    Drain();
    Step();
    EXPECT_EQ(field->GetText(), L"look");
    ClickButton(prompt, "OKButton");
    EXPECT_NE(Top(), prompt) << "a saved picture closes the prompt";

    const ReadBack png = ReadWithLibpng(Folder() + "/look.png");
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, expected->GetWidth());
    EXPECT_EQ(png.height, expected->GetHeight());
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(png.bitDepth, 8);
    ASSERT_EQ(png.textsBeforePixels.count("Copyright"), 1u);
    ASSERT_EQ(png.textsBeforePixels.count("Software"), 1u);
    EXPECT_EQ(png.textsBeforePixels.at("Copyright"), "Strutvale (c) Dravenix. All rights reserved.");
    EXPECT_EQ(png.textsBeforePixels.at("Software"), "Strutvale");
    ASSERT_EQ(png.pixels.size(), std::size_t(expected->GetWidth() * expected->GetHeight()));
    EXPECT_TRUE(std::equal(png.pixels.begin(), png.pixels.end(), expected->GetPixels()));

    // Found through the pinned index, with nothing else left behind.
    FilePath saved(3, L"LOOK", L".png");
    EXPECT_TRUE(files->Exists(saved));
    EXPECT_EQ(saved.name, L"look");
    files->Unlock();
    EXPECT_EQ(FilesOnDisk().size(), 2u);
    EXPECT_EQ(documents->liveStreams, 0);
}

TEST_F(SaveImagePromptTest, NamesThatCouldLeaveTheFolderAreRefusedWithTheErrorText)
{
    SaveImagePromptMode* prompt = OpenPrompt();
    const std::wstring refused[] = {L"",
                                    L"   ",
                                    L"a/b",
                                    L"../up",
                                    L"..\\up",
                                    L"back\\slash",
                                    L"c:look",
                                    L"tab\there",
                                    L"bell\a",
                                    L"\x7f"
                                    L"del",
                                    L".",
                                    L"..",
                                    L".hidden"};
    for (const std::wstring& name : refused)
    {
        SCOPED_TRACE(TestSupport::Quoted(name));
        EXPECT_FALSE(SaveImagePromptMode::IsValidFileName(name));
        TypeName(prompt, name);
        ClickButton(prompt, "OKButton");
        EXPECT_EQ(Top(), prompt);
        EXPECT_EQ(Shown(prompt, "Instructions"), Text("DressUpMode.SaveFile.Error"));
    }
    // Longer than 64 characters: the field cuts typing there, the writer refuses it anyway.
    using Outcome = SaveImagePromptMode::SaveOutcome;
    EXPECT_EQ(prompt->WriteImage(std::wstring(65, L'a')), Outcome::NameRefused);
    EXPECT_TRUE(FilesOnDisk().empty());

    // Blanks inside, punctuation and 64 characters are fine; the extension is always added.
    EXPECT_EQ(prompt->WriteImage(std::wstring(64, L'b')), Outcome::Saved);
    EXPECT_EQ(prompt->WriteImage(L"my look, 2"), Outcome::Saved);
    EXPECT_EQ(prompt->WriteImage(L"look.png"), Outcome::Saved);
    EXPECT_TRUE(fs::exists(Folder() + "/" + std::string(64, 'b') + ".png"));
    EXPECT_TRUE(fs::exists(Folder() + "/my look, 2.png"));
    EXPECT_TRUE(fs::exists(Folder() + "/look.png.png"));
    EXPECT_EQ(FilesOnDisk().size(), 3u);
}

// A taken name is told as taken, not as a name of wrong characters.
TEST_F(SaveImagePromptTest, AnExistingFileIsNeverOverwritten)
{
    std::ofstream(Folder() + "/look.png") << "mine";
    SaveImagePromptMode* prompt = OpenPrompt();
    TypeName(prompt, L"look");
    ClickButton(prompt, "OKButton");
    EXPECT_EQ(Top(), prompt);
    EXPECT_EQ(Shown(prompt, "Instructions"), Text("DressUpMode.SaveFile.NameTaken"));
    EXPECT_NE(Text("DressUpMode.SaveFile.NameTaken"), Text("DressUpMode.SaveFile.Error"));
    EXPECT_EQ(prompt->WriteImage(L"LOOK"), SaveImagePromptMode::SaveOutcome::NameTaken) << "names ignore case";
    std::ifstream kept(Folder() + "/look.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine");

    TypeName(prompt, L"look2");
    ClickButton(prompt, "OKButton");
    EXPECT_NE(Top(), prompt);
    EXPECT_TRUE(ReadWithLibpng(Folder() + "/look2.png").ok);
}

// Whatever holds the picture's name, there before the save or made while it writes, is kept as it
// is and the name is told as taken, never as a full disk: a folder (in any case, or a link to one),
// a link, a FIFO. Nothing is written into a folder there and no temporary file stays behind.
TEST_F(SaveImagePromptTest, WhateverHoldsTheNameIsKeptAndTheNameIsTaken)
{
    TestSupport::TempFolder outside;
    const std::string kept = outside.Path() + "/kept.txt";
    std::ofstream(kept) << "not a picture";
    struct Case
    {
        const char* what;
        const char* name;  // of the entry made, in the documents folder
        std::function<void(const std::string&)> make;
        bool duringWrite;  // made while the picture is written, not before
    };
    const auto folder = [](const std::string& at) { fs::create_directory(at); };
    const Case cases[] = {
        {"a folder", "look.png", folder, false},
        {"a folder in another case", "LOOK.PNG", folder, false},
        {"a link to a folder", "look.png",
         [&](const std::string& at) { fs::create_directory_symlink(outside.Path(), at); }, false},
        {"a link", "look.png", [&](const std::string& at) { fs::create_symlink(kept, at); }, false},
        {"a dangling link", "look.png", [&](const std::string& at) { fs::create_symlink(kept + ".no", at); }, false},
        {"a FIFO", "look.png", [](const std::string& at) { ASSERT_EQ(0, mkfifo(at.c_str(), 0600)); }, false},
        {"a folder made meanwhile", "look.png", folder, true},
        {"a file made meanwhile", "look.png", [](const std::string& at) { std::ofstream(at) << "mine"; }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string at = Folder() + "/" + c.name;
        if (c.duringWrite)
            documents->duringWrite = [&] {
                if (!fs::exists(fs::symlink_status(at)))
                    c.make(at);
            };
        else
            c.make(at);
        SaveImagePromptMode* prompt = OpenPrompt();
        TypeName(prompt, L"look");
        ClickButton(prompt, "OKButton");
        documents->duringWrite = nullptr;
        ASSERT_EQ(Top(), prompt) << "the prompt stays open";
        EXPECT_EQ(Shown(prompt, "Instructions"), Text("DressUpMode.SaveFile.NameTaken"));
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{c.name}) << "no temporary file left";
        if (fs::is_directory(fs::symlink_status(at)))
        {
            EXPECT_TRUE(fs::is_empty(at));
        }
        EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(outside.Path()), fs::directory_iterator()),
                  std::vector<fs::path>{kept});
        std::ifstream in(kept);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a picture");
        ClickButton(prompt, "CancelButton");
        fs::remove(at);
    }
}

// A full disk: the prompt blames the disk, not the name, and nothing stays behind.
TEST_F(SaveImagePromptTest, AWriteThatFailsHalfwayLeavesNothingAndKeepsThePromptOpen)
{
    SaveImagePromptMode* prompt = OpenPrompt();
    // The whole file's size, then a stream that takes half of it.
    ASSERT_EQ(prompt->WriteImage(L"probe"), SaveImagePromptMode::SaveOutcome::Saved);
    const long size = long(fs::file_size(Folder() + "/probe.png"));
    fs::remove(Folder() + "/probe.png");
    documents->writeLimit = size / 2;

    TypeName(prompt, L"look");
    ClickButton(prompt, "OKButton");
    EXPECT_EQ(Top(), prompt);
    EXPECT_EQ(Shown(prompt, "Instructions"), Text("DressUpMode.SaveFile.DiskError"));
    EXPECT_EQ(documents->liveStreams, 0) << "the stream is closed";
    EXPECT_TRUE(FilesOnDisk().empty()) << "no partial file, no taken name";

    // The disk has room again: the same name now saves and closes the prompt.
    documents->writeLimit = -1;
    ClickButton(prompt, "OKButton");
    EXPECT_NE(Top(), prompt);
    const ReadBack png = ReadWithLibpng(Folder() + "/look.png");
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(long(fs::file_size(Folder() + "/look.png")), size);
}

// A save cut off by a crash can stop anywhere in the write: nothing holds the name meanwhile, and
// the temporary file it leaves behind neither fails the next save nor keeps the name taken.
TEST_F(SaveImagePromptTest, ACutOffSaveNeverBlocksTheName)
{
    const std::string target = Folder() + "/look.png";
    int writes = 0, nameTaken = 0;
    documents->duringWrite = [&] {
        ++writes;
        nameTaken += fs::exists(target) ? 1 : 0;
    };
    SaveImagePromptMode* prompt = OpenPrompt();
    ASSERT_EQ(prompt->WriteImage(L"look"), SaveImagePromptMode::SaveOutcome::Saved);
    EXPECT_GT(writes, 0);
    EXPECT_EQ(nameTaken, 0) << "the name is free until the picture is whole";
    documents->duringWrite = nullptr;
    const long size = long(fs::file_size(target));

    // What a crash halfway leaves: half a picture in the temporary file, no picture.
    fs::rename(target, target + ".tmp");
    fs::resize_file(target + ".tmp", std::uintmax_t(size / 2));
    TypeName(prompt, L"look");
    ClickButton(prompt, "OKButton");
    EXPECT_NE(Top(), prompt);
    EXPECT_TRUE(ReadWithLibpng(target).ok);
    EXPECT_EQ(long(fs::file_size(target)), size);
    EXPECT_EQ(FilesOnDisk().size(), 1u) << "the leftover is gone";
}

// Whatever stands at the temporary name is left as it is and never written through: a link (the
// file it points to, outside the folder, stays as it was), a folder, a FIFO. The picture is saved
// whole through a name of its own beside it, and nothing else is left.
TEST_F(SaveImagePromptTest, WhatStandsAtTheTemporaryNameNeitherBlocksNorIsWrittenThrough)
{
    TestSupport::TempFolder outside;
    const std::string kept = outside.Path() + "/kept.txt";
    std::ofstream(kept) << "not a picture";
    const std::string temporary = Folder() + "/look.png.tmp";
    struct Case
    {
        const char* what;
        std::function<void()> plant;
        fs::file_type left;
    };
    const Case cases[] = {
        {"a link", [&] { fs::create_symlink(kept, temporary); }, fs::file_type::symlink},
        {"a folder", [&] { fs::create_directory(temporary); }, fs::file_type::directory},
        {"a FIFO", [&] { ASSERT_EQ(0, mkfifo(temporary.c_str(), 0600)); }, fs::file_type::fifo},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.plant();
        SaveImagePromptMode* prompt = OpenPrompt();
        TypeName(prompt, L"look");
        ClickButton(prompt, "OKButton");
        EXPECT_NE(Top(), prompt);
        EXPECT_TRUE(ReadWithLibpng(Folder() + "/look.png").ok);
        std::ifstream in(kept);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a picture");
        EXPECT_EQ(fs::symlink_status(temporary).type(), c.left);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"look.png", "look.png.tmp"})) << "nothing else left";
        fs::remove(temporary);
        fs::remove(Folder() + "/look.png");
    }
}

TEST_F(SaveImagePromptTest, CancelWritesNothingAlsoAfterAFailedAttempt)
{
    SaveImagePromptMode* prompt = OpenPrompt();
    TypeName(prompt, L"a/b");
    ClickButton(prompt, "OKButton");
    ASSERT_EQ(Top(), prompt);
    TypeName(prompt, L"fine");
    ClickButton(prompt, "CancelButton");
    EXPECT_NE(Top(), prompt);
    EXPECT_TRUE(FilesOnDisk().empty());
}

// With the focus in the name field, as the prompt opens: Enter saves, Escape leaves.
TEST_F(SaveImagePromptTest, EnterSavesAndEscapeLeaves)
{
    const auto press = [this](int key) {
        Post(Host::WM_KEYDOWN, Host::WPARAM(key), 0);
        Drain();
        Step();
    };
    SaveImagePromptMode* prompt = OpenPrompt();
    TypeName(prompt, L"kept");
    press(KeyCodes::VK_ESCAPE);
    EXPECT_NE(Top(), prompt);
    EXPECT_TRUE(FilesOnDisk().empty());

    prompt = OpenPrompt();
    TypeName(prompt, L"look");
    press(KeyCodes::VK_RETURN);
    EXPECT_NE(Top(), prompt);
    EXPECT_TRUE(ReadWithLibpng(Folder() + "/look.png").ok);
}

// Every text the instructions line can show ends above the name field.
TEST_F(SaveImagePromptTest, InstructionsAndErrorsEndAboveTheNameField)
{
    SaveImagePromptMode* prompt = OpenPrompt();
    auto* line =
        FindNode<StyledTextSpriteNode>(prompt->GetRootNode(), {ObjectID("SaveFile"), ObjectID("Instructions")});
    SceneNode* field = FindNode(prompt->GetRootNode(), {ObjectID("SaveFile"), ObjectID("field")});
    ASSERT_TRUE(line && field);
    for (const char* key : {"DressUpMode.SaveFile.Instructions", "DressUpMode.SaveFile.Error",
                            "DressUpMode.SaveFile.NameTaken", "DressUpMode.SaveFile.DiskError"})
    {
        SCOPED_TRACE(key);
        line->SetText(Text(key));
        EXPECT_LE(line->GetWorldBounds().y + float(line->GetLayout().totalHeight), field->GetWorldBounds().y - 4);
    }
}

// Characters differ in width: a short folder shows whole, a long one of wide letters loses its
// middle, and either way it stays on one line inside the panel and ends with the game's folder.
TEST_F(SaveImagePromptTest, TheFolderFitsOneLineInsideThePanel)
{
    const std::string home = documentsHome.Path();
    for (const std::string& folder :
         {home, home + "/" + std::string(12, 'W'), home + "/" + std::string(24, 'W') + "/" + std::string(20, 'm')})
    {
        SCOPED_TRACE(folder);
        setenv("XDG_DOCUMENTS_DIR", folder.c_str(), 1);
        SaveImagePromptMode* prompt = OpenPrompt();
        const std::wstring whole = GetDocumentsFolder(), shown = Shown(prompt, "address");
        if (whole.size() <= 40)
        {
            EXPECT_EQ(shown, whole);
        }
        const std::wstring game = whole.substr(whole.rfind(L'/'));
        EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), game.size())), game);

        auto* address =
            FindNode<StyledTextSpriteNode>(prompt->GetRootNode(), {ObjectID("SaveFile"), ObjectID("address")});
        ASSERT_NE(address, nullptr);
        ASSERT_EQ(address->GetLayout().lines.size(), 1u);
        const Rect<float>& box = address->GetWorldBounds();
        const float middle = box.x + box.width / 2, half = float(address->GetLayout().lines[0].width) / 2;
        const Rect<float> panel =
            FindNode(prompt->GetRootNode(), {ObjectID("SaveFile"), ObjectID("panel")})->GetWorldBounds();
        EXPECT_GE(middle - half, panel.x + 16);
        EXPECT_LE(middle + half, panel.x + panel.width - 16);
        ClickButton(prompt, "CancelButton");
        ASSERT_NE(Top(), prompt);
    }
}

TEST(SaveImagePromptAddress, TheFolderShowsAsTypedAndLongOnesLoseTheirMiddle)
{
    const std::wstring longFolder = L"/home/ada/" + std::wstring(40, L'x') + L"/Documents/Strutvale";
    const struct
    {
        std::wstring folder, shown;
    } cases[] = {
        {L"/home/ada/Documents/Strutvale", L"/home/ada/Documents/Strutvale"},
        {L"C:\\Docs\\Game\\", L"C:\\Docs\\Game\\"},
        {L"R&D <pics>", L"R&D <pics>"},
        {longFolder, L"/home/.../Documents/Strutvale"},
        {L"/" + std::wstring(80, L'y'), L"/" + std::wstring(SaveImagePromptMode::MaxAddressLength - 4, L'y') + L"..."},
    };
    for (const auto& c : cases)
    {
        const std::wstring shown = SaveImagePromptMode::AddressText(c.folder);
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(shown.size(), SaveImagePromptMode::MaxAddressLength);
    }
}

}

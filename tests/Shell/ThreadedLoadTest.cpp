// Resource groups of every kind loaded on a worker thread while the main thread looks
// resources up, draws a scene through the hardware platform and plays sounds, as the game's
// loading screen does. Run under the thread sanitizer too (scripts/test).
#include "Audio/Audio.h"
#include "Audio/BASSAudioPlatform.h"
#include "Audio/BASSSound.h"
#include "Audio/SoundList.h"
#include "Base/Random.h"
#include "Base/Thread.h"
#include "Framework/IResourceLoadProgress.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueHandle.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/Drawing.h"
#include "Graphics/FilmStrip.h"
#include "Graphics/Font.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "Graphics/Window.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/Host/HostTestHooks.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Sprites/SpriteType.h"
#include "Scene/Tree/SceneFactories.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/UI/Layout.h"
#include "Shell/Display.h"
#include "Shell/GraphicsPlatformFactory.h"
#include "Shell/Win32ApplicationPlatform.h"
#include "Audio/AudioEngineFixture.h"
#include "support/GoldenPicture.h"
#include "support/SoundFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Tavrin;

// Named, not anonymous: the unity build puts this file in one unit with others.
namespace ThreadedLoad {

// The window is set to this size in SetUp and the read-back frame is indexed with SceneWidth as
// its row stride; the Panel node at x 60, y 50, 100 by 60, ends exactly at the right edge (60 +
// 100 = 160).
constexpr int SceneWidth = 160;
constexpr int SceneHeight = 120;
constexpr int PictureCount = 24;

// Picture i of the "Pictures" group: one opaque colour, 40 x 30.
std::uint32_t PictureColor(int i)
{
    // Red is 20 + 9i and green 200 - 7i, with blue fixed; over i = 0 to 23 these run 20 to 227 and
    // 200 to 39, so no channel leaves 0 to 255 and spills into its neighbour. For example, i = 0
    // gives 0xFF14C840.
    return 0xFF000000u | (std::uint32_t(20 + i * 9) << 16) | (std::uint32_t(200 - i * 7) << 8) | 0x40u;
}

// Lower-case stems name files ("pic3") and capitalised ones name resources ("Pic3", "Count199").
std::string Name(const char* stem, int i)
{
    return stem + std::to_string(i);
}

// The worker: loads the groups in order with itself as the progress sink. After each few
// reports it waits for the main thread to draw a frame, so loading and drawing overlap however
// fast either side runs.
class GroupLoader : public IEntryPoint, public IResourceLoadProgress
{
public:
    explicit GroupLoader(std::vector<std::wstring> groups) : groups(std::move(groups)) {}

    // Runs on the worker thread, so every SetProgress and IsCancelled call the manager makes
    // through this sink comes from that thread.
    void Run() override
    {
        for (const std::wstring& group : groups)
        {
            // Groups load in list order, and the order matters: Scenes.xml refers to Frames,
            // FirstPic, Small and Pic1 from Pictures.xml, and to BootScreen, which the main thread
            // loaded first.
            ResourceManager::Instance().LoadFile(group, this);
            // Written without a lock, like the game's own lists its factories fill: read by the
            // main thread only once the thread has ended.
            loaded.push_back(group);
        }
    }

    // Every eighth report blocks the worker until the main thread has drawn count / 8 frames. For
    // example, the 16th report waits for framesDrawn to reach 2. Cancellation ends the wait so
    // StopWorker's join cannot hang on it.
    void SetProgress(float fraction) override
    {
        int count;
        {
            std::lock_guard<std::mutex> guard(lock);
            progress = fraction;
            count = ++reports;
        }
        if (count % 8 == 0)
        {
            const int wanted = count / 8;
            // Busy-waits with yield; framesDrawn is stored by the main thread after each frame.
            while (framesDrawn.load() < wanted && !cancelled.load())
                std::this_thread::yield();
        }
    }

    // Returns the flag StopWorker sets when the test ends.
    bool IsCancelled() override { return cancelled.load(); }

    // Called by the main thread each pass; it takes the same lock the worker writes under.
    float GetProgress()
    {
        std::lock_guard<std::mutex> guard(lock);
        return progress;
    }

    // Groups are fixed at construction. Loaded is written only by the worker and compared only
    // after the thread ends. FramesDrawn is stored by the main thread and read by the worker.
    // Cancelled is set by StopWorker.
    std::vector<std::wstring> groups;
    std::vector<std::wstring> loaded;
    std::atomic<int> framesDrawn{0};
    std::atomic<bool> cancelled{false};

private:
    // Guards progress and reports, which the worker writes and the main thread reads.
    std::mutex lock;
    float progress = 0.0f;
    int reports = 0;
};

// A node tree that no mode owns: children first.
struct TreeDeleter
{
    // Deletes depth first, children before their parent. The loop walks a copy of the child list,
    // which deleting the children cannot alter.
    void operator()(SceneNode* node) const
    {
        const std::vector<SceneNode*> children(node->GetChildren().begin(), node->GetChildren().end());
        for (SceneNode* child : children)
            (*this)(child);
        delete node;
    }
};
using SceneTree = std::unique_ptr<SceneNode, TreeDeleter>;

// SetUp builds the window, graphics platform, file system, factories, random streams and audio,
// then writes the data files. TearDown takes them down again.
class ThreadedLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform = std::make_unique<Win32ApplicationPlatform>();
        platform->Initialize();  // picture and font factories
        // The data partition is the test's folder.
        delete &GetFileSystem();
        // Replaces the file system Initialize made. Partition 1 is the data folder WriteFixtures
        // fills, so LoadFile finds Boot.xml and the rest there.
        files = std::make_unique<Win32FileSystem>();
        files->AddPartition(1, new Win32FileSystemPartition(data.WidePath()));
        files->AddPartition(2, new Win32FileSystemPartition(user.WidePath()));

        Window::ResetState();
        Host::ClearInjectedDisplayResults();
        if (CDisplay::Exists())
            CDisplay::Get().SetUse3D(true);  // another test may have latched the software platform
        // Passes the requested kind through unchanged; the test then expects the platform's name
        // to be D3D7.
        Window::SetPlatformFactory(+[](unsigned kind) { return CreateDisplayGraphicsPlatform(kind); });
        // Captures presented frames so ReadLastPresented can return the last one at the end of the
        // test.
        Host::SetPresentCapture(true);
        // A window of the scene's size. Setting the mode creates the graphics platform, so
        // graphics is read only after this call.
        Window::SetMode(WindowMode{0, 1, SceneWidth, SceneHeight});
        graphics = GetGraphicsPlatform();

        // Factories are registered before any LoadFile, so every element in the XML files has a
        // factory to build it.
        RegisterValueResourceFactories();
        RegisterSceneFactories();
        RegisterLayoutResourceFactory();
        // Random streams exist before any sound loads or plays, with a fixed seed;
        // DestroyRandomStreams in TearDown pairs with this call.
        CreateRandomStreams(77);
        // The dummy driver's own thread mixes, as a real device's does.
        audio = std::make_unique<BASSAudioPlatform>(Host::BASS_DEVICE_DEFAULT);
        audio->Initialize();
        audio->SetActive(true);
        // Last, because the fixtures are written into the data folder the partition already points
        // at.
        WriteFixtures();
    }

    void TearDown() override
    {
        // Audio stops first. The resource manager, which holds the loaded sounds and images, is
        // then deleted while the audio and graphics platform objects still exist.
        if (audio)
            audio->Shutdown();
        // The manager exists only if something asked for it, for example when a skipped test never
        // reached Instance.
        if (HasResourceManager())
            delete &ResourceManager::Instance();
        audio.reset();
        ClearNodeFactories();
        if (IGraphicsPlatform* current = GetGraphicsPlatform())
        {
            current->Shutdown();
            delete current;
        }
        Host::SetPresentCapture(false);
        Window::SetPlatformFactory(nullptr);
        Window::ResetState();
        SetWindowModeSwitch(nullptr);  // setting the mode installed the window's switch
        files.reset();
        platform->Shutdown();
        platform.reset();
        DestroyRandomStreams();
    }

    void Write(const std::string& name, const std::string& bytes) const
    {
        // Binary mode writes the bytes unchanged. The temporary stream closes at the end of the
        // statement, so the file is complete before anything reads it.
        std::ofstream(data.Path() + "/" + name, std::ios::binary) << bytes;
    }

    void Copy(const std::string& fixture, const std::string& name) const
    {
        // Moves a checked-in test data file into the data folder under the name the XML uses.
        Write(name, TestSupport::ReadDataFile(fixture));
    }

    void WritePicture(const std::string& name, int w, int h, std::uint32_t color) const
    {
        // One colour over every pixel, so any pixel read back identifies the picture.
        std::vector<std::uint32_t> pixels(std::size_t(w) * h, color);
        ASSERT_TRUE(TestSupport::WritePng(data.Path() + "/" + name + ".png", pixels.data(), w, h));
    }

    void WriteFixtures()
    {
        // What the loading screen needs, loaded before the worker starts.
        WritePicture("splash", 32, 24, 0xFFE0C020u);
        Copy("Graphics/fonts/tiny2.png", "tiny2.png");
        Copy("Graphics/fonts/tiny2.txt", "tiny2.txt");
        Write("logo.wav", AudioTest::ConstantWav(2000, 0.25f));
        // Everything the loading screen needs; the text attribute escapes <b> so the styled text
        // node receives the markup as text. Panel later embeds BootScreen through sceneref.
        Write("Boot.xml", R"(<resources>
  <image name="Splash" src="splash"/>
  <font name="Tiny" src="tiny2"/>
  <sound name="SFX_Logo" src="logo"/>
  <string name="Tip" value="AVA"/>
  <scenelayout name="BootScreen">
    <scenenode width="160" height="120">
      <staticspritenode src="Splash" x="4" y="4"/>
      <styledtextspritenode font="Tiny" text="AV&lt;b&gt;A&lt;/b&gt;" x="4" y="40" width="100"/>
      <textspritenode font="Tiny" textResource="Tip" x="4" y="60"/>
      <rectnode width="50" height="4" x="4" y="100" color="#20C020FF"/>
    </scenenode>
  </scenelayout>
</resources>)");

        // Pictures: PNG, JPEG, GIF, a PNG with a GIF mask, pre-rotated copies, a film strip and an
        // image list, and an alias.
        std::string pictures = "<resources>\n";
        // Each i writes the file pic<i>.png and the resource Pic<i> pointing at it; src values
        // omit the extension.
        for (int i = 0; i < PictureCount; ++i)
        {
            WritePicture(Name("pic", i), 40, 30, PictureColor(i));
            pictures += "  <image name=\"" + Name("Pic", i) + "\" src=\"" + Name("pic", i) + "\"/>\n";
        }
        Copy("Graphics/pictures/jpg_rgb.jpg", "photo.jpg");
        Copy("Graphics/pictures/gif_transparent.gif", "flag.gif");
        Copy("Graphics/pictures/hero.png", "hero.png");
        Copy("Graphics/pictures/hero_mask.gif", "hero_mask.gif");
        WritePicture("frame0", 8, 8, 0xFFFF0000u);
        WritePicture("frame1", 10, 6, 0xFF00FF00u);
        WritePicture("frame2", 6, 10, 0xFF0000FFu);
        WritePicture("strip", 24, 8, 0xFF808080u);
        // Strip is 24 wide cut into 3 columns, so each frame is 8 wide, as checked later. Frames
        // holds three pictures of different sizes; index 1 is the 10 x 6 green one Panel draws.
        pictures += R"(  <image name="Photo" src="photo"/>
  <image name="Flag" src="flag"/>
  <image name="Hero" src="hero"/>
  <image name="Spinner" src="frame1" rotations="8"/>
  <filmstrip name="Strip" src="strip" cols="3" rows="1"/>
  <imagelist name="Frames"><image src="frame0"/><image src="frame1"/><image src="frame2"/></imagelist>
  <alias name="FirstPic" src="Pic0"/>
  <font name="Small" src="tiny2"/>
</resources>)";
        Write("Pictures.xml", pictures);

        // Sounds: a sample, a random pick of two, a music stream (Ogg), tracker music, a list.
        Write("beep.wav", AudioTest::ConstantWav(400, 0.5f));
        Write("step.wav", AudioTest::ConstantWav(300, 0.125f, 22050));
        Copy("Audio/tone.ogg", "theme.ogg");
        // The module bytes go through a std::string, since Write takes one.
        std::vector<unsigned char> module = TestSupport::ShortTrackerModule();
        Write("song.mod", std::string(module.begin(), module.end()));
        // Cues refers to Beep and Steps, which are defined earlier in the same file.
        Write("Sounds.xml", R"(<resources>
  <sound name="Beep" src="beep" volume="0.5"/>
  <randomsound name="Steps"><sound src="step"/><sound src="beep"/></randomsound>
  <sound name="Theme" src="theme" type="music" loop="forever"/>
  <sound name="Song" src="song" type="music"/>
  <soundlist name="Cues"><sound event="Press" src="Beep"/><sound event="Walk" src="Steps"/></soundlist>
</resources>)");

        // Layouts of both families and sprite types, over the pictures loaded before.
        Write("Scenes.xml", R"(<resources>
  <scenelayout name="Panel">
    <scenenode width="100" height="60" x="60" y="50">
      <sceneref scenename="BootScreen" x="0" y="0"/>
      <staticspritenode name="Frame" srcList="Frames" listIndex="1" x="2" y="2"/>
      <staticspritenode src="FirstPic" x="20" y="2"/>
      <styledtextspritenode font="Small" text="VA" x="2" y="40" width="60"/>
    </scenenode>
  </scenelayout>
  <spriteanimationlist name="WalkerMoves"><animation name="walk" frameList="0-2" fps="10"/></spriteanimationlist>
  <spritetype name="Walker" images="Frames" animationList="WalkerMoves">
    <animation name="idle" frameList="1" duration="0.5"/>
  </spritetype>
  <layout name="OldPanel" screenWidth="160" screenHeight="120">
    <imagesprite name="pic" src="Pic1" x="1" y="1"/>
    <textsprite name="title" text="Hi" font="Tiny" x="2" y="2"/>
  </layout>
</resources>)");

        // Values of each shape.
        std::string values = "<resources>\n";
        // Count<i> holds 3i, so Count199 holds 597, the value the main thread checks whenever it
        // can see it.
        for (int i = 0; i < 200; ++i)
            values += "  <int name=\"" + Name("Count", i) + "\" value=\"" + std::to_string(i * 3) + "\"/>\n";
        values += R"(  <string name="Greeting" value="Hello"/>
  <colorf name="Tint" r="0.5" g="0.25" b="1" a="1"/>
  <intarray name="Weights"><int value="3"/><int value="5"/><int value="8"/></intarray>
  <rectf name="Box" x="1" y="2" width="3" height="4"/>
</resources>)";
        Write("Values.xml", values);
    }

    // Every name the main thread looks up while the worker loads.
    static std::vector<Label> WatchedNames()
    {
        // 24 pictures plus 19 fixed names gives 43 labels, all of which must be found once the
        // worker ends. Tint, Box and WalkerMoves are not watched.
        std::vector<Label> names;
        for (int i = 0; i < PictureCount; ++i)
            names.push_back(Label(Name("Pic", i)));
        for (const char* name :
             {"Photo", "Flag", "Hero", "Spinner", "Strip", "Frames", "FirstPic", "Small", "Beep", "Steps", "Theme",
              "Song", "Cues", "Panel", "Walker", "OldPanel", "Greeting", "Count199", "Weights"})
            names.push_back(Label(name));
        return names;
    }

    // Members are destroyed in reverse order after TearDown, so the temporary data and user
    // folders outlive the file system that pointed at them.
    TestSupport::ScopedRuntimeFolder runtimeFolder;
    TestSupport::TempFolder data;
    TestSupport::TempFolder user;
    std::unique_ptr<Win32ApplicationPlatform> platform;
    std::unique_ptr<Win32FileSystem> files;
    std::unique_ptr<BASSAudioPlatform> audio;
    // Not owned here; TearDown deletes whatever GetGraphicsPlatform returns.
    IGraphicsPlatform* graphics = nullptr;
};

TEST_F(ThreadedLoadTest, EveryKindLoadsOnAWorkerWhileTheMainThreadDrawsAndPlays)
{
    ASSERT_NE(nullptr, graphics);
    EXPECT_EQ(Label("D3D7"), graphics->GetName()) << "the renderer's platform";
    if (!BASSAudioPlatform::IsLibraryStarted())
        GTEST_SKIP() << "no audio device here";
    // A count of renderer calls made from other threads, compared at the end so the worker's
    // loading must add none.
    const int refusedBefore = Host::GetDisplayCounters().offThreadRendererCalls;

    // The loading screen's own resources come first, on the main thread.
    ResourceManager& resources = ResourceManager::Instance();
    // Loaded on the main thread with no progress sink, before the worker exists.
    resources.LoadFile(L"Boot");
    // No mode owns this tree, so SceneTree deletes it at the end of the test.
    SceneTree bootScene(Instantiate(ResourceHandle<SceneLayout>("BootScreen").Get(), nullptr));
    ASSERT_NE(nullptr, bootScene);
    // World positions are computed before the first DrawTree in the loop.
    bootScene->UpdateWorldTree();
    ISound* logo = ResourceHandle<ISound>("SFX_Logo").Get();
    ASSERT_NE(nullptr, logo);

    GroupLoader loader({L"Pictures", L"Sounds", L"Scenes", L"Values"});
    // The worker starts at once, so loading begins before the first look-up pass.
    std::unique_ptr<IThread> worker(CreateThread(&loader, ThreadStartNow));
    // However the test ends, the worker stops and is waited for before the loader goes.
    struct StopWorker
    {
        // The StopWorker object is declared after loader and worker, so it is destroyed before
        // both and the join happens while they still exist.
        GroupLoader& loader;
        IThread& thread;
        // Setting cancelled first frees a worker blocked in SetProgress. The final GetState is
        // inside a try, so anything it throws is dropped instead of leaving a destructor.
        ~StopWorker()
        {
            loader.cancelled.store(true);
            thread.Wait(0xFFFFFFFFu);
            try
            {
                thread.GetState();
            }
            catch (...)
            {
            }
        }
    } stopWorker{loader, *worker};
    const std::vector<Label> watched = WatchedNames();
    int frames = 0, framesWhileLoading = 0, found = 0;
    float lastProgress = 0.0f;
    SoundChannelHandle music;
    // Each pass reads the worker's state and leaves when it is 2; otherwise it looks up, draws,
    // plays, and then publishes the frame count.
    for (;;)
    {
        int state = 0;
        // A throw here fails the test and returns; StopWorker still joins the worker.
        ASSERT_NO_THROW(state = worker->GetState());
        if (state == 2)
            break;
        ++framesWhileLoading;

        // Look up: whatever the worker has finished is whole, and may be drawn or played at once.
        found = 0;
        std::vector<IImage*> ready;
        for (const Label& name : watched)
            if (IResourceDescriptor* resource = resources.Find(name))
            {
                ++found;
                // Only Image descriptors are drawn; film strips, image lists, fonts and sounds are
                // counted but not drawn.
                if (auto* image = dynamic_cast<Image*>(resource))
                    ready.push_back(image);
            }
        // Whenever Count199 is visible it must already hold its final value, 3 * 199 = 597.
        ValueHandle<int> last("Count199");
        if (last)
        {
            EXPECT_EQ(597, last.GetValue());
        }
        lastProgress = loader.GetProgress();
        EXPECT_GE(lastProgress, 0.0f);
        EXPECT_LE(lastProgress, 1.0f);

        // Draw the loading screen and the pictures that have arrived.
        if (graphics->BeginFrame() == 0)
        {
            Graphics::DrawSettings settings;
            settings.SetColor(ColorF(0.1f, 0.1f, 0.2f, 1.0f));
            Graphics::FillRect(Rect<int>(0, 0, SceneWidth, SceneHeight), settings, graphics->GetCanvas());
            SceneNode::DrawTree(bootScene.get());
            settings.SetColor(ColorF());
            // Eight per row, 20 pixels apart, with rows 10 pixels apart starting at y 80. For
            // example, i = 9 lands at (20, 90).
            for (std::size_t i = 0; i < ready.size(); ++i)
                Graphics::DrawImage(ready[i], float(i % 8) * 20.0f, 80.0f + float(i / 8) * 10.0f, settings,
                                    graphics->GetCanvas());
            graphics->EndFrame();
        }
        ++frames;
        // Publishing after drawing is what lets a worker waiting in SetProgress move on.
        loader.framesDrawn.store(frames);

        // The logo plays on frames 1, 6, 11 and so on, and Beep on frames 3, 10, 17 and so on.
        // Theme starts once its handle resolves and is not started again while music holds a
        // channel.
        if (frames % 5 == 1)
            Audio::PlaySound(logo);
        if (frames % 7 == 3)
            Audio::PlaySoundNamedA("Beep");
        if (!music && ResourceHandle<ISound>("Theme").Get())
            Audio::PlaySoundNamedA("Theme", music);
        audio->Update(0.01f);
    }
    // A load that finished within a few passes would not prove the two threads overlapped.
    EXPECT_GT(framesWhileLoading, 10) << "the load and the drawing overlapped";

    // The thread's end is the synchronising point: what it wrote without a lock is complete.
    EXPECT_EQ(loader.groups, loader.loaded);
    // Each group was loaded exactly once.
    for (const std::wstring& group : loader.groups)
        EXPECT_EQ(1, resources.GetFileReferenceCount(group));
    // All 43 watched names are now found.
    EXPECT_EQ(int(watched.size()), int(std::count_if(watched.begin(), watched.end(),
                                                     [&](const Label& name) { return resources.Find(name); })));

    // Every kind came out whole.
    for (int i = 0; i < PictureCount; ++i)
    {
        Image* picture = ResourceHandle<Image>(Name("Pic", i).c_str()).Get();
        ASSERT_NE(nullptr, picture) << i;
        EXPECT_EQ(40, picture->GetWidth());
        // (39, 29) is the bottom-right pixel of a 40 x 30 picture.
        EXPECT_EQ(PictureColor(i), picture->GetPixel(39, 29)) << i;
    }
    // The alias resolves to the very same descriptor as its target.
    EXPECT_EQ(resources.Find("Pic0"), resources.Find("FirstPic"));
    Image* photo = ResourceHandle<Image>("Photo").Get();
    ASSERT_NE(nullptr, photo);
    EXPECT_GT(photo->GetWidth(), 0);
    Image* flag = ResourceHandle<Image>("Flag").Get();
    ASSERT_NE(nullptr, flag);
    EXPECT_TRUE(flag->HasColorKey());
    Image* hero = ResourceHandle<Image>("Hero").Get();
    ASSERT_NE(nullptr, hero);
    EXPECT_GT(hero->GetWidth(), 0);
    Image* spinner = ResourceHandle<Image>("Spinner").Get();
    ASSERT_NE(nullptr, spinner);
    ASSERT_NE(nullptr, spinner->GetRotationCache());
    EXPECT_TRUE(spinner->HasRotation(Angle(0.0f)));
    FilmStrip* strip = ResourceHandle<FilmStrip>("Strip").Get();
    ASSERT_NE(nullptr, strip);
    EXPECT_EQ(3, strip->GetCount());
    EXPECT_EQ(8, strip->GetWidth(0));
    ImageList* list = ResourceHandle<ImageList>("Frames").Get();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(3, list->GetCount());
    Font* font = ResourceHandle<Font>("Small").Get();
    ASSERT_NE(nullptr, font);
    EXPECT_GT(font->GetLineHeight(), 0);

    // Steps is a random sound over two files, so it reports two; the others report one each.
    auto* beep = ResourceHandle<BASSSound>("Beep").Get();
    auto* steps = ResourceHandle<BASSSound>("Steps").Get();
    auto* theme = ResourceHandle<BASSSound>("Theme").Get();
    auto* song = ResourceHandle<BASSSound>("Song").Get();
    ASSERT_TRUE(beep && steps && theme && song);
    EXPECT_EQ(1u, beep->GetFileCount());
    EXPECT_EQ(2u, steps->GetFileCount());
    EXPECT_EQ(1u, theme->GetFileCount());
    EXPECT_EQ(2, theme->GetKind());
    EXPECT_EQ(1u, song->GetFileCount());
    auto* cues = ResourceHandle<SoundList>("Cues").Get();
    ASSERT_NE(nullptr, cues);
    // The list's Press event gives back the same object as Beep.
    EXPECT_EQ(beep, cues->FindSound(Label("Press")));

    SpriteType* walker = ResourceHandle<SpriteType>("Walker").Get();
    ASSERT_NE(nullptr, walker);
    // The sprite type shares the Frames list rather than a copy.
    EXPECT_EQ(list, walker->GetImageList());
    EXPECT_NE(nullptr, walker->GetAnimation(Label("walk")));
    EXPECT_NE(nullptr, walker->GetAnimation(Label("idle")));
    Layout* oldPanel = ResourceHandle<Layout>("OldPanel").Get();
    ASSERT_NE(nullptr, oldPanel);
    EXPECT_EQ(2, oldPanel->GetElementCount());

    EXPECT_EQ(L"Hello", ValueHandle<std::wstring>("Greeting").GetValue());
    EXPECT_EQ(std::vector<int>({3, 5, 8}), ValueHandle<std::vector<int>>("Weights").GetValue());
    EXPECT_EQ(ColorF(0.5f, 0.25f, 1.0f, 1.0f), ValueHandle<ColorF>("Tint").GetValue());

    // The loaded scene draws: its pictures reach the screen.
    SceneTree panel(Instantiate(ResourceHandle<SceneLayout>("Panel").Get(), nullptr));
    ASSERT_NE(nullptr, panel);
    panel->UpdateWorldTree();
    ASSERT_EQ(0, graphics->BeginFrame());
    Graphics::DrawSettings settings;
    settings.SetColor(ColorF(0.0f, 0.0f, 0.0f, 1.0f));
    Graphics::FillRect(Rect<int>(0, 0, SceneWidth, SceneHeight), settings, graphics->GetCanvas());
    SceneNode::DrawTree(panel.get());
    ASSERT_EQ(0, graphics->EndFrame());
    int w = 0, h = 0;
    std::vector<std::uint32_t> shown(std::size_t(SceneWidth) * SceneHeight);
    // The read-back rows are SceneWidth pixels apart, which pixel() relies on.
    ASSERT_TRUE(Host::ReadLastPresented(shown.data(), int(shown.size()), &w, &h));
    ASSERT_EQ(SceneWidth, w);
    // Forcing alpha on compares colour only, whatever alpha the read-back holds.
    auto pixel = [&](int x, int y) { return shown[std::size_t(y) * SceneWidth + x] | 0xFF000000u; };
    // Frame 1, 10 x 6, sits at (62, 52); (67, 55) is inside it and outside the splash, which
    // starts at x 64, y 54 but lies elsewhere in this case.
    EXPECT_EQ(0xFF00FF00u, pixel(60 + 2 + 5, 50 + 2 + 3)) << "the image list's frame 1";
    // FirstPic, 40 x 30, sits at (80, 52); (100, 67) lies inside it and right of the splash, which
    // ends at x 95.
    EXPECT_EQ(PictureColor(0), pixel(60 + 20 + 20, 50 + 2 + 15)) << "the aliased picture";
    // The splash, 32 x 24, is drawn at (64, 54) through the sceneref; (74, 64) is covered by
    // neither frame 1 nor FirstPic.
    EXPECT_EQ(0xFFE0C020u, pixel(60 + 4 + 10, 50 + 4 + 10)) << "the referenced loading screen's picture";

    // And the loaded sounds play on the mixing thread (a sound started under 20 ms ago would
    // not start again).
    Sleep(25);
    SoundChannelHandle played;
    for (const char* name : {"Beep", "Steps", "Song", "Theme"})
    {
        // Cleared before each call, so a set handle means this very call started a channel.
        played.reset();
        Audio::PlaySoundNamedA(name, played);
        EXPECT_TRUE(played) << name;
    }
    // Two updates with a pause between them let the mixing thread run the started channels.
    audio->Update(0.01f);
    Sleep(20);
    audio->Update(0.01f);

    EXPECT_EQ(refusedBefore, Host::GetDisplayCounters().offThreadRendererCalls)
        << "the renderer was used only by the thread that made it";
}

}  // namespace ThreadedLoad

/*
 * Tests how sound resources are built from XML elements: attribute defaults and limits, which file
 * is opened when several share a name, how missing or broken files are skipped and logged, how
 * sound lists map events to sounds, which children a random sound reads, and how the platform runs
 * silent when it cannot start the library. The fixture writes a short constant wave file that the
 * tests load as src="beep". LoadResources parses the elements, and FindSound or FindList looks up
 * the results by label. Sounds are checked through their getters and by playing them and mixing.
 */
#include "AudioEngineFixture.h"

#include "Audio/IAudioControls.h"
#include "Audio/SoundList.h"

#include <cfloat>

using namespace Tavrin;
using AudioTest::AudioEngineTest;
using AudioTest::ConstantWav;

namespace {

// Builds on the shared audio fixture, so each test starts from its set-up and adds one sound file
// of its own.
class SoundResourceTest : public AudioEngineTest
{
protected:
    void SetUp() override
    {
        AudioEngineTest::SetUp();
        // Written after the base SetUp so the data folder exists. Every test can then refer to it
        // as src="beep".
        WriteFile("beep.wav", ConstantWav(441, 0.5f));
    }

    // Loads the elements and returns what was logged meanwhile.
    std::string LoadLogged(const std::string& elements)
    {
        // Capture must start before loading so the messages logged while parsing are caught, and
        // it has to be paired with GetCapturedStderr.
        testing::internal::CaptureStderr();
        LoadResources(elements);
        return testing::internal::GetCapturedStderr();
    }

    static SoundList* FindList(const char* name)
    {
        // The dynamic_cast yields null both for a missing label and for a resource of another
        // kind, so callers can assert on null alone.
        return dynamic_cast<SoundList*>(ResourceManager::Instance().Find(Label(name)));
    }
};

struct AttributeCase
{
    const char* attributes;
    // As the rows show: 0 for sfx or no type, 1 for ambient, 2 for music. "Music" with a capital
    // reads as 0, so type values are matched by exact case.
    int kind;
    float volume, pan, rate;
    // 0 stands for endless looping; "forever" and negative counts both give 0.
    int loops;
};

}

TEST_F(SoundResourceTest, AttributesAreReadWithTheirDefaultsAndLimits)
{
    // Row five shows the limits: volume 2 is cut to 1, pan -3 is raised to -1 and rate 0 becomes
    // FLT_MIN, so the rate stays positive. Row six: volume -1 gives 0, pan 7 gives 1 and loop -4
    // gives 0.
    const AttributeCase cases[] = {
        // attributes                                       kind volume pan    rate     loops
        {"", 0, 1.0f, 0.0f, 1.0f, 1},
        {"type=\"sfx\" volume=\"0.25\" pan=\"0.5\"", 0, 0.25f, 0.5f, 1.0f, 1},
        {"type=\"ambient\" rate=\"1.5\" loop=\"3\"", 1, 1.0f, 0.0f, 1.5f, 3},
        {"type=\"music\" loop=\"forever\"", 2, 1.0f, 0.0f, 1.0f, 0},
        {"type=\"Music\" volume=\"2\" pan=\"-3\" rate=\"0\"", 0, 1.0f, -1.0f, FLT_MIN, 1},
        {"volume=\"-1\" pan=\"7\" loop=\"-4\"", 0, 0.0f, 1.0f, 1.0f, 0},
    };
    std::string elements;
    // All rows go into one document as sounds s0, s1 and so on, each pointing at the same beep
    // file, so a single load covers every case.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        elements += "<sound name=\"s" + std::to_string(i) + "\" src=\"beep\" " + cases[i].attributes + "/>\n";
    LoadResources(elements);

    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const AttributeCase& c = cases[i];
        // Tags any failure with the attribute text of its row.
        SCOPED_TRACE(c.attributes);
        BASSSound* sound = FindSound(("s" + std::to_string(i)).c_str());
        ASSERT_NE(nullptr, sound);
        EXPECT_EQ(c.kind, sound->GetKind());
        // Exact float comparison holds because every expected value is either written as an
        // exactly representable number or produced by a limit.
        EXPECT_EQ(c.volume, sound->GetVolume());
        EXPECT_EQ(c.pan, sound->GetPan());
        EXPECT_EQ(c.rate, sound->GetRate());
        EXPECT_EQ(c.loops, sound->GetLoops());
        EXPECT_EQ(1u, sound->GetFileCount());
    }
}

TEST_F(SoundResourceTest, StreamExtensionsComeFirstInTheirOrder)
{
    WriteFile("both.ogg", TestSupport::ReadDataFile("Audio/tone.ogg"));
    WriteFile("both.wav", "not a sound file at all");
    // both.ogg is a real tone and both.wav is junk. If the .wav file were opened, its load error
    // would show in the log.
    std::string log = LoadLogged("<sound name=\"both\" src=\"both\"/>\n");
    EXPECT_EQ(1u, FindSound("both")->GetFileCount());
    EXPECT_EQ(std::string::npos, log.find("error")) << "the .wav file was never opened:\n" << log;
}

TEST_F(SoundResourceTest, MissingAndBrokenFilesAreSkippedAndBrokenOnesLogged)
{
    // The first file has a RIFF/WAVE header followed by junk, and the second is 300 identical
    // bytes. Both exist but cannot be decoded, unlike "nothing", which has no file, and "../beep",
    // which points out of the data folder.
    WriteFile("noise.wav", "RIFF\x10\x00\x00\x00WAVEjunkjunkjunk");
    WriteFile("broken.mod", std::string(300, '\x7f'));
    std::string log = LoadLogged("<sound name=\"missing\" src=\"nothing\"/>\n"
                                 "<sound name=\"noise\" src=\"noise\"/>\n"
                                 "<sound name=\"module\" src=\"broken\" type=\"music\"/>\n"
                                 "<sound name=\"outside\" src=\"../beep\"/>\n"
                                 "<randomsound name=\"some\"><sound src=\"beep\"/><sound src=\"nothing\"/>"
                                 "<sound src=\"noise\"/><sound src=\"beep\"/></randomsound>\n");
    // Each decoder that rejects its file logs one line with its error code. The stream loader and
    // the module loader each appear once.
    EXPECT_NE(std::string::npos, log.find("BASS_StreamCreateFile error: 41\n")) << log;
    EXPECT_NE(std::string::npos, log.find("BASS_MusicLoad error: 41\n")) << log;

    // A resource whose file failed still exists with no files, and playing it hands back a channel
    // that is not playing.
    for (const char* name : {"missing", "noise", "module", "outside"})
    {
        SCOPED_TRACE(name);
        ASSERT_NE(nullptr, FindSound(name)) << "the resource stays, playing nothing";
        EXPECT_EQ(0u, FindSound(name)->GetFileCount());
        SoundChannelHandle channel;
        Audio::PlaySoundNamedA(name, channel);
        ASSERT_TRUE(channel);
        EXPECT_FALSE(channel->IsPlaying());
    }
    EXPECT_EQ(0, CountSounding(Mix(100)));
    // Of the four children, the two beeps load, "nothing" is missing and "noise" is broken, giving
    // 2. A repeated source counts once per child.
    EXPECT_EQ(2u, FindSound("some")->GetFileCount()) << "only the files that loaded";
}

TEST_F(SoundResourceTest, SoundListMapsEventsToSoundsLoadedBeforeIt)
{
    // "Hover" points at a sound defined after the list, so only sounds loaded before the list can
    // be resolved.
    LoadResources("<sound name=\"click\" src=\"beep\"/>\n"
                  "<soundlist name=\"buttons\">\n"
                  "  <sound event=\"Press\" src=\"click\"/>\n"
                  "  <sound event=\"Hover\" src=\"later\"/>\n"
                  "  <sound event=\"Gone\" src=\"nosuchsound\"/>\n"
                  "</soundlist>\n"
                  "<sound name=\"later\" src=\"beep\"/>\n");
    SoundList* list = FindList("buttons");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(FindSound("click"), list->FindSound(Label("Press")));
    EXPECT_TRUE(list->HasEvent(Label("Hover")));
    EXPECT_EQ(nullptr, list->FindSound(Label("Hover"))) << "defined later: maps to nothing";
    EXPECT_NE(nullptr, FindSound("later"));

    // Playing an event that maps to nothing, or an unknown event, logs nothing and makes no sound.
    testing::internal::CaptureStderr();
    list->Play(Label("Hover"));
    list->Play(Label("NotAnEvent"));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(0, CountSounding(Mix(100)));

    list->Play(Label("press"));  // event names are case-insensitive labels
    // The beep is a constant tone, so every counted unit sounds.
    EXPECT_EQ(100, CountSounding(Mix(100)));
}

TEST_F(SoundResourceTest, RandomSoundReadsOnlyItsSoundChildren)
{
    WriteFile("other.wav", ConstantWav(100, 0.25f));
    // The "sound" inside the group is a descendant and counts. "Sound" with a capital does not,
    // and neither does the child's own volume.
    LoadResources("<randomsound name=\"pick\" volume=\"0.5\" loop=\"2\">\n"
                  "  <sound src=\"beep\" volume=\"0.1\"/>\n"
                  "  <group><sound src=\"other\"/></group>\n"
                  "  <Sound src=\"other\"/>\n"
                  "</randomsound>\n");
    BASSSound* sound = FindSound("pick");
    ASSERT_NE(nullptr, sound);
    EXPECT_EQ(2u, sound->GetFileCount()) << "descendant \"sound\" elements, by exact name";
    EXPECT_EQ(0.5f, sound->GetVolume()) << "the children's other attributes are ignored";
    EXPECT_EQ(2, sound->GetLoops());
}

// With the library not started (here: already started by someone else) the platform runs
// silent: the groups work, sounds load without files and channels never play.
TEST(SilentAudioTest, NoDeviceLeavesEverythingWorkingAndSilent)
{
    // Sends the log to stderr so the captured text holds the initialization messages.
    setenv("TAVRIN_LOG_STDERR", "1", 1);
    TestSupport::TempFolder data;
    Win32FileSystem fileSystem;
    // Maps partition 1 to the temporary folder, so the resource file and the wave file written
    // below are found there.
    fileSystem.AddPartition(1, new Win32FileSystemPartition(data.WidePath()));
    std::ofstream(data.Path() + "/beep.wav", std::ios::binary) << ConstantWav(100, 0.5f);
    std::ofstream(data.Path() + "/Sounds.xml") << "<r><sound name=\"beep\" src=\"beep\"/></r>";

    // The test starts the library itself first, so the platform's own start fails on the default
    // device and on all the others.
    ASSERT_TRUE(Host::BASS_Init(Host::BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr));
    auto* platform = new BASSAudioPlatform();
    testing::internal::CaptureStderr();
    platform->Initialize();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("BASS Initialization failed on default device\n")) << log;
    EXPECT_NE(std::string::npos, log.find("BASS Initialization failed on all devices\n")) << log;
    EXPECT_FALSE(BASSAudioPlatform::IsLibraryStarted());
    // Control group 0 still reports its volume without the library.
    EXPECT_FLOAT_EQ(0.5f, Audio::GetControls(0)->GetVolume());

    ResourceManager::Instance().LoadFile(L"Sounds");
    auto* sound = dynamic_cast<BASSSound*>(ResourceManager::Instance().Find(Label("beep")));
    ASSERT_NE(nullptr, sound);
    // Without the library, no file is opened.
    EXPECT_EQ(0u, sound->GetFileCount());

    ISoundChannel* channel = nullptr;
    Audio::PlaySoundNamedWithChannelA("beep", &channel);
    ASSERT_NE(nullptr, channel);
    EXPECT_FALSE(channel->IsPlaying());
    // The channel handed back by the play call must be released.
    channel->Release();
    platform->SetActive(true);
    platform->Update(0.02f);
    EXPECT_EQ(0u, platform->GetChannelCount());

    // Shutdown runs before the resource manager and the platform are deleted. A true from
    // BASS_Free then shows the library the test started is still running.
    platform->Shutdown();
    delete &ResourceManager::Instance();
    delete platform;
    EXPECT_FALSE(HasAudioPlatform());
    EXPECT_TRUE(Host::BASS_Free());
}

#pragma once
// The loading screen's test bench: a scratch data folder holding small groups (the loading
// layout with pictures made from their names, a block font, a few combinations), the scene
// and game factories, and a fresh loop. Tasks can be held at a gate, so a test decides when
// the worker moves on.
#include "Main/Application.h"
#include "Main/GameResourceFactories.h"
#include "Screens/LoadingMode.h"
#include "App/LocalizedTextManager.h"
#include "App/StyleManager.h"
#include "Application/Looper.h"
#include "Base/Random.h"
#include "Framework/AccountManager.h"
#include "Framework/ResourceManager.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Scene/SceneTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace LoadingTest {

// Where gated tasks meet the test: each task says when it starts, then waits until the test
// opens the gate past it (or the load is cancelled).
struct Gate
{
    std::mutex lock;
    std::condition_variable changed;
    int opened = 0;
    int started = 0;
    int cancelled = 0;
    std::vector<std::string> journal;

    void Open(int count)
    {
        std::lock_guard<std::mutex> guard(lock);
        opened = count;
        changed.notify_all();
    }
    // False when the task has not started within a minute (a hang).
    bool WaitStarted(int count)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(60), [&] { return started >= count; });
    }
    void Note(const std::string& line)
    {
        std::lock_guard<std::mutex> guard(lock);
        journal.push_back(line);
    }
    std::vector<std::string> Journal()
    {
        std::lock_guard<std::mutex> guard(lock);
        return journal;
    }
};

class GateTask : public ILoadingTask
{
public:
    GateTask(Gate& gate, int index) : gate(gate), index(index) {}
    ~GateTask() override { gate.Note("delete " + std::to_string(index)); }

    void Run(Tavrin::IResourceLoadProgress* progress) override
    {
        {
            std::lock_guard<std::mutex> guard(gate.lock);
            gate.started = index + 1;
            gate.journal.push_back("start " + std::to_string(index));
            gate.changed.notify_all();
        }
        std::unique_lock<std::mutex> guard(gate.lock);
        while (gate.opened <= index)
        {
            if (progress->IsCancelled())
            {
                ++gate.cancelled;
                break;
            }
            gate.changed.wait_for(guard, std::chrono::milliseconds(2));
        }
        gate.journal.push_back("end " + std::to_string(index));
    }

private:
    Gate& gate;
    int index;
};

// Counts the tips and the screens it would open instead of opening them.
class CountingLoadingMode : public LoadingMode
{
public:
    void GoToMainMenu() override { ++menus; }
    int tips = 0;
    int menus = 0;

protected:
    void ShowRandomTip() override
    {
        ++tips;
        LoadingMode::ShowRandomTip();
    }
};

struct SplashData
{
    float visible = 1.0f;
    float fade = 0.5f;
    int pictures = 2;  // "Splash1" ... images
    bool backNode = true;  // the layout has "Splash2"
};

inline std::string LoadingGroup(const SplashData& splash)
{
    std::string text = "<resources>\n";
    for (int i = 1; i <= splash.pictures; ++i)
        text += "<image name=\"Splash" + std::to_string(i) + "\" src=\"solid_FFFFFF_80x60\"/>\n";
    text +=
        "<image name=\"CursorArrow\" src=\"solid_000000_8x8\"/>\n"
        "<image name=\"Shine\" src=\"solid_FFFFFF_10x10\"/>\n"
        "<imagelist name=\"MeterImages\"><image src=\"solid_FF0000_100x10\"/><image "
        "src=\"solid_00FF00_100x10\"/></imagelist>\n"
        "<blockfont name=\"TextFont\"/>\n"
        "<float name=\"SplashScreenVisibleTime\" value=\"" +
        std::to_string(splash.visible) +
        "\"/>\n"
        "<float name=\"SplashScreenCrossFadeTime\" value=\"" +
        std::to_string(splash.fade) +
        "\"/>\n"
        "<scenelayout name=\"LoadingLayout\"><scenenode name=\"LoadingRoot\" width=\"800\" height=\"600\">\n"
        "  <styledtextspritenode name=\"pavoli_do\" x=\"400\" y=\"424\" width=\"480\" font=\"TextFont\"/>\n"
        "  <meterbarnode name=\"loadingMeter\" x=\"100\" y=\"514\" images=\"MeterImages\" max=\"100\" start=\"0\"/>\n"
        "  <scenenode name=\"track\" x=\"68\" y=\"514\"><staticspritenode name=\"reflection\" y=\"3\" "
        "src=\"Shine\"/></scenenode>\n"
        "  <rectnode name=\"splashBG\" width=\"800\" height=\"600\" color=\"#FDF3E7FF\" filled=\"true\"/>\n";
    if (splash.backNode)
        text += "  <staticspritenode name=\"Splash2\" alpha=\"0\"/>\n";
    text += "  <staticspritenode name=\"Splash1\"/>\n</scenenode></scenelayout>\n</resources>\n";
    return text;
}

inline const char* CombinationGroup()
{
    return "<resources><AttributeCombos name=\"AllAttributeCombos\">"
           "<combo att1=\"Lace\" att2=\"Pastel\" desc=\"Lace in pastels\" bonus=\"30\"/>"
           "<combo att1=\"Silk\" att2=\"Metallic\" desc=\"Silk meets &lt;style "
           "color=&quot;#D9A93AFF&quot;&gt;shine&lt;/style&gt;\" bonus=\"30\"/>"
           "</AttributeCombos></resources>";
}

class LoadingModeTest : public ::testing::Test
{
protected:
    LoadingModeTest()
    {
        files.AddPartition(1, new Tavrin::Win32FileSystemPartition(data.WidePath()));
        files.AddPartition(2, new Tavrin::Win32FileSystemPartition(user.WidePath()));
        Tavrin::CreateRandomStreams(7);
        Tavrin::GetLooper().Reset();
        SceneTest::RegisterTestFactories();
        RegisterGameResourceFactories();
        WriteGroup("Loading", LoadingGroup(SplashData()));
        WriteGroup("StyleComboGuide", CombinationGroup());
        WriteGroup("resources", "<resources/>");
        WriteGroup("LocalizedText", "<resources><string name=\"Loading.Tip\" value=\"Ready\"/></resources>");
    }
    ~LoadingModeTest() override
    {
        // Leaves and deletes the modes: every worker is joined first.
        Tavrin::GetLooper().Reset();
        Application::DeleteGameSingletons();
        ClearNodeFactories();
        Tavrin::SetImageLoadFunction(nullptr);
        Tavrin::DestroyRandomStreams();
    }

    void WriteGroup(const std::string& name, const std::string& text)
    {
        std::ofstream(std::filesystem::path(data.Path()) / (name + ".xml"), std::ios::binary) << text;
    }

    // Enters the mode as the loop's first mode.
    template <typename Mode>
    Mode* Start(Mode* mode)
    {
        Tavrin::ChangeMode(mode);
        Tavrin::GetLooper().ProcessModeOperations();
        return mode;
    }

    static void Step(float seconds = 0.02f) { Tavrin::GetLooper().Update(seconds); }

    // Updates by 20 ms, with a pause for the worker after each, until done(); false after a
    // minute of real time (a hang: the splash pictures take a few hundred updates).
    static bool StepUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Waits until the worker has reached the progress given; false after a minute (a hang).
    static bool WaitForPercent(LoadingMode& mode, float percent)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::abs(mode.GetProgressPercent() - percent) > 1e-3f)
        {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    template <typename T>
    static T* Node(LoadingMode& mode, const char* name)
    {
        return dynamic_cast<T*>(mode.FindByName(Tavrin::Label(name)));
    }

    // Outlives every mode of the test: the fixture's end joins the workers first.
    Gate gate;
    TestSupport::TempFolder data;
    TestSupport::TempFolder user;
    Tavrin::Win32FileSystem files;
};

}

// Peak resident memory of a whole play-through, headless: the game with the built data set, played
// by the play driver as a player would (the first profile, the main menu, level 1 with its
// overlays, the level played to its end, the outro, the dress-up screen, a picture saved, the quit
// confirmed), every frame drawn as the game draws them. A measurement of memory, not of time: the
// journey runs once. Prints the peak resident memory at the main menu and at the end (target: at
// most 300 MB), and checks that the journey reached its end.
#include "Application/ApplicationMode.h"
#include "Application/Looper.h"
#include "Screens/GameMode.h"

#include "PlayDriver.h"

#include "BenchTiming.h"

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace Tavrin;

namespace {

constexpr double TargetMegabytes = 300.0;

// The process's peak resident set so far, in MB: the kernel's high-water mark (VmHWM), else
// getrusage's.
double PeakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

class Journey
{
public:
    explicit Journey(PlayDriver& game) : game(game) {}

    // Waits for the mode on top, clicks its button and waits until that mode has gone.
    bool Answer(const char* mode, const char* button)
    {
        game.SetStep(std::string(mode) + " / " + button);
        if (!game.WaitForTopModeNamed(mode))
            return Fail("no " + std::string(mode));
        ApplicationMode* shown = game.TopMode();
        if (!game.ClickButton(button))
            return Fail("no button " + std::string(button));
        if (!game.StepUntil([&] { return game.TopMode() != shown && !GetLooper().HasPendingModeOperations(); }, 200))
            return Fail(std::string(button) + " did not close " + mode);
        return true;
    }

    // The overlays a level opens over its screen, each answered as it comes.
    bool AnswerLevelOverlays()
    {
        game.SetStep("level overlays");
        if (!game.StepUntil([&] { return game.GetGameMode() != nullptr; }))
            return Fail("no level screen");
        for (int overlay = 0; overlay < 12; ++overlay)
        {
            game.StepUntil([] { return !GetLooper().HasPendingModeOperations(); }, 20);
            if (game.TopMode() == game.GetGameMode())
                return true;
            const std::string top = game.TopModeName();
            const char* button = top == "InterstitialMode" ? "NextButton"
                                 : top == "LevelIntroMode" ? "playButton"
                                 : top == "InGameMenuMode" ? "ResumeGameButton"
                                                           : "OKButton";
            if (!Answer(top.c_str(), button))
                return false;
        }
        return Fail("overlays without end");
    }

    bool Fail(const std::string& what)
    {
        std::fprintf(stderr, "the journey stopped: %s at %s\n", what.c_str(), game.Where().c_str());
        return false;
    }

    // Start-up to the quit; menuPeak receives the peak at the main menu.
    bool Run(double& menuPeak)
    {
        if (!game.Start())
            return Fail("the game did not start");
        game.SetStep("loading");
        if (!game.WaitForTopModeNamed("FirstAccountMode", 6000))
            return Fail("no first-profile pop-up");
        menuPeak = PeakResidentMegabytes();
        game.TypeText("Bench");
        if (!Answer("FirstAccountMode", "YesButton") || !Answer("MainMenuMode", "RunwayButton") ||
            !AnswerLevelOverlays())
            return false;
        game.SetStep("level 1");
        if (!game.PlayLevel())
            return Fail("the level did not end");
        game.SetStep("outro");
        game.StepSeconds(1.0f);
        if (!game.FindNode("dressUpMode") && !game.ClickButton("pageNext"))
            return Fail("no way to the dress-up screen");
        if (!Answer("LevelOutroMode", "dressUpMode") || !Answer("DressUpMode", "TakePhotoButton"))
            return false;
        if (!game.WaitForTopModeNamed("SaveImagePromptMode"))
            return Fail("no save prompt");
        game.SetStep("save prompt");
        game.TypeText("runway");
        if (!Answer("SaveImagePromptMode", "OKButton") || !Answer("DressUpMode", "BackButton") ||
            !Answer("LevelSelectMode", "MainMenuButton") || !Answer("MainMenuMode", "QuitButton"))
            return false;
        game.SetStep("quit");
        if (!game.WaitForTopModeNamed("QuitConfirmMode") || !game.ClickButton("YesButton") ||
            !game.StepUntil([&] { return !game.IsRunning(); }, 50))
            return Fail("the game did not quit");
        return !PlayDriver::FilesIn(game.GetDocumentsFolder(), ".png").empty() || Fail("no picture saved");
    }

private:
    PlayDriver& game;
};

}

int main()
{
    PlayDriver::Options options;
    options.drawing = PlayDriver::Drawing::EveryFrame;  // as the game draws
    options.sound = true;  // the mixer plays the music and the sounds
    double menuPeak = 0.0;
    bool completed = false;
    int frames = 0, walks = 0, garments = 0;
    {
        PlayDriver game(options);
        Journey journey(game);
        completed = journey.Run(menuPeak);
        frames = int(game.GetFrame());
        walks = game.GetWalksPhotographed();
        garments = game.GetItemsCarried();
        game.Shutdown();
    }
    const double peak = PeakResidentMegabytes();
    std::printf("play-through of %d frames (%.0f s of game time), every frame drawn: %d garments carried, %d "
                "walks photographed\n",
                frames, frames * 0.02, garments, walks);
    std::printf("peak resident memory: %.1f MB at the main menu, %.1f MB over the whole play-through\n", menuPeak,
                peak);
    BenchTiming::ReportCheck("play-through from start-up to the quit", completed);
    BenchTiming::ReportInfo("peak resident MB at the main menu", menuPeak);
    BenchTiming::Report("peak resident MB of the play-through", peak, false, TargetMegabytes);
    return BenchTiming::ExitStatus();
}

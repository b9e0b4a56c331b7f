#include "Screens/ScreenLinks.h"

#include "Application/Looper.h"
#include "Platform/System/Log.h"
#include "Play/GameMode.h"
#include "Screens/AccountMode.h"
#include "Screens/MainMenuMode.h"
#include "Screens/OptionsMode.h"
#include "Screens/QuitConfirmMode.h"

#include <string>

namespace ScreenLinks {

namespace {

PendingScreenObserver observer = nullptr;

// The one place a missing screen is met: the request is logged and nothing else happens.
void NotBuiltYet(const std::string& screen)
{
    Tavrin::Log("Screen not built yet: %s\n", screen.c_str());
    if (observer)
        observer(screen.c_str());
}

}

void SetPendingScreenObserver(PendingScreenObserver newObserver)
{
    observer = newObserver;
}

void OpenMainMenu()
{
    Tavrin::PopToMode(new MainMenuMode);
}

void OpenGame(const Tavrin::Label& level)
{
    Tavrin::PopToMode(new GameMode(level));
}

// Not built yet: LevelSelectMode.
void OpenLevelSelect()
{
    NotBuiltYet("LevelSelectMode");
}

// Not built yet: DressUpMode.
void OpenDressUp()
{
    NotBuiltYet("DressUpMode");
}

void OpenOptions()
{
    Tavrin::PushMode(new OptionsMode);
}

void OpenProfiles()
{
    Tavrin::PushMode(new AccountMode);
}

void OpenFirstProfile()
{
    Tavrin::PushMode(new FirstAccountMode);
}

void OpenQuitConfirm(bool quitGame, bool toLevelSelect)
{
    Tavrin::PushMode(new QuitConfirmMode(quitGame, toLevelSelect));
}

// Not built yet: CreditsMode.
void OpenCredits()
{
    NotBuiltYet("CreditsMode");
}

// Not built yet: HelpMode.
void OpenHelp()
{
    NotBuiltYet("HelpMode");
}

// The screens around a level.

// Not built yet: LevelOutroMode.
void OpenLevelOutro(const Tavrin::Label& level, int score, bool played)
{
    NotBuiltYet(std::string("LevelOutroMode ") + level.GetText() + " " + std::to_string(score) +
                (played ? " played" : " not played"));
}

// Not built yet: StyleCardMode.
void OpenStyleCard(const Tavrin::Label& style, bool mask)
{
    NotBuiltYet(std::string("StyleCardMode ") + style.GetText() + (mask ? " masked" : ""));
}

// Not built yet: LevelIntroMode.
void OpenLevelIntro(const Tavrin::Label& level)
{
    NotBuiltYet(std::string("LevelIntroMode ") + level.GetText());
}

// Not built yet: InterstitialMode.
void OpenInterstitial(int stage, bool mask)
{
    NotBuiltYet("InterstitialMode " + std::to_string(stage) + (mask ? " masked" : ""));
}

}

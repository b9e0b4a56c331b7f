/*
 * Opens each front-end screen through the mode stack. Screens that take over the game go through
 * Tavrin::PopToMode, and overlays go through Tavrin::PushMode over whatever is showing. Each
 * opener builds its mode with new from its own arguments and hands it straight to that one call;
 * OpenEnding is the only opener that makes two calls.
 */
#include "Screens/ScreenLinks.h"

#include "Application/Looper.h"
#include "Screens/GameMode.h"
#include "Screens/AccountMode.h"
#include "Screens/CreditsMode.h"
#include "Screens/DressUpMode.h"
#include "Screens/HelpMode.h"
#include "Screens/InterstitialMode.h"
#include "Screens/LevelIntroMode.h"
#include "Screens/LevelOutroMode.h"
#include "Screens/LevelSelectMode.h"
#include "Screens/MainMenuMode.h"
#include "Screens/OptionsMode.h"
#include "Screens/QuitConfirmMode.h"
#include "Screens/StyleCardMode.h"
#include "Screens/TutorialMode.h"

namespace ScreenLinks {

void OpenMainMenu()
{
    Tavrin::PopToMode(new MainMenuMode);
}

void OpenGame(const Tavrin::Label& level)
{
    Tavrin::PopToMode(new GameMode(level));
}

void OpenLevelSelect()
{
    Tavrin::PopToMode(new LevelSelectMode);
}

void OpenDressUp()
{
    // The flag is false here and true in OpenDressUpFromOutro, and it is the only difference
    // between the two openers.
    Tavrin::PopToMode(new DressUpMode(false));
}

void OpenDressUpFromOutro()
{
    Tavrin::PopToMode(new DressUpMode(true));
}

// The order is needed: the fresh menu goes in first, so the story page, built with quoteCard
// false, is pushed over it rather than under it.
void OpenEnding(int index)
{
    Tavrin::PopToMode(new MainMenuMode);
    Tavrin::PushMode(new InterstitialMode(index, false));
}

void OpenLevelIntro(const Tavrin::Label& level)
{
    Tavrin::PushMode(new LevelIntroMode(level));
}

void OpenLevelOutro(const Tavrin::Label& level, int score, bool played)
{
    Tavrin::PushMode(new LevelOutroMode(level, score, played));
}

void OpenStyleCard(const Tavrin::Label& style, bool maskVisible)
{
    Tavrin::PushMode(new StyleCardMode(style, maskVisible));
}

// The same mode as OpenInterstitial, with quoteCard always false.
void OpenStoryPage(int index)
{
    Tavrin::PushMode(new InterstitialMode(index, false));
}

void OpenInterstitial(int stage, bool quoteCard)
{
    Tavrin::PushMode(new InterstitialMode(stage, quoteCard));
}

void OpenTutorial(TutorialMessage message, Tavrin::Vector2<float> position)
{
    Tavrin::PushMode(new TutorialMode(message, position));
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
    // FirstAccountMode, not AccountMode as in OpenProfiles.
    Tavrin::PushMode(new FirstAccountMode);
}

void OpenQuitConfirm(bool quitGame, bool toLevelSelect)
{
    Tavrin::PushMode(new QuitConfirmMode(quitGame, toLevelSelect));
}

void OpenCredits()
{
    Tavrin::PushMode(new CreditsMode);
}

void OpenHelp()
{
    Tavrin::PushMode(new HelpMode);
}

}

#pragma once
// Where the front-end screens lead. One opener per target screen, so that each screen plugs in
// at one place when it is built. Openers of screens that do not exist yet only log a line
// ("Screen not built yet: <name>") and change nothing; their comment names the mode operation
// that replaces the line.
#include "Base/Label.h"

namespace ScreenLinks {

// A fresh main menu as the only mode.
void OpenMainMenu();
// Tavrin::PopToMode(new GameMode(level)).
void OpenGame(const Tavrin::Label& level);
// Tavrin::PopToMode(new LevelSelectMode).
void OpenLevelSelect();
// Tavrin::PopToMode(new DressUpMode(false)): the dress-up screen, not entered from a level outro.
void OpenDressUp();
void OpenOptions();
// Tavrin::PushMode(new AccountMode).
void OpenProfiles();
// Tavrin::PushMode(new FirstAccountMode).
void OpenFirstProfile();
void OpenQuitConfirm(bool quitGame, bool toLevelSelect);
// Tavrin::PushMode(new CreditsMode).
void OpenCredits();
// Tavrin::PushMode(new HelpMode).
void OpenHelp();

// The screens around a level.
// Tavrin::PushMode(new LevelOutroMode(level, score, played)).
void OpenLevelOutro(const Tavrin::Label& level, int score, bool played);
// Tavrin::PushMode(new StyleCardMode(style, mask)).
void OpenStyleCard(const Tavrin::Label& style, bool mask);
// Tavrin::PushMode(new LevelIntroMode(level)).
void OpenLevelIntro(const Tavrin::Label& level);
// Tavrin::PushMode(new InterstitialMode(stage, mask)).
void OpenInterstitial(int stage, bool mask);

// Called with the screen's name (as logged) by every opener of a screen not built yet; null for
// none. For tests, until the screens exist.
using PendingScreenObserver = void (*)(const char* screen);
void SetPendingScreenObserver(PendingScreenObserver observer);

}

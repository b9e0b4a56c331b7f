#pragma once
// Where the front-end screens lead: one opener per target screen, each the mode operation that
// opens it.
#include "App/GameConstants.h"
#include "Base/Label.h"
#include "Base/Vector2.h"

namespace ScreenLinks {

// A fresh main menu as the only mode.
void OpenMainMenu();
// Tavrin::PopToMode(new GameMode(level)).
void OpenGame(const Tavrin::Label& level);
// Tavrin::PopToMode(new LevelSelectMode).
void OpenLevelSelect();
// Tavrin::PopToMode(new DressUpMode(false)): the dress-up screen, not entered from a level outro.
void OpenDressUp();
// Tavrin::PopToMode(new DressUpMode(true)): from the level outro, with its back button.
void OpenDressUpFromOutro();
// The game's end: a fresh main menu with the ending story page (index 7) over it.
void OpenEnding(int index);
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

// The overlays of a level, pushed over the game screen.
void OpenLevelIntro(const Tavrin::Label& level);
void OpenLevelOutro(const Tavrin::Label& level, int score, bool played);
void OpenStyleCard(const Tavrin::Label& style, bool maskVisible);
// A stage's article page (1-6), which brings its quote card.
void OpenStoryPage(int index);
// Tavrin::PushMode(new InterstitialMode(stage, quoteCard)): the game mode's story page.
void OpenInterstitial(int stage, bool quoteCard);
// The tutorial manager's opener: Tavrin::PushMode(new TutorialMode(message, position)).
void OpenTutorial(TutorialMessage message, Tavrin::Vector2<float> position);

}

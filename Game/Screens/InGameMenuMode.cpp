/*
 * Runs the pause menu. Each button name is turned into a Label once, in a function-local static,
 * and returned by reference for the comparisons in OnNodeEvent. Resume and Suspend silence the
 * music and then hand over to FrontEndScreen. A button click either pops this mode back to the
 * level or opens the options, the help or the quit confirmation.
 */
#include "Screens/InGameMenuMode.h"

#include "Screens/InGameMenuNames.h"

#include "App/GameAudioManager.h"
#include "Application/Looper.h"
#include "Screens/ScreenLinks.h"

using namespace Tavrin;

const Label& InGameMenuMode::ResumeGameButton()
{
    // The Label is built on the first call only, and later calls return the same object.
    static const Label name(InGameMenuNames::ResumeGameButton);
    return name;
}
const Label& InGameMenuMode::OptionsButton()
{
    static const Label name(InGameMenuNames::OptionsButton);
    return name;
}
const Label& InGameMenuMode::HelpButton()
{
    static const Label name(InGameMenuNames::HelpButton);
    return name;
}
const Label& InGameMenuMode::MainMenuButton()
{
    static const Label name(InGameMenuNames::MainMenuButton);
    return name;
}
const Label& InGameMenuMode::LevelSelectButton()
{
    static const Label name(InGameMenuNames::LevelSelectButton);
    return name;
}

InGameMenuMode::InGameMenuMode()
    : FrontEndScreen(Frame{L"", InGameMenuNames::Layout.name, InGameMenuNames::Pause, true, true})
{
}

void InGameMenuMode::Enter()
{
    EnterFrame();
}

// Music state 0: the crowd and the music stop and nothing starts.
void InGameMenuMode::SilenceMusic()
{
    GameAudioManager::Instance().SetMusic(MusicNone, false);
}

void InGameMenuMode::Resume()
{
    SilenceMusic();
    FrontEndScreen::Resume();
}

void InGameMenuMode::Suspend()
{
    SilenceMusic();
    FrontEndScreen::Suspend();
}

void InGameMenuMode::OnNodeEvent(const Label& event, const Label& subject)
{
    if (event != ButtonClickEvent())
        return;
    // Main menu and level select open the same quit confirmation and differ only in its second
    // argument.
    if (subject == ResumeGameButton())
        PopMode();
    else if (subject == OptionsButton())
        ScreenLinks::OpenOptions();
    else if (subject == HelpButton())
        ScreenLinks::OpenHelp();
    else if (subject == MainMenuButton())
        ScreenLinks::OpenQuitConfirm(false, false);
    else if (subject == LevelSelectButton())
        ScreenLinks::OpenQuitConfirm(false, true);
}

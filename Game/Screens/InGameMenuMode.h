#pragma once
#include "Screens/FrontEndScreen.h"

// The pause overlay of a running level: back into the level, options, help, and through the
// quit confirmation out to the main menu or the level select. The level below is drawn but not
// updated while this or anything above it is on top; the music is silent meanwhile.
class InGameMenuMode : public FrontEndScreen
{
public:
    InGameMenuMode();

    void Enter() override;
    // Both silence the music; the sparkle shows only while the menu itself is on top.
    void Resume() override;
    void Suspend() override;
    bool IsOpaque() override { return false; }

    static const Tavrin::Label& ResumeGameButton();
    static const Tavrin::Label& OptionsButton();
    static const Tavrin::Label& HelpButton();
    static const Tavrin::Label& MainMenuButton();
    static const Tavrin::Label& LevelSelectButton();

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    void SilenceMusic();
};

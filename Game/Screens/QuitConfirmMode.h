#pragma once
#include "Screens/FrontEndScreen.h"

#include <string>

// The yes/no overlay before every way out: quitting the program (quitGame), or leaving a level
// for the level select (toLevelSelect) or for the main menu (neither). quitGame wins when both
// are set. No closes the overlay.
class QuitConfirmMode : public FrontEndScreen
{
public:
    QuitConfirmMode(bool quitGame, bool toLevelSelect);

    void Enter() override;
    // An overlay: the screen below stays drawn.
    bool IsOpaque() override { return false; }

    // The question's text key for the flags.
    std::string QuestionKey() const;

    static const Tavrin::Label& YesButton();
    static const Tavrin::Label& NoButton();

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    bool quitGame;
    bool toLevelSelect;
};

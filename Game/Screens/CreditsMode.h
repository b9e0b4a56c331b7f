#pragma once
#include "Screens/FrontEndScreen.h"

// The credits: three pictures of the image list "CreditsPage", one at a time, with previous and
// next buttons (disabled at either end) and a way back to the main menu.
class CreditsMode : public FrontEndScreen
{
public:
    static constexpr int LastPage = 2;

    CreditsMode();

    void Enter() override;

    void DisplayPage();
    void NextPage();
    void PrevPage();
    int GetPage() const { return page; }

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    int page = 0;
};

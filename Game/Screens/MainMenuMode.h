#pragma once
#include "Screens/FrontEndScreen.h"

#include <string>

// The main menu: play (the first level, or the level select once it is completed), dress-up,
// options, profiles, quit, credits and help; the current profile's name, a pulsing glow behind
// the play button, twinkling sparkles, the cursor sparkle and two logo links whose addresses
// are data ("distributorURL", "PelmoURL"; absent or empty: no link).
class MainMenuMode : public FrontEndScreen
{
public:
    MainMenuMode();
    ~MainMenuMode() override = default;

    void Enter() override;
    // Restarts the menu music, shows the profile name, asks for a first profile while an
    // unnamed one exists, and shows the sparkle again.
    void Resume() override;

    // Hands the address to the platform, which opens it with the desktop's handler.
    void OpenURL(const std::wstring& address);

    // The layout's names.
    static const Tavrin::Label& RunwayButton();
    static const Tavrin::Label& DressUpButton();
    static const Tavrin::Label& OptionsButton();
    static const Tavrin::Label& ProfileButton();
    static const Tavrin::Label& QuitButton();
    static const Tavrin::Label& CreditsButton();
    static const Tavrin::Label& HelpButton();

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    void StartGlowPulse();
    void StartTwinkles();
    void ConnectLogoLinks();
    void PlayMenuMusic();
    void ShowProfileName(const std::wstring& name);

    Tavrin::Label nameFont;  // the layout's font of the stylist's name
};

#pragma once
#include "App/DataNames.h"

// The data the main menu reads by name. Paths run from the screen's root.
namespace MainMenuNames {

inline constexpr DataName Layout{"MainMenuLayout", "scenelayout"};

inline constexpr const char* Menu = "MainMenu";
inline constexpr const char* Welcome = "MainMenu/welcome";
inline constexpr const char* CurrentProfile = "MainMenu/current_profile";
inline constexpr const char* Glow = "MainMenu/glow";
inline constexpr const char* Sparkles = "MainMenu/sparkles";
inline constexpr const char* DistributorLogo = "MainMenu/logo/distributor";
inline constexpr const char* PelmoLogo = "MainMenu/logo/pelmo";
inline constexpr const char* RunwayButton = "RunwayButton";
inline constexpr const char* DressUpButton = "DressUpButton";
inline constexpr const char* OptionsButton = "OptionsButton";
inline constexpr const char* ProfileButton = "ProfileButton";
inline constexpr const char* QuitButton = "QuitButton";
inline constexpr const char* CreditsButton = "CreditsButton";
inline constexpr const char* HelpButton = "HelpButton";
// The font a name too wide for the layout's font is shown in.
inline constexpr DataName NarrowNameFont{"TextFontBold", "font"};
// The greeting above the stylist's name: a new stylist's, or a returning one's.
inline constexpr DataName WelcomeNewText{"MainMenu.WelcomeNew", "string"};
inline constexpr DataName WelcomeBackText{"MainMenu.Welcome", "string"};

inline constexpr DataName Resources[] = {Layout, WelcomeNewText, WelcomeBackText, NarrowNameFont};
inline constexpr const char* Nodes[] = {
    Menu,         Welcome,       CurrentProfile, Glow,          Sparkles,   DistributorLogo, PelmoLogo,
    RunwayButton, DressUpButton, OptionsButton,  ProfileButton, QuitButton, CreditsButton,   HelpButton};
inline constexpr LayoutNodes Layouts[] = {{Layout, Nodes}};
inline constexpr NameTable Table{"the main menu", Resources, Layouts};

}

#pragma once
#include "App/DataNames.h"

// The data the loading screen reads by name.
namespace LoadingNames {

inline constexpr DataName Layout{"LoadingLayout", "scenelayout"};
inline constexpr DataName Cursor{"CursorArrow", "image"};
inline constexpr DataName LogoSound{"SFX_LogoEffect", "sound"};
inline constexpr DataName SplashVisibleTime{"SplashScreenVisibleTime", "float"};
inline constexpr DataName SplashFadeTime{"SplashScreenCrossFadeTime", "float"};
// The splash pictures in turn, from the first up to the first missing; one at least.
inline constexpr DataName SplashImages{"Splash%d", "image", false, 1, 1};

inline constexpr const char* Tip = "pavoli_do";
inline constexpr const char* Reflection = "reflection";
inline constexpr const char* Meter = "loadingMeter";
inline constexpr const char* SplashFront = "Splash1";
inline constexpr const char* SplashBack = "Splash2";
inline constexpr const char* SplashBackground = "splashBG";

inline constexpr DataName Resources[] = {Layout, Cursor, LogoSound, SplashVisibleTime, SplashFadeTime, SplashImages};
inline constexpr const char* Nodes[] = {Tip, Reflection, Meter, SplashFront, SplashBack, SplashBackground};
inline constexpr LayoutNodes Layouts[] = {{Layout, Nodes}};
inline constexpr NameTable Table{"the loading screen", Resources, Layouts};

}

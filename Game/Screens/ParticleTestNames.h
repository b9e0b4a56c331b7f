/*
 * Names the particle test screen's one scene layout and the fourteen node names read from it.
 * These are the top node, the display text, the OK button and the eleven sliders, all bundled into
 * one name table.
 */
#pragma once
#include "App/DataNames.h"

// The data the particle test screen reads by name.
namespace ParticleTestNames {

inline constexpr DataName Layout{"ParticleTestLayout", "scenelayout"};

inline constexpr const char* ParticleTest = "ParticleTest";
// These two are spelled in lower case, unlike the other names, and are compared exactly as
// written.
inline constexpr const char* Display = "disp";
inline constexpr const char* OKButton = "okbutton";
// The sliders.
inline constexpr const char* AreaWidth = "AreaW";
inline constexpr const char* AreaHeight = "AreaH";
inline constexpr const char* Spawn = "Spawn";
inline constexpr const char* Gravity = "Gravity";
inline constexpr const char* Lifespan = "Lifespan";
inline constexpr const char* MinSpeed = "MinSpeed";
inline constexpr const char* MaxSpeed = "MaxSpeed";
inline constexpr const char* SpoutArc = "SpoutArc";
inline constexpr const char* SpoutAngle = "SpoutAngle";
inline constexpr const char* StartSize = "StartSize";
inline constexpr const char* EndSize = "EndSize";

inline constexpr DataName Resources[] = {Layout};
// Lists all fourteen names, so every slider OnNodeEvent compares against belongs to the table.
inline constexpr const char* Nodes[] = {ParticleTest, Display,  OKButton, AreaWidth, AreaHeight, Spawn,     Gravity,
                                        Lifespan,     MinSpeed, MaxSpeed, SpoutArc,  SpoutAngle, StartSize, EndSize};
inline constexpr LayoutNodes Layouts[] = {{Layout, Nodes}};
inline constexpr NameTable Table{"the particle test screen", Resources, Layouts};

}

#pragma once
// The runway window's effects, each built from nodes and tasks of the current mode: sparkle
// emitters round a caption or a photograph, sparkles flying to a score, the hurry-up blink and
// the Dazzle light show. Every node made here is registered in the current mode's database.
#include "Base/Vector2.h"

#include <vector>

class ConformingParticleSystemNode;
class SceneNode;

namespace RunwayEffects {

// A hidden emitter of "particlePowerUp" over area's world bounds, sparing a 115 x 40 box at
// (15, 10) of the emitter (its hidden child). The caller adds it to the tree.
ConformingParticleSystemNode* CreateSparkleEmitter(SceneNode* area);

// A frame of sparkles round a photograph: an outer box of outer size, particles sparing the
// inner box placed at inset. Added under parent with all alignments centred.
ConformingParticleSystemNode* CreateSparkleFrame(SceneNode* parent, const Tavrin::Vector2<float>& outer,
                                                 const Tavrin::Vector2<float>& inner,
                                                 const Tavrin::Vector2<float>& inset);

// One "score_sparkle" under GameScreenRoot / FX_Layer at from, with a trail of trailSize,
// flying along a cubic curve with both control points at control over seconds and then
// removing itself. Null without the FX layer.
SceneNode* FlySparkle(const Tavrin::Vector2<float>& from, const Tavrin::Vector2<float>& to,
                      const Tavrin::Vector2<float>& control, float seconds, float trailSize = 30.0f);

// A trail of particles that follows node: an invisible box of size under an emitter under node.
void AddSparkleTrail(SceneNode* node, float size);

// The second sparkle's control point: from with its coordinates swapped when both exceed 100.
Tavrin::Vector2<float> SecondSparkleControl(const Tavrin::Vector2<float>& from);

// The hurry-up blink: visible 1 s, hidden 0.5 s, for ever.
void StartBlink(SceneNode* text);
void StopBlink(SceneNode* text);

// One spotlight of the Dazzle show: it turns about pivot from its rest angle to first, then
// swings between second and first, seconds per swing, in a straight line through the angles
// between (never the other way round, even on a swing of half a circle).
struct Spotlight
{
    const char* node;
    int pivotH;
    int pivotV;
    float first;  // degrees
    float second;
    float seconds;
};
const std::vector<Spotlight>& DazzleSpotlights();

// Starts and stops the light show on the layout's "dazzle" node.
void StartDazzleLights(SceneNode* dazzle);
void StopDazzleLights(SceneNode* dazzle);

}

/*
 * Builds the runway window's effects out of scene nodes and tasks. The anonymous helpers supply
 * the shared parts: Register adds each new node to the current mode's object database when one
 * exists, HiddenBox makes an invisible rectangle that serves only as a shape, and Emitter makes a
 * particle system that every effect here fine-tunes. Emitters are shaped by one box and kept out
 * of a second, spared box through the exclusion node. Effects that run for ever pair a start with
 * a stop; the stop clears the start's tasks and resets visibility and orientation so the next
 * start begins from the same state.
 */
#include "Views/RunwayEffects.h"

#include "Views/RunwayNames.h"

#include "App/GameConstants.h"
#include "Base/Angle.h"
#include "Base/ColorF.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/RepeatingTask.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SelfDestructTask.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"
#include "Graphics/Image.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Scene/Tree/SceneLookup.h"

using namespace Tavrin;

namespace RunwayEffects {

namespace {

const ColorF White(1.0f, 1.0f, 1.0f, 1.0f);

// With no current mode the object is added nowhere, but callers still receive it and attach it to
// the tree.
void Register(Object* object)
{
    if (ObjectDatabase* database = GetObjectDatabase())
        database->Add(object);
}

RectNode* HiddenBox(float width, float height)
{
    auto* box = new RectNode(width, height, false);
    box->SetVisible(false);
    Register(box);
    return box;
}

// Particles start white and fade to endColor, at an emission rate of 40 and with a speed range of
// zero, so they start still and move only under an acceleration the caller sets.
ConformingParticleSystemNode* Emitter(SceneNode* shape, const ColorF& endColor)
{
    auto* emitter = new ConformingParticleSystemNode(shape, ResourceHandle<Image>(PowerUpParticleImageName).Get(),
                                                     White, endColor, 0.5f, 0.2f, 100.0f, Angle());
    emitter->SetEmissionRate(40.0f);
    emitter->SetSpeedRange(0.0f, 0.0f);
    return emitter;
}

}

ConformingParticleSystemNode* CreateSparkleEmitter(SceneNode* area)
{
    // The end colour is white at half alpha, so the particles fade to half transparency over their
    // lifetime.
    ConformingParticleSystemNode* emitter = Emitter(area, ColorF(1.0f, 1.0f, 1.0f, 0.5f));
    emitter->SetLifetime(0.5f);
    Register(emitter);
    RectNode* spared = HiddenBox(115.0f, 40.0f);
    emitter->AddChild(spared);
    spared->SetPosition(15.0f, 10.0f);
    emitter->SetExclusionNode(spared);
    // The emitter starts hidden; RunwayView shows it only when a chain bonus plays.
    emitter->SetVisible(false);
    return emitter;
}

ConformingParticleSystemNode* CreateSparkleFrame(SceneNode* parent, const Vector2<float>& outer,
                                                 const Vector2<float>& inner, const Vector2<float>& inset)
{
    // The outer box is the emission shape and the inner box is excluded, so the particles form a
    // frame. For example, an outer 200 x 150 with an inner 180 x 130 at inset (10, 10) leaves a
    // band 10 wide on every side.
    RectNode* shape = HiddenBox(outer.x, outer.y);
    ConformingParticleSystemNode* emitter = Emitter(shape, ColorF(1.0f, 1.0f, 1.0f, 0.5f));
    // Because Emitter sets the speed to zero, this acceleration along 90 degrees is the only force
    // that moves the particles.
    emitter->SetAcceleration(Angle::FromDegrees(90.0f), 100.0f);
    emitter->SetLifetime(0.5f);
    Register(emitter);
    // The emitter takes the outer size so that AddChildAligned centres it on parent by that size.
    emitter->SetWidth(outer.x);
    emitter->SetHeight(outer.y);
    // With no parent the emitter stays detached and only the caller can place it.
    if (parent)
        parent->AddChildAligned(emitter, NodeAlignment::CenterOnParent);
    emitter->AddChild(shape);
    RectNode* spared = HiddenBox(inner.x, inner.y);
    emitter->AddChild(spared);
    spared->SetPosition(inset);
    emitter->SetExclusionNode(spared);
    return emitter;
}

void AddSparkleTrail(SceneNode* node, float size)
{
    // Unlike HiddenBox, the trail's box stays visible but fully transparent. As a child of the
    // trail under node, it moves with the node, and the particles follow it.
    auto* box = new RectNode(size, size, false);
    box->SetColor(ColorF(0.0f, 0.0f, 0.0f, 0.0f));
    Register(box);
    ConformingParticleSystemNode* trail = Emitter(box, White);
    trail->SetAcceleration(Angle::FromDegrees(90.0f), 100.0f);
    trail->SetLifetime(0.75f);
    Register(trail);
    trail->AddChild(box);
    node->AddChild(trail);
}

SceneNode* FlySparkle(const Vector2<float>& from, const Vector2<float>& to, const Vector2<float>& control,
                      float seconds, float trailSize)
{
    // Without the effects layer no sparkle is made; FlySparklesToScore ignores the null result.
    SceneNode* layer = FindNode(GameFXLayerPath);
    if (!layer)
        return nullptr;
    auto* sparkle = new StaticSpriteNode(Label(RunwayNames::Sparkle));
    Register(sparkle);
    layer->AddChild(sparkle);
    sparkle->SetPosition(from);
    sparkle->AddTask(new NodeBezierLocationTask(to, control, control, seconds));
    AddSparkleTrail(sparkle, trailSize);
    sparkle->AddTask(new SelfDestructTask);
    return sparkle;
}

Vector2<float> SecondSparkleControl(const Vector2<float>& from)
{
    // Example: from (300, 150) gives control (150, 300), so the second sparkle bends away from the
    // first, whose control is from itself. From (50, 400) stays (50, 400), and both sparkles take
    // the same curve.
    if (from.x > 100.0f && from.y > 100.0f)
        return Vector2<float>(from.y, from.x);
    return from;
}

void StartBlink(SceneNode* text)
{
    if (!text)
        return;
    auto* blink = new RepeatingTask(new NodeVisibleTask(true), new TimedTask(1.0f));
    blink->Add(new NodeVisibleTask(false));
    blink->Add(new TimedTask(0.5f));
    text->AddTask(blink);
}

void StopBlink(SceneNode* text)
{
    if (!text)
        return;
    // This clears every task on the text node, not just the blink. Hiding it afterwards leaves it
    // hidden whatever step the cycle was at.
    text->ClearTasks();
    text->SetVisible(false);
}

const std::vector<Spotlight>& DazzleSpotlights()
{
    // Pivots: 0 left or top, 2 right or bottom.
    static const std::vector<Spotlight> lights = {
        {RunwayNames::DazzleLights[0], 0, 2, 45.0f, -45.0f, 1.0f},
        {RunwayNames::DazzleLights[1], 2, 2, -45.0f, 45.0f, 1.0f},
        {RunwayNames::DazzleLights[2], 0, 0, 135.0f, -45.0f, 0.8f},
        {RunwayNames::DazzleLights[3], 2, 0, -135.0f, 45.0f, 0.8f},
    };
    // The table is static, so it is built once and the returned reference stays valid.
    return lights;
}

namespace {

NodeOrientationTask* TurnTo(float degrees, float seconds)
{
    return new NodeOrientationTask(Angle::FromDegrees(degrees), seconds);
}

// Each swing runs as two halves through its middle angle: a half never reaches half a circle,
// so the shorter way the orientation task takes is always the straight one.
void Swing(SceneNode* light, const Spotlight& spot)
{
    // Example: first 135, second -45 and seconds 0.8 give a middle of 45 and a half of 0.4. Each
    // quarter step then turns 90 degrees in 0.4 s: 45, -45, 45, 135, over and over.
    const float middle = (spot.first + spot.second) * 0.5f;
    const float half = spot.seconds * 0.5f;
    auto* swings = new RepeatingTask(TurnTo(middle, half), TurnTo(spot.second, half));
    swings->Add(TurnTo(middle, half));
    swings->Add(TurnTo(spot.first, half));
    // The opening turn from the rest angle to first takes a whole swing's time and is not split;
    // the repeating swings start after it.
    light->AddTask(new SerialTask(TurnTo(spot.first, spot.seconds), swings));
}

void Alternate(SceneNode* node, bool startVisible)
{
    // The node flips visibility every 0.6 s. StartDazzleLights gives the two middles opposite
    // start states, so they take turns.
    auto* blink = new RepeatingTask(new NodeVisibleTask(startVisible), new TimedTask(0.6f));
    blink->Add(new NodeVisibleTask(!startVisible));
    blink->Add(new TimedTask(0.6f));
    node->AddTask(blink);
}

}

void StartDazzleLights(SceneNode* dazzle)
{
    if (!dazzle)
        return;
    dazzle->SetVisible(true);
    // The beams light the runway, not the wall and the boards around its window.
    const Tavrin::Rect<float>& area = dazzle->GetWorldBounds();
    // The world bounds are truncated to ints for the clip rectangle, so an x of 10.7 becomes 10.
    const Tavrin::Rect<int> window(int(area.x), int(area.y), int(area.width), int(area.height));
    for (const Spotlight& spot : DazzleSpotlights())
    {
        // A light child missing from the layout is skipped, and the others still swing.
        if (SceneNode* light = dazzle->GetChild(spot.node))
        {
            light->SetRotateAlign(spot.pivotH, spot.pivotV);
            light->SetClipRect(true, window);
            Swing(light, spot);
        }
    }
    if (SceneNode* a = dazzle->GetChild(RunwayNames::DazzleMiddles[0]))
        Alternate(a, true);
    if (SceneNode* b = dazzle->GetChild(RunwayNames::DazzleMiddles[1]))
        Alternate(b, false);
}

void StopDazzleLights(SceneNode* dazzle)
{
    if (!dazzle)
        return;
    dazzle->SetVisible(false);
    for (const Spotlight& spot : DazzleSpotlights())
    {
        if (SceneNode* light = dazzle->GetChild(spot.node))
        {
            // Resetting the orientation to zero means the next StartDazzleLights begins its
            // opening turn from the rest angle.
            light->SetOrientation(Angle());
            light->ClearTasks();
        }
    }
    for (const char* name : RunwayNames::DazzleMiddles)
    {
        if (SceneNode* glow = dazzle->GetChild(name))
        {
            // Hiding the glows explicitly matters because clearing their tasks alone would leave
            // each one in whichever phase it had reached.
            glow->SetVisible(false);
            glow->ClearTasks();
        }
    }
}

}

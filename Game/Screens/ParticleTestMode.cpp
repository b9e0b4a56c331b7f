/*
 * Builds a screen for tuning one particle emitter by hand. Enter creates a black rectangle and an
 * emitter given that rectangle, and adds both to the screen. It hangs the rectangle under the
 * emitter, and the emitter under the layout's ParticleTest node when that node is found. Enter
 * then sets each slider it finds to the emitter's starting value divided by that slider's scale.
 * OnNodeEvent maps a slider's 0..1 value back through the same scale into the rectangle or
 * emitter, and prints the applied number in the display text. The OK button pops the screen.
 */
#include "Screens/ParticleTestMode.h"

#include "Screens/ParticleTestNames.h"

#include "App/SharedNames.h"

#include "Application/Looper.h"
#include "Base/Angle.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Image.h"
#include "Platform/System/TextFormat.h"
#include "Scene/Controls/SliderNode.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/ScreenFrame.h"

using namespace Tavrin;

namespace {

// What a slider's 0..1 spans.
constexpr float UnitScale = 200.0f;  // area sizes, emission rate, gravity, speeds
// Slider positions are the value divided by its scale, e.g. a 0.75 second lifetime sits at 0.075.
constexpr float LifetimeScale = 10.0f;  // seconds
constexpr float AngleScale = 360.0f;  // degrees
constexpr float SizeScale = 2.0f;

// Enter reads the gravity slider's start from this constant, not from the emitter: 100 / 200 puts
// it at 0.5.
constexpr float InitialGravity = 100.0f;

}

ParticleTestMode::ParticleTestMode() : FrontEndScreen(Frame{L"", ParticleTestNames::Layout.name, "", false, false})
{
}

void ParticleTestMode::Enter()
{
    // A failed frame builds nothing, so area and emitter stay null and OnNodeEvent then ignores
    // every slider change.
    if (!EnterFrame())
        return;

    // A 100 by 100 rectangle, painted opaque black; it is handed to the emitter's constructor
    // below.
    area = new RectNode(100.0f, 100.0f, false);
    area->SetColor(ColorF(0.0f, 0.0f, 0.0f, 1.0f));
    Add(area);

    ResourceHandle<Image> image(SharedNames::ParticleImage);
    // Enter overrides rate, speeds, acceleration and lifetime right after, so those sliders start
    // from the values set here. Spread, direction and sizes keep the constructor's.
    emitter = new ConformingParticleSystemNode(area, image.Get(), ColorF(1.0f, 0.0f, 1.0f, 1.0f),
                                               ColorF(1.0f, 1.0f, 1.0f, 1.0f), 0.5f, 0.2f, 100.0f, Angle(0.0f));
    emitter->SetEmissionRate(80.0f);
    emitter->SetSpeedRange(0.0f, 0.0f);
    // Gravity is an acceleration at 90 degrees; the Gravity slider rewrites it with the same angle
    // and only a new magnitude.
    emitter->SetAcceleration(Angle::FromDegrees(90.0f), InitialGravity);
    emitter->SetLifetime(0.75f);
    Add(emitter);
    emitter->SetPosition(Vector2<float>(100.0f, 100.0f));
    // The rectangle, already added to the screen, becomes a child of the emitter.
    emitter->AddChild(area);
    if (SceneNode* top = FindNode({ObjectID(ParticleTestNames::ParticleTest)}))
        top->AddChild(emitter);

    // The sliders show the emitter as it starts, silently.
    auto set = [this](const char* name, float value) {
        // A missing name, or a node that is not a slider, is skipped, so the layout may leave out
        // any slider.
        if (auto* slider = dynamic_cast<SliderNode*>(FindByName(Label(name))))
            slider->SetValue(value);
    };
    set(ParticleTestNames::AreaWidth, area->GetWorldWidth() / UnitScale);
    set(ParticleTestNames::AreaHeight, area->GetWorldHeight() / UnitScale);
    set(ParticleTestNames::Spawn, emitter->GetEmissionRate() / UnitScale);
    set(ParticleTestNames::Gravity, InitialGravity / UnitScale);
    set(ParticleTestNames::Lifespan, emitter->GetLifetime() / LifetimeScale);
    set(ParticleTestNames::MinSpeed, emitter->GetMinSpeed() / UnitScale);
    set(ParticleTestNames::MaxSpeed, emitter->GetMaxSpeed() / UnitScale);
    set(ParticleTestNames::SpoutArc, emitter->GetSpread().ToDegrees() / AngleScale);
    set(ParticleTestNames::SpoutAngle, emitter->GetDirection().ToDegrees() / AngleScale);
    set(ParticleTestNames::StartSize, emitter->GetStartSize() / SizeScale);
    set(ParticleTestNames::EndSize, emitter->GetEndSize() / SizeScale);

    // Null when "disp" is missing or is not styled text; OnNodeEvent passes it on as it is.
    display = dynamic_cast<StyledTextSpriteNode*>(FindByName(Label(ParticleTestNames::Display)));
}

void ParticleTestMode::OnNodeEvent(const Label& event, const Label& subject)
{
    // Every click stops here, and only the OK button acts on it.
    if (event == ButtonClickEvent())
    {
        if (subject == Label(ParticleTestNames::OKButton))
            PopMode();
        return;
    }
    // Changes arriving before a successful Enter are dropped, since area and emitter are still
    // null.
    if (event != SliderValueChangeEvent() || !area || !emitter)
        return;
    auto* slider = dynamic_cast<SliderNode*>(FindByName(subject));
    if (!slider)
        return;
    const float v = slider->GetValue();
    // UnitScale is the default. The lifespan, arc, angle and size branches reassign shown with
    // their own scale, so the display matches what was applied: AreaWidth at 0.5 shows 100,
    // SpoutArc at 0.5 shows 180.
    float shown = v * UnitScale;
    // SetSizes takes both sizes at once, so each size slider passes through the emitter's current
    // value for the other.
    if (subject == Label(ParticleTestNames::AreaWidth))
        area->SetWidth(shown);
    else if (subject == Label(ParticleTestNames::AreaHeight))
        area->SetHeight(shown);
    else if (subject == Label(ParticleTestNames::Spawn))
        emitter->SetEmissionRate(shown);
    else if (subject == Label(ParticleTestNames::Gravity))
        emitter->SetAcceleration(Angle::FromDegrees(90.0f), shown);
    else if (subject == Label(ParticleTestNames::MinSpeed))
        emitter->SetMinSpeed(shown);
    else if (subject == Label(ParticleTestNames::MaxSpeed))
        emitter->SetMaxSpeed(shown);
    else if (subject == Label(ParticleTestNames::Lifespan))
        emitter->SetLifetime(shown = v * LifetimeScale);
    else if (subject == Label(ParticleTestNames::SpoutArc))
        emitter->SetSpread(Angle::FromDegrees(shown = v * AngleScale));
    else if (subject == Label(ParticleTestNames::SpoutAngle))
        emitter->SetDirection(Angle::FromDegrees(shown = v * AngleScale));
    else if (subject == Label(ParticleTestNames::StartSize))
        emitter->SetSizes(shown = v * SizeScale, emitter->GetEndSize());
    else if (subject == Label(ParticleTestNames::EndSize))
        emitter->SetSizes(emitter->GetStartSize(), shown = v * SizeScale);
    else
        return;
    // Reached only for a slider matched above; an unknown name returned before the display is
    // touched.
    SetScreenPlainText(display, (TextFormat(L"%1%") % shown).str());
}

// The particle test screen built from the built data set: its start values, what each slider
// changes, and its OK button.
#include "Application/Looper.h"
#include "Graphics/Drawing.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/Image.h"
#include "Graphics/ImageCanvas.h"
#include "Graphics/Window.h"
#include "Scene/Controls/SliderNode.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Screens/ParticleTestMode.h"
#include "Shell/GraphicsPlatformFactory.h"

#include "ScreenTestSupport.h"
#include "support/GoldenPicture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

using namespace Tavrin;

namespace {

// The screen over a plain mode, in a window of the software graphics platform.
class ParticleTestScreen : public GameTest::DrawingScreenTest
{
protected:
    // The layout lives with the overlays; its buttons and panel come with the main menu's group.
    std::vector<const char*> ScreenGroups() override { return {"MainMenuMode", "OptionsPauseQuit"}; }

    void SetUp() override
    {
        DrawingScreenTest::SetUp();
        below = new SceneApplicationMode;
        // The plain mode is pushed first, so OK has a screen to return to.
        PushMode(below);
        screen = new ParticleTestMode;
        PushMode(screen);
        // One call applies both queued pushes and builds the test screen.
        GetLooper().ProcessModeOperations();
        ASSERT_TRUE(screen->IsBuilt());
        // Kept so each test can read what the sliders change without looking the emitter up again.
        emitter = screen->GetEmitter();
        area = screen->GetArea();
        ASSERT_NE(emitter, nullptr);
        ASSERT_NE(area, nullptr);
    }

    SliderNode* Slider(const char* name)
    {
        auto* slider = dynamic_cast<SliderNode*>(screen->FindByName(Label(name)));
        EXPECT_NE(slider, nullptr) << name;
        return slider;
    }

    // As a drag does: the value, then the slider's own event.
    void Move(const char* name, float value)
    {
        // The second argument sends the slider's own event, unlike the silent setting made when
        // the screen opens.
        if (SliderNode* slider = Slider(name))
            slider->SetValue(value, true);
    }

    std::wstring Shown()
    {
        // "disp" is the text node where each slider event writes its value.
        auto* text = dynamic_cast<StyledTextSpriteNode*>(screen->FindByName(Label("disp")));
        EXPECT_NE(text, nullptr);
        return text ? text->GetText() : std::wstring();
    }

    void Run(float seconds)
    {
        // The float sum can add one extra 0.05 s update, so Run(1.0f) runs about 20 updates.
        for (float t = 0.0f; t < seconds; t += 0.05f)
            GetLooper().Update(0.05f);
    }

    SceneApplicationMode* below = nullptr;
    ParticleTestMode* screen = nullptr;
    ConformingParticleSystemNode* emitter = nullptr;
    RectNode* area = nullptr;
};

float Gravity(const ConformingParticleSystemNode* emitter)
{
    // The length of the acceleration vector, so it measures gravity's strength whichever way it
    // points.
    return std::hypot(emitter->GetAcceleration().x, emitter->GetAcceleration().y);
}

TEST_F(ParticleTestScreen, EntryBuildsTheEmitterAndSetsTheSlidersSilently)
{
    // Slider positions from 0 to 1. Lifespan 0.075 gives 0.75 s and Spawn 0.4 gives 80 per second,
    // the figures a later test depends on.
    const std::pair<const char*, float> values[] = {
        {"AreaW", 0.5f},      {"AreaH", 0.5f},      {"Spawn", 0.4f},    {"Gravity", 0.5f},
        {"Lifespan", 0.075f}, {"MinSpeed", 0.0f},   {"MaxSpeed", 0.0f}, {"SpoutArc", 0.0f},
        {"SpoutAngle", 0.0f}, {"StartSize", 0.25f}, {"EndSize", 0.1f},
    };
    for (const auto& [name, value] : values)
    {
        SliderNode* slider = Slider(name);
        // A missing slider reads as -1, so the check fails instead of crashing.
        EXPECT_NEAR(slider ? slider->GetValue() : -1.0f, value, 1e-3f) << name;
    }
    // Setting them sent no events: nothing was written to the display.
    EXPECT_EQ(Shown(), L"");

    // The area is both a child of the emitter and its target.
    EXPECT_EQ(area->GetParent(), emitter);
    EXPECT_EQ(emitter->GetTarget(), area);
    EXPECT_FALSE(area->IsFilled());
    EXPECT_EQ(area->GetWorldColor(), ColorF(0.0f, 0.0f, 0.0f, 1.0f));
    SceneNode* top = dynamic_cast<SceneNode*>(screen->FindByName(Label("ParticleTest")));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(emitter->GetParent(), top);
    // The emitter is the last child, so it is drawn after the layout.
    EXPECT_EQ(top->GetChildren().back(), emitter);  // drawn over the layout
    EXPECT_FLOAT_EQ(emitter->GetPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(emitter->GetPosition().y, 100.0f);
    EXPECT_NE(emitter->GetImage(), nullptr);
    EXPECT_NEAR(emitter->GetAcceleration().x, 0.0f, 1e-3f);  // straight down
    EXPECT_NEAR(emitter->GetAcceleration().y, 100.0f, 1e-3f);
    EXPECT_TRUE(screen->IsOpaque());
}

TEST_F(ParticleTestScreen, EachSliderSetsItsValueAndShowsIt)
{
    struct Case
    {
        const char* slider;
        std::function<float(RectNode*, ConformingParticleSystemNode*)> read;
        float expected;  // at 0.25
        const wchar_t* shown;
    };
    // The expectations fit these sizes: lengths, rate, speeds and gravity at 200 × position,
    // lifespan at 10 ×, sizes at 2 ×, and angles at 360 ×.
    const Case cases[] = {
        {"AreaW", [](RectNode* r, ConformingParticleSystemNode*) { return r->GetWorldWidth(); }, 50.0f, L"50.000000"},
        {"AreaH", [](RectNode* r, ConformingParticleSystemNode*) { return r->GetWorldHeight(); }, 50.0f, L"50.000000"},
        {"Spawn", [](RectNode*, ConformingParticleSystemNode* e) { return e->GetEmissionRate(); }, 50.0f, L"50.000000"},
        {"Gravity", [](RectNode*, ConformingParticleSystemNode* e) { return e->GetAcceleration().y; }, 50.0f,
         L"50.000000"},
        {"Lifespan", [](RectNode*, ConformingParticleSystemNode* e) { return e->GetLifetime(); }, 2.5f, L"2.500000"},
        {"MinSpeed", [](RectNode*, ConformingParticleSystemNode* e) { return e->GetMinSpeed(); }, 50.0f, L"50.000000"},
        {"MaxSpeed", [](RectNode*, ConformingParticleSystemNode* e) { return e->GetMaxSpeed(); }, 50.0f, L"50.000000"},
        {"SpoutArc", [](RectNode*, ConformingParticleSystemNode* e) { return e->GetSpread().ToDegrees(); }, 90.0f,
         L"90.000000"},
        {"SpoutAngle", [](RectNode*, ConformingParticleSystemNode* e) { return e->GetDirection().ToDegrees(); }, 90.0f,
         L"90.000000"},
        {"StartSize", [](RectNode*, ConformingParticleSystemNode* e) { return e->GetStartSize(); }, 0.5f, L"0.500000"},
        {"EndSize", [](RectNode*, ConformingParticleSystemNode* e) { return e->GetEndSize(); }, 0.5f, L"0.500000"},
    };
    for (const Case& c : cases)
    {
        // Each slider in turn is moved to 0.25; the display shows only the value from the latest
        // slider event.
        Move(c.slider, 0.25f);
        EXPECT_NEAR(c.read(area, emitter), c.expected, 1e-3f) << c.slider;
        EXPECT_EQ(Shown(), c.shown) << c.slider;
    }
    // Each size keeps the other; gravity stays downward.
    Move("EndSize", 0.05f);
    EXPECT_NEAR(emitter->GetStartSize(), 0.5f, 1e-3f);
    // EndSize 0.05 gives 0.1, and the start size keeps its 0.5.
    EXPECT_NEAR(emitter->GetEndSize(), 0.1f, 1e-3f);
    Move("StartSize", 1.0f);
    EXPECT_NEAR(emitter->GetStartSize(), 2.0f, 1e-3f);
    EXPECT_NEAR(emitter->GetEndSize(), 0.1f, 1e-3f);
    EXPECT_NEAR(emitter->GetAcceleration().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Gravity(emitter), 50.0f, 1e-3f);
    // The AreaW set earlier in the loop is unchanged by the sliders that came after it.
    EXPECT_NEAR(area->GetWorldWidth(), 50.0f, 1e-3f);

    // The formatter renders a float with six decimals. The ends of the range:
    Move("Lifespan", 1.0f);
    EXPECT_EQ(Shown(), L"10.000000");
    Move("SpoutAngle", 0.0f);
    EXPECT_EQ(Shown(), L"0.000000");
}

TEST_F(ParticleTestScreen, MinSpeedAboveMaxIsKeptAndSpawnZeroLetsTheLivingFinish)
{
    Move("MaxSpeed", 0.1f);
    Move("MinSpeed", 0.3f);
    // MinSpeed 0.3 gives 60 and MaxSpeed 0.1 gives 20: the minimum above the maximum is kept,
    // neither clamped nor swapped.
    EXPECT_NEAR(emitter->GetMinSpeed(), 60.0f, 1e-3f);
    EXPECT_NEAR(emitter->GetMaxSpeed(), 20.0f, 1e-3f);

    Run(0.5f);
    const int living = emitter->GetParticleCount();
    EXPECT_GT(living, 10);  // 80 per second
    Move("Spawn", 0.0f);
    // With spawning stopped, one update adds no particles, but those already alive remain.
    GetLooper().Update(0.05f);
    EXPECT_GT(emitter->GetParticleCount(), 0);
    EXPECT_LE(emitter->GetParticleCount(), living);
    Run(1.0f);  // longer than the 0.75 s lifetime
    // Any particle still alive would have been born before spawning stopped, and by now it has
    // outlived the lifetime.
    EXPECT_EQ(emitter->GetParticleCount(), 0);
}

TEST_F(ParticleTestScreen, OkReturnsToTheModeBelow)
{
    auto* ok = dynamic_cast<SceneNode*>(screen->FindByName(Label("okbutton")));
    ASSERT_NE(ok, nullptr);
    const Rect<float>& bounds = ok->GetWorldBounds();
    // The click goes through the window like a real one, and a single ProcessModeOperations
    // applies the pop.
    PostClick(int(bounds.x + bounds.width / 2), int(bounds.y + bounds.height / 2));
    GetLooper().ProcessModeOperations();
    ASSERT_EQ(GetLooper().GetModes().size(), 1u);
    EXPECT_EQ(GetLooper().GetModes().back(), below);
}

// The particles, the outline of their area and every slider show on the screen: hiding one
// changes at least this many pixels. TAVRIN_PARTICLE_TEST_SNAPSHOT (=file.png) keeps a picture
// of the screen to look at.
TEST_F(ParticleTestScreen, Draws)
{
    const int MinimumPixels = 100;
    // A wider arc and a higher speed spread the particles out over the screen.
    Move("SpoutArc", 0.5f);
    Move("MaxSpeed", 0.3f);
    Run(0.6f);
    if (const char* path = std::getenv("TAVRIN_PARTICLE_TEST_SNAPSHOT"))
        TestSupport::WritePng(path, GameTest::DrawScreen().data(), 800, 600);
    ASSERT_GT(emitter->GetParticleCount(), 0);

    EXPECT_GE(GameTest::PixelsDrawnBy(area), MinimumPixels) << "the area";
    // The area is a child of the emitter, so it is hidden to keep its outline out of the pixels
    // counted for the particles.
    area->SetVisible(false);
    EXPECT_GE(GameTest::PixelsDrawnBy(emitter), MinimumPixels) << "the particles";
    // The area is made visible again so the slider checks draw the whole screen.
    area->SetVisible(true);
    for (const char* name : {"AreaW", "AreaH", "Spawn", "Gravity", "Lifespan", "MinSpeed", "MaxSpeed", "SpoutArc",
                             "SpoutAngle", "StartSize", "EndSize"})
        EXPECT_GE(GameTest::PixelsDrawnBy(Slider(name)), MinimumPixels) << name;
}

}

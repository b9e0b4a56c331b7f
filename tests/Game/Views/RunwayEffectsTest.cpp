// The runway's effects on plain nodes: the Dazzle spotlights' swings and blinks, the hurry-up
// blink and the sparkles' curves.
#include "Base/Angle.h"
#include "Scene/Tree/SceneNode.h"
#include "Views/RunwayEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

using namespace Tavrin;

namespace {

// The layout's "dazzle" node with its six children, each run by hand.
class DazzleTest : public ::testing::Test
{
protected:
    DazzleTest()
    {
        for (const char* name : {"blueLeft", "blueRight", "pinkLeft", "pinkRight", "middleA", "middleB"})
        {
            auto* child = new SceneNode(Label(name));
            child->SetNodeName(Label(name));
            child->SetWidth(100.0f);
            child->SetHeight(40.0f);
            dazzle->AddChild(child);
            nodes[name] = child;
        }
        dazzle->SetVisible(false);
    }
    ~DazzleTest() override
    {
        for (auto& entry : nodes)
            entry.second->RemoveFromParent();
        for (auto& entry : nodes)
            delete entry.second;
    }

    // Every light one step at a time, 10 ms per step.
    void Run(float seconds)
    {
        for (int step = 0; step < int(std::lround(seconds * 100.0f)); ++step)
            for (auto& entry : nodes)
                entry.second->Update(0.01f);
    }

    // The orientation as degrees in (-180, 180].
    float Degrees(const char* name)
    {
        float degrees = std::fmod(nodes[name]->GetOrientation().ToDegrees(), 360.0f);
        if (degrees > 180.0f)
            degrees -= 360.0f;
        if (degrees <= -180.0f)
            degrees += 360.0f;
        return degrees;
    }

    std::unique_ptr<SceneNode> dazzle = std::make_unique<SceneNode>(Label("dazzle"));
    std::map<std::string, SceneNode*> nodes;
};

}

// The pink lights swing half a circle each way. The way through the middle angle is the one
// meant (through the runway, never up through the ceiling): halfway through a swing from 135 to
// -45 the left one points at 45, and back again at 45 too; the right one mirrors it at -45.
TEST_F(DazzleTest, HalfCircleSwingsGoThroughTheMiddleBothWays)
{
    RunwayEffects::StartDazzleLights(dazzle.get());
    EXPECT_TRUE(dazzle->IsVisible());
    Run(0.8f);  // the first turn, from rest to the first angle
    EXPECT_NEAR(135.0f, Degrees("pinkLeft"), 0.5f);
    EXPECT_NEAR(-135.0f, Degrees("pinkRight"), 0.5f);
    struct Sample
    {
        float at;  // seconds since the start
        float pinkLeft;
        float pinkRight;
        float blueLeft;  // turns 1.0 s per swing
    };
    const Sample samples[] = {
        {1.0f, 90.0f, -90.0f, 45.0f},  // pink a quarter of the way from 135 to -45; blue at 45
        {1.2f, 45.0f, -45.0f, 27.0f},  // pink halfway: the middle angle
        {1.6f, -45.0f, 45.0f, -9.0f},  // pink at its second angle
        {2.0f, 45.0f, -45.0f, -45.0f},  // pink back through the middle
        {2.4f, 135.0f, -135.0f, -9.0f},  // pink at its first angle again
        {2.8f, 45.0f, -45.0f, 27.0f},  // and round once more
    };
    float now = 0.8f;
    for (const Sample& sample : samples)
    {
        Run(sample.at - now);
        now = sample.at;
        EXPECT_NEAR(sample.pinkLeft, Degrees("pinkLeft"), 0.5f) << "at " << sample.at;
        EXPECT_NEAR(sample.pinkRight, Degrees("pinkRight"), 0.5f) << "at " << sample.at;
        EXPECT_NEAR(sample.blueLeft, Degrees("blueLeft"), 0.5f) << "at " << sample.at;
        EXPECT_NEAR(-sample.blueLeft, Degrees("blueRight"), 0.5f) << "at " << sample.at;
    }
}

// Between the pink lights' turning points every sampled angle lies on the runway side.
TEST_F(DazzleTest, PinkLightsNeverPointAwayFromTheRunway)
{
    RunwayEffects::StartDazzleLights(dazzle.get());
    Run(0.8f);
    for (int step = 0; step < 400; ++step)
    {
        Run(0.01f);
        EXPECT_GE(Degrees("pinkLeft"), -45.5f) << step;
        EXPECT_LE(Degrees("pinkLeft"), 135.5f) << step;
        EXPECT_LE(Degrees("pinkRight"), 45.5f) << step;
        EXPECT_GE(Degrees("pinkRight"), -135.5f) << step;
    }
}

// A swinging beam reaches past the runway's window: each light is cut to the window.
TEST_F(DazzleTest, BeamsAreCutToTheRunwayWindow)
{
    SceneNode screen;
    screen.AddChild(dazzle.get());
    dazzle->SetPosition(160.0f, 0.0f);
    dazzle->SetWidth(310.0f);
    dazzle->SetHeight(194.0f);
    RunwayEffects::StartDazzleLights(dazzle.get());
    for (const char* name : {"blueLeft", "blueRight", "pinkLeft", "pinkRight"})
    {
        EXPECT_TRUE(nodes[name]->IsClipEnabled()) << name;
        EXPECT_EQ(nodes[name]->GetClipRect(), Rect<int>(160, 0, 310, 194)) << name;
    }
    dazzle->RemoveFromParent();
}

TEST_F(DazzleTest, MiddleLightsBlinkInTurnAndStopResetsEverything)
{
    RunwayEffects::StartDazzleLights(dazzle.get());
    Run(0.3f);
    EXPECT_TRUE(nodes["middleA"]->IsVisible());
    EXPECT_FALSE(nodes["middleB"]->IsVisible());
    Run(0.6f);
    EXPECT_FALSE(nodes["middleA"]->IsVisible());
    EXPECT_TRUE(nodes["middleB"]->IsVisible());

    RunwayEffects::StopDazzleLights(dazzle.get());
    Run(1.0f);
    EXPECT_FALSE(dazzle->IsVisible());
    for (const char* light : {"blueLeft", "blueRight", "pinkLeft", "pinkRight"})
        EXPECT_EQ(0.0f, nodes[light]->GetOrientation().radians) << light;
    EXPECT_FALSE(nodes["middleA"]->IsVisible());
    EXPECT_FALSE(nodes["middleB"]->IsVisible());
}

TEST(RunwayEffects, HurryUpBlinksOneSecondOnHalfASecondOff)
{
    SceneNode text;
    text.SetVisible(false);
    RunwayEffects::StartBlink(&text);
    const struct
    {
        float step;
        bool visible;
    } steps[] = {{0.01f, true}, {0.98f, true}, {0.02f, false}, {0.48f, false}, {0.04f, true}};
    for (const auto& s : steps)
    {
        for (int i = 0; i < int(std::lround(s.step * 100.0f)); ++i)
            text.Update(0.01f);
        EXPECT_EQ(s.visible, text.IsVisible());
    }
    RunwayEffects::StopBlink(&text);
    text.Update(1.2f);
    EXPECT_FALSE(text.IsVisible());
    EXPECT_FALSE(text.HasTasks());
}

TEST(RunwayEffects, SecondSparkleSwapsOnlyPastOneHundred)
{
    using V = Vector2<float>;
    const struct
    {
        V from;
        V control;
    } cases[] = {
        {V(300, 150), V(150, 300)},
        {V(100, 150), V(100, 150)},  // x not greater than 100
        {V(300, 100), V(300, 100)},
        {V(101, 101), V(101, 101)},
    };
    for (const auto& c : cases)
    {
        const V control = RunwayEffects::SecondSparkleControl(c.from);
        EXPECT_EQ(c.control.x, control.x);
        EXPECT_EQ(c.control.y, control.y);
    }
}

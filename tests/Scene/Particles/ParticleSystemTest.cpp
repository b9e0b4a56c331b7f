/*
 * Checks the particle system node and its conforming variant. The plain node is tested for how
 * many particles each rate, step and duration emit; how particles move under acceleration and wind
 * and take colour and size from a gradient over their life; and how the particle array grows up to
 * a cap. The conforming emitter is tested for where it starts particles: inside its target's
 * bounds, outside an exclusion node, only where the target's hit test accepts, and identically
 * from the same random seed. Time is driven either by calling OnUpdate or UpdateParticles
 * directly, or through the fixture's Step for nodes added under the root. Some tests rely on
 * target and exclusion nodes being dropped when they leave the tree.
 */
#include "Scene/PictureNodeFixture.h"

#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Scene/Particles/ParticleSystemNode.h"
#include "Scene/Nodes/TiledSpriteNode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

using namespace Tavrin;
using PictureTest::MakeImage;

namespace {

// Particles start opaque red and end transparent blue, so the gradient's two ends are easy to tell
// apart.
const ColorF Red(1, 0, 0, 1);
const ColorF ClearBlue(0, 0, 1, 0);

class ParticleTest : public PictureTest::PictureNodeFixture
{
protected:
    void SetUp() override
    {
        PictureNodeFixture::SetUp();
        // Every pixel of the dot is opaque white, so a drawn particle shows exactly its tint
        // colour.
        dot = MakeImage(2, 2, [](int, int) { return 0xFFFFFFFFu; });
    }

    // A conforming emitter at the top-left of target's bounds.
    ConformingParticleSystemNode* MakeEmitter(SceneNode* target, float rate = 50.0f)
    {
        // The spread argument is the half spread: 30 degrees on each side of the direction, as
        // PredictFirstEmission and the 60 to 120 degree check assume.
        auto* emitter = Add(new ConformingParticleSystemNode(target, dot.get(), Red, ClearBlue, 1.0f, 0.5f, rate,
                                                             Angle::FromDegrees(30)));
        emitter->SetPosition(target->GetWorldBounds().GetPosition());
        // Speeds between 10 and 20, the same range the prediction and the speed check use.
        emitter->SetSpeedRange(10.0f, 20.0f);
        return emitter;
    }

    SceneNode* MakeBox(float x, float y, float w, float h)
    {
        auto* box = Add(new SceneNode(Label("Box")));
        box->SetLocalBounds(Rect<float>(x, y, w, h));
        return box;
    }

    std::unique_ptr<Image> dot;
};

// One cadence case: emission rate per second, step length, number of steps, emission duration (a
// value of 0 or below means no limit), and the particle count expected afterwards.
struct CadenceCase
{
    float rate;
    float dt;
    int steps;
    float duration;
    int expected;
};

// Lets gtest print a failing case as its rate, steps and duration rather than raw bytes.
void PrintTo(const CadenceCase& c, std::ostream* os)
{
    *os << c.rate << "/s, " << c.steps << " x " << c.dt << " s, duration " << c.duration;
}

class EmissionCadence : public ParticleTest, public ::testing::WithParamInterface<CadenceCase>
{};

TEST_P(EmissionCadence, EmitsTheWholeParticlesDueAndDropsTheRest)
{
    const CadenceCase c = GetParam();
    ParticleSystemNode node(dot.get(), Red, ClearBlue, 1.0f, 1.0f, c.rate);
    // A lifetime of 100 s means no particle dies during the run, so the count equals the number
    // emitted.
    node.SetLifetime(100.0f);
    node.SetEmissionDuration(c.duration);
    for (int i = 0; i < c.steps; ++i)
        node.OnUpdate(c.dt);
    EXPECT_EQ(c.expected, node.GetParticleCount());
}

// For example, 4/s in 0.25 s steps emits one particle per step; with a duration of 0.5 only two
// are emitted. A rate of 1e12 in one step stops at the cap.
INSTANTIATE_TEST_SUITE_P(Cases, EmissionCadence,
                         ::testing::Values(
                             // rate, step, steps, duration, particles
                             CadenceCase{30.0f, 0.02f, 50, -1.0f, 25},  // the half left after each emission is dropped
                             CadenceCase{30.0f, 0.02f, 50, 0.0f, 25},  // 0 emits for ever, like -1
                             CadenceCase{4.0f, 0.25f, 8, 0.5f, 2},  // stops once elapsed passes the duration
                             CadenceCase{10.0f, 0.5f, 1, -1.0f, 5},  // a long frame counts whole for emission
                             CadenceCase{0.0f, 0.02f, 50, -1.0f, 0},
                             CadenceCase{1e12f, 0.02f, 1, -1.0f, ParticleSystemNode::MaxLiveParticles}));

TEST_F(ParticleTest, ParticlesTakeTheGradientAndMoveWithAccelerationAndWind)
{
    // Under the root: a node without a parent keeps its default world state.
    ParticleSystemNode& node = *Add(new ParticleSystemNode(dot.get(), Red, ClearBlue, 2.0f, 0.0f, 0.0f));
    node.SetPosition(10, 20);
    // Wind at angle 0 adds 3 px/s along x to every particle's motion without changing its stored
    // velocity.
    node.SetWind(Angle(), 3.0f);
    node.SetAcceleration(Angle::FromDegrees(90), 10.0f);
    // The first argument is the velocity (5, 0) and the second the offset (1, 2), added to the
    // node's position (10, 20).
    ASSERT_TRUE(node.EmitWithVelocity(Vector2<float>(5, 0), Vector2<float>(1, 2), 0.75f));
    const ParticleSystemNode::Particle& p = node.GetParticles()[0];
    EXPECT_EQ(Vector2<float>(11, 22), p.sprite.position) << "born at the node's top-left plus the offset";
    EXPECT_EQ(Red, p.sprite.color);
    EXPECT_EQ(Vector2<float>(2, 2), p.sprite.scale);

    // The gradient index is 255 times the life left over the life given at emission: after 0.02 s,
    // 0.73 / 0.75 gives entry 248.
    node.UpdateParticles(0.02f);
    ASSERT_EQ(256u, node.GetGradient().size());
    EXPECT_EQ(node.GetGradient()[248].color, p.sprite.color) << "255 x 0.73 / 0.75 = 248.2";
    EXPECT_FLOAT_EQ(2.0f * 248 / 255, p.sprite.scale.x);
    EXPECT_NEAR(11 + 5 * 0.02f + 3 * 0.02f, p.sprite.position.x, 1e-4);
    // Velocity is updated before position: vy becomes 10 x 0.02 = 0.2, then y moves by 0.2 x 0.02
    // = 0.004.
    EXPECT_NEAR(22 + 10 * 0.02f * 0.02f, p.sprite.position.y, 1e-4) << "a quarter turn points down";

    // A long step moves and ages by 0.1 s only.
    node.UpdateParticles(0.5f);
    EXPECT_NEAR(0.75f - 0.02f - 0.1f, p.life, 1e-5);
    EXPECT_NEAR(0.2f + 1.0f, p.velocity.y, 1e-4);

    // Just before death a particle reads entry 0: the end colour and size.
    ParticleSystemNode fading(dot.get(), Red, ClearBlue, 2.0f, 0.0f, 0.0f);
    ASSERT_TRUE(fading.EmitWithVelocity(Vector2<float>(), Vector2<float>(), 1.0f));
    // Nine steps of 0.1 s plus one of 0.099 s leave 0.001 of 1.0 s, which maps to entry 0; the end
    // size is 0.
    for (int i = 0; i < 9; ++i)
        fading.UpdateParticles(0.1f);
    fading.UpdateParticles(0.099f);
    ASSERT_EQ(1, fading.GetParticleCount());
    EXPECT_EQ(ClearBlue, fading.GetParticles()[0].sprite.color);
    EXPECT_EQ(0.0f, fading.GetParticles()[0].sprite.scale.x);
    fading.UpdateParticles(0.01f);
    EXPECT_EQ(0, fading.GetParticleCount());
}

TEST_F(ParticleTest, LifetimeZeroMeansTheNodesAndTheLastLiveParticleFillsAGap)
{
    // The constructor takes no lifetime here, so the node reports its default of 3.5, which a life
    // of 0 then takes.
    ParticleSystemNode node(dot.get(), Red, ClearBlue, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(3.5f, node.GetLifetime());
    ASSERT_TRUE(node.EmitWithVelocity(Vector2<float>(), Vector2<float>(), 0.0f));
    EXPECT_EQ(3.5f, node.GetParticles()[0].life);
    ASSERT_TRUE(node.EmitWithVelocity(Vector2<float>(), Vector2<float>(7, 0), 0.05f));
    ASSERT_TRUE(node.EmitWithVelocity(Vector2<float>(), Vector2<float>(9, 0), 1.0f));
    // None has died yet; the next 0.05 s ends the particle given a life of 0.05.
    node.UpdateParticles(0.01f);
    ASSERT_EQ(3, node.GetParticleCount());
    node.UpdateParticles(0.05f);
    ASSERT_EQ(2, node.GetParticleCount());
    // Removal swaps the last particle into the freed slot, so particle order is not preserved; the
    // offset of 9 identifies the particle that moved.
    EXPECT_EQ(9.0f, node.GetParticles()[1].sprite.position.x) << "the last live particle moved into the gap";
}

TEST_F(ParticleTest, LiveParticlesAreCappedAndTheArrayGrowsInSteps)
{
    ParticleSystemNode node(dot.get(), Red, ClearBlue, 1.0f, 1.0f, 0.0f);
    // The array starts with 512 slots, and the 513th particle doubles it to 1024.
    EXPECT_EQ(512, node.GetCapacity());
    for (int i = 0; i < 513; ++i)
        ASSERT_TRUE(node.EmitParticle(Angle(), 1.0f, Vector2<float>(), 10.0f));
    EXPECT_EQ(1024, node.GetCapacity());
    while (node.GetParticleCount() < ParticleSystemNode::MaxLiveParticles)
        ASSERT_TRUE(node.EmitParticle(Angle(), 1.0f, Vector2<float>(), 10.0f));
    EXPECT_FALSE(node.EmitParticle(Angle(), 1.0f, Vector2<float>(), 10.0f));
    EXPECT_FALSE(node.EmitWithVelocity(Vector2<float>(), Vector2<float>(), 10.0f));
    // Growth stops at the cap rather than doubling past it, and both emit calls fail once it is
    // reached.
    EXPECT_EQ(ParticleSystemNode::MaxLiveParticles, node.GetCapacity());
}

TEST_F(ParticleTest, EmitParticleTurnsTheSpeedByItsAngleAndTheNodesDirection)
{
    ParticleSystemNode node(dot.get(), Red, ClearBlue, 1.0f, 1.0f, 0.0f);
    node.SetDirection(Angle::FromDegrees(60));
    // The node's 60 degrees plus the particle's 30 degrees give 90, so speed 4 points straight
    // down along +y: (0, 4).
    ASSERT_TRUE(node.EmitParticle(Angle::FromDegrees(30), 4.0f, Vector2<float>(), 1.0f));
    EXPECT_NEAR(0.0f, node.GetParticles()[0].velocity.x, 1e-5);
    EXPECT_NEAR(4.0f, node.GetParticles()[0].velocity.y, 1e-5);
}

TEST_F(ParticleTest, PropertiesKeepTheirUnits)
{
    ConformingParticleSystemNode node(nullptr, dot.get(), Red, ClearBlue, 1.0f, 2.0f, 5.0f, Angle(0.25f));
    EXPECT_EQ(Angle(0.5f), node.GetSpread()) << "the constructor stores the half spread unchanged";
    node.SetSpread(Angle::FromDegrees(90));
    EXPECT_NEAR(90.0f, node.GetSpread().ToDegrees(), 1e-4);
    node.SetSizes(3.0f, 4.0f);
    EXPECT_EQ(3.0f, node.GetStartSize());
    EXPECT_EQ(4.0f, node.GetEndSize());
    EXPECT_EQ(5.0f, node.GetEmissionRate());
    EXPECT_EQ(-1.0f, node.GetEmissionDuration());
    node.SetSpeedRange(1.0f, 2.0f);
    // Setting only the maximum keeps the minimum of 1 set by SetSpeedRange.
    node.SetMaxSpeed(3.0f);
    EXPECT_EQ(1.0f, node.GetMinSpeed());
    EXPECT_EQ(3.0f, node.GetMaxSpeed());
    node.OnUpdate(1.0f);
    EXPECT_EQ(0, node.GetParticleCount()) << "no target, no emission";
}

TEST_F(ParticleTest, AHiddenEmitterAgesItsParticlesButNeitherEmitsNorDraws)
{
    // Start and end colours are both red, so a particle drawn at any age is tinted the same.
    auto* node = Add(new ParticleSystemNode(dot.get(), Red, Red, 1.0f, 1.0f, 50.0f));
    node->SetPosition(4, 4);
    Step(0.1f);
    // 50/s over 0.1 s gives five particles.
    ASSERT_EQ(5, node->GetParticleCount());
    node->SetVisible(false);
    const float lifeBefore = node->GetParticles()[0].life;
    Step(0.1f);
    EXPECT_EQ(5, node->GetParticleCount());
    EXPECT_FLOAT_EQ(lifeBefore - 0.1f, node->GetParticles()[0].life);
    Image target(8, 8);
    DrawInto(target);
    EXPECT_EQ(0u, target.GetPixel(4, 4));
    node->SetVisible(true);
    DrawInto(target);
    // The 2 x 2 dot centred on (4, 4) covers pixels 3 and 4 on each axis, so (5, 5) stays empty.
    EXPECT_EQ(0xFFFF0000u, target.GetPixel(3, 3)) << "a 2 x 2 sprite centred on (4, 4), tinted red";
    EXPECT_EQ(0xFFFF0000u, target.GetPixel(4, 4));
    EXPECT_EQ(0u, target.GetPixel(5, 5));
}

// Draws the conforming emitter's values from a fresh copy of random stream 2, in its order.
struct Expected
{
    Vector2<float> offset;
    float speed;
    float angle;
};

// Reseeds, then draws in the order the emitter is expected to use: y offset, x offset, speed,
// angle. If the emitter drew in another order or from another stream, the comparison would fail.
Expected PredictFirstEmission(int seed, const Rect<float>& b, float minSpeed, float maxSpeed, float halfSpread)
{
    CreateRandomStreams(seed);
    IRandomNumberStream* s = GetRandomStream(2);
    Expected e;
    e.offset.y = s->NextFloat() * b.height;
    e.offset.x = s->NextFloat() * b.width;
    e.speed = minSpeed + s->NextFloat() * (maxSpeed - minSpeed);
    e.angle = -halfSpread + s->NextFloat() * (2 * halfSpread);
    return e;
}

TEST_F(ParticleTest, ConformingEmissionDrawsFromStreamTwoInItsOrderAndRepeatsFromASeed)
{
    SceneNode* target = MakeBox(10, 20, 100, 50);
    ConformingParticleSystemNode* emitter = MakeEmitter(target);
    // A rate of 0 keeps Step from emitting on its own and using up stream values before the
    // explicit Emit.
    emitter->SetEmissionRate(0.0f);
    Step(0.0f);

    const Expected e =
        PredictFirstEmission(Seed, target->GetTreeBounds(), 10.0f, 20.0f, Angle::FromDegrees(30).radians);
    // Reseeds after the prediction used the stream, so Emit starts from the same point.
    CreateRandomStreams(Seed);
    RandomInt(0, 100);  // the current stream (0) is not the particles'
    ASSERT_TRUE(emitter->Emit());
    const ParticleSystemNode::Particle& p = emitter->GetParticles()[0];
    EXPECT_FLOAT_EQ(10 + e.offset.x, p.sprite.position.x);
    EXPECT_FLOAT_EQ(20 + e.offset.y, p.sprite.position.y);
    // Direction is 0, so the velocity is the speed turned by the random angle alone.
    EXPECT_NEAR(e.speed * std::cos(e.angle), p.velocity.x, 1e-4);
    EXPECT_NEAR(e.speed * std::sin(e.angle), p.velocity.y, 1e-4);

    // A whole run repeats exactly from the same seed.
    auto run = [&] {
        // Reseeds each run; at 200/s, 20 steps of 0.02 s emit 80 particles, each recorded as five
        // floats.
        CreateRandomStreams(Seed);
        std::vector<float> values;
        ConformingParticleSystemNode* node = MakeEmitter(target, 200.0f);
        node->SetAcceleration(Angle::FromDegrees(90), 30.0f);
        for (int i = 0; i < 20; ++i)
            Step(0.02f);
        for (int i = 0; i < node->GetParticleCount(); ++i)
        {
            const auto& q = node->GetParticles()[i];
            values.insert(values.end(), {q.sprite.position.x, q.sprite.position.y, q.velocity.x, q.velocity.y, q.life});
        }
        // Removes the run's emitter so the second run starts from the same tree.
        node->RemoveSelf();
        return values;
    };
    const std::vector<float> first = run();
    EXPECT_EQ(80u * 5, first.size());
    EXPECT_EQ(first, run());
}

TEST_F(ParticleTest, ConformingParticlesStartInsideTheTargetWithinSpeedAndSpread)
{
    SceneNode* target = MakeBox(10, 20, 100, 50);
    ConformingParticleSystemNode* emitter = MakeEmitter(target, 1000.0f);
    // With direction 90 and a 30 degree half spread, every velocity must point between 60 and 120
    // degrees.
    emitter->SetDirection(Angle::FromDegrees(90));
    Step(0.0f);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(emitter->Emit());
    for (int i = 0; i < emitter->GetParticleCount(); ++i)
    {
        const auto& p = emitter->GetParticles()[i];
        EXPECT_TRUE(p.sprite.position.x >= 10 && p.sprite.position.x < 110) << p.sprite.position.x;
        EXPECT_TRUE(p.sprite.position.y >= 20 && p.sprite.position.y < 70) << p.sprite.position.y;
        const float speed = std::hypot(p.velocity.x, p.velocity.y);
        EXPECT_TRUE(speed >= 10.0f - 1e-3f && speed < 20.0f + 1e-3f) << speed;
        const float degrees = std::atan2(p.velocity.y, p.velocity.x) * 180.0f / Pi();
        EXPECT_TRUE(degrees >= 60.0f - 1e-3f && degrees < 120.0f + 1e-3f) << degrees;
    }
}

TEST_F(ParticleTest, ExclusionNodeKeepsStartPointsOutAndAWholeCoverDoesNotHang)
{
    SceneNode* target = MakeBox(0, 0, 100, 40);
    ConformingParticleSystemNode* emitter = MakeEmitter(target);
    SceneNode* leftHalf = MakeBox(0, 0, 50, 40);
    emitter->SetExclusionNode(leftHalf);
    Step(0.0f);
    for (int i = 0; i < 100; ++i)
        emitter->Emit();
    // Some emits may fail, but most must succeed, so the loop that follows checks a real sample.
    ASSERT_GT(emitter->GetParticleCount(), 90);
    for (int i = 0; i < emitter->GetParticleCount(); ++i)
        EXPECT_GE(emitter->GetParticles()[i].sprite.position.x, 50.0f);

    // The cover contains the whole target, so no start point is allowed. Emit must give up rather
    // than retry for ever, and a 1 s step at 50/s must add nothing.
    SceneNode* cover = MakeBox(-5, -5, 200, 200);
    emitter->SetExclusionNode(cover);
    Step(0.0f);
    const int before = emitter->GetParticleCount();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(emitter->Emit());
    Step(1.0f);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "a few redraws, no endless loop";
    EXPECT_EQ(before, emitter->GetParticleCount());
}

TEST_F(ParticleTest, TheTargetsHitTestFiltersStartPoints)
{
    // Left half opaque, right half clear: with a threshold only the left half hits.
    auto picture = MakeImage(8, 4, [](int x, int) { return x < 4 ? 0xFF00FF00u : 0x0000FF00u; });
    auto* target = Add(new TiledSpriteNode(picture.get(), Vector2<float>(64, 16)));
    // The clear half has alpha 0 and the opaque half 255, so at 128 only the left four columns of
    // each tile hit.
    target->SetAlphaSensitivity(128);
    ConformingParticleSystemNode* emitter = MakeEmitter(target, 0.0f);
    Step(0.0f);
    int refused = 0;
    for (int i = 0; i < 200; ++i)
        refused += emitter->Emit() ? 0 : 1;
    EXPECT_GT(refused, 50);
    EXPECT_EQ(200 - refused, emitter->GetParticleCount());
    for (int i = 0; i < emitter->GetParticleCount(); ++i)
        EXPECT_LT(int(emitter->GetParticles()[i].sprite.position.x) % 8, 4);
}

TEST_F(ParticleTest, AnEmptyTargetEmitsAtTheEmittersOwnPosition)
{
    // A zero-sized target gives no area to pick from, so the particle starts at the emitter's own
    // position rather than at (30, 40).
    SceneNode* target = MakeBox(30, 40, 0, 0);
    ConformingParticleSystemNode* emitter = MakeEmitter(target);
    emitter->SetPosition(5, 6);
    Step(0.0f);
    ASSERT_TRUE(emitter->Emit());
    EXPECT_EQ(Vector2<float>(5, 6), emitter->GetParticles()[0].sprite.position);
}

TEST_F(ParticleTest, RemovedTargetAndExclusionAreDroppedAndOldOnesNoLongerWatched)
{
    SceneNode* first = MakeBox(0, 0, 10, 10);
    ConformingParticleSystemNode* emitter = MakeEmitter(first);
    first->RemoveSelf();
    Step(0.0f);
    EXPECT_EQ(nullptr, emitter->GetTarget()) << "the constructor's target is watched too";
    EXPECT_FALSE(emitter->Emit());

    SceneNode* old = MakeBox(0, 0, 10, 10);
    SceneNode* current = MakeBox(0, 0, 20, 20);
    emitter->SetTarget(old);
    // Replacing old with current must stop watching old, so removing old later leaves current in
    // place.
    emitter->SetTarget(current);
    emitter->SetExclusionNode(old);
    emitter->SetExclusionNode(nullptr);
    old->RemoveSelf();
    Step(0.0f);
    EXPECT_EQ(current, emitter->GetTarget());
    SceneNode* exclusion = MakeBox(0, 0, 1, 1);
    emitter->SetExclusionNode(exclusion);
    exclusion->RemoveSelf();
    Step(0.0f);
    EXPECT_EQ(nullptr, emitter->GetExclusionNode());

    // The emitter dies first: removing its target later must not reach it.
    const int children = Root()->GetChildCount();
    emitter->RemoveSelf();
    Step(0.0f);
    current->RemoveSelf();
    Step(0.0f);
    EXPECT_EQ(children - 2, Root()->GetChildCount());
}

}

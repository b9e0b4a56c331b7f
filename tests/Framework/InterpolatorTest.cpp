/*
 * Checks the easing interpolators on a 0-to-1 range through a parameterized table. It also checks
 * the interpolating tasks, which advance their own elapsed time, and the number generators: random
 * values within bounds, and whether a clone shares or replaces its inner generators. GeneratorTest
 * seeds the global random streams only when none exist, and destroys them in TearDown only if it
 * made them.
 */
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "Base/Random.h"
#include "Framework/InterpolatingTask.h"
#include "Framework/Interpolator.h"
#include "Framework/NumberGenerator.h"

using namespace Tavrin;

namespace {

// One table row: the interpolator runs from 0 to 1, so expected is the eased fraction itself.
struct EaseCase
{
    const char* name;
    std::shared_ptr<Interpolator> interpolator;
    float elapsed;
    float duration;
    float expected;  // from 0 to 1
};

// gtest calls this to print a row readably in failure output and parameter names.
void PrintTo(const EaseCase& c, std::ostream* os)
{
    *os << c.name << " at " << c.elapsed << " of " << c.duration;
}

class InterpolatorTest : public ::testing::TestWithParam<EaseCase>
{};

TEST_P(InterpolatorTest, GivesTheEasedValue)
{
    const EaseCase& c = GetParam();
    // The 1e-6 tolerance absorbs float rounding in the easing arithmetic.
    EXPECT_NEAR(c.expected, c.interpolator->Interpolate(0.0f, 1.0f, c.elapsed, c.duration), 1e-6f)
        << c.name << " at " << c.elapsed << " of " << c.duration;
}

const auto linear = std::make_shared<LinearInterpolator>();
// With 0 the curve is symmetric: the table values match 3t² − 2t³, e.g. t = 0.25 gives 0.1875 −
// 0.03125 = 0.15625.
const auto smooth = std::make_shared<SmoothInterpolator>(0.0f);
// A negative argument slows the start (halfway gives 0.25), and a positive one slows the end
// (halfway gives 0.75).
const auto slowStart = std::make_shared<SmoothInterpolator>(-2.0f);
const auto slowEnd = std::make_shared<SmoothInterpolator>(2.0f);
const auto immediate = std::make_shared<ImmediateInterpolator>();

// Linear clamps only above, so elapsed −0.5 gives −0.5, while smooth clamps at both ends; a zero
// duration yields the end value for either.
INSTANTIATE_TEST_SUITE_P(
    Easings, InterpolatorTest,
    ::testing::Values(
        //      name            interpolator elapsed duration expected
        EaseCase{"linear", linear, 0.25f, 1.0f, 0.25f}, EaseCase{"linear", linear, 1.0f, 1.0f, 1.0f},
        EaseCase{"linear", linear, 3.0f, 1.0f, 1.0f},  // clamped above
        EaseCase{"linear", linear, -0.5f, 1.0f, -0.5f},  // extrapolates below
        EaseCase{"linear", linear, 0.5f, 0.0f, 1.0f},  // no duration: the end
        EaseCase{"smooth", smooth, 0.5f, 1.0f, 0.5f}, EaseCase{"smooth", smooth, 0.25f, 1.0f, 0.15625f},
        EaseCase{"smooth", smooth, 0.75f, 1.0f, 0.84375f},
        EaseCase{"smooth", smooth, -1.0f, 1.0f, 0.0f},  // clamped below
        EaseCase{"smooth", smooth, 2.0f, 0.0f, 1.0f}, EaseCase{"slow start", slowStart, 0.5f, 1.0f, 0.25f},
        EaseCase{"slow end", slowEnd, 0.5f, 1.0f, 0.75f}, EaseCase{"slow end", slowEnd, 1.5f, 1.0f, 1.0f},
        EaseCase{"immediate", immediate, 0.0f, 1.0f, 1.0f}));

TEST(InterpolatingTaskTest, InterpolatesOverItsOwnTime)
{
    // Duration 1 with linear easing: at elapsed 0 it yields the start, and after 0.25 s it yields
    // 2.5 of the range 0 to 10.
    InterpolatingTask task(1.0f, std::make_shared<LinearInterpolator>());
    EXPECT_EQ(0.0f, task.Interpolate(0.0f, 10.0f));
    task.Update(nullptr, 0.25f);
    EXPECT_FLOAT_EQ(2.5f, task.Interpolate(0.0f, 10.0f));
    // The second update takes the elapsed time to 1.25, past the duration, so the task finishes
    // and yields exactly 10.
    EXPECT_TRUE(task.Update(nullptr, 1.0f).IsFinished());
    EXPECT_EQ(10.0f, task.Interpolate(0.0f, 10.0f)) << "exactly the end value when finished";

    // The duration is drawn from the generator as 0.5, so 0.25 s is the midpoint, where smooth
    // easing gives 5 of 10.
    BetterInterpolatingTask better(std::make_shared<ConstNumberGenerator<float>>(0.5f),
                                   std::make_shared<SmoothInterpolator>(0.0f));
    better.Update(nullptr, 0.25f);
    EXPECT_FLOAT_EQ(5.0f, better.Interpolate(0.0f, 10.0f));
}

class GeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The streams are global, so streams that already exist are left in place and not
        // destroyed afterwards.
        if (!GetCurrentRandomStream())
        {
            CreateRandomStreams(12345);
            created = true;
        }
    }
    void TearDown() override
    {
        if (created)
            DestroyRandomStreams();
    }
    bool created = false;
};

TEST_F(GeneratorTest, RandomValuesStayWithinTheirBounds)
{
    // Equal bounds always give 2, while the other range is half-open: 1 inclusive, 3 exclusive.
    RandomNumberGenerator<float> fixed(2.0f, 2.0f);
    RandomNumberGenerator<float> range(1.0f, 3.0f);
    for (int i = 0; i < 1000; ++i)
    {
        EXPECT_EQ(2.0f, fixed.Generate());
        const float value = range.Generate();
        EXPECT_GE(value, 1.0f);
        EXPECT_LT(value, 3.0f);
    }
}

// Counts its draws so that sharing and cloning can be told apart.
class CountingGenerator : public NumberGenerator<float>
{
public:
    // Returns 1, 2, 3 and so on; a clone is a new counter starting from zero, so its draws reveal
    // whether it replaced the original.
    float Generate() override { return static_cast<float>(++draws); }
    std::shared_ptr<NumberGenerator<float>> Clone() const override { return std::make_shared<CountingGenerator>(); }
    int draws = 0;
};

TEST_F(GeneratorTest, RandomClonesShareBoundsVectorClonesCopyThem)
{
    auto low = std::make_shared<CountingGenerator>();
    auto high = std::make_shared<CountingGenerator>();
    RandomNumberGenerator<float> random(low, high);
    auto randomClone = random.Clone();
    random.Generate();
    randomClone->Generate();
    // One draw by the original and one by the clone both hit low, giving 2, so the clone shares
    // its bound generators.
    EXPECT_EQ(2, low->draws) << "the clone draws from the same bound generators";

    auto x = std::make_shared<CountingGenerator>();
    auto y = std::make_shared<CountingGenerator>();
    Vector2ToVector2Generator<float> vector(x, y);
    EXPECT_EQ(Vector2<float>(1.0f, 1.0f), vector.Generate());
    auto vectorClone = vector.Clone();
    // A clone using x and y would yield (2, 2); it yields (1, 1) and x stays at 1, so it holds
    // fresh counters.
    EXPECT_EQ(Vector2<float>(1.0f, 1.0f), vectorClone->Generate()) << "fresh component generators";
    EXPECT_EQ(1, x->draws);

    // A vector built from a constant keeps that value through Clone.
    Vector2ToVector2Generator<float> constant(Vector2<float>(3.0f, 4.0f));
    EXPECT_EQ(Vector2<float>(3.0f, 4.0f), constant.Clone()->Generate());
    EXPECT_EQ(Angle(1.5f), ConstNumberGenerator<Angle>(Angle(1.5f)).Clone()->Generate());
    EXPECT_TRUE(ConstNumberGenerator<bool>(true).Generate());
}

}

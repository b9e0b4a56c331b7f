/*
 * Tests the random number streams and the registry around them. BoostRandomNumberStream is seeded
 * and gives non-negative ints and floats in [0, 1); the RandomInt, RandomFloat and RandomBool
 * helpers of IRandomNumberStream map one NextFloat draw onto a range, which FixedStream pins to a
 * chosen value. The registry keeps streams by id, created from one seed by CreateRandomStreams and
 * dropped by DestroyRandomStreams, plus a stack whose top is the current stream that the free
 * Tavrin::RandomInt and RandomFloat use. RandomRegistryTest creates the streams before each test
 * and afterwards destroys them and empties the stack, so pushes made by one test do not reach the
 * next.
 */
#include "Base/BoostRandomNumberStream.h"
#include "Base/Errors.h"
#include "Base/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Returns a fixed value from NextFloat.
class FixedStream : public Tavrin::IRandomNumberStream
{
public:
    explicit FixedStream(float value) : value(value) {}
    int GetSeed() override { return 0; }
    int NextInt() override { return 0; }
    float NextFloat() override { return value; }
    float value;
};

class RandomRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { Tavrin::CreateRandomStreams(1234); }
    void TearDown() override
    {
        Tavrin::DestroyRandomStreams();
        // Popping until no current stream remains empties the stack even when a test ends with
        // streams still pushed.
        while (Tavrin::GetCurrentRandomStream())
            Tavrin::PopRandomStream();
    }
};

TEST(RandomStreamTest, SameSeedGivesSameSequences)
{
    Tavrin::BoostRandomNumberStream a(99), b(99), c(100);
    std::vector<int> ints;
    bool differs = false;
    for (int i = 0; i < 200; ++i)
    {
        int x = a.NextInt();
        EXPECT_EQ(x, b.NextInt());
        EXPECT_GE(x, 0);
        float u = a.NextFloat();
        EXPECT_EQ(u, b.NextFloat());
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
        // c has a different seed, so at least one of its 200 ints must differ from a's.
        differs = differs || x != c.NextInt();
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(99, a.GetSeed());
}

TEST(RandomStreamTest, RandomIntCoversItsRangeOnly)
{
    Tavrin::BoostRandomNumberStream stream(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        int value = stream.RandomInt(4);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 4);
        seen.insert(value);
        int shifted = stream.RandomInt(-3, -1);
        ASSERT_GE(shifted, -3);
        ASSERT_LE(shifted, -1);
    }
    // All five values 0 to 4 turn up in 2000 draws, so the upper bound is inclusive.
    EXPECT_EQ(5u, seen.size());
}

TEST(RandomStreamTest, HelpersMapTheDrawnValue)
{
    // The largest draw stays inside the range, also for the widest ranges (no overflow).
    FixedStream top(0.99999994f);
    // The range holds 100000000 values; 0.99999994 times that truncates to 99999994.
    EXPECT_EQ(99999994, top.RandomInt(0, 99999999));
    // RandomInt(4) covers 0 to 4, five values: 0.99999994 times 5 is just under 5, giving 4.
    EXPECT_EQ(4, top.RandomInt(4));
    // The range holds 2^31 values; the float draw 1 - 2^-24 times 2^31 is 2^31 - 128, which is
    // 2147483647 - 127.
    EXPECT_EQ(2147483647 - 127, top.RandomInt(0, 2147483647));
    // The full int range holds 2^32 values: (1 - 2^-24) times 2^32 is 2^32 - 256, and adding the
    // minimum -2^31 gives 2^31 - 256, which is 2147483647 - 255.
    EXPECT_EQ(2147483647 - 255, top.RandomInt(-2147483647 - 1, 2147483647));
    FixedStream bottom(0.0f);
    EXPECT_EQ(-2147483647 - 1, bottom.RandomInt(-2147483647 - 1, 2147483647));

    FixedStream quarter(0.25f);
    // 2 + 0.25 × (4 - 2) = 2.5.
    EXPECT_FLOAT_EQ(2.5f, quarter.RandomFloat(2.0f, 4.0f));
    // RandomBool is true for a draw of 0.25 and false for 0.75.
    EXPECT_TRUE(quarter.RandomBool());
    // A one-value range returns that value whatever the draw.
    EXPECT_EQ(5, quarter.RandomInt(5, 5));
    FixedStream threeQuarters(0.75f);
    EXPECT_FALSE(threeQuarters.RandomBool());
}

TEST_F(RandomRegistryTest, StartUpStreams)
{
    ASSERT_NE(nullptr, Tavrin::GetRandomStream(0));
    // Set up registers ids 0 to 2 only, so id 3 has no stream.
    EXPECT_EQ(nullptr, Tavrin::GetRandomStream(3));
    EXPECT_EQ(Tavrin::GetRandomStream(0), Tavrin::GetCurrentRandomStream());
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(1234, Tavrin::GetRandomStream(id)->GetSeed());

    // Reproducible from the seed: a fresh set of streams repeats the sequence.
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Tavrin::RandomInt(1000));
    // Destroying and recreating with the same seed restarts the sequence, so the next twenty draws
    // repeat the first.
    Tavrin::DestroyRandomStreams();
    Tavrin::CreateRandomStreams(1234);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first[i], Tavrin::RandomInt(1000));
}

TEST_F(RandomRegistryTest, StackSelectsTheCurrentStream)
{
    Tavrin::PushRandomStreamById(2);
    EXPECT_EQ(Tavrin::GetRandomStream(2), Tavrin::GetCurrentRandomStream());
    FixedStream fixed(0.5f);
    // A pushed stream need not be registered; fixed lives on this test's stack, so it must be
    // popped before the test returns.
    Tavrin::PushRandomStream(&fixed);
    // 1 + 0.5 × (2 - 1) = 1.5 from the pushed fixed stream, not from stream 2.
    EXPECT_FLOAT_EQ(1.5f, Tavrin::RandomFloat(1.0f, 2.0f));
    // RandomInt(1) covers 0 and 1; 0.5 times 2 values is 1.
    EXPECT_EQ(1, Tavrin::RandomInt(1));
    Tavrin::PopRandomStream();
    Tavrin::PopRandomStream();
    // Two pops undo both pushes and leave stream 0 current again.
    EXPECT_EQ(Tavrin::GetRandomStream(0), Tavrin::GetCurrentRandomStream());

    EXPECT_EQ(nullptr, Tavrin::UnregisterRandomStream(7));
    // Unregistering hands the stream back to the caller and empties id 1; registering it again
    // restores the lookup.
    Tavrin::IRandomNumberStream* one = Tavrin::UnregisterRandomStream(1);
    ASSERT_NE(nullptr, one);
    EXPECT_EQ(nullptr, Tavrin::GetRandomStream(1));
    Tavrin::RegisterRandomStream(1, one);
    EXPECT_EQ(one, Tavrin::GetRandomStream(1));
}

TEST_F(RandomRegistryTest, NoCurrentStreamAfterShutDown)
{
    Tavrin::DestroyRandomStreams();
    EXPECT_EQ(nullptr, Tavrin::GetRandomStream(0));
    EXPECT_EQ(nullptr, Tavrin::GetCurrentRandomStream());
    // Drawing with no current stream throws engine_error instead of returning a value.
    EXPECT_THROW(Tavrin::RandomInt(3), Tavrin::engine_error);
    // Popping an empty stack does not throw and leaves no current stream.
    Tavrin::PopRandomStream();  // harmless on an empty stack
    EXPECT_EQ(nullptr, Tavrin::GetCurrentRandomStream());
}

}

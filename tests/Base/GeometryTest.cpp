/*
 * Tests the geometry value types. Angle covers its cached pi constants, normalization into the
 * closed range 0 to 2 pi, rotation of vectors and arithmetic. Rect covers union, emptiness and
 * containment, then come Vector2 and ColorF operators, hex color parsing with a fallback, and the
 * gtest printers for these types.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "Base/Angle.h"
#include "Base/ColorF.h"
#include "Base/Rect.h"
#include "Base/Vector2.h"

using namespace Tavrin;

TEST(GeometryTest, PiIsCachedAndMatchesAcos)
{
    EXPECT_FLOAT_EQ(static_cast<float>(std::acos(-1.0)), Pi());
    EXPECT_FLOAT_EQ(2.0f * Pi(), TwoPi());
    EXPECT_EQ(TwoPi(), Angle::TwoPi().radians);
    EXPECT_FLOAT_EQ(Pi(), Angle::FromDegrees(180.0f).radians);
    EXPECT_NEAR(90.0f, Angle(Pi() / 2).ToDegrees(), 1e-4f);
}

TEST(GeometryTest, NormalizedKeepsBothEnds)
{
    struct Case
    {
        float input;
        float expected;
    };
    const float pi = Pi();
    // Worked cases: -pi/2 + 2 pi = 3 pi/2, 5 pi - 4 pi = pi, -7 pi/2 + 4 pi = pi/2, and -2 pi
    // gives 0, while exactly 2 pi keeps its value.
    const Case cases[] = {
        {-pi / 2, 3 * pi / 2}, {5 * pi, pi},    {2 * pi, 2 * pi},  // exactly 2 pi stays
        {0.0f, 0.0f},          {-2 * pi, 0.0f}, {1.0f, 1.0f},     {-7 * pi / 2, pi / 2},
    };
    for (const Case& c : cases)
    {
        float value = Angle(c.input).Normalized().radians;
        EXPECT_NEAR(c.expected, value, 1e-5f) << c.input;
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, TwoPi());
    }
    EXPECT_EQ(TwoPi(), Angle(TwoPi()).Normalized().radians);
    // Values far outside one turn come back inside it, and at once.
    float huge = Angle(1.0e9f).Normalized().radians;
    EXPECT_GE(huge, 0.0f);
    EXPECT_LE(huge, TwoPi());
    float hugeNegative = Angle(-3.0e12f).Normalized().radians;
    EXPECT_GE(hugeNegative, 0.0f);
    EXPECT_LE(hugeNegative, TwoPi());
    // Infinity is not brought into range; it comes back infinite.
    EXPECT_TRUE(std::isinf(Angle(INFINITY).Normalized().radians));
}

TEST(GeometryTest, RotateTurnsXTowardY)
{
    Vector2<float> out;
    // A quarter turn takes the x axis onto the positive y axis.
    Angle(Pi() / 2).Rotate(Vector2<float>(1.0f, 0.0f), out);
    EXPECT_NEAR(0.0f, out.x, 1e-6f);
    EXPECT_NEAR(1.0f, out.y, 1e-6f);

    // In place: the source is read whole before the destination is written.
    Vector2<float> v(2.0f, 3.0f);
    Angle(Pi()).Rotate(v);
    EXPECT_NEAR(-2.0f, v.x, 1e-5f);
    EXPECT_NEAR(-3.0f, v.y, 1e-5f);
    Vector2<float> w(1.0f, 1.0f);
    // Source and destination are one object. (1,1) by 90 degrees gives (-1,1), whereas writing x
    // before reading it would make y = -1 as well.
    Angle::FromDegrees(90.0f).Rotate(w, w);
    EXPECT_NEAR(-1.0f, w.x, 1e-5f);
    EXPECT_NEAR(1.0f, w.y, 1e-5f);
}

TEST(GeometryTest, AngleArithmetic)
{
    Angle a(1.0f);
    a += Angle(0.5f);
    a -= Angle(0.25f);
    EXPECT_FLOAT_EQ(1.25f, a.radians);
    EXPECT_FLOAT_EQ(2.5f, (a * 2.0f).radians);
    EXPECT_FLOAT_EQ(0.625f, (a / 2.0f).radians);
    // Dividing an angle by an angle gives a plain ratio: 1.25 / 0.25 = 5.
    EXPECT_FLOAT_EQ(5.0f, a / Angle(0.25f));
    EXPECT_FLOAT_EQ(-1.25f, (-a).radians);
    EXPECT_TRUE(Angle(0.1f) < Angle(0.2f));
    EXPECT_TRUE(Angle(0.3f) > Angle(0.2f));
    EXPECT_EQ(0.0f, Angle().radians);
}

TEST(GeometryTest, RectUnion)
{
    struct Case
    {
        Rect<int> a, b, expected;
    };
    // An empty side leaves the other unchanged. In the fourth case the left edge is -5, the top
    // -4, the right max(-2, 2) = 2 and the bottom max(5, -2) = 5, giving width 7 and height 9.
    const Case cases[] = {
        {{0, 0, 0, 0}, {10, 10, 5, 5}, {10, 10, 5, 5}},
        {{10, 10, 5, 5}, {3, 3, -1, 4}, {10, 10, 5, 5}},
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{-5, 2, 3, 3}, {0, -4, 2, 2}, {-5, -4, 7, 9}},
        // An empty first rectangle gives the other one as it is, even when empty too.
        {{1, 1, 0, 5}, {7, 8, -2, 3}, {7, 8, -2, 3}},
    };
    for (const Case& c : cases)
    {
        Rect<int> u = c.a.Union(c.b);
        EXPECT_EQ(c.expected, u) << c.a.x << "," << c.a.y << " with " << c.b.x << "," << c.b.y << " gave " << u.x << ","
                                 << u.y << "," << u.width << "," << u.height;
    }
    EXPECT_TRUE(Rect<int>(0, 0, 0, 3).IsEmpty());
    // A negative height counts as empty just as zero does.
    EXPECT_TRUE(Rect<int>(0, 0, 3, -1).IsEmpty());
    EXPECT_FALSE(Rect<int>(0, 0, 1, 1).IsEmpty());
}

TEST(GeometryTest, RectAndVectorValues)
{
    Rect<float> r(10.0f, 20.0f, 30.0f, 40.0f);
    EXPECT_EQ(Vector2<float>(10.0f, 20.0f), r.GetPosition());
    EXPECT_EQ(Vector2<float>(30.0f, 40.0f), r.GetSize());
    // The centre is (10 + 30/2, 20 + 40/2).
    EXPECT_EQ(Vector2<float>(25.0f, 40.0f), r.GetCenter());
    r.Set(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(Rect<float>(1.0f, 2.0f, 3.0f, 4.0f), r);
    EXPECT_TRUE(r.Contains(1.0f, 2.0f));
    // The right edge, x = 1 + 3 = 4, lies outside: the far edges are excluded.
    EXPECT_FALSE(r.Contains(4.0f, 2.0f));

    Vector2<float> v(1.0f, 2.0f);
    v += Vector2<float>(0.5f, 0.5f);
    EXPECT_EQ(Vector2<float>(1.5f, 2.5f), v);
    EXPECT_EQ(Vector2<float>(0.5f, 1.5f), v - Vector2<float>(1.0f, 1.0f));
    EXPECT_EQ(Vector2<float>(3.0f, 5.0f), v * 2.0f);
    EXPECT_EQ(Vector2<int>(0, 0), Vector2<int>());
}

TEST(GeometryTest, ColorDefaultIsOpaqueWhiteAndUnclamped)
{
    EXPECT_EQ(ColorF(1.0f, 1.0f, 1.0f, 1.0f), ColorF());
    ColorF c(2.0f, -1.0f, 0.5f, 0.25f);
    EXPECT_EQ(2.0f, c.r);
    EXPECT_EQ(-1.0f, c.g);
    // Colors multiply component by component, alpha included, with no clamping.
    EXPECT_EQ(ColorF(1.0f, -0.5f, 0.25f, 0.125f), c * ColorF(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(GeometryTest, HexColorsReadEachPairWithTheCallersFallback)
{
    const ColorF fallback(0.25f, 0.5f, 0.75f, 1.0f);
    // Alpha 0x80 is 128, read as 128/255.
    EXPECT_EQ(ColorF(1.0f, 0.0f, 0.0f, 128 / 255.0f), ParseHexColor(L"#ff000080", fallback));
    EXPECT_EQ(ColorF(0.0f, 171 / 255.0f, 0.0f, 1.0f), ParseHexColor(L"#00AbzzFF", fallback)) << "z counts as 0";
    // A six-digit color is not accepted and gives the fallback, as does a null text.
    EXPECT_EQ(fallback, ParseHexColor(L"#ff0000", fallback));
    EXPECT_EQ(fallback, ParseHexColor(nullptr, 9, fallback));
}

// The printers every test unit gets from the support library.
TEST(GeometryTest, ValuesPrintAsText)
{
    // Colors print their components and then the hex form, and rectangles print as position then
    // width x height.
    EXPECT_EQ("ColorF(1, 0, 0.5, 1 = #FF0080FF)", testing::PrintToString(ColorF(1.0f, 0.0f, 0.5f, 1.0f)));
    EXPECT_EQ("Rect(1, 2, 3 x 4)", testing::PrintToString(Rect<int>(1, 2, 3, 4)));
    EXPECT_EQ("(1.5, -2)", testing::PrintToString(Vector2<float>(1.5f, -2.0f)));
    EXPECT_EQ("\"Caf\xc3\xa9\"", TestSupport::Quoted(L"Caf\u00e9"));
}

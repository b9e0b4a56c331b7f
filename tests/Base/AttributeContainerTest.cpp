/*
 * Tests AttributeContainer's typed getters. Numbers parse like the C library's wide-string
 * conversions, and ints saturate. Bools take only a leading "true" or "false" after whitespace, or
 * else the caller's fallback. Strings and presence checks are also covered. Make builds a
 * container holding the one attribute "v", so each case only varies its text.
 */
#include "Base/AttributeContainer.h"
#include "Base/Utf8.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tavrin;

namespace {

AttributeContainer Make(const std::wstring& value)
{
    AttributeContainer c;
    c.SetAttribute(L"v", value);
    return c;
}

}

TEST(AttributeContainer, IntFollowsWtoiRules)
{
    struct Case
    {
        const wchar_t* text;
        int expected;
    };
    // The leading digits are read and the rest ignored. "99999999999" saturates to the int limits
    // instead of wrapping.
    const Case cases[] = {
        {L"12px", 12},
        {L"  -7", -7},
        {L"+3", 3},
        {L"3.7", 3},
        {L"abc", 0},
        {L"", 0},
        {L"99999999999", 2147483647},
        {L"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Make(c.text).GetInt(L"v", 5)) << c.text;
    // The fallback applies only when the attribute is absent. Present but unreadable text gives 0.
    EXPECT_EQ(5, AttributeContainer().GetInt(L"v", 5));
}

TEST(AttributeContainer, FloatFollowsWtofRules)
{
    struct Case
    {
        const wchar_t* text;
        float expected;
    };
    // "+-1" gives 0, since only one sign is read before the digits.
    const Case cases[] = {
        {L"1.5", 1.5f}, {L" -0.25x", -0.25f}, {L"2e2", 200.0f}, {L".5", 0.5f},
        {L"abc", 0.0f}, {L"", 0.0f},          {L"+-1", 0.0f},   {L"1e-3", 0.001f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.expected, Make(c.text).GetFloat(L"v", 9.0f)) << c.text;
    EXPECT_FLOAT_EQ(9.0f, AttributeContainer().GetFloat(L"v", 9.0f));
    // A sign without a number reads as 0, not -0 (which prints as "-0" and divides to -inf).
    for (const wchar_t* text : {L"-", L" -x", L"-.", L"-e5"})
        EXPECT_FALSE(std::signbit(Make(text).GetFloat(L"v", 9.0f))) << Tavrin::WideToUtf8(text);
    EXPECT_TRUE(std::signbit(Make(L"-0").GetFloat(L"v", 9.0f))) << "a written -0 stays -0";
}

TEST(AttributeContainer, BoolAcceptsOnlyTrueAndFalse)
{
    struct Case
    {
        const wchar_t* text;
        bool fallback;
        bool expected;
    };
    // After leading whitespace, a text starting with "true" gives true and one starting with
    // "false" gives false, as "trueish" and "falsey" show. Anything else, including "TRUE", "1",
    // "tru" and the empty text, gives the fallback.
    const Case cases[] = {
        {L"true", false, true}, {L" false", true, false}, {L"TRUE", false, false},   {L"1", false, false},
        {L"yes", true, true},   {L"", true, true},        {L"trueish", false, true}, {L"tru", true, true},
        {L"tru", false, false}, {L"falsey", true, false}, {L"\ttrue", false, true},  {L"ftrue", true, true},
        {L" x", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Make(c.text).GetBool(L"v", c.fallback)) << c.text;
    EXPECT_TRUE(AttributeContainer().GetBool(L"v", true));
}

TEST(AttributeContainer, StringsAndPresence)
{
    AttributeContainer c = Make(L"");
    const wchar_t* fallback = L"fallback";
    EXPECT_TRUE(c.Has(L"v"));
    EXPECT_FALSE(c.Has(L"V"));  // names are case-sensitive
    EXPECT_STREQ(L"", c.GetString(L"v", fallback));
    // The fallback pointer itself comes back for a missing name, not a copy of it.
    EXPECT_EQ(fallback, c.GetString(L"missing", fallback));
    EXPECT_EQ(L"", c.GetStringCopy(L"missing"));
    c.SetAttribute(L"name", L"Ann");
    EXPECT_EQ(L"Ann", c.GetStringCopy(L"name"));
}

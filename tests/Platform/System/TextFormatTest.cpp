/*
 * Tests TextFormat, which fills positional placeholders such as %1% and named ones such as %score%
 * from bound arguments. The parameterised cases bind each FormatArgument in order with operator%
 * and compare str() with the expected text. The other tests cover binding by name, use as a
 * temporary and DateTime arguments. A placeholder with no bound argument, an index of 0 or out of
 * range, or no closing percent sign is expected to stay in the output as written.
 */
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <vector>
#include "Platform/System/TextFormat.h"

using namespace Tavrin;

namespace {

struct FormatCase
{
    const wchar_t* format;
    std::vector<FormatArgument> arguments;  // bound by position, in order
    std::wstring expected;
};

// The body is empty; TestWithParam supplies GetParam for the cases listed below.
class TextFormatCases : public testing::TestWithParam<FormatCase>
{};

TEST_P(TextFormatCases, Renders)
{
    const FormatCase& c = GetParam();
    // From the cases: plain integers get comma grouping, :d prints without grouping, :x, :X, :b
    // and :o give lower hex, upper hex, binary and octal with a leading minus for negatives, and
    // :t groups like the default. Floats default to six decimals.
    TextFormat format(c.format);
    // Each % binds the next position, so the vector order gives %1%, %2% and so on.
    for (const FormatArgument& argument : c.arguments)
        format % argument;
    // The format is quoted in the failure message so an empty or blank format stays visible.
    EXPECT_EQ(c.expected, format.str()) << "format: " << TestSupport::Quoted(c.format);
}

// format / arguments / result
INSTANTIATE_TEST_SUITE_P(
    TextFormatTest, TextFormatCases,
    testing::Values(FormatCase{L"Level %1% of %2%", {3, 12}, L"Level 3 of 12"},
                    FormatCase{L"%2% before %1%", {L"a", L"b"}, L"b before a"}, FormatCase{L"%1%", {12345}, L"12,345"},
                    FormatCase{L"%1%", {1234567}, L"1,234,567"}, FormatCase{L"%1%", {-1234}, L"-1,234"},
                    FormatCase{L"%1%", {999}, L"999"}, FormatCase{L"%1%", {0}, L"0"},
                    FormatCase{L"%1:d%", {12345}, L"12345"}, FormatCase{L"%1:x%", {255}, L"ff"},
                    FormatCase{L"%1:X%", {255}, L"FF"}, FormatCase{L"%1:b%", {5}, L"101"},
                    FormatCase{L"%1:o%", {8}, L"10"}, FormatCase{L"%1:x%", {-255}, L"-ff"},
                    FormatCase{L"%1:t%", {1000}, L"1,000"}, FormatCase{L"%1:d%", {LLONG_MIN}, L"-9223372036854775808"},
                    FormatCase{L"%1%", {18446744073709551615ull}, L"18,446,744,073,709,551,615"},
                    FormatCase{L"%1:d%", {static_cast<short>(-7)}, L"-7"},
                    FormatCase{L"%1:X%", {static_cast<unsigned short>(0xBEEF)}, L"BEEF"},
                    FormatCase{L"%1:d%", {4000000000u}, L"4000000000"}, FormatCase{L"%1:.2%", {2.5}, L"2.50"},
                    FormatCase{L"%1:6.1%", {2.5}, L"   2.5"}, FormatCase{L"%1%", {1.5}, L"1.500000"},
                    FormatCase{L"%1:.0%", {2.5f}, L"2"}, FormatCase{L"%1%%2%", {L'x', std::wstring(L"yz")}, L"xyz"},
                    FormatCase{L"100%%", {}, L"100%"}, FormatCase{L"%%%1%%%", {7}, L"%7%"},
                    FormatCase{L"%2%", {1}, L"%2%"}, FormatCase{L"%0%", {1}, L"%0%"},
                    FormatCase{L"%score%", {1}, L"%score%"}, FormatCase{L"Total %1", {1}, L"Total %1"},
                    FormatCase{L"%", {}, L"%"}, FormatCase{L"", {1}, L""},
                    FormatCase{L"no placeholders", {1}, L"no placeholders"},
                    FormatCase{L"%99999999999999%", {1}, L"%99999999999999%"},
                    // A width from data is bounded instead of asking for gigabytes.
                    FormatCase{L"%1:9999999999.1%", {1.0}, std::wstring(509, L' ') + L"1.0"}));

}

TEST(TextFormatTest, NamedPlaceholdersBindByExactName)
{
    TextFormat format(L"%score% of %Score% by %name%, %1%");
    format % 9;
    // Binding by position leaves every named placeholder untouched.
    EXPECT_EQ(L"%score% of %Score% by %name%, 9", format.str());
    format.Bind(L"score", 1500);
    EXPECT_EQ(L"1,500 of %Score% by %name%, 9", format.str());
    // A name that is only a prefix binds nothing, and %Score% differs in case, so both stay as
    // written.
    format.Bind(L"scor", 1);
    format.Bind(L"name", std::wstring(L"Ann"));
    EXPECT_EQ(L"1,500 of %Score% by Ann, 9", format.str());
    // c_str is expected to give the same text as str().
    EXPECT_STREQ(L"1,500 of %Score% by Ann, 9", format.c_str());
}

TEST(TextFormatTest, UsedAsATemporary)
{
    // The result of % on a temporary can be chained straight into str().
    EXPECT_EQ(L"room_12", (TextFormat(L"room_%1:d%") % 12).str());
}

TEST(TextFormatTest, DateTimeUsesTheDateAndTimeTexts)
{
    // One 365-day year after the epoch; the exact date does not matter because each result is
    // compared with the matching Format function.
    const DateTime value(86400 * 365);
    // For a DateTime, :d selects the date text and :t the time text instead of number formats; no
    // specifier gives date and time.
    EXPECT_EQ(FormatDate(value), (TextFormat(L"%1:d%") % value).str());
    EXPECT_EQ(FormatTime(value), (TextFormat(L"%1:t%") % value).str());
    EXPECT_EQ(FormatDateTime(value), (TextFormat(L"%1%") % value).str());
    // Guards against both sides being empty, which would let the comparisons above pass trivially.
    EXPECT_FALSE(FormatDateTime(value).empty());
}

/*
 * Tests the two-way mapping between key names and key codes. KeyCodeFromName matches table names
 * in any case and with an optional VK_ prefix, and reads a single character as its uppercase
 * character code. It gives 0 for unknown, empty or null names. KeyNameFromCode returns a table
 * name first, then the character itself, and null past the range. A parameterized suite covers
 * names, with a PrintTo so each failing case shows its name.
 */
#include "Base/KeyNames.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>

namespace {

struct NameCase
{
    const wchar_t* name;
    int code;
};

// gtest uses this to label each parameter. A null name prints as empty.
void PrintTo(const NameCase& c, std::ostream* os)
{
    TestSupport::PrintWide(c.name ? c.name : L"", os);
    *os << " -> " << c.code;
}

class KeyCodeFromNameTest : public ::testing::TestWithParam<NameCase>
{};

TEST_P(KeyCodeFromNameTest, GivesTheCode)
{
    EXPECT_EQ(GetParam().code, Tavrin::KeyCodeFromName(GetParam().name)) << "name: " << GetParam().name;
}

// "a" and "A" both give 65. "F13", "Enterx" and a non-ASCII letter are not names and give 0.
INSTANTIATE_TEST_SUITE_P(Cases, KeyCodeFromNameTest,
                         ::testing::Values(
                             // name / code
                             NameCase{L"Enter", 13}, NameCase{L"eNTER", 13}, NameCase{L"VK_RETURN", 13},
                             NameCase{L"vk_escape", 27}, NameCase{L"Backspace", 8}, NameCase{L"PageDown", 34},
                             NameCase{L"End", 35}, NameCase{L"F1", 112}, NameCase{L"F10", 121}, NameCase{L"F12", 123},
                             NameCase{L"F13", 0}, NameCase{L"GamePadA", 258}, NameCase{L"GamePadR", 263},
                             NameCase{L"Start", 256}, NameCase{L"a", 65}, NameCase{L"A", 65}, NameCase{L"1", 49},
                             NameCase{L" ", 32}, NameCase{L"", 0}, NameCase{nullptr, 0}, NameCase{L"\u00e9", 0},
                             NameCase{L"Enterx", 0}, NameCase{L"NoSuchKey", 0}));

TEST(KeyNameFromCodeTest, FirstTableNameThenCharacter)
{
    struct
    {
        int code;
        const wchar_t* name;  // null: no name
    } cases[] = {
        {13, L"Enter"}, {27, L"Escape"}, {33, L"PageUp"}, {121, L"F10"},  {259, L"GamePadB"},
        {65, L"A"},     {97, L"a"},      {0, L""},        {300, nullptr}, {128, nullptr},
    };
    for (const auto& c : cases)
    {
        const wchar_t* name = Tavrin::KeyNameFromCode(static_cast<std::uint16_t>(c.code));
        if (!c.name)
            EXPECT_EQ(nullptr, name) << "code " << c.code;
        else
        {
            ASSERT_NE(nullptr, name) << "code " << c.code;
            EXPECT_STREQ(c.name, name) << "code " << c.code;
        }
    }
}

TEST(KeyNameFromCodeTest, EveryTableNameRoundTrips)
{
    // Each listed name must be the name KeyNameFromCode picks for its code; an alias such as
    // "VK_RETURN" would not come back.
    const wchar_t* names[] = {L"Backspace", L"Tab",    L"Space", L"Left",   L"Up",       L"Right",    L"Down",
                              L"Insert",    L"Delete", L"Home",  L"Select", L"GamePadX", L"GamePadY", L"GamePadL"};
    for (const wchar_t* name : names)
        EXPECT_STREQ(name, Tavrin::KeyNameFromCode(Tavrin::KeyCodeFromName(name)));
}

}

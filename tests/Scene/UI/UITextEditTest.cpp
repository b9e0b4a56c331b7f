/*
 * Tests the host's key-to-character translation and the text edit built on it. KeyState installs a
 * keyboard state as the host's override for as long as it lives, so ToAscii and the edit's typing
 * see known Shift, Caps Lock and Control settings. The UITextEditTest fixture builds a focused
 * TextEditObject from a nine-frame list of 4 x 6 images and the 10-pixel test font. Its tests
 * check the edit's geometry, editing keys, limits, scrolling, drawing and focus by press. A last
 * test builds edits with no frames or font and checks that typing, updating and drawing still
 * work.
 */
#include "Platform/Host/HostKeyboard.h"
#include "Platform/Host/HostTestHooks.h"
#include "Scene/UI/TextEditObject.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Tavrin;
using namespace UITest;

namespace {

// Indices into the 256-byte key-state table that ToAscii reads.
const int VkShift = 16, VkControl = 17, VkCapital = 20, VkNumLock = 144;

struct KeyCase
{
    int key;
    bool shift;
    bool caps;
    int expected;  // -1: no character
};

class KeyState
{
public:
    explicit KeyState(bool shift = false, bool caps = false, bool control = false)
    {
        // High bit 0x80 marks a key held and low bit 0x01 a lock toggled on; every other key
        // starts released.
        std::memset(state, 0, sizeof state);
        if (shift)
            state[VkShift] = 0x80;
        if (caps)
            state[VkCapital] = 0x01;
        if (control)
            state[VkControl] = 0x80;
        // Num Lock is on in every state, so the keypad keys type digits.
        state[VkNumLock] = 0x01;
        Host::SetKeyboardStateOverride(state);
    }
    // The override is cleared, not restored, so a nested KeyState leaves none behind it.
    ~KeyState() { Host::SetKeyboardStateOverride(nullptr); }
    std::uint8_t state[256];
};

}

class HostKeyboardTest : public ::testing::TestWithParam<KeyCase>
{};

TEST_P(HostKeyboardTest, TranslatesTheUsLayout)
{
    const KeyCase& c = GetParam();
    KeyState state(c.shift, c.caps);
    std::uint16_t out = 0;
    // ToAscii returns how many characters it wrote to out: 0 for keys with no character, such as
    // F1 or the arrows.
    const int count = Host::ToAscii(c.key, 0, state.state, &out, 0);
    if (c.expected < 0)
        EXPECT_EQ(0, count);
    else
    {
        ASSERT_EQ(1, count);
        EXPECT_EQ(c.expected, int(out));
    }
}

// Caps Lock changes only letters, and Shift with Caps Lock gives lower case again; 96 + 7 is
// keypad 7, typed as '7' because Num Lock is on.
INSTANTIATE_TEST_SUITE_P(Keys, HostKeyboardTest,
                         ::testing::Values(
                             // key, shift, caps lock, character
                             KeyCase{'A', false, false, 'a'}, KeyCase{'A', true, false, 'A'},
                             KeyCase{'A', false, true, 'A'}, KeyCase{'A', true, true, 'a'},
                             KeyCase{'1', true, false, '!'}, KeyCase{'0', false, true, '0'},
                             KeyCase{186, false, false, ';'}, KeyCase{222, true, false, '"'},
                             KeyCase{96 + 7, false, false, '7'}, KeyCase{112, false, false, -1},
                             KeyCase{37, false, false, -1}, KeyCase{32, true, false, ' '}));

TEST(HostKeyboardTest, PunctuationAndControlKeys)
{
    EXPECT_TRUE(Host::IsPunctuation('!'));
    EXPECT_TRUE(Host::IsPunctuation('~'));
    EXPECT_FALSE(Host::IsPunctuation('a'));
    EXPECT_FALSE(Host::IsPunctuation(' '));
    EXPECT_FALSE(Host::IsPunctuation('7'));
    EXPECT_FALSE(Host::IsPunctuation(8));
    KeyState control(false, false, true);
    std::uint16_t out = 0;
    // Control with A gives the control code 1, not a letter.
    EXPECT_EQ(1, Host::ToAscii('A', 0, control.state, &out, 0));
    EXPECT_EQ(1, out);
}

namespace {

class UITextEditTest : public ::testing::Test
{
protected:
    // Expected geometry follows from 4 x 6 frames and width 108: origin (4, 6), text width 108 - 2
    // x 4 = 100, height 18 (three frame heights, the first multiple of 6 reaching the 14-pixel
    // line) and bounds 18 + 2 x 6 = 30.
    UITextEditTest() : field(MakeList(9, 4, 6))
    {
        edit = new TextEditObject("edit", 0, Vector2<float>(10, 10), field.get(), cursor.get(), 108, &font,
                                  ColorF(0, 0, 1, 1));
        scope.mode.Add(edit);
        scope.mode.SetFocus(edit);
    }

    // Each character is passed as a key code, so without Shift "ABC" types "abc".
    void Type(const char* keys)
    {
        for (const char* k = keys; *k; ++k)
            edit->OnKeyDown(*k);
    }

    ModeScope scope;
    TestFont font;
    std::unique_ptr<ImageList> field;
    std::unique_ptr<Image> cursor{SolidImage(2, 14, 0xFFFF0000u)};
    TextEditObject* edit;
    // Built before the constructor body runs, so every test starts with a plain unshifted state.
    KeyState keys;
};

}

TEST_F(UITextEditTest, GeometryTypingAndEditingKeys)
{
    // Origin (4, 6); the text area is 100 wide and 18 high (multiples of 6 reaching 14).
    EXPECT_EQ(Vector2<float>(4, 6), edit->GetTextOrigin());
    EXPECT_EQ(100.0f, edit->GetTextAreaWidth());
    EXPECT_EQ(18.0f, edit->GetTextAreaHeight());
    EXPECT_EQ(30.0f, edit->GetBounds().height);

    Type("ABC");
    EXPECT_EQ(L"abc", edit->GetText());
    EXPECT_EQ(MessageHandled, edit->OnKeyDown(8));
    EXPECT_EQ(L"ab", edit->GetText());
    // Home moves the caret to 0, Backspace there is refused, and Delete removes the 'a', leaving
    // "b"; the shifted '1' and key 191 then insert "!?" before it.
    EXPECT_EQ(2, edit->GetCaret());
    EXPECT_EQ(MessageHandled, edit->OnKeyDown(36));
    EXPECT_EQ(0, edit->GetCaret());
    EXPECT_EQ(MessageNotHandled, edit->OnKeyDown(8)) << "Backspace at the start";
    EXPECT_EQ(MessageHandled, edit->OnKeyDown(46));
    EXPECT_EQ(L"b", edit->GetText());
    {
        KeyState shifted(true);
        EXPECT_EQ(MessageHandled, edit->OnKeyDown('1'));
        EXPECT_EQ(MessageHandled, edit->OnKeyDown(191));
    }
    EXPECT_EQ(L"!?b", edit->GetText());
    for (int key : {9, 13, 27, 512, 513})
        EXPECT_EQ(MessageNotHandled, edit->OnKeyDown(key)) << key;
    EXPECT_EQ(MessageNotHandled, edit->OnKeyDown(112)) << "F1 makes no character";
    {
        KeyState control(false, false, true);
        EXPECT_EQ(MessageNotHandled, edit->OnKeyDown('A')) << "control codes are not text";
    }
    EXPECT_EQ(L"!?b", edit->GetText());
    // Eight, one per handled key: three letters, Backspace, Home, Delete and the two shifted keys.
    // Refused keys send nothing.
    EXPECT_EQ(8, scope.recorder->Count("TextEditChange"));
}

TEST_F(UITextEditTest, LimitsRefuseInsertionsButNotDeletion)
{
    edit->SetText(L"abcd");
    edit->SetCaret(4);
    // Lowering the limit cuts "abcd" to "abc" and pulls the caret back to 3; 'X' still reports
    // handled but inserts nothing.
    edit->SetMaxCharacters(3);
    EXPECT_EQ(L"abc", edit->GetText());
    EXPECT_EQ(3, edit->GetCaret());
    EXPECT_EQ(MessageHandled, edit->OnKeyDown('X'));
    EXPECT_EQ(L"abc", edit->GetText());

    edit->SetMaxCharacters(-1);
    // A width limit is checked at 10 pixels a character: "ab" is 20 wide, so 'X' would make 30 and
    // is refused. At 50, "xyz" fits and 'w' would make 60.
    edit->SetMaxStringWidth(20);  // the text is already 30 wide
    EXPECT_EQ(MessageHandled, edit->OnKeyDown(8));
    EXPECT_EQ(L"ab", edit->GetText()) << "Backspace still works over the width limit";
    EXPECT_EQ(MessageHandled, edit->OnKeyDown('X'));
    EXPECT_EQ(L"ab", edit->GetText());
    edit->SetMaxStringWidth(50);
    Type("XYZW");
    EXPECT_EQ(L"abxyz", edit->GetText()) << "the sixth character is refused";
}

TEST_F(UITextEditTest, ScrollsToKeepTheCaretVisibleAndDraws)
{
    Type("ABCDEFGHIJKL");  // 120 pixels in a 100-pixel area
    // Twelve characters are 120 pixels, so the text scrolls left 20 to keep the caret at the end
    // visible; Home scrolls back to 0.
    EXPECT_FLOAT_EQ(-20.0f, edit->GetScrollX());
    edit->OnKeyDown(36);
    EXPECT_FLOAT_EQ(0.0f, edit->GetScrollX());

    Canvas canvas;
    scope.mode.DrawAll();
    // The edit sits at (10, 10), so frame 0 covers (10..13, 10..15). The text starts at (14, 16),
    // where the first 8 x 12 glyph is tinted, and the right frames start at 10 + 4 + 100 = 114.
    EXPECT_EQ(FrameColor(0), canvas.At(11, 11));
    EXPECT_EQ(0xFF0000FFu, canvas.At(15, 17)) << "text inside the text area";
    EXPECT_EQ(FrameColor(5), canvas.At(115, 20)) << "text clipped at the area's edge";
    EXPECT_EQ(0xFFFF0000u, canvas.At(14, 20)) << "caret at the text origin";
}

TEST_F(UITextEditTest, PressTakesFocusOnlyInside)
{
    scope.mode.SetFocus(nullptr);
    // (500, 500) lies outside the bounds, so focus stays empty and keys are ignored; (12, 12) lies
    // inside.
    EXPECT_EQ(MessageNotHandled, edit->OnMouseButtonDown(MouseButtonLeft, 500, 500));
    EXPECT_EQ(nullptr, scope.mode.GetFocus());
    EXPECT_EQ(MessageNotHandled, edit->OnKeyDown('A'));
    EXPECT_EQ(MessageHandled, edit->OnMouseButtonDown(MouseButtonLeft, 12, 12));
    EXPECT_EQ(edit, scope.mode.GetFocus());
}

TEST(UITextEditGuardTest, MissingFrameListOrFontDoesNotHangOrCrash)
{
    ModeScope scope;
    TestFont font;
    auto shortList = MakeList(3, 4, 6);  // no frame 3: height 0
    auto* edit = new TextEditObject("", 0, Vector2<float>(0, 0), shortList.get(), nullptr, 100, &font, ColorF());
    scope.mode.Add(edit);
    // With no usable frame height, the area is only the font's 14-pixel line.
    EXPECT_EQ(14.0f, edit->GetTextAreaHeight());
    auto* bare = new TextEditObject("", 0, Vector2<float>(0, 0), nullptr, nullptr, 100, nullptr, ColorF());
    scope.mode.Add(bare);
    scope.mode.SetFocus(bare);
    KeyState keys;
    EXPECT_EQ(MessageHandled, bare->OnKeyDown('A'));
    EXPECT_EQ(L"a", bare->GetText());
    Canvas canvas;
    scope.mode.UpdateAll(0.1f);
    scope.mode.DrawAll();
    // Clearing removes what the first edit drew, so the blank check sees only the bare edit's
    // drawing.
    canvas.Clear();
    bare->Draw();
    EXPECT_TRUE(canvas.IsBlank()) << "no frames and no font: nothing to draw";
    EXPECT_EQ(L"a", bare->GetText());
}

/*
 * Tests TextEditNode, a single-line text field with a frame, a cursor picture and limits on length
 * and width. The fixture overrides the keyboard state that the node reads through Host, so shift,
 * caps lock, num lock and control can be held or toggled per test. Typed characters go in at the
 * cursor, and typing and the Home move each broadcast "TextEditChange". The text scrolls to keep
 * the cursor in view and is drawn clipped to the text area, with a blinking cursor while the node
 * has focus.
 */
#include "Scene/Controls/TextEditNode.h"

#include "Scene/ControlTestSupport.h"

namespace {

using ControlTest::ControlFixture;
using Tavrin::Rect;

// Windows virtual-key codes.
constexpr int Shift = 16, Control = 17, CapsLock = 20, Numpad0 = 96, NumLock = 144, Semicolon = 186;

class TextEditNodeTest : public ControlFixture
{
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        // Each test starts with no key held or toggled.
        SetKeys({});
    }
    // Frame borders 4 wide, 3 high, middle rows 5 high; text area 80 wide.
    TextEditNode* MakeEdit(float width = 88)
    {
        // Nine frame pictures: the edge rows are 4 wide and 3 high and the middle row is 5 high.
        // An 88-wide node leaves 88 - 2 x 4 = 80 for text.
        auto* edit =
            Add(new TextEditNode(Tavrin::Label("Name"), Tavrin::Vector2<float>(10, 10),
                                 MakeList({{4, 3}, {4, 3}, {4, 3}, {4, 5}, {4, 5}, {4, 5}, {4, 3}, {4, 3}, {4, 3}}),
                                 cursor.get(), width, &font, Tavrin::ColorF()));
        edit->SetFocus();
        return edit;
    }
    // Keys held down (bit 7) and toggled (bit 0).
    void SetKeys(std::initializer_list<std::pair<int, int>> keys)
    {
        // One byte per key code, left at zero for keys not listed.
        std::uint8_t state[256] = {};
        for (const auto& key : keys)
            state[key.first] = std::uint8_t(key.second);
        Host::SetKeyboardStateOverride(state);
    }
    void Type(const char* keys)
    {
        // Letters go in as their upper-case codes, which double as key codes; what they type
        // depends on the shift and caps state.
        for (const char* k = keys; *k; ++k)
            Key(*k);
    }

    // The 2 x 14 cursor is as high as one line of the fixture font.
    std::unique_ptr<Tavrin::Image> cursor = GraphicsTest::FilledImage(2, 14, 0xFFFFFFFFu);
};

TEST_F(TextEditNodeTest, FrameSizesTheTextArea)
{
    TextEditNode* edit = MakeEdit();
    // Middle rows of 5 are added until the 14-high line fits: three rows give 15, and 3 + 15 + 3 =
    // 21 in all.
    EXPECT_EQ(edit->GetTextArea(), Rect<float>(4, 3, 80, 15)) << "middle rows added until a line fits";
    EXPECT_EQ(edit->GetLocalBounds(), Rect<float>(10, 10, 88, 21));

    TextEditNode plain(Tavrin::Label(), Tavrin::Vector2<float>(), nullptr, nullptr, 60, &font, Tavrin::ColorF());
    // Without a frame the area is the width by one 14-pixel line; without a font the height is 0.
    EXPECT_EQ(plain.GetTextArea(), Rect<float>(0, 0, 60, 14));
    TextEditNode fontless(Tavrin::Label(), Tavrin::Vector2<float>(), nullptr, nullptr, 60, nullptr, Tavrin::ColorF());
    EXPECT_EQ(fontless.GetLocalBounds().height, 0.0f);
}

TEST_F(TextEditNodeTest, FrameWithoutMiddleRowStillSizes)
{
    // Middle row 0 high (and a list too short to hold one): one line of text.
    for (Tavrin::ImageList* list : {MakeList(9, 4, 0), MakeList(3, 4, 3)})
    {
        // Both lists fall back to a single 14-pixel line.
        TextEditNode edit(Tavrin::Label(), Tavrin::Vector2<float>(), list, nullptr, 60, &font, Tavrin::ColorF());
        EXPECT_EQ(edit.GetTextArea().height, 14.0f);
    }
}

TEST_F(TextEditNodeTest, TypingInsertsAtTheCursorAndBroadcasts)
{
    TextEditNode* edit = MakeEdit();
    // With neither shift nor caps, letters come out lower case.
    Type("AB1 ");
    EXPECT_EQ(edit->GetText(), L"ab1 ");
    EXPECT_EQ(log->Count("TextEditChange"), 4);
    EXPECT_EQ(log->events.back().subject, edit->GetKey());
    Key(36);  // Home
    SetKeys({{Shift, 0x80}});
    // With shift held, '2' gives '@' and the semicolon key gives ':'. All three go in before "ab1
    // " at the cursor, which ends at 3.
    Key('X');
    Key('2');
    Key(Semicolon);
    EXPECT_EQ(edit->GetText(), L"X@:ab1 ");
    EXPECT_EQ(edit->GetCursorIndex(), 3u);
    // Caps lock toggled on, without shift, gives an upper-case 'Q'.
    SetKeys({{CapsLock, 0x01}});
    Key('Q');
    EXPECT_EQ(edit->GetText(), L"X@:Qab1 ");
    // 4 typed, 1 Home, 3 shifted and 1 with caps make 9.
    EXPECT_EQ(log->Count("TextEditChange"), 9) << "the Home move broadcasts too";
}

TEST_F(TextEditNodeTest, EditingKeys)
{
    TextEditNode* edit = MakeEdit();
    edit->SetText(L"abcd");
    edit->SetCursorIndex(2);
    // key / handled / text after / cursor after
    const struct
    {
        int key;
        bool handled;
        const wchar_t* text;
        unsigned cursor;
    } steps[] = {
        {8, true, L"acd", 1},   {46, true, L"ad", 1},   {35, true, L"ad", 2},   {46, false, L"ad", 2},
        {39, true, L"ad", 2},   {36, true, L"ad", 0},   {8, false, L"ad", 0},   {37, false, L"ad", 0},
        {13, false, L"ad", 0},  {9, false, L"ad", 0},   {27, false, L"ad", 0},  {512, false, L"ad", 0},
        {513, false, L"ad", 0}, {258, false, L"ad", 0}, {112, false, L"ad", 0},
    };
    // From "abcd" with the cursor at 2: key 8 removes the 'b' before the cursor, 46 removes the
    // 'c' after it, 35 moves to the end and 36 to the start. Keys with nothing to remove or
    // nowhere to go, and keys the node does not use, come back not handled, though 39 at the end
    // is still handled.
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(Key(s.key) == Tavrin::MessageHandled, s.handled);
        EXPECT_EQ(edit->GetText(), s.text);
        EXPECT_EQ(edit->GetCursorIndex(), s.cursor);
    }
}

TEST_F(TextEditNodeTest, NumLockAndCharacterRange)
{
    TextEditNode* edit = MakeEdit();
    EXPECT_EQ(Key(Numpad0 + 5), Tavrin::MessageNotHandled) << "keypad without Num Lock";
    SetKeys({{NumLock, 0x01}});
    EXPECT_EQ(Key(Numpad0 + 5), Tavrin::MessageHandled);
    EXPECT_EQ(Key(Numpad0), Tavrin::MessageNotHandled) << "keypad 0 is tested as punctuation";
    EXPECT_EQ(edit->GetText(), L"5");
    SetKeys({{Control, 0x80}});
    // With control held, 'A' gives no character and the key is passed on.
    EXPECT_EQ(Key('A'), Tavrin::MessageNotHandled) << "control codes are no characters";
}

TEST_F(TextEditNodeTest, LimitsRejectEditsButTakeTheKey)
{
    TextEditNode* edit = MakeEdit();
    edit->SetMaxCharacters(3);
    Type("ABC");
    log->events.clear();
    // At the 3-character limit the key is still taken, but nothing is inserted and nothing is
    // broadcast.
    EXPECT_EQ(Key('D'), Tavrin::MessageHandled);
    EXPECT_EQ(edit->GetText(), L"abc");
    EXPECT_EQ(edit->GetCursorIndex(), 3u);
    EXPECT_TRUE(log->events.empty());

    // -1 lifts the character limit. The width limit of 40 allows "abcde", 5 x 8 = 40, but not a
    // sixth character.
    edit->SetMaxCharacters(-1);
    edit->SetMaxStringWidth(40);
    Type("DE");
    EXPECT_EQ(edit->GetText(), L"abcde");
    EXPECT_EQ(Key('F'), Tavrin::MessageHandled);
    EXPECT_EQ(edit->GetText(), L"abcde") << "48 pixels would pass the width limit";

    edit->SetText(L"a very long name indeed");
    EXPECT_EQ(edit->GetText(), L"a very long name indeed") << "SetText ignores the width limit";
    // Lowering the limit cuts the text to its first 8 characters.
    edit->SetMaxCharacters(8);
    EXPECT_EQ(edit->GetText(), L"a very l");
    EXPECT_EQ(edit->GetCursorIndex(), 5u) << "the cursor kept its place";
}

TEST_F(TextEditNodeTest, CursorScrollsTheTextIntoView)
{
    TextEditNode* edit = MakeEdit();
    Type("ABCDEFGHIJKL");  // 96 pixels in an area 80 wide
    // Twelve characters of 8 pixels make 96. The cursor sits after them, shifted by the 4-pixel
    // left border.
    EXPECT_EQ(edit->GetCursorPosition().x, 4.0f + 96);
    // 80 - 96 = -16 moves the text left until the cursor meets the right edge.
    EXPECT_EQ(edit->GetScroll(), -16.0f) << "cursor at the right edge";
    Key(36);
    EXPECT_EQ(edit->GetScroll(), 0.0f) << "cursor at the left edge";
}

TEST_F(TextEditNodeTest, DrawsFrameClippedTextAndBlinkingCursor)
{
    TextEditNode* edit = MakeEdit();
    edit->SetText(L"hi");
    edit->Draw(Tavrin::Vector2<float>());
    auto texts = Calls("text");
    ASSERT_EQ(texts.size(), 1u);
    // The clip rectangle is the text area in world terms: (10 + 4, 10 + 3), 80 x 15.
    EXPECT_EQ(texts[0].settings.clipRect, Rect<int>(14, 13, 80, 15));
    bool cursorDrawn = false;
    for (const auto& call : Calls("image"))
        cursorDrawn |= call.image == cursor.get();
    EXPECT_TRUE(cursorDrawn);

    // Each 0.6-second update flips the cursor's visibility.
    edit->OnUpdate(0.6f);
    EXPECT_FALSE(edit->IsCursorShown());
    edit->OnUpdate(0.6f);
    EXPECT_TRUE(edit->IsCursorShown());
    edit->ReleaseFocus();
    canvas.calls.clear();
    edit->Draw(Tavrin::Vector2<float>());
    for (const auto& call : Calls("image"))
        EXPECT_NE(call.image, cursor.get()) << "no cursor without the focus";
}

TEST_F(TextEditNodeTest, PressGivesFocusAndLayoutReadsLimits)
{
    LoadLayouts("controls.xml");
    Build("Entry");
    auto* edit = dynamic_cast<TextEditNode*>(Named("Player"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetMaxCharacters(), 4);
    EXPECT_EQ(edit->GetMaxStringWidth(), -1);
    EXPECT_FALSE(edit->HasFocus());
    // A press inside the field gives it the focus.
    Press(int(edit->GetWorldBounds().x) + 2, int(edit->GetWorldBounds().y) + 2);
    EXPECT_TRUE(edit->HasFocus());
    Type("ABCDE");
    // Player's limit of 4 drops the 'e'.
    EXPECT_EQ(edit->GetText(), L"abcd");

    auto* bare = dynamic_cast<TextEditNode*>(Named("Bare"));
    ASSERT_NE(bare, nullptr);
    bare->SetFocus();
    Type("AB");
    EXPECT_EQ(bare->GetText(), L"ab") << "a missing font leaves the text unmeasured";
    canvas.calls.clear();
    bare->Draw(Tavrin::Vector2<float>());
    for (const GraphicsTest::DrawCall& call : canvas.calls)
        EXPECT_NE(call.what, "text") << "no font, no text";
}

}

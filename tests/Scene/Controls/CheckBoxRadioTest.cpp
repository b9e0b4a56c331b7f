/*
 * Tests check-box and radio-button nodes placed in the ControlFixture scene. They drive the nodes
 * through the fixture's mouse and key helpers, then read the broadcast log, the canvas calls and
 * the nodes' own state. Each test builds its controls with the helpers below or from the
 * "controls.xml" layouts, acts on them, and checks whether the control toggled, which picture it
 * picked and which events went out. The fixture font measures 8 pixels per character and 14 per
 * line, which is where the label sizes come from.
 */
#include "Scene/Controls/CheckBoxNode.h"
#include "Scene/Controls/RadioButtonNode.h"

#include "Scene/ControlTestSupport.h"

namespace {

using ControlTest::ControlFixture;
using Tavrin::Rect;

class CheckBoxRadioTest : public ControlFixture
{
protected:
    // Check box at (10, 10) over an image list of 16 x 16 pictures. The image count decides how
    // the list splits into unchecked and checked halves, as the picture test shows.
    CheckBoxNode* MakeBox(int images = 8, const wchar_t* text = L"Mute")
    {
        auto* box = Add(new CheckBoxNode(Tavrin::Label("Box"), Tavrin::Vector2<float>(10, 10), MakeList(images, 16, 16),
                                         16.0f, text, &font, Tavrin::ColorF(0, 0, 0, 1)));
        return box;
    }
    RadioButtonNode* MakeRadio(const char* group, const char* name, float x)
    {
        // Radio buttons sit on the row at y 100 with 20 x 20 pictures and no text or font, so the
        // hit area is just the picture: a radio at x 30 answers from 30 to 50 across and 100 to
        // 120 down.
        return Add(new RadioButtonNode(Tavrin::Label(group), Tavrin::Label(name), Tavrin::Vector2<float>(x, 100),
                                       MakeList(4, 20, 20), 0.0f, nullptr, nullptr, Tavrin::ColorF(0, 0, 0, 1)));
    }
};

TEST_F(CheckBoxRadioTest, ClickOnBoxOrLabelTogglesAndBroadcasts)
{
    CheckBoxNode* box = MakeBox();
    // Box 16 x 16 at (10, 10); label "Mute" 32 x 14 from x 31, y 11.
    EXPECT_EQ(box->GetTextArea(), Rect<float>(21, 1, 32, 14));
    // (15, 15) lies inside the box, which runs from 10 to 26 on each axis.
    Click(15, 15);
    EXPECT_TRUE(box->IsChecked());
    ASSERT_EQ(log->Count("CheckBoxClick"), 1);
    EXPECT_EQ(log->events.back().subject, box->GetKey());
    // A completed click leaves no capture behind.
    EXPECT_FALSE(box->HasCapture());

    // (40, 18) lies in the label, which spans 31 to 63 across and 11 to 25 down.
    Click(40, 18);
    EXPECT_FALSE(box->IsChecked()) << "the label is part of the control";
    // x 28 falls between the box's right edge at 26 and the label's start at 31.
    Click(28, 18);
    EXPECT_FALSE(box->IsChecked()) << "the gap between box and label is not";
    EXPECT_EQ(log->Count("CheckBoxClick"), 2);

    box->SetChecked(true);
    EXPECT_EQ(log->Count("CheckBoxClick"), 2) << "SetChecked is silent";
}

TEST_F(CheckBoxRadioTest, CheckBoxPicturesComeFromTheTwoHalvesOfTheList)
{
    // image count / checked / focused / pressed / picture
    const struct
    {
        int images;
        bool checked, focused, pressed;
        int picture;
    } cases[] = {
        {8, true, false, false, 4},  // checked normal
        {8, false, true, false, 1},  // focused without a focus picture draws "over"
        {10, true, true, false, 9},  // checked focus picture
        {30, true, false, true, 21},  // three-brush: checked down starts at 3 x 2 + 15
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.images);
        // With 8 images each half holds 4, so checked normal is picture 4; with 10, halves of 5
        // put the checked focus picture at 5 + 4 = 9.
        CheckBoxNode* box = MakeBox(c.images);
        box->SetChecked(c.checked);
        if (c.focused)
            box->SetFocus();
        if (c.pressed)
        {
            // Moving onto the box and pressing at (12, 12) leaves it held down while its picture
            // is read.
            Move(12, 12);
            Press(12, 12);
        }
        EXPECT_EQ(box->GetPictureIndex(), c.picture);
        // Releasing far off at (500, 500) ends the press without a toggle. Removing the box means
        // the next case's box, at the same spot, is the only one hit.
        Release(500, 500);
        box->RemoveFromParent();
    }
}

TEST_F(CheckBoxRadioTest, ReleaseWithoutPressOnTheControlDoesNothing)
{
    CheckBoxNode* box = MakeBox();
    RadioButtonNode* radio = MakeRadio("g", "A", 200);
    // The press lands on empty space, so the later releases over the box (15, 15) and the radio
    // (205, 105) have no press of their own to complete.
    Press(500, 500);
    Release(15, 15);
    Release(205, 105);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_FALSE(radio->IsChecked());
    EXPECT_TRUE(log->events.empty());
}

TEST_F(CheckBoxRadioTest, KeysActOnlyWhenFocusedAndEnabled)
{
    CheckBoxNode* box = MakeBox();
    RadioButtonNode* radio = MakeRadio("g", "A", 200);
    EXPECT_EQ(Key(13), Tavrin::MessageNotHandled) << "no focus";

    // Each of the three keys toggles once, off, on, off, on, which leaves the box checked after
    // three broadcasts.
    for (int key : {13, 32, 258})
    {
        box->SetFocus();
        EXPECT_EQ(Key(key), Tavrin::MessageHandled);
    }
    EXPECT_EQ(log->Count("CheckBoxClick"), 3);
    EXPECT_TRUE(box->IsChecked());
    radio->SetFocus();
    EXPECT_EQ(Key(32), Tavrin::MessageHandled);
    EXPECT_TRUE(radio->IsChecked());
    EXPECT_EQ(log->Count("RadioButtonClick"), 1);

    box->SetEnabled(false);
    radio->SetEnabled(false);
    box->SetFocus();
    EXPECT_EQ(Key(13), Tavrin::MessageNotHandled);
    radio->SetFocus();
    EXPECT_EQ(Key(13), Tavrin::MessageNotHandled);
    EXPECT_TRUE(box->IsChecked());
    // The four events are the three check-box toggles and the one radio click made before the
    // controls were disabled.
    EXPECT_EQ(log->events.size(), 4u) << "disabled controls neither toggle nor broadcast";

    Click(15, 15);
    EXPECT_TRUE(box->IsChecked()) << "nor act on the mouse";
    box->Toggle();
    EXPECT_FALSE(box->IsChecked()) << "code still toggles";
}

TEST_F(CheckBoxRadioTest, ControlDisabledWhileHeldLetsGoOfTheMouse)
{
    CheckBoxNode* box = MakeBox();
    Move(15, 15);
    Press(15, 15);
    EXPECT_TRUE(box->HasCapture());
    // Disabling mid-press drops the capture, so the release over the box neither toggles nor
    // broadcasts.
    box->SetEnabled(false);
    Release(15, 15);
    EXPECT_FALSE(box->HasCapture());
    EXPECT_FALSE(box->IsChecked());
}

TEST_F(CheckBoxRadioTest, RadioGroupKeepsOneMemberChecked)
{
    RadioButtonNode* a = MakeRadio("g", "A", 0);
    RadioButtonNode* b = MakeRadio("g", "B", 30);
    RadioButtonNode* c = MakeRadio("g", "C", 60);
    RadioButtonNode* other = MakeRadio("h", "D", 90);
    a->SetChecked(true);
    other->SetChecked(true);
    // Checking c clears a, the member of group "g" checked before it, while other, in group "h",
    // keeps its check.
    c->SetChecked(true);
    EXPECT_FALSE(a->IsChecked());

    // (35, 105) is inside b, which spans 30 to 50 across.
    Click(35, 105);
    EXPECT_TRUE(b->IsChecked());
    EXPECT_FALSE(a->IsChecked());
    EXPECT_FALSE(c->IsChecked());
    EXPECT_TRUE(other->IsChecked()) << "another group is left alone";
    ASSERT_EQ(log->Count("RadioButtonClick"), 1);
    EXPECT_EQ(log->events.back().subject, b->GetKey());
    Click(35, 105);
    EXPECT_EQ(log->Count("RadioButtonClick"), 2) << "clicking the checked one broadcasts again";

    // State 2 is the checked look; disabling switches it to state 3.
    EXPECT_EQ(b->GetState(), 2) << "checked draws the down picture";
    b->SetEnabled(false);
    EXPECT_EQ(b->GetState(), 3);

    // twin shares both group "g" and name "B" with b.
    RadioButtonNode* twin = MakeRadio("g", "B", 120);
    twin->SetChecked(true);
    EXPECT_TRUE(b->IsChecked()) << "members of the same name do not clear each other";
    b->SetChecked(false);
    EXPECT_TRUE(twin->IsChecked()) << "unchecking clears only itself";
}

TEST_F(CheckBoxRadioTest, MissingPicturesOrFontLeaveAnEmptyControl)
{
    auto* box = Add(new CheckBoxNode(Tavrin::Label("Bare"), Tavrin::Vector2<float>(5, 5), nullptr, 0.0f, L"Text",
                                     nullptr, Tavrin::ColorF()));
    auto* radio = Add(new RadioButtonNode(Tavrin::Label(), Tavrin::Label("R"), Tavrin::Vector2<float>(5, 5), nullptr,
                                          0.0f, L"Text", nullptr, Tavrin::ColorF()));
    // Without pictures or font the node keeps its position but has zero size, so nothing hits it
    // and nothing is drawn, yet a focused box still takes key 13.
    EXPECT_EQ(box->GetLocalBounds(), Rect<float>(5, 5, 0, 0));
    EXPECT_FALSE(box->HitTest(Tavrin::Vector2<float>(5, 5)));
    box->Draw(Tavrin::Vector2<float>());
    radio->Draw(Tavrin::Vector2<float>());
    EXPECT_TRUE(canvas.calls.empty());
    box->SetChecked(true);
    box->SetFocus();
    EXPECT_EQ(Key(13), Tavrin::MessageHandled);
}

TEST_F(CheckBoxRadioTest, LayoutControlsWork)
{
    LoadLayouts("controls.xml");
    Build("Options");
    auto* box = dynamic_cast<CheckBoxNode*>(Named("Sound"));
    ASSERT_NE(box, nullptr);
    // A text id that the layout cannot resolve shows up as this placeholder string.
    EXPECT_EQ(box->GetText(), L"Missing: \"NoSuchText\"");
    // Clicking 2 pixels in from the world bounds' top-left corner hits the box wherever the layout
    // put it.
    Click(int(box->GetWorldBounds().x) + 2, int(box->GetWorldBounds().y) + 2);
    EXPECT_TRUE(box->IsChecked());

    auto* first = dynamic_cast<RadioButtonNode*>(Named("Easy"));
    auto* second = dynamic_cast<RadioButtonNode*>(Named("Hard"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetRadioGroup(), Tavrin::Label("level"));
    // The mode keeps both layout radios in its "RadioButton" group.
    EXPECT_EQ(mode->GetGroup(Tavrin::Label("RadioButton")).size(), 2u);
    first->Click();
    second->Click();
    EXPECT_FALSE(first->IsChecked());
    EXPECT_TRUE(second->IsChecked());
}

}

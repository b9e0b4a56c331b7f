/*
 * Drives each UI control through the mode of a ModeScope and checks its bounds, its state index,
 * the pixels it leaves on a Canvas and the events counted by scope.recorder. Images come from
 * MakeList and SolidImage, so FrameColor(n) at a pixel shows which frame was drawn there. Controls
 * created with new are passed to scope.mode.Add and not deleted here, while stack controls are
 * driven by calling Draw or their handlers directly. The state indices checked are 0 idle, 1
 * hover, 2 pressed or checked, 3 disabled and 4 focused.
 */
#include "Scene/UI/BackgroundObject.h"
#include "Scene/UI/ButtonObject.h"
#include "Scene/UI/CheckBoxObject.h"
#include "Scene/UI/ImageSpriteObject.h"
#include "Scene/UI/ListObject.h"
#include "Scene/UI/NineBrushObject.h"
#include "Scene/UI/RadioButtonObject.h"
#include "Scene/UI/ScrollBarObject.h"
#include "Scene/UI/SliderObject.h"
#include "Scene/UI/TextSpriteObject.h"
#include "Scene/UI/ThreeBrushObject.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

using namespace Tavrin;
using namespace UITest;

namespace {

// Tint and text colour passed to most constructors below.
const ColorF White(1, 1, 1, 1);

}

TEST(UIButtonTest, DrawsItsStateAndClicksOnlyOnPressAndReleaseInside)
{
    ModeScope scope;
    Canvas canvas;
    auto list = MakeList(5, 20, 10);
    auto* button = new ButtonObject("OK", 1, Vector2<float>(10, 10), list.get(), 0, nullptr, nullptr, White);
    scope.mode.Add(button);
    // Bounds come from the location and the frame size, so 20 by 10 frames at (10, 10) give
    // Rect(10, 10, 20, 10).
    EXPECT_EQ(Rect<float>(10, 10, 20, 10), button->GetBounds());

    scope.mode.DrawAll();
    // With no hover or press the button is in state 0 and draws frame 0.
    EXPECT_EQ(FrameColor(0), canvas.At(15, 15));
    scope.mode.OnMouseMove(15, 15);
    EXPECT_EQ(1, button->GetState());
    // The press is routed by the mode to the button under the cursor and moves it to the pressed
    // state.
    EXPECT_EQ(MessageHandled, scope.mode.OnMouseButtonDown(MouseButtonLeft, 15, 15));
    EXPECT_EQ(2, button->GetState());
    scope.mode.DrawAll();
    EXPECT_EQ(FrameColor(2), canvas.At(15, 15));
    scope.mode.OnMouseButtonUp(MouseButtonLeft, 15, 15);
    // Press and release both at (15, 15) inside the bounds make exactly one click.
    EXPECT_EQ(1, scope.recorder->Count("ButtonClick"));

    // Pressed inside, released outside: no click, capture released, release not handled.
    scope.mode.OnMouseButtonDown(MouseButtonLeft, 15, 15);
    scope.mode.OnMouseMove(100, 100);
    // The handler is called directly to read its result after the cursor has left the bounds.
    EXPECT_EQ(MessageNotHandled, button->OnMouseButtonUp(MouseButtonLeft, 100, 100));
    EXPECT_EQ(nullptr, scope.mode.GetCapture());
    EXPECT_EQ(1, scope.recorder->Count("ButtonClick"));

    // Focus frame 4 with five frames; disabled state 3.
    scope.mode.SetFocus(button);
    EXPECT_EQ(4, button->GetState());
    // Key 13 clicks only the focused button, so this is the second recorded click.
    EXPECT_EQ(MessageHandled, scope.mode.OnKeyDown(13));
    EXPECT_EQ(2, scope.recorder->Count("ButtonClick"));
    button->SetEnabled(false);
    EXPECT_EQ(3, button->GetState());
}

TEST(UIButtonTest, KeyCodeAlphaHitTestAndTextOnlyButton)
{
    ModeScope scope;
    auto list = std::make_unique<ImageList>();
    Image* frame = SolidImage(4, 1, 0xFF000000u);
    // The two pixels sit on either side of the alpha hit-test threshold.
    frame->SetPixel(0, 0, 0x19000000u);  // alpha 25
    frame->SetPixel(1, 0, 0x1A000000u);  // alpha 26
    list->AdoptImage(frame);
    auto* button = new ButtonObject("", 0, Vector2<float>(0, 0), list.get(), 0, nullptr, nullptr, White);
    scope.mode.Add(button);
    // Alpha 25 at (0, 0) misses and alpha 26 at (1, 0) hits, so only pixels with alpha above 25
    // count as inside.
    EXPECT_FALSE(button->Contains(0, 0));
    EXPECT_TRUE(button->Contains(1, 0));
    // A key code lets the button click without focus, while Enter still needs focus.
    button->SetKeyCode(112);
    EXPECT_EQ(MessageNotHandled, button->OnKeyDown(13)) << "Enter without focus";
    EXPECT_EQ(MessageHandled, button->OnKeyDown(112));
    EXPECT_EQ(1, scope.recorder->Count("ButtonClick"));

    TestFont font;
    // Without an image list the bounds come from the text, centred on the location.
    ButtonObject textOnly("", 0, Vector2<float>(400, 300), nullptr, 0, L"0123456789", &font, White);
    // TestFont gives "0123456789" 100 by 14, so the rectangle starts at 400 - 50 = 350 and 300 - 7
    // = 293.
    EXPECT_EQ(Rect<float>(350, 293, 100, 14), textOnly.GetBounds());
    EXPECT_TRUE(textOnly.Contains(350, 293)) << "no images: hit everywhere inside";
}

TEST(UIButtonTest, SixFramesAreBrushesForButtonsButFramesForRadioButtons)
{
    ModeScope scope;
    Canvas canvas;
    auto list = MakeList(6, 4, 6);
    ButtonObject button("", 0, Vector2<float>(0, 0), list.get(), 30, nullptr, nullptr, White);
    RadioButtonObject radio("g", "", 0, Vector2<float>(0, 20), list.get(), 30, nullptr, nullptr, White);
    // With six frames and width 30 the button is stretched to 30, while the radio button keeps the
    // frame width of 4.
    EXPECT_EQ(30.0f, button.GetBounds().width);
    EXPECT_EQ(4.0f, radio.GetBounds().width);
    button.Draw();
    // The stretched button draws frame 0 at its left end, frame 1 across the middle and frame 2
    // near its right edge.
    EXPECT_EQ(FrameColor(0), canvas.At(1, 1));
    EXPECT_EQ(FrameColor(1), canvas.At(10, 1));
    EXPECT_EQ(FrameColor(2), canvas.At(28, 1));
}

TEST(UIRadioButtonTest, SelectingUnchecksTheOthersOfItsGroupEvenWithoutNames)
{
    ModeScope scope;
    auto list = MakeList(5, 10, 10);
    auto* a = new RadioButtonObject("size", "", 0, Vector2<float>(0, 0), list.get(), 0, nullptr, nullptr, White);
    auto* b = new RadioButtonObject("size", "", 0, Vector2<float>(20, 0), list.get(), 0, nullptr, nullptr, White);
    auto* other = new RadioButtonObject("colour", "", 0, Vector2<float>(40, 0), list.get(), 0, nullptr, nullptr, White);
    scope.mode.Add(a);
    scope.mode.Add(b);
    scope.mode.Add(other);
    // Each Select of a group member unchecks the other members of that group, so only b stays
    // checked in "size", and "colour" is untouched.
    other->Select();
    a->Select();
    b->Select();
    EXPECT_FALSE(a->IsChecked());
    EXPECT_TRUE(b->IsChecked());
    EXPECT_TRUE(other->IsChecked()) << "another group is not touched";
    EXPECT_EQ(2, b->GetState()) << "checked shows the pressed frame";
    b->SetEnabled(false);
    // Disabling wins over the checked frame.
    EXPECT_EQ(3, b->GetState());
    // Mouse selects.
    scope.mode.OnMouseButtonDown(MouseButtonLeft, 5, 5);
    // (5, 5) falls inside a at (0, 0) with 10 by 10 frames, so a is checked again.
    scope.mode.OnMouseButtonUp(MouseButtonLeft, 5, 5);
    EXPECT_TRUE(a->IsChecked());
    // Four events are the three Select calls plus this click, so Select records a RadioButtonClick
    // too.
    EXPECT_EQ(4, scope.recorder->Count("RadioButtonClick"));
}

TEST(UICheckBoxTest, CheckedStatesUseTheSecondHalfAndTheLabelIsHit)
{
    ModeScope scope;
    Canvas canvas;
    TestFont font;
    auto list = MakeList(10, 10, 10);
    auto* box = new CheckBoxObject("", 0, Vector2<float>(0, 0), list.get(), 0, L"ab", &font, White);
    scope.mode.Add(box);
    // The label "ab" is 20 by 14; it starts at box width 10 plus 5 and is centred on the 10-high
    // box at (10 - 14) / 2 = -2.
    EXPECT_EQ(Rect<float>(15, -2, 20, 14), box->GetTextRect());
    box->Toggle();
    // With ten frames the checked states add 5, so idle-checked is 0 + 5.
    EXPECT_EQ(5, box->GetState());
    box->Draw();
    EXPECT_EQ(FrameColor(5), canvas.At(5, 5));
    box->SetEnabled(false);
    // Disabled and checked is 3 + 5.
    EXPECT_EQ(8, box->GetState());
    box->SetEnabled(true);
    // A click on the label toggles it back.
    scope.mode.OnMouseButtonDown(MouseButtonLeft, 20, 5);
    // (20, 5) is outside the 10 by 10 box but inside the text rect, which also counts as a hit.
    scope.mode.OnMouseButtonUp(MouseButtonLeft, 20, 5);
    EXPECT_FALSE(box->IsChecked());
    // The Toggle call and the click each count once.
    EXPECT_EQ(2, scope.recorder->Count("CheckBoxClick"));
}

TEST(UIBackgroundTest, AbsorbsMouseUnlessHiddenAndNeverTakesFocus)
{
    ModeScope scope;
    auto list = MakeList(9, 4, 4);
    auto* button = new ButtonObject("", 0, Vector2<float>(10, 10), nullptr, 0, nullptr, nullptr, White);
    // Without images the button has no size of its own, so its bounds are set by hand.
    button->SetBounds(Rect<float>(10, 10, 10, 10));
    auto* background = new BackgroundObject("", 5, Vector2<float>(0, 0), list.get(), 100, 100);
    scope.mode.Add(button);
    scope.mode.Add(background);
    scope.mode.UpdateAll(0.02f);
    // The background was added after the button and covers it, so it handles the press and
    // captures nothing.
    EXPECT_EQ(MessageHandled, scope.mode.OnMouseButtonDown(MouseButtonLeft, 15, 15));
    EXPECT_EQ(nullptr, scope.mode.GetCapture()) << "the background is on top and takes the press";
    EXPECT_FALSE(background->AcceptsFocus());
    background->SetVisible(false);
    scope.mode.OnMouseButtonDown(MouseButtonLeft, 15, 15);
    // Once hidden, the background no longer takes the mouse, and the press reaches the button,
    // which captures it.
    EXPECT_EQ(button, scope.mode.GetCapture());
}

TEST(UISliderTest, GeometryDragAndSnapping)
{
    ModeScope scope;
    auto channel = MakeList(3, 4, 8);
    auto thumb = MakeList(5, 20, 10);
    auto* slider = new SliderObject("s", 0, Vector2<float>(100, 0), channel.get(), thumb.get(), 200, 0.5f);
    scope.mode.Add(slider);
    // The height is the thumb frame height.
    EXPECT_EQ(10.0f, slider->GetBounds().height);
    // The thumb travels the width minus the thumb width, 200 - 20 = 180, so value 0.5 puts it at
    // 100 + 90 = 190.
    EXPECT_FLOAT_EQ(190.0f, slider->GetThumbX());
    slider->SetValue(1.0f);
    // Value 1 puts it at 100 + 180 = 280.
    EXPECT_FLOAT_EQ(280.0f, slider->GetThumbX());
    slider->SetValue(0.0f);

    // Drag keeps the offset and clamps at the end.
    EXPECT_EQ(MessageHandled, scope.mode.OnMouseButtonDown(MouseButtonLeft, 105, 5));
    // The move far past the end clamps the value to 1.
    scope.mode.OnMouseMove(500, 5);
    EXPECT_FLOAT_EQ(1.0f, slider->GetValue());
    scope.mode.OnMouseButtonUp(MouseButtonLeft, 500, 5);
    EXPECT_EQ(0, scope.recorder->Count("SliderReleased")) << "released outside";
    EXPECT_GE(scope.recorder->Count("SliderValueChange"), 1);

    slider->SetNumSteps(5);
    slider->SetSnap(true);
    slider->SetValue(0.3f);
    // Five steps give 0, 0.25, 0.5, 0.75 and 1, so 0.3 snaps to 0.25.
    EXPECT_FLOAT_EQ(0.25f, slider->GetValue());
    slider->SetStepSize(0.3f);
    // Setting a step size recomputes the step count, and 0.3 gives 4.
    EXPECT_EQ(4, slider->GetNumSteps());
    slider->SetNumSteps(0);
    // A slider with no steps does not take focus.
    EXPECT_FALSE(slider->AcceptsFocus());
}

TEST(UISliderTest, KeyboardModeCodes512And513)
{
    ModeScope scope;
    auto channel = MakeList(3, 4, 8);
    auto thumb = MakeList(5, 20, 10);
    auto* slider = new SliderObject("s", 0, Vector2<float>(0, 0), channel.get(), thumb.get(), 120, 0.98f);
    scope.mode.Add(slider);
    scope.mode.SetFocus(slider);
    // Focus alone does not enable arrow keys; key 512 enters keyboard mode and 513 leaves it.
    EXPECT_EQ(MessageNotHandled, slider->OnKeyDown(39)) << "not keyboard-active yet";
    // 513 outside keyboard mode is not handled.
    EXPECT_EQ(MessageNotHandled, slider->OnKeyDown(513));
    EXPECT_EQ(MessageHandled, slider->OnKeyDown(512));
    EXPECT_EQ(MessageHandled, slider->OnKeyDown(39));
    // Key 39 nudges up, and 0.98 clamps at 1.
    EXPECT_FLOAT_EQ(1.0f, slider->GetValue()) << "nudges clamp";
    EXPECT_EQ(MessageHandled, slider->OnKeyDown(37));
    // Key 37 nudges down by 0.05.
    EXPECT_FLOAT_EQ(0.95f, slider->GetValue());
    EXPECT_EQ(MessageHandled, slider->OnKeyDown(513));
    EXPECT_FALSE(slider->IsKeyboardActive());
    slider->OnKeyDown(512);
    scope.mode.SetFocus(nullptr);
    EXPECT_FALSE(slider->IsKeyboardActive()) << "LostFocus ends keyboard mode";
}

TEST(UIScrollBarTest, CreatesNamedArrowsAndRemovesThemWithItself)
{
    ModeScope scope;
    auto channel = MakeList(3, 12, 8);
    auto arrows = MakeList(4, 12, 16);
    auto* bar =
        new ScrollBarObject("Bar", 0, Vector2<float>(10, 20), channel.get(), nullptr, arrows.get(), arrows.get(), 200);
    scope.mode.Add(bar);
    // The width is the 12-pixel width of the channel and arrow frames.
    EXPECT_EQ(12.0f, bar->GetBounds().width);
    // The arrow buttons are separate objects named after the bar with "ScrollUp" and "ScrollDown"
    // added.
    auto* down = dynamic_cast<ButtonObject*>(scope.mode.FindByName("BarScrollDown"));
    ASSERT_NE(nullptr, down);
    // The down arrow sits at the bottom of the bar: y 20 + 200 - 16 arrow height = 204.
    EXPECT_EQ(Vector2<float>(10, 204), down->GetLocation());
    ASSERT_NE(nullptr, scope.mode.FindByName("BarScrollUp"));
    // Removing the bar also removes both arrow buttons.
    scope.mode.Remove(bar->GetKey());
    EXPECT_EQ(nullptr, scope.mode.FindByName("BarScrollUp"));
    EXPECT_EQ(nullptr, scope.mode.FindByName("BarScrollDown"));
}

namespace {

// Frames 3 and 5 are 4 wide; frames 0, 1 and 7 are 6 high.
std::unique_ptr<ImageList> ListFrames()
{
    auto list = std::make_unique<ImageList>();
    // Nine solid frames, each filled with FrameColor of its index.
    for (int i = 0; i < 9; ++i)
        list->AdoptImage(SolidImage(4, 6, FrameColor(i)));
    return list;
}

}

TEST(UIListTest, GeometryKeyboardModeAndMouseSelection)
{
    ModeScope scope;
    TestFont font;
    auto frames = ListFrames();
    auto* list = new ListObject("l", 0, Vector2<float>(0, 0), frames.get(), 200, 100, &font, White, ColorF(1, 0, 0, 1));
    scope.mode.Add(list);
    // The inner rect drops a 4-pixel frame width at each side and a 6-pixel frame height at top
    // and bottom: 200 - 8 = 192 and 100 - 12 = 88.
    EXPECT_EQ(Rect<float>(4, 6, 192, 88), list->GetInnerRect());
    for (int i = 0; i < 10; ++i)
        list->AddItem(L"item", nullptr);
    // With rows 16 apart, the 88 inner pixels hold five whole rows, and row 5 gets only the
    // remaining 8.
    EXPECT_EQ(5, list->GetVisibleCount());
    EXPECT_EQ(8.0f, list->GetItemRect(5).height);

    scope.mode.SetFocus(list);
    EXPECT_EQ(MessageNotHandled, list->OnKeyDown(40)) << "needs 512 first";
    EXPECT_EQ(MessageHandled, list->OnKeyDown(512));
    list->SetSelection(4);
    // Moving the selection from 4 to 5 scrolls the top to 1 to keep the selection visible.
    EXPECT_EQ(MessageHandled, list->OnKeyDown(40));
    EXPECT_EQ(5, list->GetSelection());
    EXPECT_EQ(1, list->GetTop());
    EXPECT_EQ(MessageHandled, list->OnKeyDown(513));
    // After 513 the arrow keys are ignored again.
    EXPECT_EQ(MessageNotHandled, list->OnKeyDown(38));

    // Row 2 below top 1 is at y 6 + 16 .. 38.
    EXPECT_EQ(MessageHandled, scope.mode.OnMouseButtonDown(MouseButtonLeft, 10, 25));
    EXPECT_EQ(2, list->GetSelection());
    // y 99 is below the inner rect, which ends at 94, so no row is hit.
    EXPECT_EQ(MessageNotHandled, list->OnMouseButtonDown(MouseButtonLeft, 10, 99));

    Canvas canvas;
    scope.mode.SetFocus(nullptr);  // no focus overlay
    list->Draw();
    // The frame's top-left corner is frame 0.
    EXPECT_EQ(FrameColor(0), canvas.At(1, 1));
    // Row 2 is selected, and its text is drawn at y 22 in the selected colour.
    EXPECT_EQ(0xFFFF0000u, canvas.At(5, 23)) << "the selected row's text in its colour";
}

TEST(UIListTest, ScrollingAnEmptyOrShrinkingListKeepsTopInRange)
{
    ModeScope scope;
    TestFont font;
    auto frames = ListFrames();
    auto* list = new ListObject("l", 0, Vector2<float>(0, 0), frames.get(), 200, 100, &font, White, White);
    scope.mode.Add(list);
    // Scrolling with no items leaves the top at 0.
    list->ScrollDown();
    list->ScrollToBottom();
    EXPECT_EQ(0, list->GetTop());
    list->AddItem(L"a", nullptr);
    list->AddItem(L"b", nullptr);
    list->AddItem(L"c", nullptr);
    list->SetSelection(2);
    list->RemoveItem(2);
    // Removing the selected last item moves the selection to the new last item.
    EXPECT_EQ(1, list->GetSelection());
    list->RemoveItem(0);
    list->RemoveItem(0);
    // An empty list has selection -1.
    EXPECT_EQ(-1, list->GetSelection());
    Canvas canvas;
    list->Draw();
    // With no items a click hits no row and is not handled.
    EXPECT_EQ(MessageNotHandled, list->OnMouseButtonDown(MouseButtonLeft, 10, 10));

    // A list with neither images nor a font can still take items, draw and ignore clicks.
    ListObject bare("", 0, Vector2<float>(0, 0), nullptr, 50, 50, nullptr, White, White);
    bare.AddItem(L"x", nullptr);
    bare.Draw();
    EXPECT_EQ(MessageNotHandled, bare.OnMouseButtonDown(MouseButtonLeft, 1, 1));
}

TEST(UISpriteTest, ImageSpriteAlignmentScaleAndMirror)
{
    Canvas canvas;
    std::unique_ptr<Image> image(SolidImage(40, 10, 0xFF00FF00u));
    ImageSpriteObject sprite("", 0, Vector2<float>(100, 50), image.get());
    sprite.SetHAlign(1);
    sprite.Draw();
    // HAlign 1 centres the 40-pixel image on x 100, covering 80 to 119.
    EXPECT_EQ(0u, canvas.At(79, 55));
    EXPECT_EQ(0xFF00FF00u, canvas.At(80, 55));
    EXPECT_EQ(0xFF00FF00u, canvas.At(119, 55));
    EXPECT_EQ(0u, canvas.At(120, 55));

    canvas.Clear();
    sprite.SetHAlign(0);
    sprite.SetScale(Vector2<float>(2.0f, 0.5f));
    sprite.Draw();
    // HAlign 0 starts at x 100, and scale 2 by 0.5 makes the image 80 by 5, covering x 100 to 179
    // and y 50 to 54.
    EXPECT_EQ(0xFF00FF00u, canvas.At(179, 54));
    EXPECT_EQ(0u, canvas.At(180, 54));
    EXPECT_EQ(0u, canvas.At(150, 55));

    ImageSpriteObject empty("", 0, Vector2<float>(0, 0), nullptr);
    canvas.Clear();
    empty.Draw();
    // A sprite without an image draws nothing.
    EXPECT_TRUE(canvas.IsBlank());
}

TEST(UISpriteTest, BrushesAndTextSpriteDraw)
{
    Canvas canvas;
    TestFont font;
    auto three = MakeList(3, 10, 6);
    ThreeBrushObject bar("", 0, Vector2<float>(0, 0), three.get(), 50);
    bar.SetAlpha(0.0f);
    bar.Draw();
    EXPECT_EQ(0u, canvas.At(5, 2)) << "alpha 0 draws nothing";
    bar.SetAlpha(1.0f);
    bar.Draw();
    // With 10-pixel frames and width 50, frame 0 is the left cap, frame 1 fills the middle and
    // frame 2 is the right cap.
    EXPECT_EQ(FrameColor(0), canvas.At(5, 2));
    EXPECT_EQ(FrameColor(1), canvas.At(25, 2));
    EXPECT_EQ(FrameColor(2), canvas.At(45, 2));
    EXPECT_FALSE(bar.Contains(5, 0)) << "height 0";

    auto nine = MakeList(9, 4, 4);
    NineBrushObject panel("", 0, Vector2<float>(0, 20), 20, 20, nine.get());
    panel.Draw();
    // The 20 by 20 panel uses frames 0 to 8 as a 3 by 3 grid: corner 0 top-left, 4 centre and 8
    // bottom-right.
    EXPECT_EQ(FrameColor(0), canvas.At(1, 21));
    EXPECT_EQ(FrameColor(4), canvas.At(10, 30));
    EXPECT_EQ(FrameColor(8), canvas.At(18, 38));

    TextSpriteObject text("", 0, Vector2<float>(0, 60), L"ab", &font, ColorF(0, 0, 1, 1), 0);
    text.Draw();
    // The text is drawn in its blue colour at its location.
    EXPECT_EQ(0xFF0000FFu, canvas.At(1, 61));
    TextSpriteObject noFont("", 0, Vector2<float>(0, 60), L"ab", nullptr, White, 100);
    canvas.Clear();
    noFont.Draw();
    // Without a font the text sprite draws nothing.
    EXPECT_TRUE(canvas.IsBlank());
}

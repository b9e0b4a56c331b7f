/*
 * Tests SliderNode, a thumb moved along a channel, and ScrollBarNode, a bar whose up and down
 * arrows are ButtonNode children. Presses jump the thumb, drags move it under capture, and keys
 * move it only in keyboard mode. Each change broadcasts "SliderValueChange", and a drag that ends
 * over the slider broadcasts "SliderReleased". The value is the thumb's left edge over the travel,
 * which is the width less the thumb width, and snapping rounds it to evenly spaced positions. The
 * last tests check the scroll bar's arrow layout, names and clicks, and both controls built from
 * "controls.xml".
 */
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Controls/ScrollBarNode.h"
#include "Scene/Controls/SliderNode.h"

#include "Scene/ControlTestSupport.h"

namespace {

using ControlTest::ControlFixture;
using Tavrin::Rect;

class SliderScrollBarTest : public ControlFixture
{
protected:
    // Width 200 at (0, 50); channel 3 x 10 frames; thumb 20 x 16 (travel 180).
    SliderNode* MakeSlider(float width = 200, float value = 0, int thumbImages = 4)
    {
        // The first list is the channel and the thumb list holds thumbImages pictures of 20 x 16.
        // The node is moved to (0, 50) after construction.
        auto* slider = Add(new SliderNode(Tavrin::Label("Volume"), Tavrin::Vector2<float>(0, 2), MakeList(3, 10, 10),
                                          MakeList(thumbImages, 20, 16), MakeList(3, 10, 10), width, value));
        slider->SetPosition(0, 50);
        return slider;
    }
};

TEST_F(SliderScrollBarTest, PressOnTheChannelJumpsAndBroadcasts)
{
    SliderNode* slider = MakeSlider();
    // The node takes its height from the 16-high thumb.
    EXPECT_EQ(slider->GetLocalBounds(), Rect<float>(0, 50, 200, 16));
    Press(100, 55);
    // The thumb centres on x 100, so its left edge is 100 - 10 = 90 and the value is 90 / 180 =
    // 0.5.
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(slider->GetThumbPosition().x, 90.0f) << "the thumb's centre under the pointer";
    EXPECT_EQ(log->Count("SliderValueChange"), 1);
    EXPECT_TRUE(slider->IsHot());
    Release(100, 55);
    // At x 5 the centred thumb would start at -5, so it stops at 0 and the value is 0.
    Press(5, 55);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    EXPECT_EQ(log->Count("SliderReleased"), 0) << "no thumb was dragged";
}

TEST_F(SliderScrollBarTest, DraggingTheThumbFollowsAndReleases)
{
    SliderNode* slider = MakeSlider(200, 0.5f);
    EXPECT_EQ(log->events.size(), 0u) << "the initial value is silent";
    Press(95, 55);  // on the thumb at 90..110, grabbed 5 in
    EXPECT_TRUE(slider->HasCapture());
    Move(50, 300);
    // The thumb keeps the 5-pixel grab offset, so x 50 puts its left edge at 45. The pointer's y
    // is ignored.
    EXPECT_FLOAT_EQ(slider->GetThumbPosition().x, 45.0f);
    Move(-100, 55);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f) << "held within the channel";
    Move(500, 55);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    // The three drag moves changed the value three times.
    EXPECT_EQ(log->Count("SliderValueChange"), 3);
    Release(190, 55);
    EXPECT_FALSE(slider->HasCapture());
    EXPECT_EQ(log->Count("SliderReleased"), 1);

    // (185, 55) lands on the thumb, which is now at 180 to 200.
    Press(185, 55);
    Release(400, 400);
    EXPECT_FALSE(slider->HasCapture());
    EXPECT_EQ(log->Count("SliderReleased"), 1) << "a release off the slider broadcasts nothing";
}

TEST_F(SliderScrollBarTest, SnappingPicksTheNearestPosition)
{
    SliderNode* slider = MakeSlider();
    slider->SetSnapInterval(0.25f);
    slider->SetSnapping(true);
    // The positions are 0, 0.25, 0.5, 0.75 and 1, and 0.6 is nearest 0.5.
    slider->SetValue(0.6f, true);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    slider->SetSnapInterval(0.3f);
    // 1 / 0.3 fits three whole steps, so the four positions are spread evenly at thirds and 0.6
    // snaps to 2/3.
    EXPECT_EQ(slider->GetSnapCount(), 4);
    slider->SetValue(0.6f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 2.0f / 3.0f);

    slider->SetSnapInterval(0.05f);
    slider->SetValue(0.95f);
    // With snapping on, 0.95 plus one 0.05 step gives 1.
    slider->StepUp();
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    slider->SetSnapping(false);
    slider->SetValue(0.96f);
    slider->StepUp();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.96f) << "0.96 + 0.05 is past 1.001";
    slider->SetValue(1.5f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.5f) << "unsnapped values are not limited";
}

TEST_F(SliderScrollBarTest, BadSnapIntervalsAndNarrowSlidersStayFinite)
{
    SliderNode* slider = MakeSlider();
    slider->SetSnapInterval(0.0f);
    slider->SetSnapInterval(-1.0f);
    EXPECT_EQ(slider->GetSnapCount(), 0) << "a step <= 0 is ignored";
    // A step of 2 leaves room for one position only, and that position is 0.
    slider->SetSnapInterval(2.0f);
    slider->SetSnapping(true);
    slider->SetValue(0.7f);
    EXPECT_EQ(slider->GetValue(), 0.0f) << "a single snap position is 0";
    EXPECT_FALSE(slider->AcceptsFocus());

    // width / thumb: travel 0 and below
    for (float width : {20.0f, 10.0f, 0.0f})
    {
        // Travel is the width minus the 20-pixel thumb: 0, -10 and -20. Each case checks that the
        // value stays 0 and never becomes NaN through a press, a drag or a key.
        SliderNode* narrow = MakeSlider(width, 0.5f);
        EXPECT_EQ(narrow->GetValue(), 0.0f);
        Press(5, 55);
        Move(15, 55);
        Release(15, 55);
        EXPECT_FALSE(std::isnan(narrow->GetValue()));
        EXPECT_EQ(narrow->GetThumbPosition().x, 0.0f);
        narrow->SetFocus();
        Key(512);
        Key(39);
        EXPECT_EQ(narrow->GetValue(), 0.0f);
        narrow->RemoveFromParent();
    }
}

TEST_F(SliderScrollBarTest, KeysMoveOnlyAnEnabledSliderInKeyboardMode)
{
    SliderNode* slider = MakeSlider();
    slider->SetFocus();
    EXPECT_EQ(Key(39), Tavrin::MessageNotHandled);
    EXPECT_EQ(Key(512), Tavrin::MessageHandled);
    EXPECT_EQ(Key(39), Tavrin::MessageHandled);
    // Without snapping, one step is 0.05.
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.05f);
    slider->SetSnapInterval(0.25f);
    slider->SetSnapping(true);
    Key(39);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
    // Two steps down from 0.25 reach 0 and stop there.
    Key(37);
    Key(37);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    EXPECT_EQ(slider->GetThumbState(), 1) << "focused in keyboard mode without a focus picture";
    const size_t before = log->events.size();

    slider->SetEnabled(false);
    EXPECT_EQ(Key(39), Tavrin::MessageNotHandled);
    EXPECT_EQ(slider->GetValue(), 0.0f);
    Press(100, 55);
    EXPECT_EQ(slider->GetValue(), 0.0f);
    EXPECT_EQ(log->events.size(), before);
    // A disabled slider shows thumb state 3 and takes neither keys nor presses.
    EXPECT_EQ(slider->GetThumbState(), 3);

    slider->HandleEvent(Tavrin::Event(Tavrin::ObjectDatabase::LostFocusEventName));
    EXPECT_FALSE(slider->IsKeyboardMode());
}

TEST_F(SliderScrollBarTest, SliderDisabledWhileDraggedStopsAndLetsGo)
{
    SliderNode* slider = MakeSlider();
    Press(5, 55);
    ASSERT_TRUE(slider->HasCapture());
    // Disabling during the drag releases the capture, so the move and the release change nothing.
    slider->SetEnabled(false);
    Move(100, 55);
    EXPECT_EQ(slider->GetValue(), 0.0f);
    Release(100, 55);
    EXPECT_FALSE(slider->HasCapture());
    EXPECT_EQ(log->Count("SliderReleased"), 0);
}

TEST_F(SliderScrollBarTest, HoverFollowsTheThumbAtTheTopEdge)
{
    SliderNode* slider = MakeSlider();
    // The thumb spans 0 to 20 across and 50 to 66 down. y 51 is inside it and y 66 just past it,
    // whatever offset the thumb is drawn at.
    Move(10, 51);
    EXPECT_TRUE(slider->IsHot());
    Move(10, 66);
    EXPECT_FALSE(slider->IsHot()) << "the thumb's drawing offset does not move its hit area";
    // x 50 is on the channel but off the thumb, so the slider is not hot.
    Move(50, 51);
    EXPECT_FALSE(slider->IsHot());
}

TEST_F(SliderScrollBarTest, ScrollBarArrowsAreNamedButtons)
{
    // Channel pictures of 12 x 8, no second list, and arrows of 12 x 16 over a length of 200: the
    // bar is 12 wide and the down arrow sits at 200 - 16 = 184.
    auto* bar = Add(new ScrollBarNode(Tavrin::Label("Bar"), Tavrin::Vector2<float>(300, 0), MakeList(3, 12, 8), nullptr,
                                      MakeList(4, 12, 16), MakeList(4, 12, 16), 200));
    EXPECT_EQ(bar->GetLocalBounds(), Rect<float>(300, 0, 12, 200));
    ASSERT_NE(bar->GetDownArrow(), nullptr);
    EXPECT_EQ(bar->GetDownArrow()->GetPosition(), Tavrin::Vector2<float>(0, 184));
    // Each arrow is named after the bar, as "Bar" plus "ScrollUp" or "ScrollDown".
    EXPECT_EQ(Named("BarScrollUp"), bar->GetUpArrow());
    EXPECT_EQ(Named("BarScrollDown"), bar->GetDownArrow());
    // (305, 190) is inside the down arrow, at x 300 to 312 and y 184 to 200.
    Click(305, 190);
    ASSERT_EQ(log->Count("ButtonClick"), 1);
    EXPECT_EQ(log->events.back().subject, bar->GetDownArrow()->GetKey());

    auto* bare =
        Add(new ScrollBarNode(Tavrin::Label(), Tavrin::Vector2<float>(), nullptr, nullptr, nullptr, nullptr, 50));
    EXPECT_EQ(bare->GetLocalBounds().width, 0.0f);
    // With no arrow pictures the arrows have no height, so the down arrow sits at the very end, y
    // 50.
    EXPECT_EQ(bare->GetDownArrow()->GetPosition(), Tavrin::Vector2<float>(0, 50));
    canvas.calls.clear();
    bare->Draw(Tavrin::Vector2<float>());
    EXPECT_TRUE(canvas.calls.empty()) << "no pictures, nothing drawn";
}

TEST_F(SliderScrollBarTest, LayoutSliderAndScrollBar)
{
    LoadLayouts("controls.xml");
    Build("Scrolling");
    auto* slider = dynamic_cast<SliderNode*>(Named("Music"));
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    // The layout slider starts at 0.5 without broadcasting, and its thumb sits at 90 across.
    EXPECT_EQ(slider->GetThumbPosition(), Tavrin::Vector2<float>(90, 3));
    EXPECT_EQ(log->Count("SliderValueChange"), 0);

    auto* bar = dynamic_cast<ScrollBarNode*>(Named("Bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDownArrow()->GetName(), Tavrin::Label("ScrollDown")) << "layout arrows carry the bare names";
    EXPECT_EQ(bar->GetDownArrow()->GetPosition(), Tavrin::Vector2<float>(0, 184));
}

}

/*
 * Tests the meter family: MeterComponent, which holds a value and a maximum; the direction parser;
 * MeterBarNode, which draws a background and a fill strip; DiscreteMeterBarNode, which draws a run
 * of cells; and FractionTextMeterNode, which shows the value over the maximum as text. The tests
 * set max and value, then check bounds, fill lengths, cell counts and text, and read positions
 * from the canvas calls that Draw makes. Directions are compared as integers, and the tests treat
 * any value at or below MeterRightToLeft as horizontal. The last test reads the same nodes from
 * "controls.xml".
 */
#include "Scene/Controls/DiscreteMeterBarNode.h"
#include "Scene/Controls/FractionTextMeterNode.h"
#include "Scene/Controls/MeterBarNode.h"
#include "Scene/Nodes/TextSpriteNode.h"

#include "Scene/ControlTestSupport.h"

namespace {

using ControlTest::ControlFixture;
using Tavrin::Rect;

// Adds nothing to ControlFixture; it only gives a name to the tests that need the scene and
// canvas.
class MeterNodesTest : public ControlFixture
{};

TEST(MeterComponentTest, ValueStaysWithinZeroAndMax)
{
    MeterComponent meter;
    // The value is held within 0 and the max: 11 becomes 10 and -1 becomes 0.
    meter.SetMax(10.0f);
    meter.SetValue(11.0f);
    EXPECT_EQ(meter.GetValue(), 10.0f);
    meter.SetValue(-1.0f);
    EXPECT_EQ(meter.GetValue(), 0.0f);
    meter.SetValue(7.0f);
    // Lowering the max from 10 to 5 pulls the stored 7 down to 5. A negative max is raised to 0,
    // and the value with it.
    meter.SetMax(5.0f);
    EXPECT_EQ(meter.GetValue(), 5.0f) << "lowering the maximum lowers the value";
    meter.SetMax(-3.0f);
    EXPECT_EQ(meter.GetMax(), 0.0f);
    EXPECT_EQ(meter.GetValue(), 0.0f);
    meter.SetMax(4.0f);
    meter.SetValue(std::nanf(""));
    EXPECT_EQ(meter.GetValue(), 0.0f) << "NaN is never stored";
}

TEST(MeterComponentTest, DirectionNamesAreExact)
{
    // Only the four exact names are recognised. A wrong case or an empty string falls back to 0,
    // the left-to-right value.
    EXPECT_EQ(ParseMeterDirection(L"leftToRight"), 0);
    EXPECT_EQ(ParseMeterDirection(L"rightToLeft"), 1);
    EXPECT_EQ(ParseMeterDirection(L"topToBottom"), 2);
    EXPECT_EQ(ParseMeterDirection(L"bottomToTop"), 3);
    EXPECT_EQ(ParseMeterDirection(L"BottomToTop"), 0);
    EXPECT_EQ(ParseMeterDirection(L""), 0);
}

// Bar of length 100 (fill frame 10 x 6), value 30 of 100, in each direction: where the fill
// strip starts and how far it reaches, seen through the tiles the canvas receives.
TEST_F(MeterNodesTest, BarFillsFromTheEdgeOfItsDirection)
{
    const struct
    {
        int direction;
        float width, height;
        float firstFillX, firstFillY;  // the fill strip's start
    } cases[] = {
        {MeterLeftToRight, 100, 6, 0, 0},
        {MeterRightToLeft, 100, 6, 70, 0},
        {MeterTopToBottom, 10, 100, 0, 0},
        {MeterBottomToTop, 10, 100, 0, 70},
    };
    // Picture 0 is the fill and is told apart by pointer; every other tile the bar draws counts as
    // background.
    Tavrin::ImageList* images = MakeList({{10, 6}, {10, 6}});
    auto* fill = images->GetImage(0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.direction);
        const int size = 100;
        // The size is the bar's length along its direction. Across it, the bar takes the picture's
        // other side, so horizontal bars are 100 x 6 and vertical ones 10 x 100.
        auto* bar = Add(new MeterBarNode(c.direction, size, images));
        bar->SetPosition(20, 30);
        bar->SetMax(100);
        bar->SetValue(30);
        EXPECT_EQ(bar->GetLocalBounds(), Rect<float>(20, 30, c.width, c.height));
        // 30 of 100 over a length of 100 gives a fill of 30 pixels.
        EXPECT_EQ(bar->GetFillLength(), 30);

        canvas.calls.clear();
        bar->Draw(Tavrin::Vector2<float>());
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        int backTiles = 0;
        for (const auto& call : canvas.calls)
        {
            if (call.image != fill)
            {
                ++backTiles;
                continue;
            }
            minX = std::min(minX, call.x);
            minY = std::min(minY, call.y);
            // A tile cut by a source rectangle ends at x plus the rectangle's width. An uncut fill
            // tile is the full 10 wide, and below it the full 6 high.
            maxX = std::max(maxX, call.x + float(call.settings.flags & Tavrin::Graphics::DrawUseSourceRect
                                                     ? call.settings.sourceRect.width
                                                     : 10));
            maxY = std::max(maxY, call.y + float(call.settings.flags & Tavrin::Graphics::DrawUseSourceRect
                                                     ? call.settings.sourceRect.height
                                                     : 6));
        }
        EXPECT_GT(backTiles, 0) << "the background covers the bar";
        // Reversed directions start the fill at the far end: 100 - 30 = 70 from the left or top.
        EXPECT_EQ(minX, 20 + c.firstFillX);
        EXPECT_EQ(minY, 30 + c.firstFillY);
        if (c.direction <= MeterRightToLeft)
            EXPECT_EQ(maxX - minX, 30);
        else
            EXPECT_EQ(maxY - minY, 30);
        bar->SetValue(0);
        canvas.calls.clear();
        bar->Draw(Tavrin::Vector2<float>());
        for (const auto& call : canvas.calls)
            EXPECT_NE(call.image, fill) << "an empty meter draws no fill";
    }
}

TEST_F(MeterNodesTest, BarLengthComesFromTheFillPictureWithoutSize)
{
    Tavrin::ImageList* images = MakeList({{12, 5}, {12, 5}});
    // Without a size the length comes from the fill picture: its width of 12 across, or its height
    // of 5 for a vertical bar. The bounds stay the picture's 12 x 5 either way.
    MeterBarNode across(MeterLeftToRight, images);
    EXPECT_EQ(across.GetLocalBounds(), Rect<float>(0, 0, 12, 5));
    MeterBarNode down(MeterBottomToTop, images);
    EXPECT_EQ(down.GetLocalBounds(), Rect<float>(0, 0, 12, 5));
    EXPECT_EQ(down.GetLength(), 5);

    MeterBarNode bare(MeterLeftToRight, 50, nullptr);
    bare.SetMax(10);
    bare.SetValue(5);
    EXPECT_EQ(bare.GetLocalBounds(), Rect<float>(0, 0, 0, 0));
    bare.Draw(Tavrin::Vector2<float>());
    EXPECT_TRUE(canvas.calls.empty()) << "a meter without pictures draws nothing";

    // There is no SetMax here, and the fill stays 0 for the value 3.
    MeterBarNode zeroMax(MeterLeftToRight, 40, images);
    zeroMax.SetValue(3);
    EXPECT_EQ(zeroMax.GetFillLength(), 0);
}

TEST_F(MeterNodesTest, DiscreteCellsRunInTheirDirection)
{
    Tavrin::ImageList* cells = MakeList({{10, 10}, {10, 10}});
    Tavrin::ImageList* tall = MakeList({{10, 20}, {10, 20}});
    // A cell counts as full when it is drawn with picture 0 of its list, and each cell is one draw
    // call.
    auto* full = cells->GetImage(0);
    auto* tallFull = tall->GetImage(0);

    // direction / list / size, offset / value of max / node size / cell origins, full ones first
    const struct
    {
        int direction;
        Tavrin::ImageList* list;
        int size, offset;
        float value, max;
        Rect<float> bounds;
        std::vector<std::pair<float, bool>> cells;  // position along the run, full
    } cases[] = {
        {MeterLeftToRight,
         cells,
         5,
         2,
         3,
         5,
         {0, 0, 58, 10},
         {{0, true}, {12, true}, {24, true}, {36, false}, {48, false}}},
        {MeterRightToLeft,
         cells,
         5,
         2,
         3,
         5,
         {0, 0, 58, 10},
         {{0, false}, {12, false}, {24, true}, {36, true}, {48, true}}},
        {MeterTopToBottom, tall, 4, 0, 1, 4, {0, 0, 10, 80}, {{0, true}, {20, false}, {40, false}, {60, false}}},
        {MeterBottomToTop, tall, 3, 0, 0.99f, 1, {0, 0, 10, 60}, {{0, false}, {20, true}, {40, true}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.direction);
        // Bounds along the run are size x cell + (size - 1) x offset: 5 x 10 + 4 x 2 = 58, with
        // cells at 0, 12, 24, 36 and 48.
        DiscreteMeterBarNode meter(c.direction, c.size, c.offset, c.list);
        meter.SetMax(c.max);
        // Full cells are the whole part of value / max x size. 3 of 5 fills 3 cells, from the
        // start for left-to-right and from the far end for right-to-left. 0.99 x 3 = 2.97 fills 2,
        // the lower two of a bottom-to-top run.
        meter.SetValue(c.value);
        EXPECT_EQ(meter.GetLocalBounds(), c.bounds);
        canvas.calls.clear();
        meter.Draw(Tavrin::Vector2<float>());
        ASSERT_EQ(canvas.calls.size(), c.cells.size());
        const bool horizontal = c.direction <= MeterRightToLeft;
        for (size_t i = 0; i < c.cells.size(); ++i)
        {
            const auto& call = canvas.calls[i];
            // Calls come in order along the run, position 0 first, whatever the fill direction.
            EXPECT_EQ(horizontal ? call.x : call.y, c.cells[i].first) << i;
            EXPECT_EQ(call.image == full || call.image == tallFull, c.cells[i].second) << i;
        }
    }
}

TEST_F(MeterNodesTest, FractionMeterShowsWholeValueOverMax)
{
    auto* meter = Add(new FractionTextMeterNode(&font, Tavrin::ColorF(0, 0, 0, 1), 0));
    // Before anything is set, the text reads 0/0.
    EXPECT_EQ(meter->GetText(), L"0/0");
    meter->SetMax(10);
    meter->SetValue(7.9f);
    // The value 7.9 shows as its whole part, 7.
    EXPECT_EQ(meter->GetText(), L"7/10");
    // "7/10" is 4 characters of 8 pixels on one 14-pixel line.
    EXPECT_EQ(meter->GetLocalBounds(), Rect<float>(0, 0, 4 * 8, 14)) << "the node takes the text's size";
    meter->SetValue(12);
    // 12 is held to the max, and later lowering the max to 5 pulls 7 down to 5.
    EXPECT_EQ(meter->GetText(), L"10/10");
    meter->SetValue(7);
    meter->SetMax(5);
    EXPECT_EQ(meter->GetText(), L"5/5");

    // Without a font the text is still kept, but the node has no size.
    FractionTextMeterNode fontless(nullptr, Tavrin::ColorF(), 0);
    fontless.SetMax(3);
    EXPECT_EQ(fontless.GetText(), L"0/3");
    EXPECT_EQ(fontless.GetLocalBounds(), Rect<float>(0, 0, 0, 0));
}

TEST_F(MeterNodesTest, LayoutMetersReadTheirAttributes)
{
    LoadLayouts("controls.xml");
    Build("Meters");
    auto* bar = dynamic_cast<MeterBarNode*>(Named("Bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDirection(), MeterRightToLeft);
    EXPECT_EQ(bar->GetLength(), 60);
    EXPECT_EQ(bar->GetMax(), 10.0f);
    // The layout's start value is held to the max of 10.
    EXPECT_EQ(bar->GetValue(), 10.0f) << "start is clamped to max";

    auto* cells = dynamic_cast<DiscreteMeterBarNode*>(Named("Cells"));
    ASSERT_NE(cells, nullptr);
    // Four cells 8 high, with the negative offset raised to 0, make 32.
    EXPECT_EQ(cells->GetLocalBounds().height, 4 * 8 + 3 * 0) << "a negative offset becomes 0";
    EXPECT_EQ(cells->GetFullCellCount(), 2);

    auto* missing = dynamic_cast<MeterBarNode*>(Named("NoPictures"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetLocalBounds().width, 0.0f);

    auto* fraction = dynamic_cast<FractionTextMeterNode*>(Named("Score"));
    ASSERT_NE(fraction, nullptr);
    EXPECT_EQ(fraction->GetText(), L"3/8");
    TextSpriteNode* text = fraction->GetTextNode();
    EXPECT_NEAR(text->GetColor().a, 0.5f, 0.01f);
    // The layout colour's 0.5 alpha sits on both the node and its text node, so the text's world
    // alpha is 0.5 x 0.5 = 0.25.
    EXPECT_NEAR(text->GetWorldColor().a, 0.25f, 0.01f) << "the colour's alpha applies to the node and the text";

    auto* plain = dynamic_cast<FractionTextMeterNode*>(Named("Plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetText(), L"0/0");
    EXPECT_EQ(plain->GetTextNode()->GetColor(), Tavrin::ColorF(0, 0, 0, 1)) << "no colour gives black text";
    EXPECT_EQ(plain->GetColor(), Tavrin::ColorF(1, 1, 1, 1));
}

}

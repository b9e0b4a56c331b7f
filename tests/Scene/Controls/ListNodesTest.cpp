/*
 * Tests ListNode, a framed scrolling list, and FixedListNode, a list with a fixed entry height,
 * through presses, keyboard-mode keys, item changes and drawing. A press picks the row under the
 * pointer and broadcasts "ListSelectionChange" every time. Keys move the selection only after key
 * 512 turns keyboard mode on, and key 513 or a lost-focus event turns it off. The tests read the
 * selection, the first visible row (top), the event log and the canvas calls, and the last test
 * builds both kinds from "controls.xml".
 */
#include "Scene/Controls/FixedListNode.h"
#include "Scene/Controls/ListNode.h"

#include "Scene/ControlTestSupport.h"

namespace {

using ControlTest::ControlFixture;
using Tavrin::Rect;

class ListNodesTest : public ControlFixture
{
protected:
    // Frame of 4-pixel borders; content 100 x 50 at (14, 24); rows 16 high.
    ListNode* MakeList3(int items)
    {
        // Nine 4 x 4 frame pictures around a 108 x 58 node give the 100 x 50 content area. The two
        // colours are for normal and selected rows, the second being red. Items carry data i x 10.
        auto* list = Add(new ListNode(Tavrin::Label("List"), Tavrin::Vector2<float>(10, 20), MakeList(9, 4, 4), 108, 58,
                                      &font, Tavrin::ColorF(0, 0, 0, 1), Tavrin::ColorF(1, 0, 0, 1)));
        for (int i = 0; i < items; ++i)
            list->AddItem((L"Item" + std::to_wstring(i)).c_str(), i * 10);
        return list;
    }
    FixedListNode* MakeFixed(int items)
    {
        // Default-constructed and sized by setters: 80 x 50 at the origin with 20-pixel rows, so
        // the third row is cut off at y 50.
        auto* list = Add(new FixedListNode);
        list->SetPosition(0, 0);
        list->SetWidth(80);
        list->SetHeight(50);
        list->SetEntryHeight(20);
        list->SetFont(&font);
        for (int i = 0; i < items; ++i)
            list->AddItem(L"Row", i);
        return list;
    }
};

TEST_F(ListNodesTest, RowsSelectByPressAndBroadcastEveryTime)
{
    ListNode* list = MakeList3(5);
    EXPECT_EQ(list->GetContentRect(), Rect<float>(14, 24, 100, 50));
    // 50 / 16 leaves three whole rows and 50 - 48 = 2 pixels of the fourth.
    EXPECT_EQ(list->VisibleCount(), 3) << "the fourth row is cut to 2 pixels";
    // y 24 + 48 + 1 = 73 is one pixel into the fourth row.
    Press(20, 24 + 16 * 3 + 1);
    EXPECT_EQ(list->GetSelection(), 3) << "a cut row still answers";
    // Pressing the same row twice still broadcasts, so the three presses give three events.
    Press(20, 25);
    Press(20, 25);
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(log->Count("ListSelectionChange"), 3);
    EXPECT_EQ(log->events.back().subject, list->GetKey());

    ListNode* shortList = MakeList3(1);
    shortList->SetPosition(300, 20);
    // At this list the single row spans y 24 to 40, so y 45 is below it but still inside the
    // content area.
    EXPECT_EQ(mode->OnMouseButtonDown(Tavrin::MouseButtonLeft, 310, 24 + 16 + 5), Tavrin::MessageNotHandled)
        << "below the last item";
}

TEST_F(ListNodesTest, KeyboardModeMovesTheSelectionAndScrolls)
{
    ListNode* list = MakeList3(5);
    list->SetFocus();
    EXPECT_EQ(Key(40), Tavrin::MessageNotHandled) << "not in keyboard mode";
    EXPECT_EQ(Key(512), Tavrin::MessageHandled);
    // The first Down from no selection picks row 0.
    EXPECT_EQ(Key(40), Tavrin::MessageHandled);
    EXPECT_EQ(list->GetSelection(), 0);
    for (int i = 0; i < 3; ++i)
        Key(40);
    EXPECT_EQ(list->GetSelection(), 3);
    // With three visible rows, selecting row 3 scrolls the top to 1 so that rows 1 to 3 show.
    EXPECT_EQ(list->GetTop(), 1) << "the selection stays in view";
    Key(40);
    EXPECT_EQ(Key(40), Tavrin::MessageHandled) << "Down on the last item is handled";
    EXPECT_EQ(list->GetSelection(), 4);
    for (int i = 0; i < 4; ++i)
        Key(38);
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(list->GetTop(), 0);

    // Losing the focus ends keyboard mode.
    list->HandleEvent(Tavrin::Event(Tavrin::ObjectDatabase::LostFocusEventName));
    EXPECT_FALSE(list->IsKeyboardMode());
}

TEST_F(ListNodesTest, FirstVisibleRowNeverGoesBelowZero)
{
    // With no items the scrolls have nowhere to go, and the top stays 0 rather than going
    // negative.
    ListNode* list = MakeList3(0);
    list->ScrollDown();
    EXPECT_EQ(list->GetTop(), 0);
    list->ScrollToBottom();
    EXPECT_EQ(list->GetTop(), 0);
    list->AddItem(L"Only", 1);
    Press(20, 25);
    EXPECT_EQ(list->GetSelection(), 0);
    list->Draw(Tavrin::Vector2<float>());
    EXPECT_EQ(Calls("text").size(), 1u);

    // Removing the only item leaves nothing to select.
    list->RemoveItem(0);
    EXPECT_EQ(list->GetSelection(), -1);
    EXPECT_EQ(list->GetTop(), 0);

    FixedListNode* fixed = MakeFixed(3);
    fixed->SetPosition(300, 0);
    fixed->SetFocus();
    // Up with no selection is still taken, and it leaves the selection at -1 and the top at 0.
    Key(512);
    EXPECT_EQ(Key(38), Tavrin::MessageHandled) << "Up with nothing selected";
    EXPECT_EQ(fixed->GetTop(), 0);
    EXPECT_EQ(fixed->GetSelected(), -1);
    Press(305, 5);
    EXPECT_EQ(fixed->GetSelected(), 0);
}

TEST_F(ListNodesTest, RemoveAndClearReselect)
{
    ListNode* list = MakeList3(3);
    list->SetSelection(2);
    // Clearing the log after SetSelection keeps only the events from the removal.
    log->events.clear();
    // Removing the selected last row moves the selection to the new last row, 1, and broadcasts
    // once.
    list->RemoveItem(2);
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(log->Count("ListSelectionChange"), 1);
    list->SetSelection(1);
    list->RemoveItem(0);
    EXPECT_EQ(list->GetSelection(), -1 + 1) << "the selection is not shifted";
    log->events.clear();
    list->Clear();
    EXPECT_EQ(list->GetSelection(), -1);
    EXPECT_EQ(log->Count("ListSelectionChange"), 1);
}

TEST_F(ListNodesTest, HiddenListsTakeNoPresses)
{
    ListNode* list = MakeList3(3);
    FixedListNode* fixed = MakeFixed(2);
    fixed->SetPosition(300, 0);
    list->SetVisible(false);
    EXPECT_EQ(mode->OnMouseButtonDown(Tavrin::MouseButtonLeft, 20, 25), Tavrin::MessageNotHandled);
    auto* parent = Add(new SceneNode(Tavrin::Label("Parent")));
    parent->AddChild(fixed);
    // Hiding the parent hides the fixed list too, so its press at (305, 5) also goes unhandled.
    parent->SetVisible(false);
    EXPECT_EQ(mode->OnMouseButtonDown(Tavrin::MouseButtonLeft, 305, 5), Tavrin::MessageNotHandled);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(ListNodesTest, DrawingMarksFocusAndSelection)
{
    ListNode* list = MakeList3(2);
    list->SetSelection(1);
    list->SetFocus();
    list->Draw(Tavrin::Vector2<float>());
    auto fills = Calls("fill");
    // A focused list that is not in keyboard mode is covered by one fill, a veil of alpha 0.15.
    ASSERT_EQ(fills.size(), 1u) << "a focused list out of keyboard mode is veiled";
    EXPECT_FLOAT_EQ(fills[0].settings.color.a, 0.15f);
    auto texts = Calls("text");
    ASSERT_EQ(texts.size(), 2u);
    // The selected second row uses the red selected colour.
    EXPECT_EQ(texts[1].settings.color, Tavrin::ColorF(1, 0, 0, 1));
    canvas.calls.clear();
    Key(512);
    list->Draw(Tavrin::Vector2<float>());
    EXPECT_TRUE(Calls("fill").empty());
    // In keyboard mode the veil goes and the selected row is drawn in cyan, a colour given to
    // neither constructor argument.
    EXPECT_EQ(Calls("text")[1].settings.color, Tavrin::ColorF(0, 1, 1, 1));

    auto* bare = Add(new ListNode(Tavrin::Label(), Tavrin::Vector2<float>(400, 0), nullptr, 50, 50, nullptr,
                                  Tavrin::ColorF(), Tavrin::ColorF()));
    bare->AddItem(L"x", 0);
    canvas.calls.clear();
    bare->Draw(Tavrin::Vector2<float>());
    EXPECT_TRUE(canvas.calls.empty()) << "no frame and no rows without pictures and font";
    // With no pictures and no font, the list has nothing to hit at (405, 5).
    EXPECT_EQ(mode->OnMouseButtonDown(Tavrin::MouseButtonLeft, 405, 5), Tavrin::MessageNotHandled);
}

TEST_F(ListNodesTest, FixedListSelectsRowsByMouseAndKeys)
{
    FixedListNode* list = MakeFixed(4);
    // y 45 falls in the third 20-pixel row, 40 to 60, of which only 40 to 50 lies inside the
    // 50-high list.
    Press(10, 45);
    EXPECT_EQ(list->GetSelected(), 2) << "the last row is cut to 10 pixels";
    // y 55 is past the list's height.
    EXPECT_EQ(mode->OnMouseButtonDown(Tavrin::MouseButtonLeft, 10, 55), Tavrin::MessageNotHandled);
    list->SetFocus();
    EXPECT_EQ(Key(40), Tavrin::MessageNotHandled);
    Key(512);
    // Two Downs from row 2: the first selects 3 and the second finds no row below.
    Key(40);
    Key(40);
    EXPECT_EQ(list->GetSelected(), 3);
    EXPECT_EQ(list->GetTop(), 0) << "the first row does not follow the selection down";
    Key(513);
    EXPECT_FALSE(list->IsKeyboardMode());
    EXPECT_EQ(log->Count("ListSelectionChange"), 2) << "the press and one Down; Down on the last row selects nothing";
}

TEST_F(ListNodesTest, LayoutListsReadTheirAttributes)
{
    LoadLayouts("controls.xml");
    Build("Lists");
    auto* list = dynamic_cast<ListNode*>(Named("Profiles"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetLocalBounds(), Rect<float>(0, 0, 120, 60));
    EXPECT_TRUE(list->HasFont());
    auto* fixed = dynamic_cast<FixedListNode*>(Named("Fixed"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->GetNumEntries(), 4);
    EXPECT_EQ(fixed->GetLocalBounds(), Rect<float>(0, 100, 90, 40));
    fixed->AddItem(L"One", 1);
    fixed->Select(0);
    fixed->Draw(Tavrin::Vector2<float>());
    auto images = Calls("image");
    ASSERT_EQ(images.size(), 1u) << "the selection image";
    // The selection image is centred: (90 - 30) / 2 = 30 for a 30-wide picture in a 90-wide list.
    EXPECT_EQ(images[0].x, float((90 - 30) / 2));
    auto texts = Calls("text");
    ASSERT_EQ(texts.size(), 1u);
    // "One" is 3 x 8 = 24 pixels wide, so centred on 45 it starts at 33.
    EXPECT_EQ(texts[0].x, 45.0f - 3 * 8 / 2) << "centred on itemOffsetX";
    EXPECT_EQ(texts[0].y, 102.0f);
}

}

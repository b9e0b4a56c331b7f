// The level's queue of wanted styles.
#include "Play/StyleBoard.h"

#include <gtest/gtest.h>

TEST(StyleBoardTest, HandsEntriesOutFrontFirstAndAnnouncesEveryTake)
{
    // The duplicate Punk makes three entries, but GetStyles collapses them into a set of two.
    StyleBoard board({{Tavrin::Label("Punk"), 3}, {Tavrin::Label("Glam"), -1}, {Tavrin::Label("Punk"), -1}});
    int taken = 0;
    board.ConnectEntryTaken([&taken]() { ++taken; });

    EXPECT_EQ((std::set<Tavrin::Label>{Tavrin::Label("Punk"), Tavrin::Label("Glam")}), board.GetStyles());
    EXPECT_EQ(Tavrin::Label("Punk"), board.GetNextEntry().style);
    EXPECT_EQ(3, board.GetNextEntry().powerUp);
    EXPECT_EQ(3, board.GetEntryCount()) << "looking takes nothing";
    board.PopEntry();
    EXPECT_EQ(Tavrin::Label("Glam"), board.GetNextEntry().style);
    board.PopEntry();
    board.PopEntry();
    EXPECT_EQ(0, board.GetEntryCount());

    // Reading an empty board gives an empty style and power-up -1, not an error.
    const StyleEntry empty = board.GetNextEntry();
    EXPECT_TRUE(empty.style.IsEmpty());
    EXPECT_EQ(-1, empty.powerUp);
    // This fourth pop finds nothing to take, yet still fires the callback, so the count is 3
    // entries plus 1 empty pop.
    board.PopEntry();
    EXPECT_EQ(4, taken) << "an empty board still announces";
    EXPECT_TRUE(board.GetStyles().empty());
}

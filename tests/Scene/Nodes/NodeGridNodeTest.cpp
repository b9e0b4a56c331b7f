/*
 * Checks that a grid node places its children in rows that wrap at a maximum width, or in columns
 * that wrap at a maximum height, and sizes itself to fit them. The first test runs each table case
 * on a fresh grid, adding children one by one and checking every position and the grid size only
 * after the last one. The second test keeps a single grid and checks that it lays out again when a
 * child is added, removed or deleted, but not when a child only changes its own size.
 */
#include "Scene/Nodes/NodeGridNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Tavrin;

namespace {

using Size = Vector2<float>;
using Point = Vector2<float>;

// One layout scenario: the grid's constructor arguments, the sizes of the children to add in
// order, where each child must end up, and the grid's final size.
struct GridCase
{
    const char* name;
    float hSpacing, vSpacing, maxWidth, maxHeight;
    // Passed unchanged to the grid; in these cases 0 fills rows, 1 fills columns, and 2 places
    // nothing and leaves the grid at size 0.
    int behavior;
    std::vector<Size> children;
    // For "rows of three", 10-wide children with spacing 2 sit at x 0, 12 and 24. The third ends
    // at 34, the maximum width, so the fourth wraps to y 10 + 3 = 13.
    std::vector<Point> positions;
    Size size;
};

// Children are made at (-1, -1), so a child the grid leaves alone stays there.
const GridCase gridCases[] = {
    {"no children", 2, 3, 34, -1, 0, {}, {}, {0, 0}},
    {"rows of three",
     2,
     3,
     34,
     -1,
     0,
     std::vector<Size>(6, Size(10, 10)),
     {{0, 0}, {12, 0}, {24, 0}, {0, 13}, {12, 13}, {24, 13}},
     {34, 23}},
    {"never wraps",
     2,
     3,
     -1,
     -1,
     0,
     std::vector<Size>(6, Size(10, 10)),
     {{0, 0}, {12, 0}, {24, 0}, {36, 0}, {48, 0}, {60, 0}},
     {70, 10}},
    {"first child too wide", 2, 3, 34, -1, 0, {{40, 10}, {10, 10}}, {{0, 3}, {0, 16}}, {40, 26}},
    {"row height never shrinks",
     0,
     5,
     20,
     -1,
     0,
     {{10, 20}, {10, 10}, {10, 10}, {10, 10}, {10, 10}},
     {{0, 0}, {10, 0}, {0, 25}, {10, 25}, {0, 50}},
     {20, 70}},
    {"columns",
     4,
     1,
     -1,
     21,
     1,
     std::vector<Size>(5, Size(10, 10)),
     {{0, 0}, {0, 11}, {14, 0}, {14, 11}, {28, 0}},
     {38, 21}},
    {"unknown behavior", 2, 3, 34, -1, 2, {{10, 10}, {10, 10}}, {{-1, -1}, {-1, -1}}, {0, 0}},
};

TEST(NodeGridNodeTest, LaysChildrenOutInWrappingRowsOrColumns)
{
    for (const GridCase& c : gridCases)
    {
        SCOPED_TRACE(c.name);
        NodeGridNode grid(c.hSpacing, c.vSpacing, c.maxWidth, c.maxHeight, c.behavior);
        std::vector<std::unique_ptr<SceneNode>> children;
        for (const Size& size : c.children)
        {
            children.emplace_back(new SceneNode);
            // The bounds start at (-1, -1), so a child still at (-1, -1) afterwards is one the
            // grid never moved.
            children.back()->SetLocalBounds(Rect<float>(-1, -1, size.x, size.y));
            grid.AddChild(children.back().get());
        }
        // Stops a table row whose position list is shorter than its child list before the loop
        // indexes past it.
        ASSERT_EQ(children.size(), c.positions.size());
        for (size_t i = 0; i < children.size(); ++i)
            EXPECT_EQ(children[i]->GetPosition(), c.positions[i]) << "child " << i;
        EXPECT_EQ(grid.GetWidth(), c.size.x);
        EXPECT_EQ(grid.GetHeight(), c.size.y);
    }
}

TEST(NodeGridNodeTest, RelaysOutWhenChildrenComeAndGo)
{
    // Uses the same spacing and width as "rows of three", so four 10-wide children give a row of
    // three and put the fourth at (0, 13).
    NodeGridNode grid(2, 3, 34, -1, NodeGridNode::HorizontalFirst);
    std::vector<std::unique_ptr<SceneNode>> children;
    for (int i = 0; i < 4; ++i)
    {
        children.emplace_back(new SceneNode);
        children.back()->SetLocalBounds(Rect<float>(0, 0, 10, 10));
        grid.AddChild(children.back().get());
    }
    EXPECT_EQ(children[3]->GetPosition(), Point(0, 13));
    EXPECT_EQ(grid.GetHeight(), 23.0f);

    // With three children left, all fit on one row at x 0, 12 and 24, and the height falls to one
    // row of 10.
    grid.RemoveChild(children[0].get());
    EXPECT_EQ(children[1]->GetPosition(), Point(0, 0));
    EXPECT_EQ(children[3]->GetPosition(), Point(24, 0));
    EXPECT_EQ(grid.GetHeight(), 10.0f);

    // A child that grows later waits for the next change.
    children[1]->SetWidth(30);
    // Widening child 1 to 30 moves nothing yet, so child 2 stays where the last layout put it.
    EXPECT_EQ(children[2]->GetPosition(), Point(12, 0));
    // The grid lays out again with a 30-wide child and a 10-wide one: 30 + 2 + 10 = 42 exceeds 34,
    // so child 2 wraps to (0, 13) and the width becomes 30.
    children[3].reset();  // a deleted child leaves the grid too
    EXPECT_EQ(children[2]->GetPosition(), Point(0, 13));
    EXPECT_EQ(grid.GetWidth(), 30.0f);
    EXPECT_EQ(grid.GetChildCount(), 2);
}

}

/*
 * Tests SceneNode trees under a scene mode supplied by SceneTest::SceneEnvironment. The tests
 * cover how world bounds, colour, scale and visibility build down the tree, when dirty flags
 * clear, sibling order, path look-ups, hit testing, mouse signals, removal, and the order and
 * place in which nodes draw. The fixture's Make gives each node local bounds, puts it under a
 * parent and registers it with the mode. Tests then change local state and check world state
 * through getters or after env.mode->Update and Draw. SceneDrawOrderTest records one letter per
 * node from Draw signals and can run a hook once from inside a node's drawing, which the
 * parameterised cases use to change the tree during the walk.
 */
#include "Scene/SceneTestSupport.h"
#include "Scene/Tree/SceneLookup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

// Joins the children's names in list order and lowercases them, giving strings such as "bca".
std::string Order(SceneNode* parent)
{
    std::string names;
    for (SceneNode* child : parent->GetChildren())
        names += child->GetName().GetText();
    for (char& ch : names)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));  // labels keep their first spelling
    return names;
}

class SceneNodeTest : public ::testing::Test
{
protected:
    // A registered node of size w x h at (x, y) under parent.
    SceneNode* Make(const char* name, SceneNode* parent, float x, float y, float w, float h, bool hit = true)
    {
        auto* node = new SceneNode(name);
        node->SetLocalBounds(Rect<float>(x, y, w, h));
        node->SetHitTest(hit);
        parent->AddChild(node);
        // Registering with the mode as well as parenting lets mode look-ups such as FindByName
        // reach the node.
        env.mode->Add(node);
        return node;
    }

    SceneTest::SceneEnvironment env;
    SceneNode* root() { return env.mode->GetRootNode(); }
};

TEST_F(SceneNodeTest, WorldStateComposesDownTheTree)
{
    SceneNode* parent = Make("P", root(), 10, 20, 100, 50);
    parent->SetColor(ColorF(0.5f, 0.5f, 0.5f, 0.5f));
    parent->SetScale(Vector2<float>(2, 2));
    parent->SetOrientation(Angle(1.0f));
    SceneNode* child = Make("C", parent, 1, 2, 10, 10);
    child->SetColor(ColorF(1, 0.25f, 1, 0.5f));

    EXPECT_EQ(Rect<float>(11, 22, 10, 10), child->GetWorldBounds()) << "scale and turn do not move children";
    EXPECT_EQ(ColorF(1, 0.25f, 1, 0.25f), child->GetWorldColor()) << "only alpha multiplies";
    EXPECT_EQ(Vector2<float>(2, 2), child->GetWorldScale());
    // The local width 10 times the inherited scale 2.
    EXPECT_EQ(20.0f, child->GetScaledWidth());

    // The expected bounds below add the parent's full width (100) and subtract the child's (10) in
    // x, and add half the parent's height (25) and subtract half the child's (5) in y.
    child->SetAlignment(2, 1, 2, 1);
    EXPECT_EQ(Rect<float>(10 + 1 + 100 - 10, 20 + 2 + 25 - 5, 10, 10), child->GetWorldBounds());

    parent->SetVisible(false);
    EXPECT_FALSE(child->IsWorldVisible());
}

TEST_F(SceneNodeTest, RecomputesFromTheTopmostDirtyAncestorOnce)
{
    SceneNode* a = Make("A", root(), 10, 0, 50, 50);
    SceneNode* b = Make("B", a, 5, 0, 20, 20);
    SceneNode* c = Make("C", b, 1, 0, 5, 5);
    // 16 = 10 + 5 + 1, the sum of the local x offsets.
    EXPECT_EQ(16.0f, c->GetWorldBounds().x);
    EXPECT_EQ(0u, a->GetDirtyFlags());

    a->SetPosition(100, 0);
    EXPECT_EQ(0u, c->GetDirtyFlags());
    // 106 = 100 + 5 + 1. Reading c must bring in A's new position.
    EXPECT_EQ(106.0f, c->GetWorldBounds().x) << "a clean node still sees its dirty ancestor";
    EXPECT_EQ(0u, a->GetDirtyFlags());
    EXPECT_EQ(0u, b->GetDirtyFlags()) << "the whole subtree was recomputed at once";

    // A root without a parent never recomputes: moving it does not move its children.
    SceneNode loose("Loose");
    SceneNode child("Child");
    loose.AddChild(&child);
    loose.SetPosition(40, 40);
    EXPECT_EQ(0.0f, child.GetWorldBounds().x);
    loose.RemoveChild(&child);
}

TEST_F(SceneNodeTest, SiblingOrderAndLookUps)
{
    SceneNode* p = Make("P", root(), 0, 0, 10, 10);
    SceneNode* a = Make("a", p, 0, 0, 1, 1);
    SceneNode* b = Make("b", p, 0, 0, 1, 1);
    SceneNode* c = Make("c", p, 0, 0, 1, 1);
    // The end of the child list is the front, so BringToFront moves a from first to last.
    a->BringToFront();
    EXPECT_EQ("bca", Order(p));
    a->SendToBack();
    EXPECT_EQ("abc", Order(p));
    a->MoveForward();
    EXPECT_EQ("bac", Order(p));
    c->MoveForward();
    EXPECT_EQ("bac", Order(p)) << "nothing at the end";
    c->MoveBackward();
    EXPECT_EQ("bca", Order(p));
    // PlaceAfter takes b out and puts it just after a, so "bca" becomes "cab". PlaceBefore then
    // puts b before c, giving "bca" again.
    b->PlaceAfter(a);
    EXPECT_EQ("cab", Order(p));
    b->PlaceBefore(c);
    EXPECT_EQ("bca", Order(p));

    EXPECT_EQ(b, p->GetChild(0));
    // Indexes outside 0 to count - 1 give null.
    EXPECT_EQ(nullptr, p->GetChild(-1));
    EXPECT_EQ(nullptr, p->GetChild(3));

    // Same node names: the map keeps the first; removing the other keeps its entry.
    auto* first = new SceneNode("first");
    auto* second = new SceneNode("second");
    // AddChildNamed also enters the child in the parent's name map under the given name.
    p->AddChildNamed(first, "twin");
    p->AddChildNamed(second, "twin");
    EXPECT_EQ(first, p->GetChild("TWIN")) << "names ignore case";
    p->RemoveChild(second);
    EXPECT_EQ(first, p->GetChild("twin"));
    p->RemoveChild(first);
    EXPECT_EQ(nullptr, p->GetChild("twin"));
    // The test deletes the two detached nodes itself.
    delete first;
    delete second;
}

// Paths from a start node or from the current mode's root: names (any case) and indexes, each
// case through every look-up form (FindNode from a node or the root, GetDescendant with an ended
// array or a list, FindRootChild for one step from the root); every miss is null.
TEST_F(SceneNodeTest, EveryLookUpFormFollowsAPathAndMissesWithNull)
{
    auto* panel = new SceneNode("panel");
    root()->AddChildNamed(panel, "Panel");
    env.mode->Add(panel);
    // Re-adding ok through AddChildNamed enters it in panel's name map under "ok". It stays child
    // 0, and box becomes child 1.
    SceneNode* ok = Make("ok", panel, 0, 0, 10, 10);
    panel->RemoveChild(ok);
    panel->AddChildNamed(ok, "ok");
    // A RectNode, so the typed look-ups below have one match and one node of another type.
    auto* box = new RectNode(10, 10, true);
    panel->AddChildNamed(box, "box");
    env.mode->Add(box);

    struct Case
    {
        const char* what;
        SceneNode* start;
        // Steps mix names, labels and indexes as ObjectID values. An empty ObjectID ends the path
        // early.
        std::vector<ObjectID> steps;
        SceneNode* expected;
    };
    const Case cases[] = {
        {"empty path", panel, {}, panel},
        {"one name", root(), {"PANEL"}, panel},
        {"names", root(), {"Panel", "OK"}, ok},
        {"index", root(), {"panel", 1}, box},
        {"label and index", root(), {Label("panel"), 0}, ok},
        {"index from the root", root(), {0}, panel},
        {"empty step ends the path", root(), {"panel", ObjectID(), "ok"}, panel},
        {"unknown name", root(), {"panel", "cancel"}, nullptr},
        {"unknown root child", root(), {"cancel"}, nullptr},
        {"index out of range", root(), {"panel", 2}, nullptr},
        {"negative index", root(), {-1}, nullptr},
        {"past a leaf", root(), {"panel", "ok", "ok"}, nullptr},
        {"null start", nullptr, {"panel"}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<ObjectID> ended = c.steps;
        // The added empty id ends the array form, which has no length.
        ended.push_back(ObjectID());
        EXPECT_EQ(c.expected, FindNode(c.start, c.steps)) << "FindNode, list";
        EXPECT_EQ(c.expected, FindNode(c.start, ended.data())) << "FindNode, ended array";
        // GetDescendant needs a node to call on, so a null start checks only FindNode.
        if (c.start)
        {
            EXPECT_EQ(c.expected, c.start->GetDescendant(c.steps)) << "GetDescendant, list";
            EXPECT_EQ(c.expected, c.start->GetDescendant(ended.data())) << "GetDescendant, ended array";
        }
        if (c.start == root())
        {
            EXPECT_EQ(c.expected, FindNode(c.steps)) << "FindNode from the mode's root";
        }
        if (c.start == root() && c.steps.size() == 1)
        {
            EXPECT_EQ(c.expected, FindRootChild(c.steps[0])) << "FindRootChild";
        }
    }
    EXPECT_EQ(ok, FindNode(root(), {"Panel", "OK"})) << "brace list";
    EXPECT_EQ(ok, root()->GetDescendant({"Panel", "OK"})) << "brace list";
    EXPECT_EQ(nullptr, FindRootChild(ObjectID())) << "an empty id selects no child";
    EXPECT_EQ(box, FindNode<RectNode>(root(), {"panel", "box"}));
    EXPECT_EQ(box, FindNode<RectNode>({"panel", "box"}));
    EXPECT_EQ(nullptr, FindNode<RectNode>(root(), {"panel", "ok"})) << "another type";
    EXPECT_EQ(nullptr, NodeCast<RectNode>(root()->GetDescendant({"panel", "ok"}))) << "another type";

    // After the reset no scene mode is current, so the forms that start from the mode's root find
    // nothing.
    GetLooper().Reset();
    EXPECT_EQ(nullptr, FindNode({"panel"})) << "no scene mode";
    EXPECT_EQ(nullptr, FindRootChild("panel")) << "no scene mode";
}

TEST_F(SceneNodeTest, HitTestingFindsTheTopmostDeepestVisibleNode)
{
    SceneNode* back = Make("back", root(), 0, 0, 50, 50);
    SceneNode* front = Make("front", root(), 0, 0, 50, 50);
    SceneNode* inner = Make("inner", front, 10, 10, 10, 10);
    SceneNode* outside = Make("outside", front, 100, 100, 5, 5);

    // (12, 12) lies inside inner (10 to 20). The later sibling front wins over back, and the
    // deepest hit node wins over its parent.
    EXPECT_EQ(inner, root()->FindNodeAt(Vector2<float>(12, 12)));
    EXPECT_EQ(front, root()->FindNodeAt(Vector2<float>(30, 30)));
    EXPECT_EQ(outside, root()->FindNodeAt(Vector2<float>(101, 101))) << "children may lie outside the parent";
    EXPECT_EQ(nullptr, root()->FindNodeAt(Vector2<float>(50, 0))) << "right edge is outside";
    front->SetVisible(false);
    // Hiding front skips its whole subtree, so back is found.
    EXPECT_EQ(back, root()->FindNodeAt(Vector2<float>(12, 12)));
    front->SetVisible(true);
    front->SetHitTest(false);
    inner->SetHitTest(false);
    // With hit testing off on front and inner, both are passed over though visible, and outside
    // does not contain the point.
    EXPECT_EQ(back, root()->FindNodeAt(Vector2<float>(12, 12)));
}

TEST_F(SceneNodeTest, PressesReachTheParentOfAHitDescendantWithinTheButtonMask)
{
    SceneNode* parent = Make("parent", root(), 0, 0, 50, 50, false);
    Make("child", parent, 10, 10, 10, 10);
    int downs = 0, outside = 0;
    parent->ConnectMouseDown([&](SceneNode*, MouseButton, int, int) { ++downs; });
    parent->ConnectMouseDownOutside([&](SceneNode*, MouseButton, int, int) { ++outside; });

    EXPECT_EQ(MessageHandled, env.mode->OnMouseButtonDown(MouseButtonLeft, 12, 12));
    EXPECT_EQ(1, downs);
    EXPECT_EQ(MessageNotHandled, env.mode->OnMouseButtonDown(MouseButtonLeft, 30, 30)) << "parent itself not hit";
    EXPECT_EQ(MessageNotHandled, env.mode->OnMouseButtonDown(MouseButtonRight, 12, 12)) << "mask 1";
    // With the parent capturing, the right-button press at the same point is handled. It fires the
    // outside signal and not MouseDown.
    parent->SetCapture();
    EXPECT_EQ(MessageHandled, env.mode->OnMouseButtonDown(MouseButtonRight, 12, 12));
    EXPECT_EQ(1, outside);
    EXPECT_EQ(1, downs);
}

TEST_F(SceneNodeTest, HoverMovesBetweenNodesAndClearsOnce)
{
    SceneNode* a = Make("a", root(), 0, 0, 10, 10);
    SceneNode* b = Make("b", root(), 20, 0, 10, 10);
    std::string log;
    for (SceneNode* n : {a, b})
    {
        n->ConnectMouseEnter([&](SceneNode* s) { log += std::string("+") + s->GetName().GetText(); });
        n->ConnectMouseLeave([&](SceneNode* s) { log += std::string("-") + s->GetName().GetText(); });
    }
    // (5, 5) enters a, (6, 5) stays in a, (25, 5) leaves a and enters b, (50, 50) leaves b, and
    // (60, 50) is over nothing.
    env.mode->OnMouseMove(5, 5);
    env.mode->OnMouseMove(6, 5);
    env.mode->OnMouseMove(25, 5);
    env.mode->OnMouseMove(50, 50);
    env.mode->OnMouseMove(60, 50);
    for (char& ch : log)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ("+a-a+b-b", log);
}

TEST_F(SceneNodeTest, RemovingANodeTakesItsSubtreeOut)
{
    SceneNode* p = Make("p", root(), 0, 0, 10, 10);
    SceneNode* c = Make("c", p, 0, 0, 5, 5);
    Make("g", c, 0, 0, 1, 1);
    int removed = 0;
    c->ConnectRemoved([&](SceneNode*) { ++removed; });
    // The slot on c fires though RemoveSelf was called on its parent p. It is the only Removed
    // slot connected, so the count is 1.
    p->RemoveSelf();
    EXPECT_EQ(0, root()->GetChildCount());
    EXPECT_EQ(1, removed);
    // g cannot be found by name even before the frame update.
    EXPECT_EQ(nullptr, env.mode->FindByName("g"));
    env.mode->Update(0.0f);  // deletes the three nodes in slot order
    EXPECT_EQ(nullptr, env.mode->FindByName("p"));
}

// A path once found clean must not hide a later change above it, nor a move under another parent.
TEST_F(SceneNodeTest, WorldVisibilityFollowsChangesAboveACleanPath)
{
    SceneNode* a = Make("A", root(), 0, 0, 50, 50);
    SceneNode* b = Make("B", a, 0, 0, 20, 20);
    SceneNode* c = Make("C", b, 0, 0, 4, 4);
    SceneNode* hidden = Make("H", root(), 0, 0, 4, 4);
    hidden->SetVisible(false);
    env.mode->Update(0.0f);
    ASSERT_TRUE(c->IsWorldVisible());
    // The second read comes after the first has already found the path clean.
    ASSERT_TRUE(c->IsWorldVisible());

    a->SetVisible(false);
    EXPECT_FALSE(c->IsWorldVisible());
    a->SetVisible(true);
    env.mode->Update(0.0f);
    ASSERT_TRUE(c->IsWorldVisible());

    // Moving b under the hidden node must hide c, though nothing on c's own old path changed.
    b->RemoveFromParent();
    hidden->AddChild(b);
    EXPECT_FALSE(c->IsWorldVisible());
}

TEST_F(SceneNodeTest, FrameUpdateReachesDirtyNodesUnderCleanAncestors)
{
    SceneNode* a = Make("A", root(), 10, 0, 50, 50);
    SceneNode* b = Make("B", a, 5, 0, 20, 20);
    SceneNode* c = Make("C", b, 1, 0, 4, 4);
    SceneNode* d = Make("D", a, 0, 0, 4, 4);
    env.mode->Update(0.0f);
    // 16 = 10 + 5 + 1 after a full frame update leaves every node clean.
    EXPECT_EQ(16.0f, c->GetWorldBounds().x);

    c->SetPosition(2, 3);
    d->SetColor(ColorF(1, 1, 1, 0.5f));
    env.mode->Update(0.0f);
    EXPECT_EQ(0u, c->GetDirtyFlags());
    EXPECT_EQ(0u, d->GetDirtyFlags());
    // 17 = 10 + 5 + 2. Only c was dirty, and its ancestors A and B were clean.
    EXPECT_EQ(Rect<float>(17, 3, 4, 4), c->GetWorldBounds());
    EXPECT_EQ(0.5f, d->GetWorldColor().a);

    // The parent's size places an aligned child: changing it moves the child on the next frame.
    c->SetAlignment(2, 0, 2, 0);
    env.mode->Update(0.0f);
    // B's world x 15, plus B's width 20, plus c's x 2, minus c's width 4.
    EXPECT_EQ(15.0f + 20 + 2 - 4, c->GetWorldBounds().x);
    b->SetWidth(40);
    env.mode->Update(0.0f);
    EXPECT_EQ(0u, c->GetDirtyFlags());
    EXPECT_EQ(15.0f + 40 + 2 - 4, c->GetWorldBounds().x);

    // Recomputing a clean child of a dirty parent directly still reads the parent's new size.
    b->SetWidth(60);
    c->UpdateWorldTree();
    EXPECT_EQ(15.0f + 60 + 2 - 4, c->GetWorldBounds().x);

    // A node moved under another parent takes its place there.
    d->RemoveFromParent();
    // d's world state must be rebuilt under c: d's local x is 0, so it matches c's x, and its
    // alpha 0.5 times c's 1 stays 0.5.
    c->AddChild(d);
    env.mode->Update(0.0f);
    EXPECT_EQ(0u, d->GetDirtyFlags());
    EXPECT_EQ(c->GetWorldBounds().x, d->GetWorldBounds().x);
    EXPECT_EQ(0.5f, d->GetWorldColor().a);
}

// Once the tree has been drawn, the frame update finds the dirty nodes along the drawn order; what
// it leaves must be what the nodes' local states give, with no bit left for a getter to mend.
TEST_F(SceneNodeTest, FrameUpdateAfterADrawLeavesEveryNodeCurrent)
{
    struct Case
    {
        const char* what;
        std::function<void(const std::vector<SceneNode*>&)> change;
    };
    // Indexes into n follow the build order below: 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I.
    const Case cases[] = {
        {"a leaf moves", [](const auto& n) { n[4]->SetPosition(7, 8); }},
        {"a group moves with its subtree", [](const auto& n) { n[1]->SetPosition(30, 40); }},
        {"a group fades", [](const auto& n) { n[5]->SetColor(ColorF(1, 1, 1, 0.25f)); }},
        {"nodes in separate groups and depths",
         [](const auto& n) {
             n[3]->SetPosition(1, 1);
             n[6]->SetPosition(2, 2);
             n[8]->SetColor(ColorF(1, 1, 1, 0.5f));
         }},
        {"a node after the tree changed",
         [this](const auto& n) {
             Make("New", n[5], 3, 3, 1, 1);
             n[7]->SetPosition(9, 9);
         }},
    };
    for (const Case& c : cases)
    {
        // Root > A (B > C, D), E (F, G > H), I
        std::vector<SceneNode*> n{root()};
        n.push_back(Make("A", root(), 10, 0, 50, 50));
        n.push_back(Make("B", n[1], 5, 0, 20, 20));
        n.push_back(Make("C", n[2], 1, 0, 4, 4));
        n.push_back(Make("D", n[1], 0, 2, 4, 4));
        n.push_back(Make("E", root(), 100, 0, 50, 50));
        n.push_back(Make("F", n[5], 0, 6, 4, 4));
        n.push_back(Make("G", n[5], 8, 0, 10, 10));
        n.push_back(Make("H", n[7], 1, 1, 4, 4));
        n.push_back(Make("I", root(), 200, 0, 4, 4));
        env.mode->Update(0.0f);
        // Drawing before the change means the following update runs after a draw, which is the
        // case under test.
        env.mode->Draw();
        c.change(n);
        env.mode->Update(0.0f);
        // Rebuilds each node's expected world x, y and alpha from local positions and alphas down
        // the tree. No scale, turn or alignment is set here.
        std::function<void(SceneNode*, float, float, float)> check = [&](SceneNode* node, float x, float y,
                                                                         float alpha) {
            EXPECT_EQ(0u, node->GetDirtyFlags()) << c.what << ": " << node->GetName().GetText();
            if (node != root())
            {
                x += node->GetPosition().x;
                y += node->GetPosition().y;
                alpha *= node->GetAlpha();
                EXPECT_EQ(Rect<float>(x, y, node->GetWidth(), node->GetHeight()), node->GetWorldBounds())
                    << c.what << ": " << node->GetName().GetText();
                EXPECT_EQ(alpha, node->GetWorldColor().a) << c.what << ": " << node->GetName().GetText();
            }
            for (SceneNode* child : node->GetChildren())
                check(child, x, y, alpha);
        };
        check(root(), 0, 0, 1);
        // Walks a copy, because RemoveSelf detaches at once and so changes the root's child list.
        for (SceneNode* child : std::vector<SceneNode*>(root()->GetChildren().begin(), root()->GetChildren().end()))
            child->RemoveSelf();
        // The frame update handles the removals before the next case builds its tree.
        env.mode->Update(0.0f);
    }
}

// Draw order as the nodes' Draw signals see it, one letter per node.
class SceneDrawOrderTest : public SceneNodeTest
{
protected:
    // Each node appends its name when drawn and then runs, at most once, the hook stored under
    // that name.
    SceneNode* Node(const char* name, SceneNode* parent)
    {
        SceneNode* node = Make(name, parent, 0, 0, 1, 1);
        node->ConnectDraw([this, name](SceneNode*) {
            drawn_ += name;
            auto hook = hooks.find(name);
            if (hook != hooks.end())
            {
                // Taking the hook out and erasing it before the call keeps it one-shot, even if
                // the call changes hooks.
                auto call = std::move(hook->second);
                hooks.erase(hook);
                call();
            }
        });
        return node;
    }
    std::string Frame()
    {
        drawn_.clear();
        env.mode->Draw();
        return drawn_;
    }

    std::map<std::string, std::function<void()>> hooks;  // run once, when the node draws
    std::string drawn_;
};

TEST_F(SceneDrawOrderTest, FollowsTheTreeAsItChangesBetweenFrames)
{
    SceneNode* p = Node("p", root());
    SceneNode* a = Node("a", p);
    SceneNode* b = Node("b", p);
    Node("g", b);
    SceneNode* c = Node("c", p);
    // Depth first, each parent before its children, children in list order.
    EXPECT_EQ("pabgc", Frame());
    EXPECT_EQ("pabgc", Frame());
    a->BringToFront();
    // a, now last under p, draws after c.
    EXPECT_EQ("pbgca", Frame());
    Node("h", c);
    b->RemoveFromParent();
    // b and its child g drop out, and the new h draws under c.
    EXPECT_EQ("pcha", Frame());
    c->AddChild(b);
    EXPECT_EQ("pchbga", Frame());
    a->RemoveSelf();
    env.mode->Update(0.0f);  // deletes it
    EXPECT_EQ("pchbg", Frame());
    SceneNode* late = Make("late", p, 0, 0, 1, 1);  // a plain node: nothing to draw yet
    EXPECT_EQ("pchbg", Frame());
    late->ConnectDraw([this](SceneNode*) { drawn_ += "l"; });
    EXPECT_EQ("pchbgl", Frame()) << "a slot connected after the last walk is heard";
}

// Notes where its drawing reads its place.
class PlaceProbe : public SceneNode
{
public:
    PlaceProbe() : SceneNode(Label("probe")) {}
    // Reads the world x at the moment of drawing, through GetWorldState with DirtyBounds.
    void Draw(const Vector2<float>&) override { seen = GetWorldState(DirtyBounds).rect.x; }
    float seen = -1.0f;
};

TEST_F(SceneDrawOrderTest, ANodeMovedWhileTheTreeIsDrawnIsDrawnWhereItNowIs)
{
    SceneNode* p = Node("p", root());
    Node("a", p);
    auto* c = new PlaceProbe;
    p->AddChild(c);
    env.mode->Add(c);
    env.mode->Update(0.0f);  // the whole tree clean
    // a draws before c, so c moves after the walk has started and must still draw at 40.
    hooks["a"] = [&] { c->SetPosition(40.0f, 0.0f); };
    Frame();
    EXPECT_EQ(40.0f, c->seen);
}

// One change made while the tree is being drawn, with the letters expected from that frame and the
// next.
struct ChangeDuringDraw
{
    const char* what;
    const char* when;  // the node whose drawing makes the change
    std::function<void(std::map<std::string, SceneNode*>&)> change;
    // Letters from the frame in which the change is made.
    const char* frame;
    const char* nextFrame;
};

// Lets gtest print each parameter by its what text.
void PrintTo(const ChangeDuringDraw& c, std::ostream* os)
{
    *os << c.what;
}

class SceneChangeDuringDrawTest : public SceneDrawOrderTest, public ::testing::WithParamInterface<ChangeDuringDraw>
{};

// A walk of the child lists, each step past the node drawn before it is drawn.
TEST_P(SceneChangeDuringDrawTest, GoesOnAsAWalkOfTheListsWould)
{
    std::map<std::string, SceneNode*> nodes;
    nodes["p"] = Node("p", root());
    for (const char* name : {"a", "b", "c"})
        nodes[name] = Node(name, nodes["p"]);
    nodes["g"] = Node("g", nodes["b"]);
    nodes["q"] = Node("q", root());
    const ChangeDuringDraw& change = GetParam();
    // x is registered but not in the tree, so it only draws once a change puts it there.
    auto* spare = new SceneNode("x");
    env.mode->Add(spare);
    nodes["x"] = spare;
    spare->ConnectDraw([this](SceneNode*) { drawn_ += "x"; });
    hooks[change.when] = [&] { change.change(nodes); };
    EXPECT_EQ(change.frame, Frame());
    EXPECT_EQ(change.nextFrame, Frame());
}

// For example, moving a to the end while b draws makes a draw a second time after c ("pabgcaq"). x
// added to p while c, the last child, draws only appears from the next frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneChangeDuringDrawTest,
    ::testing::Values(
        ChangeDuringDraw{"a later sibling leaves", "a", [](auto& n) { n["c"]->RemoveFromParent(); }, "pabgq", "pabgq"},
        ChangeDuringDraw{"the drawn node gains a child", "a", [](auto& n) { n["a"]->AddChild(n["x"]); }, "paxbgcq",
                         "paxbgcq"},
        ChangeDuringDraw{"the drawn node leaves", "a", [](auto& n) { n["a"]->RemoveFromParent(); }, "pabgcq", "pbgcq"},
        ChangeDuringDraw{"an earlier sibling moves to the end", "b", [](auto& n) { n["a"]->BringToFront(); }, "pabgcaq",
                         "pbgcaq"},
        ChangeDuringDraw{"a child added after the last was reached", "c", [](auto& n) { n["p"]->AddChild(n["x"]); },
                         "pabgcq", "pabgcxq"},
        ChangeDuringDraw{"a node in another branch leaves", "g", [](auto& n) { n["q"]->RemoveFromParent(); }, "pabgc",
                         "pabgc"},
        ChangeDuringDraw{"a grandchild gains a sibling", "g", [](auto& n) { n["b"]->AddChild(n["x"]); }, "pabgcq",
                         "pabgxcq"}));

}

/*
 * Checks how a layout controller hangs its own node tree into a scene mode. Attaching registers
 * the controller and its nodes, appends the root as the parent's last child, and lets the mode's
 * updates reach OnUpdate. Removing the controller, its root or any ancestor must give exactly one
 * detach hook and one Detached signal, and the next update then deletes everything. The fixture
 * pushes a fresh SceneApplicationMode through the looper before each test, and the last test
 * checks which key codes a keyboard focus controller claims.
 */
#include "Scene/Layouts/SceneLayoutController.h"

#include "Application/Looper.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/KeyboardFocusController.h"
#include "Scene/Tree/SceneNode.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tavrin;

namespace {

// A view with a root and one child, counting its hooks and updates.
class CountingView : public SceneLayoutController
{
public:
    // Both nodes are made here but only joined to each other; they get a parent and keys only when
    // the view is attached.
    CountingView() : root(new SceneNode(Label("viewRoot"))), child(new SceneNode(Label("viewChild")))
    {
        root->AddChild(child);
    }
    SceneNode* GetRootNode() override { return root; }
    void OnAttach() override { ++attached; }
    void OnDetach() override { ++detachHooks; }
    void OnUpdate(float) override { ++updates; }

    SceneNode* root;
    SceneNode* child;
    int attached = 0;
    int detachHooks = 0;
    int updates = 0;
};

class SceneLayoutControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetLooper().Reset();
        mode = new SceneApplicationMode;
        PushMode(mode);
        // Reset first so nothing an earlier test left stays queued, then process the push at once
        // so mode is live when the test body runs.
        GetLooper().ProcessModeOperations();
    }
    void TearDown() override { GetLooper().Reset(); }

    // The view and its two nodes are all live in the mode.
    bool AllLive(const std::vector<ObjectKey>& keys)
    {
        for (ObjectKey key : keys)
            if (!mode->Find(key))
                return false;
        return true;
    }
    // Counterpart of AllLive: true only when no key resolves; both return true for an empty list.
    bool NoneLive(const std::vector<ObjectKey>& keys)
    {
        for (ObjectKey key : keys)
            if (mode->Find(key))
                return false;
        return true;
    }

    SceneApplicationMode* mode = nullptr;
};

TEST_F(SceneLayoutControllerTest, AttachedViewUpdatesWithItsModeUnderItsParent)
{
    auto* view = new CountingView;
    view->Attach(mode->GetRootNode());
    EXPECT_EQ(view->attached, 1);
    EXPECT_EQ(view->GetNode(), view->root);
    EXPECT_EQ(view->root->GetController(), view);
    EXPECT_EQ(view->root->GetParent(), mode->GetRootNode());
    EXPECT_EQ(mode->GetRootNode()->GetChildren().back(), view->root) << "topmost among the parent's children";
    EXPECT_TRUE(AllLive({view->GetKey(), view->root->GetKey(), view->child->GetKey()}));
    mode->Update(0.02f);
    mode->Update(0.02f);
    EXPECT_EQ(view->updates, 2);

    // Events other than "Remove" change nothing.
    view->HandleEvent(Event(Label("Add")));
    view->HandleEvent(Event(Label("Something")));
    EXPECT_EQ(view->GetNode(), view->root);
    EXPECT_EQ(view->detachHooks, 0);
}

TEST_F(SceneLayoutControllerTest, NullParentRegistersButHangsNowhere)
{
    auto* view = new CountingView;
    view->AttachTo(mode, nullptr);
    EXPECT_EQ(view->root->GetParent(), nullptr);
    EXPECT_EQ(view->GetNode(), view->root);
    EXPECT_TRUE(AllLive({view->GetKey(), view->root->GetKey(), view->child->GetKey()}));
}

TEST_F(SceneLayoutControllerTest, RemovingTheViewOrItsTreeDetachesOnce)
{
    // remove the view itself / its root / an ancestor of its root
    for (int road = 0; road < 3; ++road)
    {
        SCOPED_TRACE(road);
        auto* holder = new SceneNode;
        mode->Add(holder);
        mode->GetRootNode()->AddChild(holder);
        auto* view = new CountingView;
        view->Attach(holder);
        std::vector<SceneLayoutController*> signalled;
        // Records every Detached emission so the test can check it fired once, with the view
        // itself.
        view->ConnectDetached([&signalled](SceneLayoutController* c) { signalled.push_back(c); });
        const std::vector<ObjectKey> keys{view->GetKey(), view->root->GetKey(), view->child->GetKey()};
        // Kept aside because the checks below read the root after the view has let go of it.
        SceneNode* root = view->root;

        if (road == 0)
            mode->Remove(view->GetKey());
        else if (road == 1)
            mode->Remove(root->GetKey());
        else
            mode->Remove(holder->GetKey());

        EXPECT_EQ(view->detachHooks, 1);
        EXPECT_EQ(signalled, std::vector<SceneLayoutController*>{view});
        EXPECT_EQ(view->GetNode(), nullptr);
        EXPECT_EQ(root->GetController(), nullptr);
        EXPECT_TRUE(NoneLive(keys));
        // Only when the view itself is removed does the test check that its root is unhooked from
        // holder at once.
        if (road == 0)
        {
            EXPECT_EQ(root->GetParent(), nullptr);
            EXPECT_TRUE(holder->GetChildren().empty());
        }
        mode->Update(0.02f);  // deletes the view and its nodes
        // holder stays under the scene root unless it was the thing removed; the view and its root
        // are gone and must not be read from here on.
        EXPECT_EQ(mode->GetRootNode()->GetChildren().size(), road == 2 ? 0u : 1u);
        // Removes holder so the next road starts with an empty scene root, which the child count
        // check relies on.
        if (road != 2)
            mode->Remove(holder->GetKey());
        mode->Update(0.02f);
    }
}

TEST_F(SceneLayoutControllerTest, FocusControllerMovesFocusWithArrowsAndTab)
{
    auto* focus = new KeyboardFocusController;
    mode->Add(focus);
    // Once added, the controller is found under its type's name.
    EXPECT_EQ(mode->FindByName("KeyboardFocusController"), focus);
    // key / handled
    const struct
    {
        int key;
        MessageResult result;
    } keys[] = {{37, MessageHandled}, {38, MessageHandled},    {39, MessageHandled},   {40, MessageHandled},
                {9, MessageHandled},  {13, MessageNotHandled}, {65, MessageNotHandled}};
    // The first five codes are handled, the last two are passed on.
    for (const auto& k : keys)
        EXPECT_EQ(focus->OnKeyDown(k.key), k.result) << k.key;
}

}

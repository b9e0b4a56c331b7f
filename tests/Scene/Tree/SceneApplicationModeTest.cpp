/*
 * Tests how SceneApplicationMode sends input to a node it holds as captured or focused, using a
 * Handler that answers every call with a fixed result and counts the calls. The fixture resets the
 * global looper, pushes a test mode and processes mode operations, so the mode is current before
 * each test. TearDown resets the looper again so no mode carries into the next test. TestSceneMode
 * sets the mode's capturedNode and focusedNode keys directly.
 */
#include "Scene/Tree/SceneApplicationMode.h"

#include "Framework/InputHandlerComponent.h"
#include "Application/Looper.h"
#include "Framework/Object.h"

#include <gtest/gtest.h>

namespace {

// Takes input, answers with a fixed result and counts the calls.
class Handler : public Tavrin::Object, public Tavrin::InputHandlerComponent
{
public:
    explicit Handler(Tavrin::MessageResult answer) : answer(answer) {}
    Tavrin::MessageResult OnKeyDown(int) override { return Count(); }
    Tavrin::MessageResult OnMouseButtonDown(Tavrin::MouseButton, int, int) override { return Count(); }
    Tavrin::MessageResult OnMouseMove(int, int) override { return Count(); }

    // Shared by all three overrides, so every kind of input adds to the same count.
    Tavrin::MessageResult Count()
    {
        ++calls;
        return answer;
    }

    Tavrin::MessageResult answer;
    int calls = 0;
};

class TestSceneMode : public SceneApplicationMode
{
public:
    void Capture(Tavrin::ObjectKey key) { capturedNode = key; }
    void Focus(Tavrin::ObjectKey key) { focusedNode = key; }
};

class SceneApplicationModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tavrin::GetLooper().Reset();
        mode = new TestSceneMode;
        Tavrin::PushMode(mode);
        // Processing the mode operations here makes the pushed mode current before the test body
        // runs.
        Tavrin::GetLooper().ProcessModeOperations();
    }
    void TearDown() override { Tavrin::GetLooper().Reset(); }

    TestSceneMode* mode = nullptr;
};

TEST_F(SceneApplicationModeTest, CapturedTargetSwallowsButtonsButFocusedTargetPassesKeysOn)
{
    // answer of the target / result of a button press (exclusive) / result of a key (not)
    const struct
    {
        Tavrin::MessageResult answer;
        Tavrin::MessageResult button;
        Tavrin::MessageResult key;
    } cases[] = {
        {Tavrin::MessageHandled, Tavrin::MessageHandled, Tavrin::MessageHandled},
        {Tavrin::MessageNotHandled, Tavrin::MessageHandled, Tavrin::MessageNotHandled},
    };
    for (const auto& c : cases)
    {
        // Add returns the key that capture and focus then refer to.
        auto* target = new Handler(c.answer);
        const Tavrin::ObjectKey key = mode->Add(target);
        mode->Capture(key);
        mode->Focus(key);

        // A press on a captured target counts as handled even when the target answers not handled.
        // A key goes to the focused target, and its own answer is passed back.
        EXPECT_EQ(mode->OnMouseButtonDown(Tavrin::MouseButtonLeft, 1, 2), c.button);
        EXPECT_EQ(mode->OnKeyDown(13), c.key);
        EXPECT_EQ(mode->OnMouseMove(3, 4), Tavrin::MessageHandled) << "the captured node always takes moves";
        EXPECT_EQ(target->calls, 3);
        // Removal followed by an update clears this row's handler before the next row adds
        // another.
        mode->Remove(key);
        mode->Update(0.0f);
    }
}

TEST_F(SceneApplicationModeTest, StaleTargetsAreIgnored)
{
    auto* target = new Handler(Tavrin::MessageHandled);
    const Tavrin::ObjectKey key = mode->Add(target);
    mode->Capture(key);
    // Once removed and updated, the captured key finds no handler, so the press falls through
    // unhandled.
    mode->Remove(key);
    mode->Update(0.0f);

    EXPECT_EQ(mode->OnMouseButtonDown(Tavrin::MouseButtonLeft, 1, 2), Tavrin::MessageNotHandled);
}

TEST_F(SceneApplicationModeTest, CurrentSceneRootNeedsASceneMode)
{
    EXPECT_EQ(Tavrin::GetCurrentSceneRoot(), mode->GetRootNode());
    // With a plain ApplicationMode on top there is no scene mode, so there is no root.
    Tavrin::PushMode(new Tavrin::ApplicationMode);
    Tavrin::GetLooper().ProcessModeOperations();
    EXPECT_EQ(Tavrin::GetCurrentSceneRoot(), nullptr);
}

}

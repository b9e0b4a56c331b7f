/*
 * Tests ButtonNode mouse, keyboard, hit-test and image-list behaviour, plus BackgroundNode width
 * rounding. The fixture builds a five-frame state list whose frame 0 is hollow. It places a button
 * using that list at 10,10 and registers both the button and a ClickRecorder in the environment's
 * mode. Clicks are counted two ways: by the ButtonClick broadcasts the recorder keeps, and by the
 * ConnectClicked callback. Mouse input goes through the mode, so capture and hover are exercised
 * as the application would drive them.
 */
#include "Scene/SceneTestSupport.h"

#include "Graphics/ImageList.h"

#include <gtest/gtest.h>

using namespace Tavrin;

namespace {

// Records the subjects of "ButtonClick" broadcasts.
class ClickRecorder : public Object
{
public:
    void OnEvent(const Event& event) override
    {
        // Only ButtonClick events are kept, and each one records its subject key.
        if (event.name == Label("ButtonClick"))
            subjects.push_back(event.subject);
    }
    std::vector<ObjectKey> subjects;
};

// count frames of w x h; frame 0 is a hollow frame (transparent middle).
std::unique_ptr<ImageList> StateList(int count, int w, int h)
{
    auto list = std::make_unique<ImageList>();
    for (int i = 0; i < count; ++i)
    {
        auto* image = new Image;
        // Frame 0 is hollow so hit-testing can tell its transparent middle from its opaque border.
        SceneTest::NamedPictureLoader(
            (i == 0 ? L"hollow_0000FF_" : L"solid_00FF00_") + std::to_wstring(w) + L"x" + std::to_wstring(h), *image);
        list->AdoptImage(image);
    }
    return list;
}

class ButtonNodeTest : public ::testing::Test
{
protected:
    ButtonNodeTest() : images(StateList(5, 20, 10))
    {
        recorder = new ClickRecorder;
        env.mode->Add(recorder);
        // The width argument is 0, so the button takes its size from the normal picture, 20x10.
        button = new ButtonNode("Go", images.get(), 0, L"", nullptr, ColorF());
        button->SetPosition(10, 10);
        button->ConnectClicked([this](ButtonNode*) { ++clicked; });
        env.mode->GetRootNode()->AddChild(button);
        // Both steps are used: AddChild places the button in the tree and Add registers it in the
        // mode.
        env.mode->Add(button);
    }

    int Clicks() const { return int(recorder->subjects.size()); }

    SceneTest::SceneEnvironment env;
    std::unique_ptr<ImageList> images;
    ClickRecorder* recorder = nullptr;
    ButtonNode* button = nullptr;
    int clicked = 0;
};

TEST_F(ButtonNodeTest, PressAndReleaseOnTheButtonClicks)
{
    EXPECT_EQ(Rect<float>(10, 10, 20, 10), button->GetWorldBounds()) << "sized by its normal picture";
    // The point 11,11 lies inside the bounds, which run from 10 to 30 across and 10 to 20 down, so
    // the button captures the mouse.
    env.mode->OnMouseButtonDown(MouseButtonLeft, 11, 11);
    EXPECT_EQ(button, env.mode->GetCapturedNode());
    EXPECT_EQ(ButtonNode::StateDown, button->GetState());
    // A release at a different point that is still inside counts as a click.
    env.mode->OnMouseButtonUp(MouseButtonLeft, 12, 11);
    ASSERT_EQ(1, Clicks());
    EXPECT_EQ(button->GetKey(), recorder->subjects[0]);
    EXPECT_EQ(1, clicked);
    EXPECT_EQ(nullptr, env.mode->GetCapturedNode());
}

TEST_F(ButtonNodeTest, ReleaseOffTheButtonOnlyEndsTheCapture)
{
    env.mode->OnMouseMove(11, 11);
    EXPECT_EQ(ButtonNode::StateOver, button->GetState());
    env.mode->OnMouseButtonDown(MouseButtonLeft, 11, 11);
    // While the button holds the capture, moving off drops it to Normal and moving back returns it
    // to Down.
    env.mode->OnMouseMove(100, 100);
    EXPECT_FALSE(button->IsHot()) << "moving off clears the hover";
    EXPECT_EQ(ButtonNode::StateNormal, button->GetState());
    env.mode->OnMouseMove(11, 11);
    EXPECT_EQ(ButtonNode::StateDown, button->GetState());
    env.mode->OnMouseMove(100, 100);
    env.mode->OnMouseButtonUp(MouseButtonLeft, 100, 100);
    EXPECT_EQ(0, Clicks());
    EXPECT_EQ(nullptr, env.mode->GetCapturedNode());

    // Pressed elsewhere, released on the button: no click.
    env.mode->OnMouseButtonDown(MouseButtonLeft, 100, 100);
    env.mode->OnMouseButtonUp(MouseButtonLeft, 11, 11);
    EXPECT_EQ(0, Clicks());
}

TEST_F(ButtonNodeTest, KeysClickOnlyAnEnabledButton)
{
    // The table expects 'G' to click without focus, while the other keys that click need focus and
    // an enabled button.
    button->SetKeyCode('G');
    // key / focused / enabled / clicks
    const struct
    {
        int key;
        bool focused;
        bool enabled;
        bool clicks;
    } cases[] = {
        {'G', false, true, true}, {13, false, true, false}, {13, true, true, true},     {32, true, true, true},
        {258, true, true, true},  {'H', true, true, false}, {'G', false, false, false}, {13, true, false, false},
    };
    for (const auto& c : cases)
    {
        // Cleared each round so Clicks counts only this case.
        recorder->subjects.clear();
        button->SetEnabled(c.enabled);
        if (c.focused)
            button->SetFocus();
        else
            button->ReleaseFocus();
        // MessageHandled is expected exactly when a click happens.
        EXPECT_EQ(c.clicks ? MessageHandled : MessageNotHandled, env.mode->OnKeyDown(c.key)) << c.key;
        EXPECT_EQ(c.clicks ? 1 : 0, Clicks())
            << "key " << c.key << " focused " << c.focused << " enabled " << c.enabled;
    }
}

TEST_F(ButtonNodeTest, DisabledWhileHeldReleasesTheMouse)
{
    env.mode->OnMouseButtonDown(MouseButtonLeft, 11, 11);
    // Disabling while the button is held must also give up the capture.
    button->SetEnabled(false);
    EXPECT_EQ(ButtonNode::StateDisabled, button->GetState());
    env.mode->OnMouseButtonUp(MouseButtonLeft, 11, 11);
    EXPECT_EQ(0, Clicks());
    EXPECT_EQ(nullptr, env.mode->GetCapturedNode()) << "the capture must not stick";

    // The next press elsewhere reaches the tree instead of being swallowed.
    SceneNode* other = new SceneNode("other");
    other->SetLocalBounds(Rect<float>(50, 50, 10, 10));
    // Hit-testing is switched on so the press at 55,55 finds this node.
    other->SetHitTest(true);
    int downs = 0;
    other->ConnectMouseDown([&](SceneNode*, MouseButton, int, int) { ++downs; });
    env.mode->GetRootNode()->AddChild(other);
    env.mode->Add(other);
    env.mode->OnMouseButtonDown(MouseButtonLeft, 55, 55);
    EXPECT_EQ(1, downs);
}

TEST_F(ButtonNodeTest, AlphaHitTestUsesTheNormalPicture)
{
    // 10.5,10.5 is on the hollow frame's opaque border; 20,15 is in its transparent middle.
    EXPECT_TRUE(button->HitTest(Vector2<float>(10.5f, 10.5f))) << "opaque frame";
    EXPECT_FALSE(button->HitTest(Vector2<float>(20, 15))) << "transparent middle";
    // With sensitivity 0, the transparent middle counts as a hit.
    button->SetAlphaSensitivity(0);
    EXPECT_TRUE(button->HitTest(Vector2<float>(20, 15)));
    button->SetWidth(40);  // bounds larger than the picture: off the picture is a miss
    button->SetAlphaSensitivity(25);
    // x 35 is past the 20-wide picture, which runs from 10 to 30.
    EXPECT_FALSE(button->HitTest(Vector2<float>(35, 11)));
}

TEST_F(ButtonNodeTest, FocusPictureNeedsFiveOrFifteenImages)
{
    // With five frames the focused state has its own picture.
    button->SetFocus();
    EXPECT_EQ(ButtonNode::StateFocused, button->GetState());
    auto four = StateList(4, 20, 10);
    // With four frames, focus is expected to fall back to StateOver.
    button->SetImages(four.get(), 0);
    EXPECT_EQ(ButtonNode::StateOver, button->GetState());
    auto ten = StateList(10, 8, 10);
    // Ten frames switch to the three-brush mode, which takes the width from the second argument,
    // 50.
    button->SetImages(ten.get(), 50);
    EXPECT_EQ(50.0f, button->GetWidth()) << "three-brush mode takes the width field";
    EXPECT_EQ(ButtonNode::StateOver, button->GetState());
    auto fifteen = StateList(15, 8, 10);
    // With fifteen frames, focus again shows StateFocused.
    button->SetImages(fifteen.get(), 50);
    EXPECT_EQ(ButtonNode::StateFocused, button->GetState());
    // Restores the fixture's list before the local lists are freed, so the button keeps no pointer
    // into them.
    button->SetImages(images.get(), 0);
}

TEST(BackgroundNodeTest, IntSettersRoundToWholeMiddleTiles)
{
    ImageList panel;
    // Nine pictures; the second, fifth and eighth are 20 wide and the rest 10.
    for (int w : {10, 20, 10, 10, 20, 10, 10, 20, 10})
    {
        auto* image = new Image;
        SceneTest::NamedPictureLoader(L"solid_FFFFFF_" + std::to_wstring(w) + L"x" + std::to_wstring(w), *image);
        panel.AdoptImage(image);
    }
    BackgroundNode node(Label(), Vector2<float>(), &panel, 0, 0);
    // asked / width: the middle (asked - 20) rounded up to whole 20s, one more when already whole
    const int cases[][2] = {{55, 60}, {60, 80}, {20, 20}, {15, 15}};
    for (const auto& c : cases)
    {
        // Worked cases: asking 55 leaves a middle of 35, rounded up to 40, plus the 20 of the ends
        // gives 60. Asking 60 leaves a whole 40, so one more tile gives 80. Asking 20 or 15 keeps
        // the width as asked.
        node.SetWidth(c[0]);
        EXPECT_EQ(float(c[1]), node.GetWidth()) << c[0];
    }
    node.SetWidth(55.0f);
    EXPECT_EQ(55.0f, node.GetWidth()) << "the float setter does not round";
    BackgroundNode bare(Label(), Vector2<float>(), nullptr, 0, 0);
    // With no image list, the image width is expected to be 0.
    EXPECT_EQ(0.0f, bare.GetImageWidth(4));
}

}

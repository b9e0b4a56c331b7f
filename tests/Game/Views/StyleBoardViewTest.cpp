// The style board's view on the sample level's screen: the signs of the next two styles, the
// count of models still to come, and the board hidden while the photos are up.
#include "Framework/ObjectDatabase.h"
#include "Play/StyleBoard.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/StyleBoardView.h"

#include "GameScreenFixture.h"
#include "support/GoldenPicture.h"

#include <cstdlib>
#include <string>

using namespace Tavrin;

namespace {

class StyleBoardViewTest : public GameTest::GameScreenFixture
{
protected:
    StyleBoardView* View() const
    {
        for (int slot = 0; slot < mode->GetSlotCount(); ++slot)
            for (int generation = 0; generation < 8; ++generation)
                if (auto* view = dynamic_cast<StyleBoardView*>(mode->Find(MakeObjectKey(generation, slot))))
                    return view;
        return nullptr;
    }

    std::vector<std::wstring> Signs() const
    {
        std::vector<std::wstring> texts;
        for (StyledTextSpriteNode* sign : View()->GetSignTexts())
            texts.push_back(sign->GetText());
        return texts;
    }

    std::wstring Count() const
    {
        auto* count = FindNode<StyledTextSpriteNode>(layers, {"StyleBoard", "styleQueue", "modelCountText"});
        return count ? count->GetText() : L"(none)";
    }

    SceneNode* Frame(int place) const
    {
        SceneNode* frame = FindNode(layers, {"StyleBoard", "styleQueue", ObjectID("sign" + std::to_string(place))});
        EXPECT_NE(frame, nullptr);
        return frame;
    }

    Vector2<float> Ref(int place) const
    {
        return FindNode(layers, {"StyleBoard", "styleQueue", ObjectID("entry" + std::to_string(place) + "_ref")})
            ->GetPosition();
    }
};

// The sample level's board after its three rooms took Punk, Boho and Glam: Glam, Punk, Boho
// are left. Each taken entry drops the front sign, moves the second up, adds the next one and
// counts down; an empty board keeps taking without a sign to drop. Only the boxes with a sign
// in them are drawn. TAVRIN_STYLE_BOARD_SNAPSHOT_DIR=folder keeps the screen after each pop.
TEST_F(StyleBoardViewTest, SignsAndCountFollowTheBoard)
{
    ASSERT_NE(View(), nullptr);
    StyleBoard* board = GetStyleBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->GetEntryCount(), 3);

    struct Expected
    {
        std::vector<std::wstring> signs;
        std::wstring count;
    };
    const std::vector<Expected> rows = {
        // signs after each pop              count
        {{L"Glam", L"Punk"}, L"3"},
        {{L"Punk", L"Boho"}, L"2"},
        {{L"Boho"}, L"1"},
        {{}, L"0"},
        {{}, L"0"},  // an empty board still announces a pop
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE("row " + std::to_string(i));
        if (i > 0)
            board->PopEntry();
        Step();
        EXPECT_EQ(Signs(), rows[i].signs);
        EXPECT_EQ(Count(), rows[i].count);
        for (int place = 1; place <= 2; ++place)
            EXPECT_EQ(Frame(place)->IsVisible(), place <= int(rows[i].signs.size())) << "box " << place;
        for (std::size_t s = 0; s < View()->GetSignTexts().size(); ++s)
            EXPECT_EQ(View()->GetSignTexts()[s]->GetPosition(), Ref(int(s) + 1));
        if (const char* folder = std::getenv("TAVRIN_STYLE_BOARD_SNAPSHOT_DIR"))
            TestSupport::WritePng(std::string(folder) + "/style_board_" + std::to_string(i) + ".png",
                                  GameTest::DrawScreen().data(), 800, 600);
    }
    // The used signs' texts are gone from the screen.
    int texts = 0;
    for (SceneNode* sign : FindNode(layers, {"StyleBoard", "styleQueue"})->GetChildren())
        texts += sign->GetChild(ObjectID("entry_text")) != nullptr;
    EXPECT_EQ(texts, 0);
}

// The board is invisible while the runway's photo display exists and back the step after.
TEST_F(StyleBoardViewTest, HiddenWhileThePhotosAreUp)
{
    struct PhotoDisplay : Object
    {
        Label GetName() const override { return Label(PhotoDisplayViewName); }
    };
    SceneNode* root = View()->GetRootNode();
    EXPECT_TRUE(root->IsVisible());
    auto* photos = new PhotoDisplay;
    mode->Add(photos);
    Step();
    EXPECT_FALSE(root->IsVisible());
    mode->Remove(photos->GetKey());
    Step();
    Step();
    EXPECT_TRUE(root->IsVisible());
}

// The game screen with a sign layout that lacks its text node.
class SignlessStyleBoardTest : public StyleBoardViewTest
{
protected:
    void LoadGroups() override
    {
        StyleBoardViewTest::LoadGroups();
        GameTest::ReplaceFile(
            GameTest::BuiltGroupText("gamePlayfield", {{"nodeName=\"entry_text\"", "nodeName=\"gone\""}}),
            L"gamePlayfield");
    }
};

// A sign layout without its text makes no sign: it is tried once, not again on every frame,
// and leaves nothing of itself on the board.
TEST_F(SignlessStyleBoardTest, NoSignIsRebuiltEveryFrame)
{
    ASSERT_NE(View(), nullptr);
    SceneNode* root = View()->GetRootNode();
    ASSERT_NE(root, nullptr);
    const int children = root->GetChildCount();
    Step(20);
    EXPECT_EQ(root->GetChildCount(), children);
    EXPECT_TRUE(View()->GetSignTexts().empty());
}

}

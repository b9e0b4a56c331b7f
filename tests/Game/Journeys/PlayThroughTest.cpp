// The whole game played headless through the built data set, from start-up to a saved picture,
// by posted mouse and key messages: the first profile, the main menu, level 1 with its story
// page, intro, tutorial and style cards, the pause menu's way to the level select and back in,
// the level played to a pass, its runway walks, the outro, the dress-up screen, a picture saved
// and the quit confirmed. Then what is on disk: the profile's records, the picture, the log.
#include "App/GameProgress.h"
#include "App/LevelSaveRecord.h"
#include "App/LevelData.h"
#include "Application/ApplicationMode.h"
#include "Application/Looper.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Platform/Host/HostWindow.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/GameMode.h"
#include "Screens/LevelOutroMode.h"
#include "Screens/LevelOutroNames.h"
#include "Screens/LevelSelectMode.h"

#include "../Screens/SavedPicture.h"
#include "PlayDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

// The pixels of a picture that are not fully transparent, and the lowest row holding one.
struct Opaque
{
    int count = 0;
    int bottom = -1;
};

Opaque OpaquePixels(const Image& picture)
{
    Opaque opaque;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetPixel(x, y) >> 24)
            {
                ++opaque.count;
                opaque.bottom = y;
            }
    return opaque;
}

// A display figure's content drawn as it stands, into a picture with room to spare on every side
// it can grow to: the whole figure, to compare with the figure's own picture.
std::unique_ptr<Image> DrawWhole(SceneNode* content)
{
    content->UpdateWorldTree();
    const Rect<float> bounds = content->GetTreeBounds();
    auto whole = std::make_unique<Image>(int(bounds.width) + 64, int(bounds.height) + 64);
    Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(whole.get());
    Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::GetDrawSettings()});
    std::vector<SceneNode*> pending{content};
    while (!pending.empty())
    {
        SceneNode* node = pending.back();
        pending.pop_back();
        node->Draw(Vector2<float>());
        const auto& children = node->GetChildren();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    Graphics::PopDrawContext();
    Graphics::DestroyImageCanvas(canvas);
    return whole;
}

class PlayThroughTest : public ::testing::Test
{
protected:
    // The driver's answer to a screen, as an assertion that says where the journey stuck.
    ::testing::AssertionResult Answer(const char* mode, const char* button)
    {
        game.SetStep(std::string(mode) + " / " + button);
        if (!game.Answer(mode, button))
            return ::testing::AssertionFailure() << "no " << mode << " closed by " << button << " at " << game.Where();
        seen.push_back(mode);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult AnswerLevelOverlays()
    {
        game.SetStep("level overlays");
        if (!game.AnswerLevelOverlays(&seen))
            return ::testing::AssertionFailure() << "the level's overlays stuck at " << game.Where();
        return ::testing::AssertionSuccess();
    }

    int Count(const char* mode) const { return int(std::count(seen.begin(), seen.end(), std::string(mode))); }

    static LevelSaveRecord Record(int index)
    {
        const Label level = GameProgress::Instance().GetLevelOrder().at(std::size_t(index));
        const LevelSaveRecord* record = GameProgress::Instance().GetLevelRecord(level);
        return record ? *record : LevelSaveRecord();
    }

    PlayDriver game;
    std::vector<std::string> seen;
};

TEST_F(PlayThroughTest, FromStartUpToASavedPicture)
{
    ASSERT_TRUE(game.Start()) << game.Where();

    // Loading ends in the main menu with the first-profile pop-up over it.
    game.SetStep("loading");
    ASSERT_TRUE(game.WaitForTopModeNamed("FirstAccountMode", 6000)) << game.Where();
    EXPECT_EQ(game.ModeNames(), (std::vector<std::string>{"MainMenuMode", "FirstAccountMode"}));
    game.SetStep("first profile");
    game.TypeText("Tess");
    ASSERT_TRUE(Answer("FirstAccountMode", "YesButton"));
    ASSERT_EQ(game.TopModeName(), "MainMenuMode") << game.Where();
    ASSERT_EQ(PlayDriver::FilesIn(game.GetUserDataFolder(), ".act").size(), 1u);
    ASSERT_NE(AccountManager::Instance().GetCurrentAccount(), nullptr);
    EXPECT_EQ(AccountManager::Instance().GetCurrentAccount()->GetName(), L"Tess");

    // A new profile's Play goes straight into level 1 and its overlays.
    ASSERT_TRUE(Answer("MainMenuMode", "RunwayButton"));
    ASSERT_TRUE(AnswerLevelOverlays());
    EXPECT_EQ(Count("InterstitialMode"), 2) << "the stage's quote card and its article page";
    EXPECT_EQ(Count("LevelIntroMode"), 1);
    EXPECT_GE(Count("StyleCardMode"), 1);

    // The pause menu's way to the level select: level 1 is open, level 2 locked.
    game.SetStep("pause menu");
    game.PressKey(Host::VK_ESCAPE);
    ASSERT_TRUE(Answer("InGameMenuMode", "LevelSelectButton"));
    ASSERT_TRUE(Answer("QuitConfirmMode", "YesButton"));
    ASSERT_TRUE(game.WaitForTopModeNamed("LevelSelectMode")) << game.Where();
    ASSERT_NE(dynamic_cast<LevelSelectMode*>(game.TopMode()), nullptr);
    EXPECT_EQ(dynamic_cast<LevelSelectMode*>(game.TopMode())->GetSelectedLevel(),
              GameProgress::Instance().GetLevelOrder().at(0));
    EXPECT_FALSE(Record(0).locked);
    EXPECT_TRUE(Record(1).locked);

    // Level 1 again from the map, its story page and intro again.
    seen.clear();
    ASSERT_TRUE(Answer("LevelSelectMode", "PlayButton"));
    ASSERT_TRUE(AnswerLevelOverlays());
    EXPECT_EQ(Count("InterstitialMode"), 2);
    EXPECT_EQ(Count("LevelIntroMode"), 1);

    // Played to the end by the small player.
    game.SetStep("level 1");
    ASSERT_TRUE(game.PlayLevel()) << game.Where();
    auto* outro = dynamic_cast<LevelOutroMode*>(game.TopMode());
    ASSERT_NE(outro, nullptr) << game.Where();
    // Every model of the level walked, each with her photos.
    const std::size_t models =
        GameProgress::Instance().GetLevelData(GameProgress::Instance().GetLevelOrder().at(0))->styleBoard.size();
    EXPECT_EQ(std::size_t(game.GetWalksPhotographed()), models);
    EXPECT_EQ(std::size_t(game.GetModelsSent()), models) << "all sent by their go buttons";
    const LevelSaveRecord first = Record(0);
    EXPECT_TRUE(first.completed) << "the level was lost, " << first.bestScore << " points, at " << game.Where();
    EXPECT_GT(first.bestScore, 0);
    EXPECT_FALSE(Record(1).locked) << "level 2 is open";

    // The review's three photos show their models whole, feet and shoes too, with only the groups
    // a first run has loaded by now (the dress-up screen's not among them): each figure's picture
    // holds every pixel her figure draws.
    game.SetStep("outro photos");
    for (const char* photo : LevelOutroNames::Photos)
    {
        SCOPED_TRACE(photo);
        SceneNode* attach = FindNode(outro->GetRootNode(), {LevelOutroNames::Outro, LevelOutroNames::HighScores, photo,
                                                            LevelOutroNames::ModelAttach});
        ASSERT_NE(attach, nullptr);
        ASSERT_EQ(attach->GetChildren().size(), 1u);
        auto* figure = dynamic_cast<MaskedSpriteNode*>(attach->GetChildren().front());
        ASSERT_NE(figure, nullptr);
        const Image* picture = figure->RenderResult();
        ASSERT_NE(picture, nullptr);
        const Opaque whole = OpaquePixels(*DrawWhole(figure->GetContent()));
        const Opaque shown = OpaquePixels(*picture);
        ASSERT_GT(whole.count, 0);
        EXPECT_EQ(shown.count, whole.count) << "pixels of the figure fall outside her picture";
        EXPECT_EQ(shown.bottom, whole.bottom + int(figure->GetContentOffset().y)) << "her lowest row, the soles";
    }

    // The dress-up screen from the outro (its button may be on the outro's second page).
    game.SetStep("outro");
    game.StepSeconds(1.0f);
    if (!game.FindNode("dressUpMode"))
    {
        ASSERT_TRUE(game.ClickButton("pageNext")) << game.Where();
    }
    ASSERT_TRUE(Answer("LevelOutroMode", "dressUpMode"));
    ASSERT_TRUE(game.WaitForTopModeNamed("DressUpMode")) << game.Where();

    // A random outfit, and its picture saved through the prompt.
    game.SetStep("dress-up");
    ASSERT_TRUE(game.ClickButton("RandomButton")) << game.Where();
    game.StepSeconds(0.5f);
    ASSERT_TRUE(Answer("DressUpMode", "TakePhotoButton"));
    ASSERT_TRUE(game.WaitForTopModeNamed("SaveImagePromptMode")) << game.Where();
    game.SetStep("save prompt");
    game.TypeText("runway");
    ASSERT_TRUE(Answer("SaveImagePromptMode", "OKButton"));
    ASSERT_EQ(game.TopModeName(), "DressUpMode") << "the prompt closes once the picture is whole";

    // Back to the map with level 2 open, the main menu, and quit through the confirmation.
    ASSERT_TRUE(Answer("DressUpMode", "BackButton"));
    ASSERT_TRUE(game.WaitForTopModeNamed("LevelSelectMode")) << game.Where();
    auto* map = dynamic_cast<LevelSelectMode*>(game.TopMode());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetSelectedLevel(), GameProgress::Instance().GetLevelOrder().at(1)) << "level 2 is the one to play";
    ASSERT_TRUE(Answer("LevelSelectMode", "MainMenuButton"));
    ASSERT_TRUE(Answer("MainMenuMode", "QuitButton"));
    game.SetStep("quit");
    ASSERT_TRUE(game.WaitForTopModeNamed("QuitConfirmMode")) << game.Where();
    ASSERT_TRUE(game.ClickButton("YesButton")) << game.Where();
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsRunning(); }, 50)) << game.Where();
    const std::string levelOne = GameProgress::Instance().GetLevelOrder().at(0).GetText();
    const std::string levelTwo = GameProgress::Instance().GetLevelOrder().at(1).GetText();
    game.Shutdown();

    // On disk, as the next start will read it: the record and the unlock.
    const std::vector<std::string> profiles = PlayDriver::FilesIn(game.GetUserDataFolder(), ".act");
    ASSERT_EQ(profiles.size(), 1u);
    LevelSaveRecord saved, next;
    ASSERT_TRUE(PlayDriver::ReadSavedRecord(profiles[0], levelOne, saved));
    EXPECT_TRUE(saved.completed);
    EXPECT_EQ(saved.bestScore, first.bestScore);
    ASSERT_TRUE(PlayDriver::ReadSavedRecord(profiles[0], levelTwo, next));
    EXPECT_FALSE(next.locked);

    // The picture decodes whole.
    const std::vector<std::string> pictures = PlayDriver::FilesIn(game.GetDocumentsFolder(), ".png");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0], game.GetDocumentsFolder() + "/runway.png");
    const GameTest::ReadBack picture = GameTest::ReadWithLibpng(pictures[0]);
    EXPECT_TRUE(picture.ok);
    EXPECT_GT(picture.width, 0);
    EXPECT_GT(picture.height, 0);
    ASSERT_EQ(picture.pixels.size(), std::size_t(picture.width) * std::size_t(picture.height));
    EXPECT_NE(std::count(picture.pixels.begin(), picture.pixels.end(), picture.pixels[0]),
              std::ptrdiff_t(picture.pixels.size()))
        << "a picture of one colour";
    EXPECT_TRUE(PlayDriver::FilesIn(game.GetDocumentsFolder(), ".tmp").empty());

    // The log tells of no error.
    EXPECT_EQ(game.LogErrors(), std::vector<std::string>()) << game.ReadLog();
}

}

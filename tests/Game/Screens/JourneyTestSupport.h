#pragma once
// The level journey's screens on the built data set and a real profile folder, driven by
// posted clicks.
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "App/StyleManager.h"
#include "Application/Looper.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageCanvas.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/FrontEndScreen.h"
#include "Screens/ScreenLinks.h"

#include "../ScreenTestSupport.h"
#include "support/GoldenPicture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace Journey {

class JourneyTest : public GameTest::DrawingScreenTest
{
protected:
    std::vector<const char*> ScreenGroups() override
    {
        // The main menu's group holds the shared buttons and panels.
        return {"MainMenuMode",
                "CutsceneMode",
                "QuoteCard",
                "LevelIntroMode",
                "OptionsPauseQuit",
                "model_assets",
                "Model_Clothing_assets",
                "Model_Accessories_assets"};
    }

    void SetUp() override
    {
        // The style list fills as the style files load: each test starts from an empty one.
        delete &StyleManager::Instance();
        DrawingScreenTest::SetUp();
        UseProfile(L"Ada");
    }

    void TearDown() override
    {
        DrawingScreenTest::TearDown();
        delete &StyleManager::Instance();
    }

    void Step(float seconds = 0.02f)
    {
        Tavrin::GetLooper().ProcessModeOperations();
        Tavrin::GetLooper().Update(seconds);
    }

    template <typename Mode>
    Mode* Top()
    {
        const auto& modes = Tavrin::GetLooper().GetModes();
        return modes.empty() ? nullptr : dynamic_cast<Mode*>(modes.back());
    }

    // A stand-in for the game screen under the level's overlays.
    SceneApplicationMode* PushStandInLevel()
    {
        auto* level = new SceneApplicationMode;
        Tavrin::PushMode(level);
        Step();
        return level;
    }

    template <typename Mode>
    Mode* Open(Mode* mode)
    {
        Tavrin::PushMode(mode);
        Step();
        return mode;
    }

    static SceneNode* NodeIn(SceneApplicationMode* mode, Tavrin::NodePath path)
    {
        return mode ? Tavrin::FindNode(mode->GetRootNode(), path) : nullptr;
    }

    static SceneNode* Named(SceneApplicationMode* mode, const char* name)
    {
        return dynamic_cast<SceneNode*>(mode->FindByName(Tavrin::Label(name)));
    }

    static std::wstring Shown(SceneNode* node)
    {
        std::wstring text;
        if (auto* styled = dynamic_cast<StyledTextSpriteNode*>(node))
            for (const auto& run : styled->GetRuns())
                text += run.text;
        return text;
    }

    // The line that ends a wrapped paragraph of the node's text with one word alone on it, or
    // empty when every paragraph ends on two words or more (or fits one line).
    static std::wstring LoneWord(SceneNode* node)
    {
        auto* styled = dynamic_cast<StyledTextSpriteNode*>(node);
        if (!styled)
            return L"";
        const std::wstring text = Shown(node);
        std::size_t at = 0;
        bool paragraphStart = true;
        for (const Tavrin::Graphics::StyledLine& line : styled->GetLayout().lines)
        {
            const std::wstring part = text.substr(std::min(at, text.size()), std::size_t(line.count));
            at = std::min(at + part.size(), text.size());
            const bool ends = at >= text.size() || text[at] == L'\n' || (!part.empty() && part.back() == L'\n');
            if (at < text.size() && text[at] == L'\n')
                ++at;
            const std::size_t first = part.find_first_not_of(L" \n");
            const std::size_t last = part.find_last_not_of(L" \n");
            const std::wstring words = first == std::wstring::npos ? L"" : part.substr(first, last - first + 1);
            if (!paragraphStart && ends && !words.empty() && words.find(L' ') == std::wstring::npos)
                return words;
            paragraphStart = ends;
        }
        return L"";
    }

    // A posted click in the middle of a node.
    void ClickOn(SceneNode* node)
    {
        ASSERT_NE(node, nullptr);
        const Tavrin::Rect<float>& bounds = node->GetWorldBounds();
        PostClick(int(bounds.x + bounds.width / 2), int(bounds.y + bounds.height / 2));
    }

    void ClickOn(SceneApplicationMode* mode, const char* name) { ClickOn(Named(mode, name)); }

    static const LevelData& Data(const Tavrin::Label& level)
    {
        const LevelData* data = GameProgress::Instance().GetLevelData(level);
        EXPECT_NE(data, nullptr) << level.GetText();
        static const LevelData none;
        return data ? *data : none;
    }

    static Tavrin::Label Level(int index) { return GameProgress::Instance().GetLevelOrder().at(index); }

    // Every mode of the stack drawn bottom up on a dark floor, compared with a golden picture
    // (TAVRIN_WRITE_GOLDEN rewrites it); the variable, when set, names a copy to look at.
    void ExpectGoldenScreen(const std::string& golden, const char* variable)
    {
        // The pointer's sparkle trail depends on where earlier tests left the pointer.
        for (Tavrin::ApplicationMode* mode : Tavrin::GetLooper().GetModes())
            if (auto* screen = dynamic_cast<FrontEndScreen*>(mode))
                if (SceneNode* sparkle = screen->GetSparkleRoot())
                    sparkle->SetVisible(false);
        std::vector<std::uint32_t> screen = GameTest::DrawScreen();
        if (const char* path = std::getenv(variable))
            TestSupport::WritePng(path, screen.data(), 800, 600);
        EXPECT_TRUE(TestSupport::MatchesGoldenPicture(screen.data(), 800, 600, "Game/Journey/" + golden));
    }
};

}

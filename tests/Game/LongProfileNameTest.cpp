// A profile's name is shown in bounded work whatever its length: profiles are files anyone may
// edit, and a name may hold megabytes. The screens are built from the built data set with every
// font counting the characters it measures.
#include "Base/XMLReader.h"
#include "Framework/ResourceDescriptor.h"
#include "Framework/ResourceManager.h"
#include "Graphics/ImageFont.h"
#include "Scene/Controls/FixedListNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/AccountMode.h"
#include "Screens/LevelSelectMode.h"
#include "Screens/MainMenuMode.h"
#include "Screens/ScreenFrame.h"

#include "ScreenTestSupport.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

long long advancesMeasured = 0;  // characters measured by every font (advances asked)

class CountingFont : public ImageFont
{
public:
    int GetAdvance(int code, int next) override
    {
        ++advancesMeasured;
        return ImageFont::GetAdvance(code, next);
    }
};

class CountingFontFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader&) override
    {
        auto font = std::make_unique<ResourceWrapper<CountingFont>>(fileName, name, element);
        if (!font->Load(element.GetStringCopy(L"src")))
            return nullptr;
        return font.release();
    }
};

// What each screen may spend on a name, whatever its length: layouts of one text node, and
// characters measured beyond what the same screen measures for a short name.
constexpr int MostLayouts = 16;
constexpr long long MostExtraMeasured = 10000;

const std::wstring NameEllipsis = L"...";

// Long names: first one of 2,000 characters, which a cut costing a layout a character still
// gets through in a second, then ones of 100,000 characters of one wide letter, of words, and
// of characters no font has (no width at all).
std::vector<std::wstring> LongNames()
{
    std::wstring words;
    while (words.size() < 100000)
        words += L"Ann Lee ";
    return {std::wstring(2000, L'W'), std::wstring(100000, L'W'), words, std::wstring(100000, wchar_t(0x4E00))};
}

std::wstring ShownText(const StyledTextSpriteNode* node)
{
    std::wstring shown;
    if (node)
        for (const auto& run : node->GetRuns())
            shown += run.text;
    return shown;
}

std::string Described(const std::wstring& name)
{
    return std::to_string(name.size()) + " characters from " + TestSupport::Quoted(name.substr(0, 8));
}

// The name's start with the ellipsis after it.
void ExpectCut(const std::wstring& shown, const std::wstring& name)
{
    ASSERT_GT(shown.size(), NameEllipsis.size());
    EXPECT_EQ(shown.substr(shown.size() - NameEllipsis.size()), NameEllipsis);
    const std::wstring kept = shown.substr(0, shown.size() - NameEllipsis.size());
    EXPECT_EQ(name.compare(0, kept.size(), kept), 0);
}

// The cut itself, on a line of 20 units where 'i' and '.' take 1 and 'W' 5.
TEST(FitTextToLineTest, KeepsTheLongestPrefixThatFitsWithTheEllipsisAskingFewShortTexts)
{
    const auto width = [](const std::wstring& text) {
        int units = 0;
        for (wchar_t c : text)
            units += c == L'W' ? 5 : 1;
        return units;
    };
    const struct
    {
        std::wstring text;
        std::size_t limit;
        std::wstring shown;
    } cases[] = {
        {L"", 20, L""},
        {L"iWi", 20, L"iWi"},
        {std::wstring(4, L'W'), 20, std::wstring(4, L'W')},  // exactly the line
        {std::wstring(5, L'W'), 20, L"WWW..."},
        {std::wstring(30, L'i'), 20, std::wstring(17, L'i') + L"..."},
        {std::wstring(30, L'i'), 10, std::wstring(10, L'i') + L"..."},  // no more than the limit
        {std::wstring(12, L'i'), 10, std::wstring(10, L'i') + L"..."},  // fits, yet longer than the limit
        {L"W", 20, L"W"},
        {L"WWWWWWWWWWWWWWWWW", 1, L"W..."},  // one character even when that is too wide
        {std::wstring(1000000, L'W'), 20, L"WWW..."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << TestSupport::Quoted(c.text.substr(0, 20)) << " limit " << c.limit);
        int asked = 0;
        std::size_t longest = 0;
        const std::wstring shown = FitTextToLine(c.text, c.limit, [&](const std::wstring& text) {
            ++asked;
            longest = std::max(longest, text.size());
            return width(text) <= 20;
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(asked, 7);  // log2(20) + 2
        EXPECT_LE(longest, c.limit + NameEllipsis.size());
    }
}

class LongProfileNameTest : public GameTest::ScreenTest
{
protected:
    std::vector<const char*> ScreenGroups() override { return {"ProfileMode"}; }

    void LoadGroups() override
    {
        ResourceManager::Instance().RegisterFactory(L"font", new CountingFontFactory);
        ScreenTest::LoadGroups();
    }

    template <typename Mode>
    Mode* Open(Mode* mode)
    {
        PushMode(mode);
        GetLooper().ProcessModeOperations();
        return mode;
    }

    static StyledTextSpriteNode* TextAt(SceneApplicationMode* mode, NodePath path)
    {
        return dynamic_cast<StyledTextSpriteNode*>(FindNode(mode->GetRootNode(), path));
    }

    // Characters measured while the action runs.
    template <typename Action>
    static long long Measured(Action action)
    {
        const long long before = advancesMeasured;
        action();
        return advancesMeasured - before;
    }
};

TEST_F(LongProfileNameTest, TheMainMenuShowsAnyNameCutToItsLineInBoundedWork)
{
    UseProfile(L"Ada");
    MainMenuMode* menu = Open(new MainMenuMode);
    StyledTextSpriteNode* text = TextAt(menu, {"MainMenu", "current_profile"});
    ASSERT_NE(text, nullptr);
    const long long shortCost = Measured([menu] { menu->Resume(); });
    ASSERT_EQ(ShownText(text), L"Ada");
    const Rect<float> card = FindNode(menu->GetRootNode(), {"MainMenu", "profileCard"})->GetWorldBounds();

    for (const std::wstring& name : LongNames())
    {
        SCOPED_TRACE(Described(name));
        UseProfile(name);
        const int layouts = text->GetLayoutCount();
        const long long cost = Measured([menu] { menu->Resume(); });
        ASSERT_LE(text->GetLayoutCount() - layouts, MostLayouts);
        ASSERT_LE(cost - shortCost, MostExtraMeasured);
        ExpectCut(ShownText(text), name);
        ASSERT_EQ(text->GetLayout().lines.size(), 1u);
        const Rect<float>& box = text->GetWorldBounds();
        const float middle = box.x + box.width / 2, half = float(text->GetLayout().lines[0].width) / 2;
        EXPECT_GE(middle - half, card.x + 8);
        EXPECT_LE(middle + half, card.x + card.width - 8);
    }
}

// Both of the level select's names: whole when they fit their line, else cut to it as the main
// menu's, instead of wrapping down the screen.
TEST_F(LongProfileNameTest, TheLevelSelectShowsAnyNameOnItsLine)
{
    const std::vector<std::vector<ObjectID>> paths = {{"levelSelect", "bg", "PlayerName"},
                                                      {"levelSelect", "stageDisplay", "PlayerName"}};
    UseProfile(L"Ada");
    LevelSelectMode* select = nullptr;
    const long long shortCost = Measured([this, &select] { select = Open(new LevelSelectMode); });
    for (const std::vector<ObjectID>& path : paths)
    {
        StyledTextSpriteNode* text = TextAt(select, path);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(ShownText(text), L"Ada");
    }

    for (const std::wstring& name : LongNames())
    {
        SCOPED_TRACE(Described(name));
        PopMode();
        GetLooper().ProcessModeOperations();
        UseProfile(name);
        const long long cost = Measured([this, &select] { select = Open(new LevelSelectMode); });
        ASSERT_LE(cost - shortCost, MostExtraMeasured);
        for (const std::vector<ObjectID>& path : paths)
        {
            StyledTextSpriteNode* text = TextAt(select, path);
            ASSERT_NE(text, nullptr);
            EXPECT_LE(text->GetLayoutCount(), MostLayouts);
            ExpectCut(ShownText(text), name);
            EXPECT_EQ(text->GetLayout().lines.size(), 1u);
            EXPECT_LE(text->GetLayout().widest, int(text->GetWidth()));
        }
    }
}

// The profile list's row and the delete question name the profile in bounded work too: the row
// is measured and drawn on every frame, and the question wraps around the name.
TEST_F(LongProfileNameTest, TheProfileListAndTheDeleteQuestionShowAnyNameInBoundedWork)
{
    UseProfile(L"Ada");
    for (const std::wstring& name : LongNames())
    {
        SCOPED_TRACE(Described(name));
        GetLooper().Reset();
        AccountManager::Instance().CreateAccount(name);
        AccountManager::Instance().SetCurrentAccount(name);
        AccountMode* screen = Open(new AccountMode);
        auto* list = dynamic_cast<FixedListNode*>(screen->FindByName(Label("AccountList")));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 2);
        ASSERT_TRUE(list->HasSelection());
        const int row = list->GetSelected(), other = 1 - row;
        ASSERT_EQ(list->GetItemText(other), L"Ada");
        const std::wstring rowText = list->GetItemText(row);
        ExpectCut(rowText, name);
        EXPECT_LE(list->GetFont()->GetTextWidth(rowText), int(list->GetWidth()));
        const long long frame = Measured([] { GameTest::DrawScreen(); });
        list->SetItemText(row, L"Bea");
        const long long shortFrame = Measured([] { GameTest::DrawScreen(); });
        list->SetItemText(row, rowText);
        ASSERT_LE(frame - shortFrame, MostExtraMeasured);

        // The question for Ada, closed, then the one for the long name.
        const auto ask = [&](int at) {
            const Rect<float> box = list->GetItemRect(at);
            PostClick(int(box.x + box.width / 2), int(box.y + box.height / 2));
            const Rect<float> button = FindNode(screen->GetRootNode(), {"Profiles", "DeleteButton"})->GetWorldBounds();
            PostClick(int(button.x + button.width / 2), int(button.y + button.height / 2));
            GetLooper().ProcessModeOperations();
        };
        const long long shortCost = Measured([&] { ask(other); });
        auto* popup = dynamic_cast<SceneApplicationMode*>(GetLooper().GetModes().back());
        ASSERT_NE(popup, screen);
        PopMode();
        GetLooper().ProcessModeOperations();
        const long long cost = Measured([&] { ask(row); });
        popup = dynamic_cast<SceneApplicationMode*>(GetLooper().GetModes().back());
        ASSERT_NE(popup, screen);
        StyledTextSpriteNode* question = TextAt(popup, {"DeleteProfile_popup", "DeleteConfirmText"});
        ASSERT_NE(question, nullptr);
        EXPECT_LE(question->GetLayoutCount(), MostLayouts);
        EXPECT_LE(cost - shortCost, MostExtraMeasured);
        const std::wstring asked = ShownText(question);
        EXPECT_NE(asked.find(name.substr(0, 3)), std::wstring::npos) << TestSupport::Quoted(asked.substr(0, 80));
        EXPECT_NE(asked.find(NameEllipsis), std::wstring::npos) << TestSupport::Quoted(asked.substr(0, 80));
        // Above the buttons.
        const Rect<float> yes = FindNode(popup->GetRootNode(), {"DeleteProfile_popup", "YesButton"})->GetWorldBounds();
        EXPECT_LE(question->GetWorldBounds().y + question->GetWorldBounds().height, yes.y);
        GetLooper().Reset();
        AccountManager::Instance().DeleteAccount(name);
    }
}

}

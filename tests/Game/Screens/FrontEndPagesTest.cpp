// The overlays and pages around the levels on the built data: style cards, story pages,
// tutorial pop-ups, help and credits.
#include "App/ClothingItemData.h"
#include "App/GameConstants.h"
#include "App/StyleManager.h"
#include "App/TutorialManager.h"
#include "Framework/ResourceHandle.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Controls/RadioButtonNode.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Screens/CreditsMode.h"
#include "Screens/HelpMode.h"
#include "Screens/InterstitialMode.h"
#include "Screens/MainMenuMode.h"
#include "Screens/StyleCardMode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/TutorialMode.h"

#include "JourneyTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <cstring>

using namespace Tavrin;

namespace {

// Fixture for the front-end pages, built on the journey fixture; its static helpers look up
// clothing types and pick styles from the style manager so each test can choose data that reaches
// the branch it checks.
class PagesTest : public Journey::JourneyTest
{
protected:
    // A null node counts as hidden, so a lookup that finds nothing makes a visibility check fail
    // instead of crashing.
    static bool IsShown(SceneNode* node) { return node && node->IsVisible(); }

    static int TypeOf(const Label& item)
    {
        // The item's label is resolved through a resource handle; a label with no clothing data
        // yields -1, which callers treat like any type outside 0 to 3.
        const ClothingItemData* data = ResourceHandle<ClothingItemData>(item).Get();
        return data ? data->type : -1;
    }

    // A style of the data whose samples hold a suit, and one without.
    static Label StyleWithSuit(bool suit)
    {
        // Styles are scanned in the manager's order and the first whose sample items match the
        // flag wins. Type 3 is the suit.
        for (const Label& style : StyleManager::Instance().GetStyleNames())
        {
            bool has = false;
            for (const Label& item : StyleManager::Instance().GetStyleSampleItems(style))
                has = has || TypeOf(item) == 3;
            if (has == suit)
                return style;
        }
        // No matching style gives an empty label, which the first card test asserts against.
        return Label();
    }
};

TEST_F(PagesTest, AStyleCardShowsTheStyleAndAPhotoPerGarment)
{
    // A style with a suit is needed so that the paired-slot branch below runs and one suit frame
    // is expected.
    const Label style = StyleWithSuit(true);
    ASSERT_FALSE(style.IsEmpty());
    PushStandInLevel();
    // The second argument is the mask flag; with false the mask stays hidden, and the next test
    // sets it.
    auto* card = Open(new StyleCardMode(style, false));
    ASSERT_TRUE(card->IsBuilt());
    EXPECT_FALSE(IsShown(NodeIn(card, {"styleCard", "mask"})));
    // The style name is widened one char to one wchar_t before comparing, so this match assumes
    // single-byte names.
    EXPECT_EQ(Shown(NodeIn(card, {"styleCard", "styleName"})),
              std::wstring(style.GetText(), style.GetText() + std::strlen(style.GetText())));
    EXPECT_EQ(Shown(NodeIn(card, {"styleCard", "style_description"})),
              StyleManager::Instance().GetStyleDescription(style));

    // Every attribute listed once, heaviest first, across the columns.
    std::wstring listed;
    // The three columns are joined in order, and each entry ends with a newline.
    for (const char* column : {"attList_1", "attList_2", "attList_3"})
        listed += Shown(NodeIn(card, {"styleCard", column}));
    int weight = 1000;
    std::size_t count = 0;
    // Entries are split at each newline and counted; text after the last newline is not an entry.
    // For example, "Grace\nPoise\n" gives two names.
    for (std::size_t start = 0, end; (end = listed.find(L'\n', start)) != std::wstring::npos; start = end + 1, ++count)
    {
        // The wide entry is narrowed back to chars so it can be looked up as a label.
        const std::string name(listed.begin() + start, listed.begin() + end);
        // Weights must be positive and never rise from one entry to the next, starting below 1000.
        // For example, 50, 50, 20 passes, and 20 then 50 fails.
        const int next = StyleManager::Instance().GetAttributeWeight(Label(name.c_str()), style);
        EXPECT_GT(next, 0) << name;
        EXPECT_LE(next, weight) << name;
        weight = next;
    }
    // The listed count must equal the style's attribute count, so no attribute is left out or
    // shown twice.
    EXPECT_EQ(count, StyleManager::Instance().GetStyleAttributes(style).size());

    // A photo for each garment (accessories have none); the suit fills a pair and shows its frame.
    int garments = 0, suitSlot = -1, slot = 0;
    // This mirrors the card's photo layout: types 0 to 3 each take a slot, and any other type,
    // including -1, is skipped.
    for (const Label& item : StyleManager::Instance().GetStyleSampleItems(style))
    {
        const int type = TypeOf(item);
        if (type < 0 || type > 3)
            continue;
        if (type == 3)
        {
            // A suit rounds an odd slot up to the next even one, so it fills a pair. For example,
            // a shirt then a suit gives slot 1, rounded to 2, so suitSlot is 2 and frame 2 should
            // show.
            slot += slot % 2;
            suitSlot = slot;
        }
        // The suit takes two slots, and every other garment takes one.
        slot += type == 3 ? 2 : 1;
        ++garments;
    }
    SceneNode* photos = NodeIn(card, {"styleCard", "photoAttach"});
    ASSERT_NE(photos, nullptr);
    // There is one photo per garment, and a suit counts once even though it fills two slots.
    EXPECT_EQ(photos->GetChildCount(), garments);
    // Exactly one of the four frames is visible: the one for the suit's pair, suitSlot / 2 + 1.
    // The style chosen above has a suit, so suitSlot is at least 0.
    for (int frame = 1; frame <= 4; ++frame)
        EXPECT_EQ(IsShown(NodeIn(card, {"styleCard", ("suit_frame" + std::to_string(frame)).c_str()})),
                  frame == suitSlot / 2 + 1)
            << frame;
    for (SceneNode* photo : photos->GetChildren())
        EXPECT_NE(dynamic_cast<MaskedSpriteNode*>(photo), nullptr);

    // OK closes the card, and one step lets the pop take effect before the stack is checked.
    ClickOn(card, "OKButton");
    Step();
    EXPECT_EQ(Top<StyleCardMode>(), nullptr);
}

TEST_F(PagesTest, TheMaskFlagOnlyShowsTheMask)
{
    PushStandInLevel();
    // The same card with the mask flag set shows its mask node.
    auto* card = Open(new StyleCardMode(StyleWithSuit(false), true));
    EXPECT_TRUE(IsShown(NodeIn(card, {"styleCard", "mask"})));
}

// TAVRIN_STYLE_CARD_SNAPSHOT=file.png keeps a copy to look at.
TEST_F(PagesTest, GoldenStyleCard)
{
    // The card is opened over the main menu, so the golden picture includes the menu behind it.
    MainMenuMode* menu = Open(new MainMenuMode);
    (void)menu;
    Open(new StyleCardMode(StyleWithSuit(true), false));
    ExpectGoldenScreen("style_card.png", "TAVRIN_STYLE_CARD_SNAPSHOT");
}

TEST_F(PagesTest, AStageOpensWithItsQuoteCardThenItsArticle)
{
    SceneApplicationMode* level = PushStandInLevel();
    // Story page 1 is opened through the screen links. The test steps twice before it expects the
    // quote card on top.
    ScreenLinks::OpenStoryPage(1);
    Step();
    Step();
    auto* quote = Top<InterstitialMode>();
    ASSERT_NE(quote, nullptr);
    EXPECT_TRUE(quote->IsQuoteCard());
    EXPECT_EQ(quote->GetIndex(), 1);
    // A quote card counts as built only when its sprite holds a loaded image.
    EXPECT_NE(dynamic_cast<StaticSpriteNode*>(NodeIn(quote, {"QuoteCard", "quoteCard"}))->GetImage(), nullptr);

    // Hovering next hides its flashing highlight; leaving shows it again.
    SceneNode* rollover = NodeIn(quote, {"QuoteCard", "rollover"});
    SceneNode* next = NodeIn(quote, {"QuoteCard", "NextButton"});
    const Rect<float>& bounds = next->GetWorldBounds();
    // The mouse is moved 20 pixels inside the top-left corner of the next button's world bounds;
    // Drain handles the posted message.
    Post(Host::WM_MOUSEMOVE, 0, Host::MAKELPARAM(int(bounds.x + 20), int(bounds.y + 20)));
    Drain();
    EXPECT_FALSE(rollover->IsVisible());
    // Moving to (10, 10), off the button, brings the highlight back.
    Post(Host::WM_MOUSEMOVE, 0, Host::MAKELPARAM(10, 10));
    Drain();
    EXPECT_TRUE(rollover->IsVisible());

    // Next swaps the quote card for the article of the same story. The article's own next leaves
    // the level on top again.
    ClickOn(next);
    Step();
    auto* article = Top<InterstitialMode>();
    ASSERT_NE(article, nullptr);
    EXPECT_FALSE(article->IsQuoteCard());
    EXPECT_NE(dynamic_cast<StaticSpriteNode*>(NodeIn(article, {"Cutscene", "articleImage"}))->GetImage(), nullptr);
    ClickOn(article, "NextButton");
    Step();
    EXPECT_EQ(GetLooper().GetModes().back(), level);
}

// Tutorial pop-ups placed by screen bands; the boundaries belong to the middle.
struct PlaceCase
{
    float x, y;
    const char* arrow;  // nullptr: centred, no arrow
    int column;  // -1 left of the point, 0 centred on it, 1 right (the bubble's side)
    int row;  // -1 above, 0 level, 1 below
};

// The fixture is combined with one PlaceCase per instance, taken from the table below.
class TutorialPlacementTest : public PagesTest, public ::testing::WithParamInterface<PlaceCase>
{};

TEST_P(TutorialPlacementTest, TheBubbleSitsBesideThePointWithItsArrow)
{
    PushStandInLevel();
    const PlaceCase& place = GetParam();
    // Each case opens the style-chain tutorial aimed at the case's point.
    auto* tutorial = Open(new TutorialMode(TutorialStyleChain, Vector2<float>(place.x, place.y)));
    SceneNode* root = tutorial->GetPopupRoot();
    ASSERT_NE(root, nullptr);
    SceneNode* bubble = NodeIn(tutorial, {"TutorialPopup", "bgNode"});
    ASSERT_NE(bubble, nullptr);
    const float w = bubble->GetWidth(), h = bubble->GetHeight();
    EXPECT_GE(h, float(TutorialMode::MinBubbleHeight));
    // Only the arrow named by the case is visible, and a centred case shows none.
    for (const char* arrow : {"arrow_top", "arrow_bottom", "arrow_left", "arrow_right"})
        EXPECT_EQ(bubble->GetChild(ObjectID(arrow))->IsVisible(), place.arrow && std::string(arrow) == place.arrow)
            << arrow;
    if (!place.arrow)
    {
        // A centred bubble sits at the middle of the 800 by 600 screen.
        EXPECT_EQ(root->GetPosition(), Vector2<float>(400.0f, 300.0f));
        return;
    }
    // The root is moved half the bubble's size toward its side. For example, point (100, 100) with
    // column 1 and row 1 and a 200 by 100 bubble gives a root at (200, 150).
    EXPECT_FLOAT_EQ(root->GetX(), place.x + place.column * w / 2.0f);
    EXPECT_FLOAT_EQ(root->GetY(), place.y + place.row * h / 2.0f);
    if (std::string(place.arrow) == "arrow_top" || std::string(place.arrow) == "arrow_bottom")
    {
        SceneNode* arrow = bubble->GetChild(ObjectID(place.arrow));
        // A top or bottom arrow sits 30 pixels from the bubble's edge nearest the point, or in the
        // middle when the bubble is centred. For example, with w = 200 and column -1, x is 170.
        const float x = place.column > 0 ? 30.0f : place.column < 0 ? w - 30.0f : w / 2.0f;
        EXPECT_FLOAT_EQ(arrow->GetX(), x);
        // The top arrow hangs 4 pixels into the bubble, and the bottom arrow sits 10 pixels above
        // its origin.
        EXPECT_FLOAT_EQ(arrow->GetY(), std::string(place.arrow) == "arrow_top" ? 4.0f : -10.0f);
    }
}

// The first two points expect the centred bubble. The rest cover each band, and the commented rows
// pin the boundaries: y 200 and x 600 fall in the middle band, while x 601 already moves the
// bubble to the left of the point.
INSTANTIATE_TEST_SUITE_P(
    Points, TutorialPlacementTest,
    ::testing::Values(
        //        x      y     arrow          column row
        PlaceCase{-1.0f, -1.0f, nullptr, 0, 0}, PlaceCase{0.0f, 300.0f, nullptr, 0, 0},
        PlaceCase{100.0f, 100.0f, "arrow_top", 1, 1}, PlaceCase{700.0f, 500.0f, "arrow_bottom", -1, -1},
        PlaceCase{300.0f, 300.0f, "arrow_left", 1, 0}, PlaceCase{400.0f, 300.0f, "arrow_right", -1, 0},
        PlaceCase{200.0f, 200.0f, "arrow_left", 1, 0},  // y 200 is the middle row
        PlaceCase{600.0f, 400.0f, "arrow_right", -1, 0}, PlaceCase{200.0f, 100.0f, "arrow_top", 0, 1},
        PlaceCase{600.0f, 450.0f, "arrow_bottom", 0, -1},  // x 600 is the centre column
        PlaceCase{601.0f, 150.0f, "arrow_top", -1, 1}));

TEST_F(PagesTest, TheBasicsFadeInTipAfterTipAndOKClosesAtAnyTime)
{
    PushStandInLevel();
    // With the screen links as the opener, ShowTutorial opens the mode the way the game does,
    // rather than the test building it.
    TutorialManager::Instance().SetOpener(&ScreenLinks::OpenTutorial);
    TutorialManager::Instance().ShowTutorial(TutorialBasics, Vector2<float>(-1.0f, -1.0f));
    Step();
    auto* tutorial = Top<TutorialMode>();
    ASSERT_NE(tutorial, nullptr);
    auto alpha = [&](const char* tip, const char* part) {
        return NodeIn(tutorial, {"BasicsTutorial", tip, part})->GetAlpha();
    };
    // After one step of 0.02 seconds, the first circle has only begun to fade in.
    EXPECT_LT(alpha("Tip1", "circle"), 0.1f);  // one frame in
    EXPECT_EQ(alpha("Tip1", "bubble"), 0.0f);
    EXPECT_EQ(alpha("Tip2", "circle"), 0.0f);
    // Fade 0.4, wait 0.2, fade 0.4, wait 0.8: a tip takes 1.8 seconds.
    for (int i = 0; i < 25; ++i)
        Step();  // 0.5 s
    // At 0.5 seconds, the circle has finished its 0.4-second fade, but the bubble still waits
    // until 0.6 seconds.
    EXPECT_EQ(alpha("Tip1", "circle"), 1.0f);
    EXPECT_EQ(alpha("Tip1", "bubble"), 0.0f);
    EXPECT_EQ(alpha("Tip2", "circle"), 0.0f);
    for (int i = 0; i < 70; ++i)
        Step();  // 1.9 s
    // At 1.9 seconds, the first bubble finished at 1.0 seconds, and tip 2 started at 1.8 seconds,
    // so its circle is a quarter of the way in.
    EXPECT_EQ(alpha("Tip1", "bubble"), 1.0f);
    EXPECT_GT(alpha("Tip2", "circle"), 0.0f);
    EXPECT_EQ(alpha("Tip3", "circle"), 0.0f);

    // OK is pressed in the middle of the sequence and still closes the tutorial.
    ClickOn(tutorial, "OKButton");
    Step();
    EXPECT_EQ(Top<TutorialMode>(), nullptr);
}

// A layout that lacks some of the basics' tips shows those it has; the cue points between the
// tips go once the tips that remain have passed them, instead of staying for good.
TEST_F(PagesTest, TheBasicsWithoutSomeTipsLeaveNoCuePointBehind)
{
    PushStandInLevel();
    // Each entry is spliced into the BasicsTutorial node: one with no tip, one with only Tip1, and
    // one with only Tip3.
    const char* const tips[] = {
        "",
        "<scenenode nodeName=\"Tip1\"><scenenode nodeName=\"circle\"/><scenenode nodeName=\"bubble\"/></scenenode>",
        "<scenenode nodeName=\"Tip3\"><scenenode nodeName=\"circle\"/><scenenode nodeName=\"bubble\"/></scenenode>",
    };
    for (const char* kept : tips)
    {
        SCOPED_TRACE(*kept ? kept : "no tip");
        // The TutorialBasics resource is replaced with a layout holding only the kept tips before
        // the mode is opened.
        GameTest::ReplaceFile(std::string("<resources><scenelayout name=\"BasicsTutorialLayout\">"
                                          "<scenenode nodeName=\"BasicsTutorial\">") +
                                  kept + "</scenenode></scenelayout></resources>",
                              L"TutorialBasics");
        // The cue number is taken before the tutorial opens, so only cue points the tutorial
        // creates are counted.
        const unsigned first = GameTest::NextCuePointNumber();
        Open(new TutorialMode(TutorialBasics, Vector2<float>(-1.0f, -1.0f)));
        ASSERT_NE(Top<TutorialMode>(), nullptr);
        for (int i = 0; i < 150; ++i)
            Step();  // 3 s: every tip there has shown
        EXPECT_EQ(GameTest::LiveCuePointsSince(first), 0);
        // The tutorial is popped and stepped away so the next layout starts from the level alone.
        PopMode();
        Step();
    }
}

TEST_F(PagesTest, AShortTutorialTextGetsTheSmallestBubbleAndALongOneGrows)
{
    PushStandInLevel();
    auto* tutorial = Open(new TutorialMode(TutorialModelChain, Vector2<float>(300.0f, 300.0f)));
    SceneNode* bubble = NodeIn(tutorial, {"TutorialPopup", "bgNode"});
    SceneNode* text = NodeIn(tutorial, {"TutorialPopup", "bgNode", "Text"});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Shown(text), LocalizedTextManager::Instance().GetText("Tutorial.ModelChain"));
    // The bubble is at least 84 pixels tall and leaves 46 pixels around the text. For example,
    // text 60 pixels tall needs a bubble at least 106 pixels tall.
    EXPECT_GE(bubble->GetHeight(), std::max(84.0f, text->GetHeight() + 46.0f));
}

TEST_F(PagesTest, HelpOpensOnBasicsAndCyclesTheSections)
{
    auto* menu = Open(new MainMenuMode);
    ClickOn(menu, "HelpButton");
    Step();
    auto* help = Top<HelpMode>();
    ASSERT_NE(help, nullptr);
    const char* sections[] = {"Basics", "Score", "Styles", "Chaining", "Power-ups"};
    // Exactly the section at the given index is visible; the indices follow the sections array.
    auto only = [&](int index) {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(IsShown(NodeIn(help, {"Help", sections[i]})), i == index) << sections[i];
    };
    only(0);
    EXPECT_TRUE(dynamic_cast<RadioButtonNode*>(Named(help, "BasicsButton"))->IsChecked());

    // Prev from the first section wraps to the last, and Next from the last wraps back to the
    // first, each moving the radio check with it.
    ClickOn(help, "PrevButton");
    only(4);
    EXPECT_TRUE(dynamic_cast<RadioButtonNode*>(Named(help, "PowerUpsButton"))->IsChecked());
    ClickOn(help, "NextButton");
    only(0);
    ClickOn(help, "StylesButton");
    only(2);

    // Back returns to the same menu object that opened help.
    ClickOn(help, "BackButton");
    Step();
    EXPECT_EQ(Top<MainMenuMode>(), menu);
}

TEST_F(PagesTest, HelpsStyleListHasOnePageFor14StylesAndTwoFor15)
{
    // There are 14 styles per page, and pages are numbered from 0, so even 0 styles give page 0.
    // For example, 15 styles give pages 0 and 1.
    EXPECT_EQ(HelpMode::LastStylePage(0), 0);
    EXPECT_EQ(HelpMode::LastStylePage(14), 0);
    EXPECT_EQ(HelpMode::LastStylePage(15), 1);
    EXPECT_EQ(HelpMode::LastStylePage(28), 1);
    EXPECT_EQ(HelpMode::LastStylePage(29), 2);

    StyleManager& styles = StyleManager::Instance();
    const int real = int(styles.GetStyleNames().size());
    // The real styles must fit on one page so they can be padded to exactly 14.
    ASSERT_LE(real, 14);
    for (int i = real; i < 14; ++i)
        styles.AddStyleName(FormatLabel("ExtraStyle%d", i));
    auto* help = Open(new HelpMode);
    SceneNode* list = NodeIn(help, {"Help", "Styles", "styleList"});
    // The page text shows the current page and the page count, both counted from 1.
    EXPECT_EQ(Shown(list->GetChild(ObjectID("pageNum"))), L"1  / 1");
    EXPECT_EQ(list->GetChild(ObjectID("styleText"))->GetChildCount(), 14);

    styles.AddStyleName(Label("ExtraStyle14"));
    // The open help screen has to rebuild its list before it shows the 15th style.
    help->BuildStyleList();
    EXPECT_EQ(Shown(list->GetChild(ObjectID("pageNum"))), L"1  / 2");
    dynamic_cast<ButtonNode*>(Named(help, "NextStyleButton"))->Click();
    EXPECT_EQ(Shown(list->GetChild(ObjectID("pageNum"))), L"2  / 2");
    EXPECT_EQ(list->GetChild(ObjectID("styleText"))->GetChildCount(), 1);
    dynamic_cast<ButtonNode*>(Named(help, "NextStyleButton"))->Click();  // the last page stays
    // The page number is zero-based, so it stays at 1 when Next is pressed on the last page.
    EXPECT_EQ(help->GetStylePage(), 1);
}

TEST_F(PagesTest, OnlyMetStylesOpenTheirCard)
{
    auto* help = Open(new HelpMode);
    ClickOn(help, "StylesButton");
    const std::vector<Label>& names = StyleManager::Instance().GetStyleNames();
    SceneNode* entries = NodeIn(help, {"Help", "Styles", "styleList", "styleText"});
    // The first page lists at most 14 entries, in the same order as the style names.
    ASSERT_EQ(entries->GetChildCount(), int(std::min<std::size_t>(14, names.size())));
    int index = 0, met = -1, unmet = -1;
    for (SceneNode* entry : entries->GetChildren())
    {
        const bool known = GameProgress::Instance().IsStyleKnown(names[index]);
        EXPECT_FLOAT_EQ(entry->GetChild(ObjectID("entry_text"))->GetAlpha(), known ? 1.0f : HelpMode::UnmetAlpha);
        (known ? met : unmet) = index++;
    }
    ASSERT_GE(met, 0);  // the first level's styles
    ASSERT_GE(unmet, 0);

    // The entry's click target is reached by walking the child list to position i.
    auto entry = [&](int i) {
        auto it = entries->GetChildren().begin();
        std::advance(it, i);
        return (*it)->GetChild(ObjectID("clickRect"));
    };
    // Clicking a style not yet met opens nothing, and help stays on top.
    ClickOn(entry(unmet));
    Step();
    EXPECT_EQ(Top<HelpMode>(), help);
    ClickOn(entry(met));
    Step();
    auto* card = Top<StyleCardMode>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetStyle(), names[met]);
    // Closing the card returns to the same help screen, still on section 2, the styles.
    ClickOn(card, "OKButton");
    Step();
    EXPECT_EQ(Top<HelpMode>(), help);
    EXPECT_EQ(help->GetSection(), 2);
}

TEST_F(PagesTest, CreditsPageThroughThreePictures)
{
    auto* menu = Open(new MainMenuMode);
    ClickOn(menu, "CreditsButton");
    Step();
    auto* credits = Top<CreditsMode>();
    ASSERT_NE(credits, nullptr);
    // The lambda reads whether the named button is enabled.
    auto enabled = [&](const char* name) { return dynamic_cast<ButtonNode*>(Named(credits, name))->IsEnabled(); };
    auto* page = dynamic_cast<StaticSpriteNode*>(NodeIn(credits, {"Credits", "page"}));
    ASSERT_NE(page, nullptr);
    IImage* first = page->GetImage();
    EXPECT_NE(first, nullptr);
    // Pages 0 to 2: Prev is off on the first page, Next is off on the last, and a click on a
    // disabled button changes nothing.
    EXPECT_FALSE(enabled("PrevButton"));
    EXPECT_TRUE(enabled("NextButton"));
    ClickOn(credits, "NextButton");
    EXPECT_TRUE(enabled("PrevButton"));
    EXPECT_TRUE(enabled("NextButton"));
    EXPECT_NE(page->GetImage(), first);
    ClickOn(credits, "NextButton");
    EXPECT_EQ(credits->GetPage(), 2);
    EXPECT_FALSE(enabled("NextButton"));
    ClickOn(credits, "NextButton");  // disabled: stays
    EXPECT_EQ(credits->GetPage(), 2);
    ClickOn(credits, "MainMenuButton");
    Step();
    EXPECT_EQ(Top<MainMenuMode>(), menu);
}

}

namespace {

// Each page's own pictures and texts show on the screen: hiding one changes at least this many
// pixels. TAVRIN_PAGES_SNAPSHOT_DIR=folder keeps a picture of each page (help's styles and score,
// credits, a tutorial bubble, a quote card, an article, the basics) to look at.
TEST_F(PagesTest, EveryPageDraws)
{
    // A page part passes when hiding it would change at least this many pixels.
    const int MinimumPixels = 100;
    // Without the variable, folder is null and no pictures are written.
    const char* folder = std::getenv("TAVRIN_PAGES_SNAPSHOT_DIR");
    // For the mode on top, each part's node is found from the root and must draw at least the
    // minimum number of pixels. The path string is built only for the failure message.
    auto check = [&](const char* page, std::initializer_list<std::vector<ObjectID>> parts) {
        auto* screen = dynamic_cast<SceneApplicationMode*>(GetLooper().GetModes().back());
        ASSERT_NE(screen, nullptr) << page;
        for (const std::vector<ObjectID>& part : parts)
        {
            std::string path;
            for (const ObjectID& step : part)
                path += std::string("/") + step.ToLabel().GetText();
            EXPECT_GE(GameTest::PixelsDrawnBy(FindNode(screen->GetRootNode(), part)), MinimumPixels)
                << page << ": " << path;
        }
        // Snapshots use the same 800 by 600 screen size as the centred tutorial check.
        if (folder)
            TestSupport::WritePng(std::string(folder) + "/" + page + ".png", GameTest::DrawScreen().data(), 800, 600);
    };
    Open(new MainMenuMode);
    auto* help = Open(new HelpMode);
    ClickOn(help, "StylesButton");
    check("help_styles", {{"Help", "Styles", "styleList", "styleText"}, {"Help", "Styles", "styleList", "pageNum"}});
    ClickOn(help, "ScoreButton");
    check("help_score", {{"Help", "Score"}});
    PopToMode(new MainMenuMode);
    Step();
    Open(new CreditsMode);
    check("credits", {{"Credits", "page"}});
    PopToMode(new SceneApplicationMode);
    Step();
    // The tutorial bubble is opened near the lower left of the screen, so it draws with an arrow.
    Open(new TutorialMode(TutorialPowerUpDazzle, Vector2<float>(120.0f, 480.0f)));
    check("tutorial_bubble", {{"TutorialPopup", "bgNode"}, {"TutorialPopup", "bgNode", "Text"}});
    PopMode();
    // Story page 3 shows its quote card, and Next replaces it with the article.
    ScreenLinks::OpenStoryPage(3);
    Step();
    Step();
    check("quote_card", {{"QuoteCard", "quoteCard"}});
    ClickOn(Top<InterstitialMode>(), "NextButton");
    Step();
    check("article", {{"Cutscene", "articleImage"}});
    PopMode();
    Step();
    Open(new TutorialMode(TutorialBasics, Vector2<float>(-1.0f, -1.0f)));
    // 300 steps, 6 seconds at 0.02 seconds a step, let the basics tips finish fading in before the
    // check.
    for (int i = 0; i < 300; ++i)
        Step();
    check("basics", {{"BasicsTutorial"}});
}

}

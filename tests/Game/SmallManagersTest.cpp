// Localized texts, model looks and level statistics.
#include "Framework/ResourceDescriptor.h"
#include "GameTestSupport.h"
#include "Graphics/IImageList.h"

#include <set>

using namespace Tavrin;

namespace {

// An image list of a given number of frames and no pictures.
class CountedList : public IImageList
{
public:
    // GetCount reports the count read from the resource element, every other query answers zero,
    // and Draw returns 1 without drawing, so the look manager learns only how many frames each
    // list holds.
    int GetCount() const override { return frames; }
    int GetWidth(int) const override { return 0; }
    int GetHeight(int) const override { return 0; }
    int GetAlpha(int, int, int) const override { return 0; }
    uint32_t GetPixel(int, int, int) const override { return 0; }
    int Draw(int, float, float, const Graphics::DrawSettings&, Graphics::ICanvas*) override { return 1; }
    // Set by CountedListFactory::Create from the element's "count" attribute; stays 0 when that
    // attribute is absent.
    int frames = 0;
};

// Registered under "countedlist", so each countedlist element in loaded XML becomes a CountedList
// resource carrying its name.
class CountedListFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader&) override
    {
        auto* list = new ResourceWrapper<CountedList>(fileName, name, element);
        // An element without a count gives an empty list, which the tests use to stand for no
        // looks at all.
        list->frames = element.GetInt(L"count", 0);
        return list;
    }
};

class SmallManagersTest : public GameTest::GameDataTest
{
protected:
    // Registers the factory and loads one document under "Looks" with four lists, Model_Head,
    // Model_Hair, Model_Face and Model_Hair_BackLayer; Lists(4, 5, 3, 4) gives four heads, five
    // hairs, three faces and four back layers.
    void Lists(int heads, int hair, int faces, int backLayers)
    {
        ResourceManager::Instance().RegisterFactory(L"countedlist", new CountedListFactory());
        GameTest::LoadText("<r><countedlist name=\"Model_Head\" count=\"" + std::to_string(heads) +
                               "\"/><countedlist name=\"Model_Hair\" count=\"" + std::to_string(hair) +
                               "\"/><countedlist name=\"Model_Face\" count=\"" + std::to_string(faces) +
                               "\"/><countedlist name=\"Model_Hair_BackLayer\" count=\"" + std::to_string(backLayers) +
                               "\"/></r>",
                           L"Looks");
    }
};

}

TEST_F(SmallManagersTest, TextsByKey)
{
    GameTest::LoadText("<r><string name=\"GameMode.NoMatch\" value=\"No match!\"/>"
                       "<string name=\"StageTitle.3\" value=\"Sydney\"/><string name=\"StageTitle.0\" value=\"Zero\"/>"
                       "<string name=\"LevelIntro.LeftBubble.NY_1\" value=\"Left\"/>"
                       "<string name=\"LevelIntro.RightBubble.NY_1\" value=\"Right\"/>"
                       "<string name=\"LevelOutro.ArticleText.NY_1\" value=\"Article\"/>"
                       "<string name=\"LevelIntroOutro.Headline.NY_1\" value=\"Headline\"/>"
                       "<string name=\"LevelIntro.Instructions\" value=\"How to\"/>"
                       "<string name=\"PowerUpText.Highlight\" value=\"Shine\"/>"
                       "<int name=\"GameMode.ChooseModel\" value=\"3\"/></r>",
                       L"LocalizedText");
    const LocalizedTextManager& texts = LocalizedTextManager::Instance();
    EXPECT_EQ(L"No match!", texts.GetText("gamemode.NOMATCH")) << "keys ignore letter case";
    EXPECT_EQ(L"Text not Found", texts.GetText("GameMode.Missing"));
    EXPECT_EQ(L"Text not Found", texts.GetTextById(TextChooseModel)) << "not a string resource";
    EXPECT_EQ(L"No match!", texts.GetTextById(TextNoMatch));
    // Id 5 resolves to the LevelIntro.Instructions string here, while ids 7 and -1 find no string
    // and fall back to the not-found text.
    EXPECT_EQ(L"How to", texts.GetTextById(5));
    EXPECT_EQ(L"Text not Found", texts.GetTextById(7));
    EXPECT_EQ(L"Text not Found", texts.GetTextById(-1));
    // Stage titles are read by number from StageTitle.<n>, and number 0 is an ordinary title, not
    // a missing one.
    EXPECT_EQ(L"Sydney", texts.GetStageTitle(3));
    EXPECT_EQ(L"Zero", texts.GetStageTitle(0));
    // The flag picks the left (true) or right (false) intro bubble text for the level label.
    EXPECT_EQ(L"Left", texts.GetIntroBubbleText(Label("NY_1"), true));
    EXPECT_EQ(L"Right", texts.GetIntroBubbleText(Label("NY_1"), false));
    EXPECT_EQ(L"Article", texts.GetArticleText(Label("NY_1")));
    EXPECT_EQ(L"Headline", texts.GetHeadline(Label("NY_1")));
    EXPECT_EQ(L"Shine", texts.GetPowerUpText(PowerUpHighlight));
    // No PowerUpText string exists for power-up 9, so the fallback text comes back.
    EXPECT_EQ(L"Text not Found", texts.GetPowerUpText(9));
}

namespace {

class BrokenTextTest : public GameTest::GameDataTest
{
protected:
    // Hands "Broken" to the GameDataTest constructor; the test below expects loading the texts
    // under it to fail and be logged.
    BrokenTextTest() : GameDataTest("Broken") {}
};

}

TEST_F(BrokenTextTest, ABrokenTextFileIsReportedAndTheGameGoesOn)
{
    // Catches log output from here until Take, so the search sees what LoadTexts wrote.
    GameTest::LogCatcher log;
    LocalizedTextManager::Instance().LoadTexts();
    const std::string logged = log.Take();
    EXPECT_NE(std::string::npos,
              logged.find("There was an error loading LocalizedText.xml. Fix the problem and press F5 to reload: "))
        << logged;
    // After the failed load, lookups still answer with the fallback text instead of stopping the
    // game.
    EXPECT_EQ(L"Text not Found", LocalizedTextManager::Instance().GetText("Broken"));
}

TEST_F(SmallManagersTest, LookIndexes)
{
    Lists(4, 5, 3, 4);
    const ModelLookManager& looks = ModelLookManager::Instance();
    // Indexes wrap by the list's count: with three faces, 3 gives 0 and 5 gives 2; with five
    // hairs, 9 gives 4.
    EXPECT_EQ(0, looks.GetFaceIndex(3));
    EXPECT_EQ(2, looks.GetFaceIndex(5));
    EXPECT_EQ(4, looks.GetHairIndex(9));
    std::set<int> faces;
    for (int i = 0; i < 100; ++i)
    {
        ModelLook look = looks.GetRandomLook();
        EXPECT_TRUE(look.head >= 0 && look.head < 4 && look.hair >= 0 && look.hair < 5 && look.face >= 0 &&
                    look.face < 3);
        // An index of -1 asks for a random face; over 100 draws all three faces 0, 1 and 2 are
        // expected to turn up.
        faces.insert(looks.GetFaceIndex(-1));
    }
    EXPECT_EQ((std::set<int>{0, 1, 2}), faces);
    // hair <= count, as the figure views expect: index 4 clears the back layer.
    EXPECT_TRUE(looks.HasHairBackLayer(0));
    EXPECT_TRUE(looks.HasHairBackLayer(4));
    // With four back layers, indexes 0 through 4 count as having one and 5 does not.
    EXPECT_FALSE(looks.HasHairBackLayer(5));
}

TEST_F(SmallManagersTest, EmptyOrMissingLookListsGiveIndexZero)
{
    const ModelLookManager& looks = ModelLookManager::Instance();
    // Before Lists is called no counted list exists, and every index falls back to 0.
    EXPECT_EQ(0, looks.GetHeadIndex(-1)) << "no list at all";
    EXPECT_EQ(0, looks.GetHairIndex(7));
    Lists(0, 0, 0, 0);
    ModelLook look = looks.GetRandomLook();
    EXPECT_EQ(0, look.head);
    EXPECT_EQ(0, look.hair);
    EXPECT_EQ(0, look.face);
    EXPECT_EQ(0, looks.GetFaceIndex(5));
    // An empty back-layer list still answers true for index 0 under the hair <= count rule, and
    // false from 1 on.
    EXPECT_TRUE(looks.HasHairBackLayer(0));
    EXPECT_FALSE(looks.HasHairBackLayer(1));
}

TEST_F(SmallManagersTest, LevelStatistics)
{
    LevelStats& stats = LevelStats::Instance();
    stats.SetLevel(Label("NY_1"));
    stats.SetFinalScore(900);
    // The second argument is the star position and the first the style stored there; stars never
    // set keep -1.
    stats.SetStarStyle(4, 2);
    stats.SetStarStyle(4, 6);  // outside the six stars: ignored
    stats.AddOutfitScore(120, Label("Punk"));
    stats.AddOutfitScore(80, Label("Punk"));
    // A model chain of 0 is counted, while a style chain of 0 is not, as the maps expected below
    // show.
    stats.AddModelChain(0);
    stats.AddModelChain(3);
    stats.AddStyleChain(0);
    stats.AddStyleChain(2);
    stats.OnLevelEnd();
    EXPECT_EQ((std::vector<int>{-1, -1, 4, -1, -1, -1}), stats.GetStarStyleCounts());
    EXPECT_EQ(200, stats.GetStyleScoreSums().at(Label("Punk")));
    EXPECT_EQ(2, stats.GetStyleOutfitCounts().at(Label("Punk")));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {3, 1}}), stats.GetModelChainCounts());
    EXPECT_EQ((std::map<int, int>{{2, 1}}), stats.GetStyleChainCounts());

    // Reset returns the level label, the score, the six star entries of -1 and the maps to their
    // empty state.
    stats.Reset();
    EXPECT_EQ(Label(), stats.GetLevel());
    EXPECT_EQ(0, stats.GetFinalScore());
    EXPECT_EQ(std::vector<int>(6, -1), stats.GetStarStyleCounts());
    EXPECT_TRUE(stats.GetStyleScoreSums().empty());
    EXPECT_TRUE(stats.GetModelChainCounts().empty());
}

TEST(GameConstantsTest, TablesAndPaths)
{
    EXPECT_EQ("Highlight", PowerUpNames[8]);
    EXPECT_EQ("suit", ClothingTypeNames[3]);
    EXPECT_STREQ("NewYork", StageCityNames[1]);
    EXPECT_STREQ("button_PowerUp_matchingPiece", PowerUpButtonNames[PowerUpGetMatching]);
    EXPECT_EQ("Tutorial.TooManyPowerUps", TutorialTextKeys[TutorialTooManyPowerUps]);
    // Names are matched with exact letter case and from wide or narrow strings: "SelvaineHappy" is
    // at 2, the lowercase form is not found.
    EXPECT_EQ(2, FindNameIndex(std::wstring(L"SelvaineHappy"), PortraitNames, PortraitCount));
    EXPECT_EQ(-1, FindNameIndex(std::string("selvaineHappy"), PortraitNames, PortraitCount));
    // Layers 9 and 10 sit under the figure root, the others under "Body".
    for (int layer = 0; layer < ModelLayerCount; ++layer)
    {
        const bool underRoot = layer == 9 || layer == 10;
        // For layers 9 and 10 both sides are empty labels, so only the other layers check that
        // their path starts at "Body".
        EXPECT_EQ(underRoot ? Label() : Label("Body"), underRoot ? Label() : ModelLayerTable[layer][0].ToLabel())
            << layer;
        // Each layer path ends with an empty entry: at position 1 under the figure root, at
        // position 2 under "Body".
        EXPECT_TRUE(ModelLayerTable[layer][underRoot ? 1 : 2].IsEmpty()) << layer;
    }
    // The star meter path reaches "starMeter" at position 4 and is closed by an empty entry at 5.
    EXPECT_EQ(Label("starMeter"), StarMeterPath[4].ToLabel());
    EXPECT_TRUE(StarMeterPath[5].IsEmpty());
}

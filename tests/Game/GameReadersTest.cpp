/*
 * Checks the game's data readers by loading clothing, styles with their attribute combinations,
 * stages and levels, then reading back what each produced. Data comes either from fixture files
 * through ResourceManager::LoadFile or from XML text through LoadText and LoadError, and results
 * are looked up by name with ResourceHandle. The GameDataTest base sets up the file system and the
 * reader factories for each test. Level tests call LoadGameData first, so that the level reader
 * has clothing, styles and stages to match the names it reads against. A failed load leaves no
 * resource under its name, and several tests check for that.
 */
#include "App/ClothingItemData.h"
#include "App/LevelData.h"
#include "App/OutfitAttributeDataList.h"
#include "App/StageData.h"
#include "App/StyleData.h"
#include "Framework/ResourceHandle.h"
#include "GameTestSupport.h"

#include <gmock/gmock.h>

using namespace Tavrin;
using GameTest::LoadError;
using GameTest::LoadText;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

class GameReadersTest : public GameTest::GameDataTest
{
protected:
    // Records a failure when no item of that name was loaded, and then returns a
    // default-constructed item. The caller's remaining expectations can then run without a null
    // dereference.
    const ClothingItemData& Item(const char* name)
    {
        const ClothingItemData* item = ResourceHandle<ClothingItemData>(name).Get();
        EXPECT_NE(nullptr, item) << name;
        // Static, so it is built once and shared by every call that misses.
        static const ClothingItemData none;
        return item ? *item : none;
    }

    // Returns null when no level of that name is loaded; LevelErrors uses this to show that a
    // rejected level is not kept.
    const LevelData* Level(const char* name) { return ResourceHandle<LevelData>(name).Get(); }

    // A level that passes every check, with the given children added after the required ones.
    static std::string LevelText(const std::string& children, const std::string& attributes = "")
    {
        // Attributes are pasted straight into the opening tag and so need a leading space, as in "
        // numDressingRooms=\"0\"". The required parts are star points 1 to 5 for both lists and a
        // Main rack holding one RedBlouse.
        return "<r><level name=\"Probe\"" + attributes +
               "><outfitStarPoints><p score=\"1\"/><p score=\"2\"/><p score=\"3\"/><p score=\"4\"/><p score=\"5\"/>"
               "</outfitStarPoints><levelStarPoints><p score=\"1\"/><p score=\"2\"/><p score=\"3\"/><p score=\"4\"/>"
               "<p score=\"5\"/></levelStarPoints><racks><rack shape=\"Main\" numSlots=\"1\" maxItems=\"1\">"
               "<clothingDistributionList><d item=\"RedBlouse\" frequency=\"1\"/></clothingDistributionList></rack>"
               "</racks>" +
               children + "</level></r>";
    }
};

// Builds the set that the attribute fields are compared against; a repeated name collapses to one
// entry.
std::set<Label> Labels(std::initializer_list<const char*> names)
{
    std::set<Label> labels;
    for (const char* name : names)
        labels.insert(Label(name));
    return labels;
}

}

TEST_F(GameReadersTest, ClothingItemsOfAllTenTypes)
{
    // Reads the Clothing file from the fixture data partition that the base constructor set up.
    ResourceManager::Instance().LoadFile(L"Clothing");

    struct Case
    {
        const char* name;
        int type, index, layer, backIndex;
    };
    // One item of each type 0 to 9; backIndex is -1 everywhere except PinSuit.
    const Case cases[] = {
        {"RedBlouse", 0, 3, 6, -1}, {"BlueJeans", 1, 1, 3, -1}, {"BlackBoots", 2, 0, 4, -1}, {"PinSuit", 3, 0, 0, 2},
        {"Shades", 4, 0, 0, -1},    {"Pearls", 5, 0, 0, -1},    {"Cuff", 6, 0, 0, -1},       {"Clutch", 7, 0, 0, -1},
        {"Fishnets", 8, 0, 0, -1},  {"Tiara", 9, 0, 0, -1},
    };
    for (const Case& c : cases)
    {
        const ClothingItemData& item = Item(c.name);
        EXPECT_EQ(c.type, item.type) << c.name;
        EXPECT_EQ(Label(c.name), item.name) << c.name;
        EXPECT_EQ(c.index, item.index) << c.name;
        EXPECT_EQ(c.layer, item.layer) << c.name;
        EXPECT_EQ(c.backIndex, item.backIndex) << c.name;
        // Each name is listed once in the global clothing name set.
        EXPECT_EQ(1u, GetClothingItemNames().count(Label(c.name))) << c.name;
    }

    // "attribute" goes into all three sets; a repeated id and repeated cancel / combo_att keep one entry, the last value.
    const ClothingItemData& blouse = Item("RedBlouse");
    EXPECT_EQ(Labels({"Red", "Silk"}), blouse.attributes);
    EXPECT_EQ(Labels({"Red", "Silk"}), blouse.topAttributes);
    EXPECT_EQ(Labels({"Red", "Silk"}), blouse.bottomAttributes);
    // The size is asserted first, so that a wrong count stops here before at() is used on the map.
    ASSERT_EQ(1u, blouse.cancelledStyles.size());
    EXPECT_EQ(L"Far too sweet", blouse.cancelledStyles.at(Label("Punk")));
    ASSERT_EQ(1u, blouse.comboValues.size());
    EXPECT_FLOAT_EQ(1.5f, blouse.comboValues.at(Label("Red")));

    // "topAtt" stays out of the bottom set and "bottomAtt" out of the top set.
    const ClothingItemData& suit = Item("PinSuit");
    EXPECT_EQ(Labels({"Studded", "Leather", "Black"}), suit.attributes);
    EXPECT_EQ(Labels({"Studded", "Black"}), suit.topAttributes);
    EXPECT_EQ(Labels({"Leather", "Black"}), suit.bottomAttributes);

    EXPECT_TRUE(Item("Pearls").attributes.empty());
    EXPECT_EQ(std::set<Label>{Label(L"")}, Item("Tiara").attributes) << "a child without id adds the empty name";
}

TEST_F(GameReadersTest, StylesAndCombinations)
{
    // The Styles file carries the styles and the AllAttributeCombos list that is read below.
    ResourceManager::Instance().LoadFile(L"Styles");

    const StyleData* punk = ResourceHandle<StyleData>("Punk").Get();
    ASSERT_NE(nullptr, punk);
    EXPECT_EQ(L"Studs, leather and attitude.", punk->desc);
    EXPECT_EQ(Labels({"Leather", "Studded", "Black", "Denim"}), punk->styleAttributes);
    EXPECT_EQ(3, punk->weights.at(Label("Leather")));
    EXPECT_EQ(1, punk->weights.at(Label("Studded"))) << "weight defaults to 1";
    // Sample items come back in the order the file lists them.
    EXPECT_THAT(punk->sampleItems, ElementsAre(Label("BlackBoots"), Label("PinSuit")));
    EXPECT_EQ(2, ResourceHandle<StyleData>("Preppy")->weights.at(Label("Silk")))
        << "a repeated id keeps the last weight";
    // Style names follow the order the styles appear in the file.
    EXPECT_THAT(StyleManager::Instance().GetStyleNames(), ElementsAre(Label("Punk"), Label("Preppy")));

    const OutfitAttributeDataList* combos = ResourceHandle<OutfitAttributeDataList>("AllAttributeCombos").Get();
    ASSERT_NE(nullptr, combos);
    // Combos are keyed by an ordered pair of attribute labels.
    const AttributeCombo& rock = combos->combos.at({Label("Studded"), Label("Leather")});
    EXPECT_EQ(L"Rock it!", rock.desc);
    EXPECT_EQ(50, rock.bonus);
    EXPECT_EQ(1, rock.id);
    // (Red, Denim) then (Denim, Red): the second holds both orders, with its own id.
    for (const auto& pair :
         {std::make_pair(Label("Red"), Label("Denim")), std::make_pair(Label("Denim"), Label("Red"))})
    {
        EXPECT_EQ(L"Classic again", combos->combos.at(pair).desc);
        EXPECT_EQ(3, combos->combos.at(pair).id);
        EXPECT_EQ(30, combos->combos.at(pair).bonus);
    }
    // An attribute may combine with itself.
    const AttributeCombo& silk = combos->combos.at({Label("Silk"), Label("Silk")});
    EXPECT_EQ(L"", silk.desc) << "an absent desc reads empty";
    EXPECT_EQ(0, silk.bonus);
    EXPECT_EQ(5u, combos->combos.size());
    // Partners map each attribute to the set of attributes it has a combo with.
    EXPECT_EQ(Labels({"Studded"}), combos->partners.at(Label("Leather")));
    EXPECT_EQ(Labels({"Silk"}), combos->partners.at(Label("Silk")));
}

TEST_F(GameReadersTest, StylesAndCombinationsRefuseOtherChildren)
{
    // The unknown child makes the load throw, and LoadError returns the exception's message.
    EXPECT_EQ("Styles can only contain Clothing Attributes.",
              LoadError("<r><Style name=\"Goth\"><attribute id=\"Black\"/><colour id=\"x\"/></Style></r>"));
    // Listed before reading, so the style that failed is still named.
    EXPECT_THAT(StyleManager::Instance().GetStyleNames(), ElementsAre(Label("Goth")));
    // The style is named but has no data, because its read failed.
    EXPECT_EQ(nullptr, ResourceHandle<StyleData>("Goth").Get());

    EXPECT_EQ(
        "Combos can only contain combo sets.",
        LoadError("<r><AttributeCombos name=\"Few\"><combo att1=\"a\" att2=\"b\"/><Combo/></AttributeCombos></r>"));
    // A rejected combination list is not kept as a resource either.
    EXPECT_EQ(nullptr, ResourceHandle<OutfitAttributeDataList>("Few").Get());
}

TEST_F(GameReadersTest, StagesListTheirLevelRefsOnly)
{
    // The stage keeps its number and its level names in file order.
    ResourceManager::Instance().LoadFile(L"Stages");
    const StageData* stage = ResourceHandle<StageData>("stage_1").Get();
    ASSERT_NE(nullptr, stage);
    EXPECT_EQ(1, stage->num);
    EXPECT_THAT(stage->levels,
                ElementsAre(Label("Level_A"), Label("Level_B"), Label("Level_C"), Label("Level_D"), Label("Level_E")));
    EXPECT_EQ(nullptr, ResourceManager::Instance().Find(Label("NotALevel"))) << "a stage's children make no resources";
}

TEST_F(GameReadersTest, LevelWithEveryChild)
{
    // Levels name styles and clothing items, which must already be loaded for the checks to pass.
    LoadGameData();
    // Collects what is logged during the load; Take is called before any assertion, so the text is
    // held even if the test stops early.
    GameTest::LogCatcher log;
    ResourceManager::Instance().LoadFile(L"Level_A");
    const std::string logged = log.Take();
    const LevelData* level = Level("Level_A");
    ASSERT_NE(nullptr, level);

    EXPECT_EQ(L"Level_A", level->name);
    EXPECT_EQ(3, level->numDressingRooms);
    EXPECT_EQ(300, level->accessoryAppearPt);
    EXPECT_FLOAT_EQ(60.0f, level->maxTime);
    EXPECT_FLOAT_EQ(45.5f, level->startTime);
    EXPECT_FLOAT_EQ(12.0f, level->modelTimeBonus);
    EXPECT_EQ(7, level->goodOutfitMinScore);
    EXPECT_EQ(1, level->leftChar);
    EXPECT_EQ(-1, level->rightChar) << "portrait names are case-sensitive";
    // Six values pass because the rule asks for at least five ascending values.
    EXPECT_THAT(level->outfitStarPoints, ElementsAre(50, 100, 150, 200, 250, 300)) << "a repeated child appends";
    EXPECT_THAT(level->levelStarPoints, ElementsAre(500, 1000, 1500, 2000, 2500));

    // Style board: Punk (Highlight, card, hint), Preppy, Punk (unknown power-up, hint).
    ASSERT_EQ(3u, level->styleBoard.size());
    EXPECT_EQ(Label("Punk"), level->styleBoard[0].style);
    // A known power-up name maps to its number; the entries below carry an unknown name or none
    // and read -1.
    EXPECT_EQ(8, level->styleBoard[0].powerUp);
    EXPECT_EQ(-1, level->styleBoard[1].powerUp);
    EXPECT_EQ(-1, level->styleBoard[2].powerUp);
    EXPECT_EQ(Labels({"Punk", "Preppy"}), level->styles);
    ASSERT_EQ(1u, level->styleCards.size());
    EXPECT_EQ(Label("Punk"), level->styleCards[0].style);
    EXPECT_EQ(2u, level->playHints.size());

    // The Suit rack holds only an attribute-less child and is dropped; any element name is a rack.
    ASSERT_EQ(2u, level->racks.size());
    const RackData& main = level->racks[0];
    EXPECT_EQ(0, main.shape);
    EXPECT_EQ(6, main.numSlots);
    EXPECT_EQ(8, main.maxItems);
    ASSERT_EQ(3u, main.distribution.size());
    EXPECT_EQ(Label("BlackBoots"), main.distribution[2].item);
    EXPECT_EQ(3, main.distribution[2].frequency);
    EXPECT_EQ((std::set<std::int32_t>{0, 1, 2}), main.clothingTypes);
    const RackData& accessories = level->racks[1];
    EXPECT_EQ(1, accessories.shape);
    EXPECT_EQ(2u, accessories.distribution.size()) << "two lists append to one rack";
    EXPECT_EQ((std::set<std::int32_t>{4, 5}), accessories.clothingTypes);

    ASSERT_EQ(2u, level->specialOutfits.size());
    // Each signature outfit has ten slots, indexed by clothing type (top 0, bottom 1, shoes 2,
    // suit 3); an unset slot holds an empty Label.
    EXPECT_THAT(level->specialOutfits[0], ElementsAre(Label("RedBlouse"), Label("BlueJeans"), Label("BlackBoots"),
                                                      Label(), Label(), Label(), Label(), Label(), Label(), Label()));
    EXPECT_THAT(level->specialOutfits[1], ElementsAre(Label(), Label(), Label(), Label("PinSuit"), Label(), Label(),
                                                      Label(), Label(), Label(), Label()));
    EXPECT_THAT(level->outroAttributes, ElementsAre(Label("Leather"), Label("Red"), Label("Denim")));
    // The second power-up name is unknown and reads as -1.
    EXPECT_THAT(level->initialPowerUps, ElementsAre(0, -1));

    // Unknown names read as -1 and are logged.
    EXPECT_NE(std::string::npos, logged.find("unknown character 'vexaangry'")) << logged;
    EXPECT_NE(std::string::npos, logged.find("unknown power-up 'Teleport'")) << logged;
    EXPECT_NE(std::string::npos, logged.find("unknown power-up 'Nonsense'")) << logged;
}

TEST_F(GameReadersTest, LevelErrors)
{
    LoadGameData();
    struct Case
    {
        std::string text;
        const char* error;
    };
    // The last case has no children at all and reports the star points, so that check runs before
    // the Main rack check.
    const Case cases[] = {
        {LevelText("<Racks/>"), "Unrecognized XML element 'Racks' in level file"},
        {LevelText("<StyleBoard><e style=\"Goth\"/></StyleBoard>"), "Unrecognized Style 'Goth' in level file"},
        {LevelText("<racks><rack shape=\"Suit\"><list/></rack></racks>"), "incorrect XML element name in level file"},
        {LevelText("<racks><rack shape=\"Suit\"><clothingDistributionList><d item=\"Cape\"/>"
                   "</clothingDistributionList></rack></racks>"),
         "Unrecognized clothing item 'Cape' in level file"},
        {LevelText("<outfitStarPoints><p score=\"0\"/></outfitStarPoints>"),
         "Level file needs at least 5 outfitStarPoints in ascending order"},
        {LevelText("<levelStarPoints><p score=\"9\"/></levelStarPoints>"),
         "Level file needs exactly 5 levelStarPoints in ascending order"},
        {LevelText("", " numDressingRooms=\"0\""),
         "Inline, level 'Probe': numDressingRooms=\"0\" is out of range (1 to 6)"},
        {"<r><level name=\"Probe\"/></r>", "Level file needs at least 5 outfitStarPoints in ascending order"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.error, LoadError(c.text)) << c.text;
        // After each rejected load, nothing named Probe remains.
        EXPECT_EQ(nullptr, Level("Probe")) << c.text;
    }

    // Descending thresholds and a level without a Main rack.
    std::string descending = LevelText("");
    // The first "score=\"5\"" (9 characters) belongs to outfitStarPoints, so those scores become
    // 1, 2, 3, 4, 0, which is not ascending.
    descending.replace(descending.find("score=\"5\""), 9, "score=\"0\"");
    EXPECT_EQ("Level file needs at least 5 outfitStarPoints in ascending order", LoadError(descending));
    std::string noMain = LevelText("");
    // Replaces the 6 characters "\"Main\"" so that the only rack has shape Suit.
    noMain.replace(noMain.find("\"Main\""), 6, "\"Suit\"");
    EXPECT_EQ("Level file needs a Main rack", LoadError(noMain));
}

TEST_F(GameReadersTest, LevelKeepsThreeSignatureOutfits)
{
    LoadGameData();
    GameTest::LogCatcher log;
    // Five outfits are given; the load still succeeds even though the fifth names Cape, which is
    // not in the clothing data.
    LoadText(LevelText("<specialOutfits><o top=\"RedBlouse\"/><o bottom=\"BlueJeans\"/><o shoes=\"BlackBoots\"/>"
                       "<o suit=\"PinSuit\"/><o suit=\"Cape\"/></specialOutfits>"));
    const std::string logged = log.Take();
    const LevelData* level = Level("Probe");
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(3u, level->specialOutfits.size());
    // The third outfit sets only shoes, so BlackBoots lands in slot 2.
    EXPECT_EQ(Label("BlackBoots"), level->specialOutfits[2][2]);
    std::size_t dropped = 0;
    // Counts each occurrence of the message, searching again from one character past the last
    // match; the fourth and fifth outfits give two.
    for (std::size_t at = logged.find("a signature outfit beyond the third is dropped"); at != std::string::npos;
         at = logged.find("a signature outfit beyond the third is dropped", at + 1))
        ++dropped;
    EXPECT_EQ(2u, dropped) << logged;
}

#include "App/ClothingItemData.h"
#include "App/OutfitAttributeDataList.h"
#include "Framework/ResourceHandle.h"
#include "GameTestSupport.h"
#include "Platform/System/System.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

using namespace Tavrin;
using testing::ElementsAre;

namespace {

class StyleManagerTest : public GameTest::GameDataTest
{
protected:
    StyleManagerTest()
    {
        ResourceManager::Instance().LoadFile(L"Clothing");
        ResourceManager::Instance().LoadFile(L"Styles");
    }

    static const ClothingItemData* Item(const char* name) { return ResourceHandle<ClothingItemData>(name).Get(); }

    StyleManager& styles = StyleManager::Instance();
};

// What the runway pays for an outfit: each worn item's points, plus the bonus of every
// combination between a garment's attribute and another worn item's, each pair once.
int WornOutfitScore(const std::vector<std::pair<const ClothingItemData*, bool>>& worn, const Label& style)
{
    StyleManager& styles = StyleManager::Instance();
    const OutfitAttributeDataList* list = ResourceHandle<OutfitAttributeDataList>("AllAttributeCombos").Get();
    int score = 0;
    std::set<std::pair<Label, Label>> pairs;
    for (const auto& [item, asTop] : worn)
    {
        score += styles.ScoreItemForStyle(item, style, asTop);
        if (IsAccessoryType(item->type))
            continue;
        for (const Label& attribute : item->attributes)
        {
            auto partners = list->partners.find(attribute);
            if (partners == list->partners.end())
                continue;
            for (const auto& other : worn)
                if (other.first != item)
                    for (const Label& partner : partners->second)
                        if (other.first->attributes.count(partner) && !pairs.count({partner, attribute}))
                            pairs.insert({attribute, partner});
        }
    }
    for (const auto& pair : pairs)
        score += list->combos.at(pair).bonus;
    return score;
}

}

TEST_F(StyleManagerTest, ItemScoresByStyle)
{
    // Garment points by weight 10, 20, 40; accessory points 5, 10, 20; Punk weighs Leather 3,
    // Studded 1, Black 2 and Denim 7 (outside the arrays: 0); Preppy Silk 2 and Red 1.
    struct Case
    {
        const char* item;
        bool asTop;
        int punk, preppy;
    };
    const Case cases[] = {
        {"RedBlouse", true, 0, 30},  // cancels Punk; Silk 20 + Red 10
        {"BlueJeans", false, 40, 0},  // Leather 40, Denim outside the array
        {"BlackBoots", false, 50, 0},  // Leather 40 + Studded 10
        {"PinSuit", true, 30, 0},  // as a top: Studded 10 + Black 20
        {"PinSuit", false, 60, 0},  // as a bottom: Leather 40 + Black 20
        {"Shades", false, 10, 5},  // Black 10; no match: the accessory minimum
        {"Pearls", false, 5, 5},  // no attributes: the accessory minimum
        {"Cuff", false, 20, 5},  // Leather 20
        {"Clutch", false, 0, 5},  // cancels Punk: not even the minimum
        {"Fishnets", false, 25, 5},  // Leather 20 + Studded 5
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.punk, styles.ScoreItemForStyle(Item(c.item), Label("Punk"), c.asTop)) << c.item;
        EXPECT_EQ(c.preppy, styles.ScoreItemForStyle(Item(c.item), Label("Preppy"), c.asTop)) << c.item;
        EXPECT_EQ(0, styles.ScoreItemForStyle(Item(c.item), Label(), c.asTop)) << c.item;
        EXPECT_EQ(0, styles.ScoreItemForStyle(Item(c.item), Label(""), c.asTop)) << c.item;
    }
    EXPECT_EQ(0, styles.ScoreItemForStyle(nullptr, Label("Punk"), true));
    EXPECT_EQ(0, styles.GetWeightScore(0));
    EXPECT_EQ(40, styles.GetWeightScore(3));
    EXPECT_EQ(0, styles.GetWeightScore(4));
    EXPECT_EQ(0, styles.GetAccessoryWeightScore(-2));
}

TEST_F(StyleManagerTest, OutfitScoresWithCombinations)
{
    // Blouse 0 (cancelled) + jeans 40 + boots 50 + fishnets 25 + shades 10 = 125;
    // combinations Red-Denim 30 (the later pair's bonus) and Leather-Studded 50, each once.
    const std::vector<std::pair<const ClothingItemData*, bool>> outfit = {{Item("RedBlouse"), true},
                                                                          {Item("BlueJeans"), false},
                                                                          {Item("BlackBoots"), false},
                                                                          {Item("Fishnets"), false},
                                                                          {Item("Shades"), false}};
    EXPECT_EQ(205, WornOutfitScore(outfit, Label("Punk")));
    // Preppy: blouse 30 + 0 + 0 + 5 + 5 = 40, and the same 80 of combinations.
    EXPECT_EQ(120, WornOutfitScore(outfit, Label("Preppy")));
    // The suit alone, judged as top and as bottom: 30 + 60, no partner worn.
    EXPECT_EQ(90, WornOutfitScore({{Item("PinSuit"), true}, {Item("PinSuit"), false}}, Label("Punk")));
}

TEST_F(StyleManagerTest, MatchingAttributes)
{
    const Label punk("Punk");
    EXPECT_EQ((std::set<Label>{Label("Studded"), Label("Black")}),
              styles.GetMatchingAttributes(Item("PinSuit"), punk, true));
    EXPECT_EQ(2, styles.CountMatchingAttributes(Item("PinSuit"), punk, false));
    EXPECT_EQ(0, styles.CountMatchingAttributes(Item("PinSuit"), Label(), false));
    EXPECT_EQ(2, styles.CountMatchingAttributes(Item("BlueJeans"), punk, false)) << "weights play no part";
    EXPECT_EQ(2, styles.CountMatchingAttributes(Item("RedBlouse"), Label("Preppy"), true));

    // Suits match with their full set; cancelled styles never match.
    EXPECT_TRUE(styles.ItemMatchesStyle(Label("PinSuit"), punk));
    EXPECT_FALSE(styles.ItemMatchesStyle(Label("RedBlouse"), punk));
    EXPECT_FALSE(styles.ItemMatchesStyle(Label("Pearls"), punk));
    EXPECT_FALSE(styles.ItemMatchesStyle(Label("BlueJeans"), Label()));
    EXPECT_FALSE(styles.ItemMatchesStyle(Label("Cape"), punk));

    EXPECT_TRUE(styles.ItemMatchesActiveStyles(Label("Pearls"))) << "no style in play";
    styles.SetActiveStylesProvider([] { return std::set<Label>{Label("Preppy"), Label()}; });
    EXPECT_TRUE(styles.ItemMatchesActiveStyles(Label("RedBlouse")));
    EXPECT_FALSE(styles.ItemMatchesActiveStyles(Label("BlackBoots")));
    styles.SetActiveStylesProvider([] { return std::set<Label>{Label()}; });
    EXPECT_TRUE(styles.ItemMatchesActiveStyles(Label("BlackBoots"))) << "only the empty style: none in play";

    // Highest weight first, ties in the set's order.
    std::set<Label> attributes = {Label("Studded"), Label("Leather"), Label("Black"), Label("Wool")};
    auto weighted = styles.GetWeightedAttributes(attributes, punk);
    ASSERT_EQ(4u, weighted.size());
    EXPECT_EQ(std::make_pair(Label("Leather"), 3), weighted[0]);
    EXPECT_EQ(std::make_pair(Label("Black"), 2), weighted[1]);
    std::vector<Label> lowest = {weighted[2].first, weighted[3].first};
    std::vector<Label> inSetOrder;
    std::copy_if(attributes.begin(), attributes.end(), std::back_inserter(inSetOrder),
                 [](const Label& a) { return a == Label("Studded") || a == Label("Wool"); });
    EXPECT_EQ(inSetOrder, lowest);
    EXPECT_EQ(1, weighted[lowest[0] == Label("Studded") ? 2 : 3].second);

    EXPECT_EQ(L"Studs, leather and attitude.", styles.GetStyleDescription(punk));
    EXPECT_THAT(styles.GetStyleSampleItems(punk), ElementsAre(Label("BlackBoots"), Label("PinSuit")));
    EXPECT_TRUE(styles.GetStyleAttributes(Label("Goth")).empty());
    EXPECT_EQ(0, styles.GetAttributeWeight(Label("Wool"), punk));
}

TEST_F(StyleManagerTest, OutroTally)
{
    EXPECT_EQ(L"Not Found", styles.PopMostCountedAttribute());
    EXPECT_EQ(L"Not Found", styles.PopLeastCountedAttribute());

    styles.TrackOutroAttributes({Label("a"), Label("b"), Label("c")});
    for (const char* counted : {"a", "b", "a", "b", "untracked"})
        styles.CountOutroAttribute(Label(counted));
    EXPECT_EQ(0u, styles.GetOutroTally().count(Label("untracked")));
    // a and b tie at 2: the first in key order wins; then c is the least.
    const Label first = std::min(Label("a"), Label("b"));
    const Label second = first == Label("a") ? Label("b") : Label("a");
    EXPECT_EQ(WidenBytes(first.GetText()), styles.PopMostCountedAttribute());
    EXPECT_EQ(L"c", styles.PopLeastCountedAttribute());
    EXPECT_EQ(WidenBytes(second.GetText()), styles.PopLeastCountedAttribute());
    EXPECT_EQ(L"Not Found", styles.PopMostCountedAttribute());

    // Equal counts: the least-counted walk takes the last in key order.
    styles.TrackOutroAttributes({Label("x"), Label("y")});
    EXPECT_EQ(WidenBytes(std::max(Label("x"), Label("y")).GetText()), styles.PopLeastCountedAttribute());
    styles.ClearOutroTally();
    EXPECT_TRUE(styles.GetOutroTally().empty());
}

// A level's tip pairs two attributes its styles love; with none that fits, any combination.
TEST_F(StyleManagerTest, RandomCombinationForStylesPairsAttributesTheyLove)
{
    struct Case
    {
        std::set<Label> styles;
        std::set<int> ids;
    };
    for (const Case& c :
         {Case{{Label("Punk")}, {1}}, Case{{Label("Preppy")}, {4}}, Case{{Label("Punk"), Label("Preppy")}, {1, 3, 4}},
          Case{{}, {1, 3, 4}}, Case{{Label("Nobody")}, {1, 3, 4}}})
    {
        std::set<int> ids;
        for (int i = 0; i < 200; ++i)
            ids.insert(styles.GetRandomAttributeCombo(c.styles).id);
        EXPECT_EQ(c.ids, ids) << c.styles.size() << " styles, first "
                              << (c.styles.empty() ? "-" : c.styles.begin()->GetText());
    }
}

TEST_F(StyleManagerTest, RandomCombinationAndAnEmptyList)
{
    std::set<int> ids;
    for (int i = 0; i < 200; ++i)
        ids.insert(styles.GetRandomAttributeCombo().id);
    EXPECT_EQ((std::set<int>{1, 3, 4}), ids) << "(Red, Denim) is held by the third combination";

    // A list without combinations, and no list at all, give the default combination.
    delete &ResourceManager::Instance();
    RegisterGameResourceFactories();
    GameTest::LoadText("<r><AttributeCombos name=\"AllAttributeCombos\"/></r>");
    AttributeCombo none = styles.GetRandomAttributeCombo();
    EXPECT_EQ(L"Not Found", none.desc);
    EXPECT_EQ(0, none.bonus);
    EXPECT_EQ(0, none.id);
    delete &ResourceManager::Instance();
    EXPECT_EQ(L"Not Found", styles.GetRandomAttributeCombo().desc);
}

// Every level of the built data set can be won, and its stars follow the difficulty curve: each
// level's racks and style board played through the game's own level rules and scoring.
#include "App/ClothingItemData.h"
#include "Main/GameResourceFactories.h"
#include "App/LevelData.h"
#include "App/OutfitScoring.h"
#include "App/StageData.h"
#include "App/StyleManager.h"
#include "Application/Looper.h"
#include "Base/Random.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Main/Application.h"
#include "Platform/System/System.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/Rack.h"
#include "Play/RackItem.h"
#include "Play/RunwayScoring.h"
#include "Play/ScoreManager.h"
#include "Scene/Tree/SceneApplicationMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BuiltWorld.h"
#include "DataCheckLists.h"
#include "support/TestSupport.h"

using namespace Tavrin;

namespace {

using Worn = std::array<const ClothingItemData*, ClothingTypeCount>;

bool IsValidType(int type)
{
    return type >= 0 && type < ClothingTypeCount;
}

// The points of an item for a style; a suit counts as a top and again as a bottom.
int ItemPoints(const ClothingItemData* item, const Label& style)
{
    StyleManager& styles = StyleManager::Instance();
    if (item->type == ClothingSuit)
        return styles.ScoreItemForStyle(item, style, true) + styles.ScoreItemForStyle(item, style, false);
    return styles.ScoreItemForStyle(item, style, false);
}

// The clothing the level's racks can hand out, by type.
std::array<std::vector<const ClothingItemData*>, ClothingTypeCount> RackItems(const LevelData& level)
{
    std::array<std::vector<const ClothingItemData*>, ClothingTypeCount> items;
    std::set<const ClothingItemData*> seen;
    for (const RackData& rack : level.racks)
        for (const ClothingDistribution& entry : rack.distribution)
            if (const ClothingItemData* item = ResourceHandle<ClothingItemData>(entry.item).Get())
                if (entry.frequency > 0 && IsValidType(item->type) && seen.insert(item).second)
                    items[size_t(item->type)].push_back(item);
    return items;
}

// The rack item of the type with the most points for the style (best), or the fewest among
// those that suit it at all (not best); null when there is none.
const ClothingItemData* Pick(const std::vector<const ClothingItemData*>& items, const Label& style, bool best)
{
    const ClothingItemData* chosen = nullptr;
    int chosenPoints = 0;
    for (const ClothingItemData* item : items)
    {
        const int points = ItemPoints(item, style);
        if (!best && points <= 0)
            continue;
        if (!chosen || (best ? points > chosenPoints : points < chosenPoints))
        {
            chosen = item;
            chosenPoints = points;
        }
    }
    return chosen;
}

int Final(const Worn& worn, const Label& style)
{
    OutfitToScore outfit;
    outfit.worn = worn;
    outfit.style = style;
    return ScoreOutfit(outfit).Final();
}

// The best garments of the racks for the style: a top and a bottom, or a suit when it earns
// more, and shoes. Accessories (they reach the racks during play), combinations and chain
// bonuses only add to this.
int BestOutfit(const std::array<std::vector<const ClothingItemData*>, ClothingTypeCount>& items, const Label& style)
{
    Worn separates{};
    separates[ClothingTop] = Pick(items[ClothingTop], style, true);
    separates[ClothingBottom] = Pick(items[ClothingBottom], style, true);
    separates[ClothingShoes] = Pick(items[ClothingShoes], style, true);
    Worn suit{};
    suit[ClothingSuit] = Pick(items[ClothingSuit], style, true);
    suit[ClothingShoes] = separates[ClothingShoes];
    return std::max(Final(separates, style), suit[ClothingSuit] ? Final(suit, style) : 0);
}

// An ordinary outfit: the weakest top, bottom and shoes of the racks that still suit the style;
// -1 when the racks lack one.
int OrdinaryOutfit(const std::array<std::vector<const ClothingItemData*>, ClothingTypeCount>& items, const Label& style)
{
    Worn worn{};
    for (int type : {ClothingTop, ClothingBottom, ClothingShoes})
        if (!(worn[size_t(type)] = Pick(items[size_t(type)], style, false)))
            return -1;
    return Final(worn, style);
}

struct Figures
{
    int best = 0;  // the best outfits of the whole board
    int ordinary = 0;  // the lowest ordinary outfit of the board's styles
};

// The faults that keep the level from being won, by the level's own thresholds.
std::vector<std::string> CheckWinnable(const LevelData& level, Figures& figures)
{
    std::vector<std::string> faults;
    const std::string name = ToNarrow(level.name);
    const auto items = RackItems(level);
    figures = Figures();
    for (const StyleEntry& entry : level.styleBoard)
        figures.best += BestOutfit(items, entry.style);
    figures.ordinary = -1;
    for (const Label& style : level.styles)
    {
        const int ordinary = OrdinaryOutfit(items, style);
        if (ordinary < 0)
            faults.push_back(name + ": the racks lack a top, a bottom or shoes that suit " + style.GetText());
        else if (figures.ordinary < 0 || ordinary < figures.ordinary)
            figures.ordinary = ordinary;
    }
    if (level.levelStarPoints.size() < 3 || level.outfitStarPoints.empty())
    {
        faults.push_back(name + ": has too few star thresholds");
        return faults;
    }
    if (figures.best < level.levelStarPoints[2])
        faults.push_back(name + ": cannot be won: the best outfits of its racks score " + std::to_string(figures.best) +
                         ", the third level star needs " + std::to_string(level.levelStarPoints[2]));
    if (figures.ordinary >= 0 && figures.ordinary < level.outfitStarPoints[0])
        faults.push_back(name + ": an ordinary outfit scores " + std::to_string(figures.ordinary) +
                         ", the first outfit star needs " + std::to_string(level.outfitStarPoints[0]));
    return faults;
}

// How a scripted player picks: an ordinary one takes a random item that shares an attribute with
// the style (any item of the kind when none does) and no accessories; a skilled one takes the
// item with the most points, a suit when it beats the top and the bottom, and every accessory
// that earns more than the least an accessory earns.
enum class Player
{
    Ordinary,
    Skilled
};

// One level played headless through the game's own rules: its racks (weighted draws, the
// styles in play, suits and accessories hung as the level hangs them), its dressing rooms and
// style board, the runway's scoring of each outfit and the level's chains. Every model walks as
// soon as she is dressed; the clock is left out (the generator's plays cover it).
class LevelRun
{
public:
    LevelRun(const LevelData& data, Player player, unsigned seed) : player(player), random(seed)
    {
        DestroyRandomStreams();
        CreateRandomStreams(int(seed));
        current = std::make_unique<ScopedCurrentMode>(mode.get());
        mode->Enter();
        level = new GameLevel(&data, nullptr);
        mode->Add(level);
        level->LayOutDressingRooms();
        FillRacks();
    }

    ~LevelRun()
    {
        // The level's objects go while their mode is still current.
        mode.reset();
        current.reset();
    }

    // Plays until every model has walked; the level's score.
    int Play()
    {
        for (int guard = 0; guard < 1000; ++guard)
        {
            // The rooms in turn: a dressed model walks, the first one missing something gets it;
            // when the racks have nothing she lacks, the first model walks as she stands.
            DressingRoom* stuck = nullptr;
            bool acted = false;
            for (DressingRoom* room : RoomsInTurn())
            {
                Customer* customer = room->GetOccupant();
                if (!customer)
                    continue;
                if (customer->IsOutfitComplete())
                {
                    if (player == Player::Skilled)
                        while (AddAccessory(customer))
                        {
                        }
                    Walk(room, customer);
                }
                else if (!DressNext(customer))
                {
                    stuck = stuck ? stuck : room;
                    continue;
                }
                acted = true;
                break;
            }
            if (acted)
                continue;
            if (!stuck)
                return GetScoreManager()->GetScore();
            Walk(stuck, stuck->GetOccupant());
        }
        ADD_FAILURE() << "the level does not end";
        return GetScoreManager()->GetScore();
    }

private:
    // An ordinary player goes from room to room; a skilled one first dresses the model the racks
    // now dress best.
    std::vector<DressingRoom*> RoomsInTurn() const
    {
        std::vector<DressingRoom*> rooms;
        for (DressingRoom* room : level->GetDressingRooms())
            if (room->GetOccupant())
                rooms.push_back(room);
        if (player == Player::Skilled)
            std::stable_sort(rooms.begin(), rooms.end(), [this](DressingRoom* a, DressingRoom* b) {
                return Prospect(a->GetOccupant()) > Prospect(b->GetOccupant());
            });
        return rooms;
    }

    // The garment points the racks and what she wears give her now, slot by slot.
    int Prospect(Customer* customer) const
    {
        const Label style = customer->GetDressingRoom()->GetStyleEntry().style;
        const auto best = [&](int type) {
            int points = 0;
            for (RackItem* item : Available(type))
                points = std::max(points, Points(item, style));
            if (const ClothingItem* worn = customer->GetWornItem(ClothingType(type)))
                points = std::max(points, ItemPoints(&worn->GetData(), style));
            return points;
        };
        return std::max(best(ClothingTop) + best(ClothingBottom), best(ClothingSuit)) + best(ClothingShoes);
    }

    void FillRacks()
    {
        for (Rack* rack : level->GetRacks())
            rack->OnUpdate(0.0f);
    }

    std::vector<RackItem*> Available(int type) const
    {
        std::vector<RackItem*> items;
        for (Rack* rack : level->GetRacks())
            for (RackItem* item : rack->GetItems())
                if (item->IsAvailable() && item->IsOfType(type))
                    items.push_back(item);
        return items;
    }

    int Points(RackItem* item, const Label& style) const
    {
        return ItemPoints(&item->GetClothingItem()->GetData(), style);
    }

    RackItem* Choose(const std::vector<RackItem*>& items, const Label& style)
    {
        if (items.empty())
            return nullptr;
        if (player == Player::Skilled)
            return *std::max_element(items.begin(), items.end(),
                                     [&](RackItem* a, RackItem* b) { return Points(a, style) < Points(b, style); });
        std::vector<RackItem*> fitting;
        for (RackItem* item : items)
            if (StyleManager::Instance().ItemMatchesStyle(item->GetClothingItem()->GetItemName(), style))
                fitting.push_back(item);
        const std::vector<RackItem*>& from = fitting.empty() ? items : fitting;
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    }

    // Puts one more garment on her; false when she is dressed or nothing of what she lacks is free.
    bool DressNext(Customer* customer)
    {
        if (customer->IsOutfitComplete())
            return false;
        const Label style = customer->GetDressingRoom()->GetStyleEntry().style;
        const bool separates = customer->GetTop() || customer->GetBottom();
        RackItem* item = nullptr;
        if (!customer->GetSuit() && !separates)
        {
            // Top or suit first: a skilled player takes the suit when it beats the best pair.
            std::vector<RackItem*> tops = Available(ClothingTop);
            const std::vector<RackItem*> suits = Available(ClothingSuit);
            if (player == Player::Skilled && !suits.empty())
            {
                RackItem* suit = Choose(suits, style);
                RackItem* top = Choose(tops, style);
                RackItem* bottom = Choose(Available(ClothingBottom), style);
                const int pair = (top ? Points(top, style) : 0) + (bottom ? Points(bottom, style) : 0);
                item = Points(suit, style) > pair || !top || !bottom ? suit : top;
            }
            else
            {
                tops.insert(tops.end(), suits.begin(), suits.end());
                item = Choose(tops, style);
            }
        }
        else if (separates && !customer->GetBottom())
            item = Choose(Available(ClothingBottom), style);
        else if (separates && !customer->GetTop())
            item = Choose(Available(ClothingTop), style);
        else
            item = Choose(Available(ClothingShoes), style);
        if (!item)
            return false;
        Wear(customer, item);
        return true;
    }

    bool AddAccessory(Customer* customer)
    {
        const Label style = customer->GetDressingRoom()->GetStyleEntry().style;
        const int least = StyleManager::Instance().GetAccessoryWeightScore(1);
        for (int type = ClothingGlasses; type < ClothingTypeCount; ++type)
        {
            if (customer->GetWornItem(ClothingType(type)))
                continue;
            RackItem* best = Choose(Available(type), style);
            if (best && Points(best, style) > least)
            {
                Wear(customer, best);
                return true;
            }
        }
        return false;
    }

    // A click on the item and one on her, as the player's hand does it.
    static void Wear(Customer* customer, RackItem* item)
    {
        item->BeginDrag();
        customer->AddItem(item);
        item->AnnounceDroppedOff();
        item->PutBack();
    }

    // She leaves her room; the runway scores her outfit and the level its chains, as after a walk.
    void Walk(DressingRoom* room, Customer* customer)
    {
        room->SendOccupantToRunway();
        const WalkScore score =
            ScoreWalk(WalkOutfitOf(*customer), [this](int final) { return level->GetOutfitStarRating(final); });
        if (!score.score.incomplete)
            level->IncrementModelChain();
        const int modelBonus = level->GetModelChainBonus();
        level->AdvanceStyleChain(score.score.incomplete ? Label() : customer->GetOutfitStyle());
        const int styleBonus = level->GetStyleChainBonus();
        level->AddScore(score.score.Final());
        level->AddScore(modelBonus);
        level->AddScore(styleBonus);
        level->AddScore(score.signatureBonus);
        level->FillEmptyDressingRooms();
        customer->Remove();
        level->AdjustTimerHold(-1);
        FillRacks();
    }

    Player player;
    std::mt19937 random;
    std::unique_ptr<SceneApplicationMode> mode = std::make_unique<SceneApplicationMode>();
    std::unique_ptr<ScopedCurrentMode> current;
    GameLevel* level = nullptr;
};

// The median score of a few plays of the level.
int MedianPlay(const LevelData& data, Player player, int plays)
{
    std::vector<int> scores;
    for (int k = 0; k < plays; ++k)
        scores.push_back(LevelRun(data, player, unsigned(1 + k)).Play());
    std::sort(scores.begin(), scores.end());
    return scores[scores.size() / 2];
}

// The median scores of ordinary and skilled play of one level.
struct CurvePlay
{
    int ordinary = 0;
    int skilled = 0;
};

// Where the level's stars break the curve: skilled play must win, ordinary play must stay under
// the fifth star, and in the first stage it must win too.
std::vector<std::string> CurveFaults(const LevelData& level, int stage, const CurvePlay& play)
{
    std::vector<std::string> faults;
    const std::string name = ToNarrow(level.name);
    const int win = level.levelStarPoints[2];
    const int fifth = level.levelStarPoints[4];
    if (play.skilled < win)
        faults.push_back(name + ": skilled play scores " + std::to_string(play.skilled) + ", the win needs " +
                         std::to_string(win));
    if (play.ordinary >= fifth)
        faults.push_back(name + ": ordinary play scores " + std::to_string(play.ordinary) + ", the fifth star needs " +
                         std::to_string(fifth));
    if (stage == 1 && play.ordinary < win)
        faults.push_back(name + ": ordinary play scores " + std::to_string(play.ordinary) +
                         " in the first stage, the win needs " + std::to_string(win));
    return faults;
}

// The game's clothing, styles, tuning values, stages and levels, loaded from the built data.
class Winnability : public BuiltWorldTest
{
protected:
    void SetUp() override
    {
        BuiltWorldTest::SetUp();
        if (!Loaded())
            return;
        levels = world.levels;
        for (size_t stage = 0; stage < world.stages.size(); ++stage)
            stages.insert(stages.end(), world.stages[stage].size(), int(stage) + 1);
    }

    std::vector<const LevelData*> levels;
    std::vector<int> stages;  // of each level of the stages, in the same order
};

}

TEST_F(Winnability, EveryLevelCanBeWonWithTheBestOfItsRacks)
{
    ASSERT_GE(levels.size(), size_t(StageCount * 5));
    std::vector<std::string> faults;
    std::printf("%-16s %7s %7s %9s %9s\n", "level", "best", "3 stars", "ordinary", "1st star");
    for (const LevelData* level : levels)
    {
        Figures figures;
        for (const std::string& fault : CheckWinnable(*level, figures))
            faults.push_back(fault);
        std::printf("%-16s %7d %7d %9d %9d\n", ToNarrow(level->name).c_str(), figures.best,
                    level->levelStarPoints.size() > 2 ? level->levelStarPoints[2] : -1, figures.ordinary,
                    level->outfitStarPoints.empty() ? -1 : level->outfitStarPoints[0]);
    }
    std::string report;
    for (const std::string& fault : faults)
        report += "  " + fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " levels cannot be won:\n" << report;
}

// A level asking one point more than its racks allow, for the win and for the first outfit
// star, is refused for both, with its name.
TEST_F(Winnability, ALevelOutOfReachIsReported)
{
    ASSERT_FALSE(levels.empty());
    LevelData level = *levels.front();
    Figures figures;
    ASSERT_TRUE(CheckWinnable(level, figures).empty());
    level.levelStarPoints[2] = figures.best + 1;
    level.outfitStarPoints[0] = figures.ordinary + 1;
    const std::vector<std::string> faults = CheckWinnable(level, figures);
    ASSERT_EQ(2u, faults.size());
    const std::string name = ToNarrow(level.name);
    EXPECT_EQ(name + ": cannot be won: the best outfits of its racks score " + std::to_string(figures.best) +
                  ", the third level star needs " + std::to_string(figures.best + 1),
              faults[0]);
    EXPECT_EQ(name + ": an ordinary outfit scores " + std::to_string(figures.ordinary) +
                  ", the first outfit star needs " + std::to_string(figures.ordinary + 1),
              faults[1]);

    // Racks without shoes that suit the board leave no ordinary outfit and no complete best one.
    level = *levels.front();
    for (RackData& rack : level.racks)
        rack.distribution.erase(std::remove_if(rack.distribution.begin(), rack.distribution.end(),
                                               [](const ClothingDistribution& entry) {
                                                   const ClothingItemData* item =
                                                       ResourceHandle<ClothingItemData>(entry.item).Get();
                                                   return item && item->type == ClothingShoes;
                                               }),
                                rack.distribution.end());
    const std::vector<std::string> shoeless = CheckWinnable(level, figures);
    EXPECT_EQ(0, figures.best);
    EXPECT_EQ(level.styles.size() + 1, shoeless.size());
}

// The curve, played through the game's own level rules and scoring: skilled play wins every
// level; ordinary play passes every level of the first stage, never reaches the fifth star, and
// fails most levels of the last two stages.
TEST_F(Winnability, TheDifficultyCurveHoldsInPlay)
{
    ASSERT_EQ(levels.size() - DataCheckLists::ExtraLevels().size(), stages.size());
    constexpr int plays = 21;
    std::vector<std::string> faults;
    int lateLevels = 0;
    int latePassed = 0;
    std::printf("%-16s %6s %9s %8s %8s %8s\n", "level", "stage", "ordinary", "skilled", "3 stars", "5 stars");
    for (size_t k = 0; k < stages.size(); ++k)
    {
        const LevelData& level = *levels[k];
        ASSERT_EQ(5u, level.levelStarPoints.size()) << ToNarrow(level.name);
        const CurvePlay play{MedianPlay(level, Player::Ordinary, plays), MedianPlay(level, Player::Skilled, plays)};
        std::printf("%-16s %6d %9d %8d %8d %8d\n", ToNarrow(level.name).c_str(), stages[k], play.ordinary, play.skilled,
                    level.levelStarPoints[2], level.levelStarPoints[4]);
        for (const std::string& fault : CurveFaults(level, stages[k], play))
            faults.push_back(fault);
        if (stages[k] >= StageCount - 1)
        {
            ++lateLevels;
            latePassed += play.ordinary >= level.levelStarPoints[2];
        }
    }
    EXPECT_LT(2 * latePassed, lateLevels) << "ordinary play passes most levels of the last two stages";
    std::string report;
    for (const std::string& fault : faults)
        report += "  " + fault + "\n";
    EXPECT_TRUE(faults.empty()) << report;
}

// Stars that skilled play misses, that ordinary play reaches, or a first-stage win out of
// ordinary play's reach are each reported with the level's name.
TEST_F(Winnability, CurveFaultsNameTheLevel)
{
    ASSERT_FALSE(levels.empty());
    LevelData level = *levels.front();
    level.levelStarPoints = {100, 200, 300, 400, 500};
    const std::string name = ToNarrow(level.name);
    struct Case
    {
        int stage;
        CurvePlay play;
        std::vector<std::string> faults;
    };
    for (const Case& c :
         {Case{1, {300, 450}, {}}, Case{5, {250, 300}, {}},
          Case{5, {250, 299}, {name + ": skilled play scores 299, the win needs 300"}},
          Case{5, {500, 600}, {name + ": ordinary play scores 500, the fifth star needs 500"}},
          Case{1, {299, 450}, {name + ": ordinary play scores 299 in the first stage, the win needs 300"}},
          Case{2, {299, 450}, {}}})
        EXPECT_EQ(c.faults, CurveFaults(level, c.stage, c.play))
            << "stage " << c.stage << ", ordinary " << c.play.ordinary << ", skilled " << c.play.skilled;
}

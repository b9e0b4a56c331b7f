/*
 * Checks how numeric attributes in game data files are read: each is whole or finite text, or it
 * is refused, clamped or dropped with a log line. CheckRows drives most tests by putting each
 * hostile value in turn into one attribute of a base file. It loads the result afresh, counts the
 * bytes allocated and the time taken, then compares the refusal or the value read back with the
 * row's expected outcome. Further tests cover the parsers on their own, saturating point sums,
 * counts capped by the rack layouts, and a hostile level that must load, start and play within a
 * memory limit.
 */
#include "App/ClothingItemData.h"
#include "App/DataNumbers.h"
#include "App/LevelData.h"
#include "App/LevelStats.h"
#include "App/OutfitAttributeDataList.h"
#include "App/OutfitScoring.h"
#include "App/StageData.h"
#include "App/StyleData.h"
#include "Base/AttributeContainer.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"
#include "AllocationCount.h"
#include "GameTestSupport.h"
#include "Play/LevelTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Tavrin;
using GameTest::LoadError;

namespace {

// Every numeric attribute is tried at each of these, in this order.
const char* const hostileValues[] = {"0", "-1", "2147483647", "99999999999", "nan", "inf", "7px"};
// Must equal the number of entries in hostileValues, since each FieldRow holds one outcome per
// hostile value, in the same column order.
constexpr int HostileCount = 7;

// Memory a load of one of these small files may ask for, in bytes.
constexpr std::uint64_t LoadAllocationLimit = 1u << 20;

// One attribute of a file: its text in the base file (name="value"), the value read back after
// a load that succeeds, and what each hostile value does: "R" refuses the file, "=N" reads N
// with no log line, "~N" reads N with a log line naming the attribute (clamped or dropped).
struct FieldRow
{
    // Exact text looked up in the base file; the part before '=' is taken as the attribute's name,
    // and the spot must come first among matches because only the first match is replaced.
    std::string spot;
    // Reads the loaded value back as a double; it is called only after a load that reports no
    // error.
    std::function<double()> read;
    // The first character selects the check ('R', '=' or '~'); the rest is parsed with stod, so
    // "~3600" expects 3600.
    const char* outcomes[HostileCount];
};

// Replaces only the first occurrence; when `from` is absent it records a failure and returns the
// text unchanged, so the load that follows tests the base file again.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A file loads once until it is unloaded: each text is loaded afresh under the same file name.
std::string LoadAfresh(const std::string& text)
{
    // LoadError loads the text under the name Inline, which refusal messages are expected to name;
    // unloading first makes each call a real load instead of a no-op on an already loaded file.
    ResourceManager::Instance().UnloadFile(L"Inline");
    return LoadError(text);
}

// The base file must load cleanly before any row is tried, so a later failure can be traced to the
// substituted value alone.
void CheckRows(const std::string& base, const std::vector<FieldRow>& rows)
{
    ASSERT_EQ("", LoadAfresh(base)) << base;
    for (const FieldRow& row : rows)
    {
        // For example "maxTime=\"60\"" gives "maxTime".
        const std::string attribute = row.spot.substr(0, row.spot.find('='));
        for (int i = 0; i < HostileCount; ++i)
        {
            // Row "maxTime=\"60\"" with column 2 turns the file's text into maxTime="2147483647".
            const std::string text = Replaced(base, row.spot, attribute + "=\"" + hostileValues[i] + "\"");
            SCOPED_TRACE(row.spot + " -> " + hostileValues[i]);
            // Created before the load so that any log line the load writes is captured for the '~'
            // check.
            GameTest::LogCatcher log;
            const auto start = std::chrono::steady_clock::now();
            // The counter is created just before the load and its total is read right after, so
            // the bytes measured are those the load alone asked for.
            const TestSupport::AllocationCount allocated(LoadAllocationLimit, "a load of a small file");
            const std::string error = LoadAfresh(text);
            const std::uint64_t bytes = allocated.Bytes();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const std::string logged = log.Take();
            // Counted: what a number asks for (a bag of its size, a slot or a room each) is never
            // made before the number is capped. The clock guards a hang only.
            EXPECT_LT(bytes, LoadAllocationLimit) << "the load of a small file, no count run through";
            EXPECT_LT(seconds, 30.0) << "a hang";
            const std::string outcome = row.outcomes[i];
            // A refusal must name both the attribute with its opening quote and the file; the
            // value is not read back, because nothing was loaded.
            if (outcome == "R")
            {
                EXPECT_NE(std::string::npos, error.find(attribute + "=\""))
                    << "refused, naming the attribute: " << error;
                EXPECT_NE(std::string::npos, error.find("Inline")) << "and the file: " << error;
                continue;
            }
            ASSERT_EQ("", error);
            EXPECT_DOUBLE_EQ(std::stod(outcome.substr(1)), row.read());
            // The log must quote the attribute with the hostile value itself, for example
            // maxTime="99999999999, so a line about some other attribute does not count.
            const bool loggedIt = logged.find(attribute + "=\"" + hostileValues[i]) != std::string::npos;
            EXPECT_EQ(outcome[0] == '~', loggedIt) << logged;
        }
    }
}

// Fixture for the data file tests; Probe reads the level named Probe from whatever file was loaded
// last.
class DataNumbersTest : public GameTest::GameDataTest
{
protected:
    // When the level is missing it records a failure and returns a default-built level, so the
    // read lambdas never dereference null.
    static const LevelData& Probe()
    {
        static const LevelData none;
        const LevelData* level = ResourceHandle<LevelData>("Probe").Get();
        EXPECT_NE(nullptr, level);
        return level ? *level : none;
    }

    // A level that loads cleanly; each attribute's name and value pair appears once, so every spot
    // in the rows below selects a single attribute.
    static const std::string levelText;
};

const std::string DataNumbersTest::levelText =
    "<r><level name=\"Probe\" numDressingRooms=\"3\" accessoryAppearPt=\"10\" maxTime=\"60\" startTime=\"50\" "
    "modelTimeBonus=\"10\" goodOutfitMinScore=\"5\">"
    "<outfitStarPoints><p score=\"11\"/><p score=\"12\"/><p score=\"13\"/><p score=\"14\"/><p score=\"15\"/>"
    "</outfitStarPoints><levelStarPoints><p score=\"21\"/><p score=\"22\"/><p score=\"23\"/><p score=\"24\"/>"
    "<p score=\"25\"/></levelStarPoints><racks><rack shape=\"Main\" numSlots=\"4\" maxItems=\"4\">"
    "<clothingDistributionList><d item=\"RedBlouse\" frequency=\"2\"/><d item=\"BlueJeans\" frequency=\"3\"/>"
    "</clothingDistributionList></rack></racks>"
    "<specialOutfits><o top=\"RedBlouse\" bottom=\"BlueJeans\"/></specialOutfits></level></r>";

}

// The range's arguments, as the cases bear out, are minimum, maximum, then the rule below the
// minimum and the rule above it: "-6" is refused while "6" and a 20-digit number clamp to 5.
TEST_F(DataNumbersTest, NumbersAreWholeOrFiniteTextOrRefused)
{
    const DataSource source{L"File", "thing 'T'"};
    const DataRange<int> ints{-5, 5, OutOfRange::Refuse, OutOfRange::Clamp};
    struct IntCase
    {
        const wchar_t* text;
        int read;  // INT_MIN for refused
    };
    // Any outcome other than a clamp or a value inside -5 to 5 is a refusal, so INT_MIN cannot be
    // confused with a value read.
    constexpr int refused = std::numeric_limits<int>::min();
    const IntCase intCases[] = {
        {L"3", 3},         {L" +4 ", 4},       {L"-5", -5},
        {L"-0", 0},        {L"6", 5},          {L"99999999999999999999", 5},
        {L"-6", refused},  {L"", refused},     {L"-", refused},
        {L"1.0", refused}, {L"12px", refused}, {L"0x3", refused},
        {L"--1", refused}, {L"1 2", refused},
    };
    for (const IntCase& c : intCases)
    {
        // If the parser throws, read keeps the sentinel and the case's expected value must be the
        // sentinel too.
        int read = refused;
        try
        {
            read = ParseDataInt(c.text, "n", ints, source);
        }
        catch (const std::runtime_error& error)
        {
            // A refusal message starts with the source's file and thing, then the attribute's name
            // and an opening quote.
            EXPECT_EQ(0u, std::string(error.what()).find("File, thing 'T': n=\"")) << error.what();
        }
        EXPECT_EQ(c.read, read) << ToNarrow(c.text);
    }

    // The rules here are reversed: "-3" clamps to 0, while "10.5" is refused, as are NaN,
    // infinities, values beyond float such as 1e39, hex floats and comma decimals.
    const DataRange<float> floats{0.0f, 10.0f, OutOfRange::Clamp, OutOfRange::Refuse};
    struct FloatCase
    {
        const wchar_t* text;
        float read;  // -1 for refused
    };
    const FloatCase floatCases[] = {
        {L"2.5", 2.5f},    {L" 1e1", 10.0f}, {L"+.5", 0.5f}, {L"-3", 0.0f},  {L"10.5", -1}, {L"nan", -1}, {L"-inf", -1},
        {L"infinity", -1}, {L"1e39", -1},    {L"1e400", -1}, {L"0x1p3", -1}, {L"2,5", -1},  {L"", -1},    {L"+-1", -1},
    };
    for (const FloatCase& c : floatCases)
    {
        // The range clamps below to 0, so -1 can never be a value read and marks a refusal.
        float read = -1;
        try
        {
            read = ParseDataFloat(c.text, "f", floats, source);
        }
        catch (const std::runtime_error&)
        {
        }
        EXPECT_EQ(c.read, read) << ToNarrow(c.text);
    }

    // An absent attribute gives the fallback.
    EXPECT_EQ(9, ReadDataInt(AttributeContainer(), L"n", 9, ints, source));
}

// AddSaturated holds at the int limits even when the second operand is a long long extreme: top
// plus the largest long long stays top.
TEST_F(DataNumbersTest, PointSumsSaturate)
{
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    EXPECT_EQ(top, AddSaturated(top - 1, 5));
    EXPECT_EQ(top, AddSaturated(top, std::numeric_limits<long long>::max()));
    EXPECT_EQ(bottom, AddSaturated(bottom + 1, -5));
    EXPECT_EQ(bottom, AddSaturated(5, std::numeric_limits<long long>::min()));
    EXPECT_EQ(7, AddSaturated(3, 4));

    // Two scores of top-10 would pass the int maximum; the per-style sum stays at top.
    LevelStats& stats = LevelStats::Instance();
    stats.AddOutfitScore(top - 10, Label("Punk"));
    stats.AddOutfitScore(top - 10, Label("Punk"));
    EXPECT_EQ(top, stats.GetStyleScoreSums().at(Label("Punk")));

    // Combination bonuses raised in code past what the reader accepts: the outfit's score holds
    // at the top instead of wrapping below zero.
    ResourceManager::Instance().LoadFile(L"Clothing");
    ResourceManager::Instance().LoadFile(L"Styles");
    // The loaded combinations are edited in place to set bonuses higher than the file reader would
    // accept.
    auto* combos =
        const_cast<OutfitAttributeDataList*>(ResourceHandle<OutfitAttributeDataList>("AllAttributeCombos").Get());
    ASSERT_NE(nullptr, combos);
    for (auto& entry : combos->combos)
        entry.second.bonus = top - 100;
    OutfitToScore outfit;
    outfit.style = Label("Punk");
    for (const char* name : {"PinSuit", "BlackBoots"})
    {
        const ClothingItemData* item = ResourceHandle<ClothingItemData>(name).Get();
        ASSERT_NE(nullptr, item);
        // Each item goes in the slot indexed by its clothing type.
        outfit.worn[size_t(item->type)] = item;
    }
    // Accessory points and two matched combinations, each with a bonus near the int maximum, push
    // the raw total far past it.
    outfit.accessoryPoints = 1000;
    outfit.matchedCombos = {{Label("Studded"), Label("Leather")}, {Label("Red"), Label("Denim")}};
    EXPECT_EQ(top, ScoreOutfit(outfit).Final());
}

TEST_F(DataNumbersTest, LevelNumbers)
{
    LoadGameData();
    // Probe is looked up again on each call because every load replaces the level; the rack is
    // returned by value.
    const auto rack = [] { return Probe().racks.at(0); };
    // A dropped entry is not found, so 0 is returned; this is the 0 that the "~0" outcomes for 0
    // and -1 expect.
    const auto jeansFrequency = [rack] {
        for (const ClothingDistribution& entry : rack().distribution)
            if (entry.item == Label("BlueJeans"))
                return double(entry.frequency);
        return 0.0;
    };
    // Columns: 0, -1, largest int, beyond int, nan, inf, junk.
    CheckRows(
        levelText,
        {
            {"numDressingRooms=\"3\"", [] { return Probe().numDressingRooms; }, {"R", "R", "R", "R", "R", "R", "R"}},
            {"accessoryAppearPt=\"10\"",
             [] { return Probe().accessoryAppearPt; },
             {"=0", "R", "R", "R", "R", "R", "R"}},
            {"goodOutfitMinScore=\"5\"",
             [] { return Probe().goodOutfitMinScore; },
             {"=0", "R", "R", "R", "R", "R", "R"}},
            {"maxTime=\"60\"", [] { return Probe().maxTime; }, {"=0", "R", "~3600", "~3600", "R", "R", "R"}},
            {"startTime=\"50\"", [] { return Probe().startTime; }, {"=0", "R", "~3600", "~3600", "R", "R", "R"}},
            {"modelTimeBonus=\"10\"",
             [] { return Probe().modelTimeBonus; },
             {"=0", "R", "~3600", "~3600", "R", "R", "R"}},
            {"score=\"11\"", [] { return Probe().outfitStarPoints.at(0); }, {"=0", "R", "R", "R", "R", "R", "R"}},
            {"score=\"21\"", [] { return Probe().levelStarPoints.at(0); }, {"=0", "R", "R", "R", "R", "R", "R"}},
            {"numSlots=\"4\"", [rack] { return rack().numSlots; }, {"R", "R", "~8", "~8", "R", "R", "R"}},
            {"maxItems=\"4\"", [rack] { return rack().maxItems; }, {"=0", "R", "~8", "~8", "R", "R", "R"}},
            // 0 and below drop the entry; its rack keeps the blouse.
            {"frequency=\"3\"", jeansFrequency, {"~0", "~0", "~1000", "~1000", "R", "R", "R"}},
        });
}

TEST_F(DataNumbersTest, LevelCountsBeyondTheLayoutsAndUnknownNames)
{
    LoadGameData();
    struct Case
    {
        std::string from, to;
        const char* error;  // empty: loads
    };
    // Six dressing rooms is the largest count accepted; when both rack entries have a frequency of
    // 0 or less, none is left and the load fails.
    const Case cases[] = {
        {"numDressingRooms=\"3\"", "numDressingRooms=\"6\"", ""},
        {"numDressingRooms=\"3\"", "numDressingRooms=\"7\"", "numDressingRooms=\"7\" is out of range (1 to 6)"},
        {"frequency=\"2\"/><d item=\"BlueJeans\" frequency=\"3\"",
         "frequency=\"0\"/><d item=\"BlueJeans\" frequency=\"-2\"",
         "A rack has no entry with a frequency above 0 in level file"},
        {"shape=\"Main\"", "shape=\"Round\"", "Unrecognized rack shape 'Round' in level file"},
        {"shape=\"Main\"", "", "Unrecognized rack shape '' in level file"},
        {"numSlots=\"4\"", "", "A rack needs numSlots of at least 1 in level file"},
        {"bottom=\"BlueJeans\"", "bottom=\"Cape\"",
         "Unrecognized clothing item 'Cape' in a signature outfit in level file"},
        {"maxTime=\"60\"", "maxTime=\"1e39\"", "maxTime=\"1e39\" is not a finite number"},
        {"startTime=\"50\"", "startTime=\"-inf\"", "startTime=\"-inf\" is not a finite number"},
    };
    for (const Case& c : cases)
    {
        const std::string error = LoadAfresh(Replaced(levelText, c.from, c.to));
        // An empty expected error means the file must load.
        if (*c.error)
            EXPECT_NE(std::string::npos, error.find(c.error)) << c.to << ": " << error;
        else
            EXPECT_EQ("", error) << c.to;
    }

    // Slots are capped at each rack layout's spots: 8 on the main rack, 4 and 3 on the others.
    const std::string racks =
        Replaced(levelText, "</racks>",
                 "<rack shape=\"Accessory\" numSlots=\"9\"><clothingDistributionList><d item=\"Pearls\"/>"
                 "</clothingDistributionList></rack><rack shape=\"Suit\" numSlots=\"9\" maxItems=\"9\">"
                 "<clothingDistributionList><d item=\"PinSuit\"/></clothingDistributionList></rack></racks>");
    // All three racks ask for 9 slots and come out capped by their layouts; the suit rack's
    // maxItems of 9 comes out as 3.
    ASSERT_EQ("", LoadAfresh(Replaced(racks, "numSlots=\"4\"", "numSlots=\"9\"")));
    ASSERT_EQ(3u, Probe().racks.size());
    EXPECT_EQ(8, Probe().racks[0].numSlots);
    EXPECT_EQ(4, Probe().racks[1].numSlots);
    EXPECT_EQ(3, Probe().racks[2].numSlots);
    EXPECT_EQ(3, Probe().racks[2].maxItems);
}

TEST_F(DataNumbersTest, StageStyleCombinationAndClothingNumbers)
{
    LoadGameData();
    // Stage num: 0 is read unchanged; -1 and every other hostile value refuse the file.
    const auto stage = [] { return ResourceHandle<StageData>("stage_9")->num; };
    CheckRows("<r><stage name=\"stage_9\" num=\"2\"><levelRef name=\"A\"/></stage></r>",
              {{"num=\"2\"", stage, {"=0", "R", "R", "R", "R", "R", "R"}}});
    // A num of 7 makes the stage file fail to load.
    EXPECT_NE("", LoadAfresh("<r><stage name=\"stage_9\" num=\"7\"/></r>"));

    // Every hostile value, 0 included, refuses a style weight.
    const auto weight = [] { return ResourceHandle<StyleData>("ProbeStyle")->weights.at(Label("Red")); };
    CheckRows("<r><Style name=\"ProbeStyle\"><attribute id=\"Red\" weight=\"2\"/></Style></r>",
              {{"weight=\"2\"", weight, {"R", "R", "R", "R", "R", "R", "R"}}});

    // A combination's bonus is found by its pair of attribute labels.
    const auto bonus = [] {
        return ResourceHandle<OutfitAttributeDataList>("ProbeCombos")->combos.at({Label("a"), Label("b")}).bonus;
    };
    CheckRows(
        "<r><AttributeCombos name=\"ProbeCombos\"><combo att1=\"a\" att2=\"b\" bonus=\"5\"/></AttributeCombos></r>",
        {{"bonus=\"5\"", bonus, {"=0", "R", "R", "R", "R", "R", "R"}}});

    // Returns a pointer fetched afresh after each load; the row lambdas dereference it only after
    // a load succeeds.
    const auto item = [] { return ResourceHandle<ClothingItemData>("ProbeShirt").Get(); };
    CheckRows("<r><shirt name=\"ProbeShirt\" index=\"1\" layer=\"2\" backIndex=\"3\">"
              "<combo_att id=\"Red\" value=\"1.5\"/></shirt></r>",
              {
                  {"index=\"1\"", [item] { return item()->index; }, {"=0", "R", "R", "R", "R", "R", "R"}},
                  {"layer=\"2\"", [item] { return item()->layer; }, {"=0", "R", "R", "R", "R", "R", "R"}},
                  {"backIndex=\"3\"", [item] { return item()->backIndex; }, {"=0", "=-1", "R", "R", "R", "R", "R"}},
                  {"value=\"1.5\"",
                   [item] { return item()->comboValues.at(Label("Red")); },
                   {"=0", "R", "R", "R", "R", "R", "R"}},
              });
    // A layer of 15 refuses the shirt.
    EXPECT_NE("", LoadAfresh("<r><shirt name=\"ProbeShirt\" layer=\"15\"/></r>")) << "past the figure's layers";
}

TEST_F(DataNumbersTest, GameValues)
{
    // Each call makes a reader for one value name; the name is a string literal, so capturing the
    // pointer stays valid.
    const auto intValue = [](const char* name) { return [name] { return ValueHandle<int>(name).GetValue(); }; };
    const auto floatValue = [](const char* name) { return [name] { return ValueHandle<float>(name).GetValue(); }; };
    // Only the listed spots are tried; ProbeInt accepts -1 and the largest int unchanged but
    // refuses 99999999999, while DazzleAudienceTime clamps large values with a log line.
    CheckRows(
        "<r><int name=\"SignatureOutfitBonus\" value=\"150\"/><float name=\"SuperModelScoreMultiplier\" value=\"2\"/>"
        "<float name=\"DazzleAudienceTime\" value=\"8\"/><float name=\"BackstageHelperWalkSpeed\" value=\"180\"/>"
        "<intarray name=\"StyleChainBonusPoints\"><v value=\"0\"/><v value=\"25\"/></intarray>"
        "<vector2f name=\"ProbePoint\" x=\"1\" y=\"6\"/><vector2farray name=\"ProbePoints\"><p x=\"7\" y=\"9\"/>"
        "</vector2farray><float name=\"ProbeFloat\" value=\"3\"/><int name=\"ProbeInt\" value=\"4\"/></r>",
        {
            {"value=\"150\"", intValue("SignatureOutfitBonus"), {"=0", "R", "R", "R", "R", "R", "R"}},
            {"value=\"2\"", floatValue("SuperModelScoreMultiplier"), {"=0", "R", "R", "R", "R", "R", "R"}},
            {"value=\"8\"", floatValue("DazzleAudienceTime"), {"=0", "R", "~3600", "~3600", "R", "R", "R"}},
            {"value=\"180\"", floatValue("BackstageHelperWalkSpeed"), {"R", "R", "R", "R", "R", "R", "R"}},
            {"value=\"25\"",
             [] { return ValueHandle<std::vector<int>>("StyleChainBonusPoints").GetValue().at(1); },
             {"=0", "R", "R", "R", "R", "R", "R"}},
            {"x=\"1\"",
             [] { return ValueHandle<Vector2<float>>("ProbePoint").GetValue().x; },
             {"=0", "=-1", "R", "R", "R", "R", "R"}},
            {"y=\"9\"",
             [] { return ValueHandle<std::vector<Vector2<float>>>("ProbePoints").GetValue().at(0).y; },
             {"=0", "=-1", "R", "R", "R", "R", "R"}},
            {"value=\"3\"", floatValue("ProbeFloat"), {"=0", "=-1", "R", "R", "R", "R", "R"}},
            {"value=\"4\"", intValue("ProbeInt"), {"=0", "=-1", "=2147483647", "R", "R", "R", "R"}},
        });
}

namespace {

// Uses the level fixture's Start, StepFor and FindLevel to run a level after it loads.
class HostileLevelPlayTest : public LevelTest::LevelFixture
{};

// Memory the hostile level's load, start and first second of play may ask for, in bytes.
constexpr std::uint64_t PlayAllocationLimit = 16u << 20;

}

// Files that once spun, ran out of memory or filled the object database load capped and play.
TEST_F(HostileLevelPlayTest, CappedCountsLoadAndPlayWithoutSpinning)
{
    // The clock and the allocation count both cover the load, the level's start and the 50 steps
    // of play.
    const auto start = std::chrono::steady_clock::now();
    const TestSupport::AllocationCount allocated(PlayAllocationLimit, "the hostile level's load, start and play");
    // Counts far above what the data accepts: a start time past int, a rack with 99999999999
    // slots, and frequencies that are huge, negative or absent.
    GameTest::LoadText(
        "<r><level name=\"Hostile\" numDressingRooms=\"6\" startTime=\"99999999999\" maxTime=\"1e30\">"
        "<outfitStarPoints><p score=\"1\"/><p score=\"2\"/><p score=\"3\"/><p score=\"4\"/><p score=\"5\"/>"
        "</outfitStarPoints><levelStarPoints><p score=\"1\"/><p score=\"2\"/><p score=\"3\"/><p score=\"4\"/>"
        "<p score=\"5\"/></levelStarPoints><StyleBoard><e style=\"Casual\"/></StyleBoard><racks>"
        "<rack shape=\"Main\" numSlots=\"99999999999\" maxItems=\"2147483647\"><clothingDistributionList>"
        "<d item=\"Tee\" frequency=\"99999999999\"/><d item=\"Jeans\" frequency=\"2147483647\"/>"
        "<d item=\"Sneakers\" frequency=\"-5\"/><d item=\"Heels\"/></clothingDistributionList></rack>"
        "</racks></level></r>",
        L"Hostile");
    GameLevel* level = Start("Hostile");
    StepFor(50);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Counted: a bag, a rack or rooms as large as the file's numbers ask would take gigabytes (or
    // billions of steps filling them); capped, the level and a second of play take some 100 KB.
    // The clock guards a hang only.
    EXPECT_LT(allocated.Bytes(), PlayAllocationLimit) << "no count run through";
    EXPECT_LT(seconds, 30.0) << "a hang";
    // Six rooms is within the accepted range; the main rack is capped at 8 items, and the
    // oversized start time ends at MaxDataSeconds.
    EXPECT_EQ(6u, level->GetDressingRooms().size());
    ASSERT_EQ(1u, level->GetRacks().size());
    EXPECT_EQ(8, level->GetRacks()[0]->GetItemCount());
    EXPECT_FLOAT_EQ(MaxDataSeconds, FindLevel("Hostile")->startTime);
}

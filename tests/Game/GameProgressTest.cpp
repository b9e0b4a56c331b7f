/*
 * Tests GameProgress against fixture game data, with two accounts whose profiles store one 12-byte
 * record per level. Each GameProgressTest loads the data and makes Ann the current account before
 * any test calls GameProgress::Instance, which builds the level order from the stages and reads
 * the records. Tests drive it through SetCurrentLevel followed by CompleteLevel or RecordScore,
 * then check both the in-memory record and the stored profile value. BrokenLevelsTest loads a data
 * set with a level file that fails to load, and checks that every walk skips the level.
 */
#include "App/LevelData.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "GameTestSupport.h"

#include <gmock/gmock.h>

using namespace Tavrin;
using testing::ElementsAre;

namespace {

class GameProgressTest : public GameTest::GameDataTest
{
protected:
    GameProgressTest()
    {
        // Game data and accounts are set up before any test body, so the first call to
        // GameProgress::Instance reads Ann's profile.
        LoadGameData();
        AccountManager& accounts = AccountManager::Instance();
        accounts.CreateAccount(L"Ann");
        accounts.CreateAccount(L"Bob");
        accounts.SetCurrentAccount(L"Ann");
    }

    // Dereferences without a check; this relies on the constructor having selected Ann.
    Account& Current() { return *AccountManager::Instance().GetCurrentAccount(); }
    // The profile's text for a key, as stored.
    std::wstring Stored(const std::wstring& key) { return Current().GetString(key); }

    // A missing record fails the current test but does not stop it; a static default record is
    // returned so that later field reads stay valid.
    const LevelSaveRecord& Record(const char* level)
    {
        const LevelSaveRecord* record = GameProgress::Instance().GetLevelRecord(Label(level));
        EXPECT_NE(nullptr, record) << level;
        static const LevelSaveRecord none;
        return record ? *record : none;
    }

    // Plays a level to its end.
    void Win(const char* level, int score)
    {
        GameProgress& progress = GameProgress::Instance();
        // The level must be set before CompleteLevel, which acts on the current level.
        progress.SetCurrentLevel(Label(level));
        progress.CompleteLevel(score);
    }
};

// Fills slots 0 to 3 with the given items. Every other slot is an empty Label, so a test can add
// an accessory by index, as it does with index 5.
std::vector<Label> Outfit(const char* top, const char* bottom, const char* shoes, const char* suit = nullptr)
{
    std::vector<Label> items(ClothingTypeCount);
    items[0] = top ? Label(top) : Label();
    items[1] = bottom ? Label(bottom) : Label();
    items[2] = shoes ? Label(shoes) : Label();
    items[3] = suit ? Label(suit) : Label();
    return items;
}

}

TEST_F(GameProgressTest, LevelOrderFromTheStages)
{
    // The catcher must exist before the first Instance call, because the missing-stage line is
    // logged while the order is being built.
    GameTest::LogCatcher log;
    GameProgress& progress = GameProgress::Instance();
    const std::string logged = log.Take();
    EXPECT_NE(std::string::npos, logged.find("Stage resource \"stage_4\" is missing")) << logged;

    EXPECT_THAT(progress.GetLevelOrder(),
                ElementsAre(Label("Level_A"), Label("Level_B"), Label("Level_C"), Label("Level_D"), Label("Level_E"),
                            Label("Level_F"), Label("Level_G"), Label("Level_H"), Label("Level_I")));
    // Here -1 means "not a stage start" for startsStage and "not final" for final. Level_I is
    // expected to start stage 6 and to give 7 from IsFinalLevel.
    struct Case
    {
        const char* level;
        int stage, number, startsStage, final;
    };
    // Sample belongs to no stage, so it has stage 0 and number 0.
    const Case cases[] = {
        {"Level_A", 1, 1, 1, -1}, {"Level_E", 1, 5, -1, -1}, {"Level_F", 2, 1, 2, -1}, {"Level_G", 2, 2, -1, -1},
        {"Level_H", 3, 1, 3, -1}, {"Level_I", 6, 1, 6, 7},   {"Sample", 0, 0, -1, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.stage, progress.GetStageOfLevel(Label(c.level))) << c.level;
        EXPECT_EQ(c.number, progress.GetLevelNumberInStage(Label(c.level))) << c.level;
        EXPECT_EQ(c.startsStage, progress.GetStageStartingWith(Label(c.level))) << c.level;
        EXPECT_EQ(c.final, progress.IsFinalLevel(Label(c.level))) << c.level;
    }
    for (const Label& level : progress.GetLevelOrder())
        EXPECT_NE(nullptr, progress.GetLevelData(level)) << level.GetText();

    // A new profile: only the first level of the whole order is open, nothing is stored.
    EXPECT_FALSE(Record("Level_A").locked);
    // A new profile has only Level_A unlocked; nothing has been written yet, which is why Level_A
    // has no stored value.
    EXPECT_TRUE(Record("Level_B").locked);
    EXPECT_TRUE(Record("Level_F").locked);
    EXPECT_EQ(Label("Level_A"), progress.GetFirstLevel());
    EXPECT_EQ(Label("Level_A"), progress.GetLastUnlockedLevel());
    EXPECT_FALSE(progress.IsFirstLevelCompleted());
    EXPECT_FALSE(Current().HasValue(L"Level_A"));
}

TEST_F(GameProgressTest, SaveRecordsInTheProfile)
{
    // The default record and a level won with 500, byte for byte.
    const LevelSaveRecord::Bytes fresh = LevelSaveRecord().ToBytes();
    // Writes the default record's bytes under a spare key, so the stored text of a fresh record
    // can be compared with what the save code writes.
    Current().WriteData(L"Probe", fresh.data(), int(fresh.size()));
    EXPECT_EQ(L"AAEAAAAAAAAAAAAA", Stored(L"Probe"));

    GameProgress& progress = GameProgress::Instance();
    Win("Level_A", 500);
    EXPECT_EQ(L"AQAAAPQBAAAAAAAA", Stored(L"Level_A"));
    // Winning Level_A also writes Level_B's record, now unlocked, into the profile.
    EXPECT_EQ(L"AAAAAAAAAAAAAAAA", Stored(L"Level_B")) << "the next level is unlocked and saved";
    EXPECT_TRUE(progress.IsFirstLevelCompleted());
    EXPECT_EQ(Label("Level_B"), progress.GetLastUnlockedLevel());
    // Level_B is in the same stage as Level_A, so no new stage is reported.
    EXPECT_EQ(0, progress.GetNewlyReachedStage());

    // A locked level that was never saved stores the default record.
    progress.SetCurrentLevel(Label("Level_D"));
    // A score for a locked level that was never saved still writes the default record.
    progress.RecordScore(0);
    EXPECT_EQ(L"AAEAAAAAAAAAAAAA", Stored(L"Level_D"));

    // Losing below the best changes nothing but saves; above it raises only the best.
    progress.SetCurrentLevel(Label("Level_A"));
    progress.RecordScore(200);
    // A score of 200 is below the best of 500, so the stored text is unchanged.
    EXPECT_EQ(L"AQAAAPQBAAAAAAAA", Stored(L"Level_A"));
    progress.RecordScore(0x01020304);
    EXPECT_EQ(0x01020304, Record("Level_A").bestScore);
    EXPECT_TRUE(Record("Level_A").completed);
    std::uint8_t bytes[12] = {};
    ASSERT_EQ(12, Current().ReadData(L"Level_A", bytes, 12));
    // The stored bytes show the layout: byte 0 is completed, byte 1 is locked, and bytes 4 to 7
    // hold the best score little-endian, here 0x01020304 read as 4, 3, 2, 1.
    EXPECT_THAT(bytes, ElementsAre(1, 0, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0));

    // The records are read back by a new progress object.
    delete &GameProgress::Instance();
    // Record calls Instance again, which builds a new progress object that reads the saved records
    // back from the profile.
    EXPECT_TRUE(Record("Level_A").completed);
    EXPECT_EQ(0x01020304, Record("Level_A").bestScore);
    EXPECT_FALSE(Record("Level_B").locked);
    EXPECT_TRUE(Record("Level_C").locked);
}

TEST_F(GameProgressTest, UnlockingCrossesStageBorders)
{
    GameProgress& progress = GameProgress::Instance();
    Win("Level_E", 10);  // last level of stage 1
    // Level_E is the last level of stage 1, so winning it unlocks Level_F and reports stage 2 as
    // newly reached.
    EXPECT_EQ(2, progress.GetNewlyReachedStage());
    EXPECT_FALSE(Record("Level_F").locked);
    EXPECT_EQ(Label("Level_F"), progress.GetLastUnlockedLevel());

    progress.SetCurrentLevel(Label("Level_F"));
    // Setting a level clears the newly reached stage back to 0.
    EXPECT_EQ(0, progress.GetNewlyReachedStage());
    progress.CompleteLevel(10);
    EXPECT_EQ(0, progress.GetNewlyReachedStage()) << "Level_G is in the same stage";

    Win("Level_I", 10);  // the last level of all: nothing after it
    // Level_I has no level after it, so completing it reaches no stage.
    EXPECT_EQ(0, progress.GetNewlyReachedStage());
    EXPECT_TRUE(Record("Level_I").completed);
}

TEST_F(GameProgressTest, ShortOrBrokenStoredRecordsFallBackToTheDefault)
{
    // Eight bytes, shorter than a whole record.
    const std::uint8_t shortRecord[8] = {1, 0, 0, 0, 0xF4, 1, 0, 0};
    Current().WriteData(L"Level_B", shortRecord, 8);
    Current().SetString(L"Level_C", L"not base64 at all");
    // A record for the first level with its locked byte set to 1 and a best score of 9.
    const std::uint8_t lockedFirst[12] = {1, 1, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0};
    Current().WriteData(L"Level_A", lockedFirst, 12);

    GameTest::LogCatcher log;
    // Only this Instance call reads the records, so it alone produces the error lines.
    GameProgress::Instance();
    const std::string logged = log.Take();
    const std::string line = "Error loading level save data\n";
    const std::size_t first = logged.find(line);
    ASSERT_NE(std::string::npos, first) << logged;
    // The checks require exactly two error lines: one for the short record and one for the text
    // that is not base64. The locked first level is not reported as an error.
    EXPECT_NE(std::string::npos, logged.find(line, first + 1)) << logged;
    EXPECT_EQ(std::string::npos, logged.find(line, logged.find(line, first + 1) + 1)) << "one line per broken record";
    EXPECT_FALSE(Record("Level_B").completed);
    EXPECT_TRUE(Record("Level_B").locked);
    EXPECT_EQ(0, Record("Level_B").bestScore);
    EXPECT_TRUE(Record("Level_C").locked);
    // The first level's locked byte is cleared in memory, not in the profile.
    EXPECT_FALSE(Record("Level_A").locked);
    EXPECT_EQ(9, Record("Level_A").bestScore);
    // The stored value still holds the locked byte; only the in-memory record is unlocked.
    EXPECT_EQ(L"AQEAAAkAAAAAAAAA", Stored(L"Level_A"));

    // The next save of that level replaces the short value with a whole record.
    GameProgress::Instance().SetCurrentLevel(Label("Level_B"));
    GameProgress::Instance().RecordScore(3);
    // The save writes a full 12-byte record over the short one: default fields with a best score
    // of 3.
    EXPECT_EQ(L"AAEAAAMAAAAAAAAA", Stored(L"Level_B"));
}

TEST_F(GameProgressTest, SignatureOutfitsSurviveARebuildUntilSaved)
{
    GameProgress& progress = GameProgress::Instance();
    progress.SetCurrentLevel(Label("Level_A"));
    // Signature outfit 1 needs only PinSuit in the suit slot, while outfit 2 is entirely empty.
    EXPECT_THAT(progress.GetSignatureOutfit(1), ElementsAre(Label(), Label(), Label(), Label("PinSuit"), Label(),
                                                            Label(), Label(), Label(), Label(), Label()));
    EXPECT_EQ(std::vector<Label>(ClothingTypeCount), progress.GetSignatureOutfit(2));

    // An outfit matching no signature gives -1.
    EXPECT_EQ(-1, progress.MatchSignatureOutfit(Outfit("RedBlouse", "BlueJeans", nullptr)));
    std::vector<Label> withAccessory = Outfit(nullptr, nullptr, nullptr, "PinSuit");
    withAccessory[5] = Label("Pearls");
    // PinSuit with an accessory added still matches outfit 1, and the match also sets that
    // outfit's found flag.
    EXPECT_EQ(1, progress.MatchSignatureOutfit(withAccessory)) << "accessories play no part";
    EXPECT_TRUE(progress.IsSignatureOutfitFound(1));
    EXPECT_FALSE(progress.IsSignatureOutfitFound(0));
    EXPECT_FALSE(progress.IsSignatureOutfitFound(3));
    // Red, blue and black in the first three slots match signature outfit 0.
    EXPECT_EQ(0, progress.MatchSignatureOutfit(Outfit("RedBlouse", "BlueJeans", "BlackBoots")));

    // The help and dress-up screens rebuild their lists mid-level: the flags are kept.
    progress.RebuildKnownStyles();
    progress.RebuildClothingLists();
    // The found flag for outfit 0 survives both rebuilds.
    EXPECT_TRUE(progress.IsSignatureOutfitFound(0));
    progress.CompleteLevel(100);
    std::uint8_t bytes[12] = {};
    ASSERT_EQ(12, Current().ReadData(L"Level_A", bytes, 12));
    // The found flags are saved with the level: bytes 8 and 9 are 1 for signature outfits 0 and 1,
    // after the completed byte and the score of 100.
    EXPECT_THAT(bytes, ElementsAre(1, 0, 0, 0, 100, 0, 0, 0, 1, 1, 0, 0));
}

TEST_F(GameProgressTest, ALevelInNoStageKeepsNoRecord)
{
    GameProgress& progress = GameProgress::Instance();
    // Sample is loaded separately and belongs to no stage; setting it still gives it level data.
    ResourceManager::Instance().LoadFile(L"Sample");
    progress.SetCurrentLevel(Label("Sample"));
    ASSERT_NE(nullptr, progress.GetCurrentLevelData());
    EXPECT_EQ(nullptr, progress.GetLevelRecord(Label("Sample")));
    // Outfit 0 still matches, but no found flag is kept, because the level has no record.
    EXPECT_EQ(0, progress.MatchSignatureOutfit(Outfit("RedBlouse", nullptr, nullptr)));
    EXPECT_FALSE(progress.IsSignatureOutfitFound(0));
    progress.CompleteLevel(900);
    progress.RecordScore(950);
    EXPECT_FALSE(Current().HasValue(L"Sample"));
    // Completing a level with no record writes nothing, and in particular does not fall back to
    // the first level's record.
    EXPECT_FALSE(Current().HasValue(L"Level_A")) << "the first level's record is not touched";
    EXPECT_FALSE(Record("Level_A").completed);
    EXPECT_TRUE(Record("Level_B").locked);
    EXPECT_EQ(0, progress.GetNewlyReachedStage());
}

TEST_F(GameProgressTest, BestOutfitsOfTheLevel)
{
    GameProgress& progress = GameProgress::Instance();
    progress.SetCurrentLevel(Label("Level_A"));
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(0, progress.GetBestOutfitScore(n));
    // Four results are added out of order; 5 is the lowest, so it is dropped once three are kept.
    for (int score : {10, 30, 20, 5})
    {
        OutfitResult result;
        result.score = score;
        result.items[0] = Label("RedBlouse");
        result.look.hair = score;
        progress.AddOutfitResult(result);
    }
    // The kept results are ordered from lowest to highest score: 10, 20, 30 in slots 0 to 2.
    EXPECT_EQ(10, progress.GetBestOutfitScore(0));
    EXPECT_EQ(20, progress.GetBestOutfitScore(1));
    EXPECT_EQ(30, progress.GetBestOutfitScore(2));
    // Each result's look is kept along with its score, so slot 2 holds the look whose hair was set
    // to 30.
    EXPECT_EQ(30, progress.GetBestOutfitLook(2).hair);
    EXPECT_EQ(Label("RedBlouse"), progress.GetBestOutfitItems(1)[0]);
    // A slot past the three kept returns 0. Index -1 still returns a full-size item list.
    EXPECT_EQ(0, progress.GetBestOutfitScore(3));
    EXPECT_EQ(10u, progress.GetBestOutfitItems(-1).size());
}

TEST_F(GameProgressTest, SettingALevelArmsTheTallyStatisticsAndTutorialCount)
{
    GameProgress& progress = GameProgress::Instance();
    // Sets the tutorial count and the final score to non-zero values beforehand, so the checks
    // below show that SetCurrentLevel resets them.
    TutorialManager::Instance().CountEvent();
    LevelStats::Instance().SetFinalScore(77);
    progress.SetCurrentLevel(Label("Level_A"));
    EXPECT_EQ(0, TutorialManager::Instance().GetEventCount());
    EXPECT_EQ(0, LevelStats::Instance().GetFinalScore());
    EXPECT_EQ(Label("Level_A"), LevelStats::Instance().GetLevel());
    // The outro tally starts at zero for each entry in the level's data.
    EXPECT_EQ((std::map<Label, int>{{Label("Leather"), 0}, {Label("Red"), 0}, {Label("Denim"), 0}}),
              StyleManager::Instance().GetOutroTally());
    EXPECT_EQ((std::set<Label>{Label("Punk"), Label("Preppy")}), progress.GetCurrentLevelStyles());

    // An unknown label clears the current level's data and its styles instead of keeping the
    // previous level's.
    progress.SetCurrentLevel(Label("Nowhere"));
    EXPECT_EQ(nullptr, progress.GetCurrentLevelData());
    EXPECT_TRUE(progress.GetCurrentLevelStyles().empty());
}

TEST_F(GameProgressTest, UnlockedClothingAndKnownStyles)
{
    GameProgress& progress = GameProgress::Instance();
    // Both rebuilds are needed before the lists and style checks reflect the current profile.
    progress.RebuildClothingLists();
    progress.RebuildKnownStyles();
    // Listed items include ones not yet unlocked: RedBlouse is listed but still locked.
    EXPECT_THAT(progress.GetClothingItemsOfType(ClothingTop), ElementsAre(Label("RedBlouse")));
    EXPECT_THAT(progress.GetClothingItemsOfType(ClothingBottom), ElementsAre(Label("BlueJeans")));
    EXPECT_THAT(progress.GetClothingItemsOfType(ClothingSuit), ElementsAre(Label("PinSuit")));
    EXPECT_THAT(progress.GetAccessoryItems(), ElementsAre(Label("Pearls"), Label("Shades"), Label("Fishnets"),
                                                          Label("Tiara"), Label("Cuff"), Label("Clutch")));
    EXPECT_FALSE(progress.IsClothingItemUnlocked(Label("RedBlouse")));
    EXPECT_TRUE(progress.IsStyleKnown(Label("Punk")));
    EXPECT_TRUE(progress.IsStyleKnown(Label("Preppy")));

    // The lists are rebuilt after the win so that the newly unlocked items appear.
    Win("Level_A", 10);  // unlocks Level_B (Preppy)
    progress.RebuildClothingLists();
    progress.RebuildKnownStyles();
    EXPECT_TRUE(progress.IsClothingItemUnlocked(Label("RedBlouse")));
    EXPECT_TRUE(progress.IsClothingItemUnlocked(Label("Shades")));
    // Shades becomes unlocked by the win but Fishnets does not.
    EXPECT_FALSE(progress.IsClothingItemUnlocked(Label("Fishnets")));
}

TEST_F(GameProgressTest, ProfileSwitchReloadsEverything)
{
    GameProgress& progress = GameProgress::Instance();
    Win("Level_A", 500);
    progress.RebuildClothingLists();
    TutorialManager::Instance().ShowTutorial(TutorialBasics, {-1, -1});

    // Switching the account alone is not enough: both Reload and LoadViewed must be called to read
    // the new profile.
    AccountManager::Instance().SetCurrentAccount(L"Bob");
    progress.Reload();
    TutorialManager::Instance().LoadViewed();
    // Reload also clears the current level.
    EXPECT_EQ(Label(), progress.GetCurrentLevel());
    EXPECT_EQ(nullptr, progress.GetCurrentLevelData());
    EXPECT_FALSE(Record("Level_A").completed);
    EXPECT_TRUE(Record("Level_B").locked);
    EXPECT_FALSE(progress.IsClothingItemUnlocked(Label("RedBlouse")));
    // Punk stays known for Bob, who has completed nothing.
    EXPECT_TRUE(progress.IsStyleKnown(Label("Punk"))) << "the first level is open in every profile";
    EXPECT_FALSE(TutorialManager::Instance().IsViewed(TutorialBasics));

    AccountManager::Instance().SetCurrentAccount(L"Ann");
    progress.Reload();
    TutorialManager::Instance().LoadViewed();
    // Switching back to Ann restores everything she saved before the switch.
    EXPECT_TRUE(Record("Level_A").completed);
    EXPECT_EQ(500, Record("Level_A").bestScore);
    EXPECT_TRUE(progress.IsClothingItemUnlocked(Label("RedBlouse")));
    EXPECT_TRUE(TutorialManager::Instance().IsViewed(TutorialBasics));
}

TEST_F(GameProgressTest, AnItemGoneFromTheDataIsSkippedByTheWalk)
{
    GameProgress& progress = GameProgress::Instance();
    // Unloads the clothing resources after progress has been created, so the rebuild walks levels
    // that name items that no longer exist.
    ResourceManager::Instance().UnloadFile(L"Clothing");
    GameTest::LogCatcher log;
    progress.RebuildClothingLists();
    const std::string logged = log.Take();
    EXPECT_NE(std::string::npos, logged.find("Level 'Level_A' names an unknown clothing item 'RedBlouse'; skipped"))
        << logged;
    // With the clothing gone, no accessory is found, so the list is empty.
    EXPECT_TRUE(progress.GetAccessoryItems().empty());
}

namespace {

class BrokenLevelsTest : public GameTest::GameDataTest
{
protected:
    // The "Broken" data set is loaded in place of the normal fixture data: clothing, styles, and
    // then the stages that list the levels.
    BrokenLevelsTest() : GameDataTest("Broken")
    {
        GameTest::LoadFixture("Data/Clothing.xml");
        GameTest::LoadFixture("Data/Styles.xml");
        ResourceManager::Instance().LoadFile(L"Stages");
    }
};

}

TEST_F(BrokenLevelsTest, AFailedLevelFileIsReportedAndSkippedByEveryWalk)
{
    // The catcher exists before Instance, which is where the level file's load error is logged.
    GameTest::LogCatcher log;
    GameProgress& progress = GameProgress::Instance();
    std::string logged = log.Take();
    EXPECT_NE(std::string::npos,
              logged.find("There was an error loading Bad_2.xml. Fix the problem and press F5 to reload: "
                          "Unrecognized XML element 'Racks' in level file"))
        << logged;

    // The order lists every level; the broken one and those after it have no data.
    EXPECT_THAT(progress.GetLevelOrder(), ElementsAre(Label("Ok_1"), Label("Bad_2"), Label("Ok_3")));
    EXPECT_NE(nullptr, progress.GetLevelData(Label("Ok_1")));
    EXPECT_EQ(nullptr, progress.GetLevelData(Label("Bad_2")));
    EXPECT_EQ(nullptr, progress.GetLevelData(Label("Ok_3")));
    EXPECT_EQ(0, progress.GetStageOfLevel(Label("Ok_3")));

    GameTest::LogCatcher walks;
    progress.SetCurrentLevel(Label("Ok_1"));
    // Completing Ok_1 unlocks Bad_2, so the walks below reach the levels that have no data.
    progress.CompleteLevel(100);  // unlocks Bad_2
    progress.RebuildClothingLists();
    progress.RebuildKnownStyles();
    logged = walks.Take();
    EXPECT_NE(std::string::npos, logged.find("Level 'Bad_2' has no data; its clothing is skipped")) << logged;
    EXPECT_NE(std::string::npos, logged.find("Level 'Ok_3' has no data; its clothing is skipped")) << logged;
    EXPECT_NE(std::string::npos, logged.find("Level 'Bad_2' has no data; its styles are skipped")) << logged;
    // Only Ok_1's accessory is found; the walks skip both levels without data.
    EXPECT_THAT(progress.GetAccessoryItems(), ElementsAre(Label("Pearls")));
    EXPECT_TRUE(progress.IsStyleKnown(Label("Punk")));

    progress.SetCurrentLevel(Label("Bad_2"));
    EXPECT_EQ(nullptr, progress.GetCurrentLevelData());
    // Completing a level with no data records nothing, so Ok_3 is not unlocked.
    progress.CompleteLevel(5);
    EXPECT_TRUE(progress.GetLevelRecord(Label("Ok_3"))->locked) << "nothing recorded for a level without data";
}

#pragma once
#include "App/LevelSaveRecord.h"
#include "App/ModelLook.h"
#include "App/OutfitResult.h"
#include "Base/Label.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct LevelData;

// The player's advance through the levels of the current profile: the level order of the six
// stages, one save record per level in the profile, the level being played, the unlocked
// clothing and known styles, and the best three outfits of the running level.
// Main thread. Without a current profile, records read as defaults and nothing is written.
class GameProgress
{
public:
    // Made on first use: loads every level file named by the stages, then the records.
    static GameProgress& Instance();
    // Clears the instance; the next Instance() makes a new one.
    ~GameProgress();
    GameProgress(const GameProgress&) = delete;
    GameProgress& operator=(const GameProgress&) = delete;

    void SetCurrentLevel(const Tavrin::Label& level);
    // Null when no level resource has that name.
    const LevelData* GetLevelData(const Tavrin::Label& level) const;
    const Tavrin::Label& GetCurrentLevel() const { return currentLevel; }
    const LevelData* GetCurrentLevelData() const { return currentLevelData; }
    const std::set<Tavrin::Label>& GetCurrentLevelStyles() const;

    // Ten item names by clothing type; all empty for an index the level has no outfit at.
    std::vector<Tavrin::Label> GetSignatureOutfit(int index) const;
    // The index of the current level's first signature outfit whose top, bottom, shoes and
    // suit equal the outfit's, -1 for none; marks it found in the current record.
    int MatchSignatureOutfit(const std::vector<Tavrin::Label>& items);
    bool IsSignatureOutfitFound(int index) const;

    void AddOutfitResult(const OutfitResult& result);
    void ResetBestOutfits();
    // n counts from the lowest of the three best scores (0 to 2).
    const std::vector<Tavrin::Label>& GetBestOutfitItems(int n) const;
    ModelLook GetBestOutfitLook(int n) const;
    int GetBestOutfitScore(int n) const;

    // The current level was won / lost with this score. A level in no stage records nothing.
    void CompleteLevel(int score);
    void RecordScore(int score);

    // Null for a level in no stage.
    const LevelSaveRecord* GetLevelRecord(const Tavrin::Label& level) const;
    const std::vector<Tavrin::Label>& GetLevelOrder() const { return levelOrder; }
    Tavrin::Label GetFirstLevel() const;
    bool IsFirstLevelCompleted() const;
    Tavrin::Label GetLastUnlockedLevel() const;
    // The first stage (1-6) that lists the level first, -1 for none.
    int GetStageStartingWith(const Tavrin::Label& level) const;
    // 7 for the last level of stage 6, else -1.
    int IsFinalLevel(const Tavrin::Label& level) const;
    // 0 for a level in no stage.
    int GetStageOfLevel(const Tavrin::Label& level) const;
    int GetLevelStage(const Tavrin::Label& level) const { return GetStageOfLevel(level); }
    int GetLevelNumberInStage(const Tavrin::Label& level) const;
    int GetCurrentLevelNumberInStage() const { return GetLevelNumberInStage(currentLevel); }
    int GetNewlyReachedStage() const { return newlyReachedStage; }

    bool IsClothingItemUnlocked(const Tavrin::Label& item) const { return unlockedItems.count(item) != 0; }
    bool IsStyleKnown(const Tavrin::Label& style) const { return knownStyles.count(style) != 0; }
    const std::vector<Tavrin::Label>& GetClothingItemsOfType(int type) const;
    const std::vector<Tavrin::Label>& GetAccessoryItems() const { return accessories; }

    // After a profile switch: forgets the current level and reads everything again.
    void Reload();
    // From the records in memory (never from the profile, so that nothing unsaved is lost).
    void RebuildClothingLists();
    void RebuildKnownStyles();

private:
    GameProgress();
    void LoadLevelFiles();
    void LoadLevelList();
    LevelSaveRecord LoadRecord(const Tavrin::Label& level, int index) const;
    void SaveRecord(int index);
    // -1 for a level in no stage.
    int IndexOf(const Tavrin::Label& level) const;
    LevelSaveRecord* CurrentRecord();
    const LevelSaveRecord* CurrentRecord() const;
    const OutfitResult* BestOutfit(int n) const;

    std::vector<Tavrin::Label> accessories;
    std::map<int, std::vector<Tavrin::Label>> itemsByType;
    std::set<Tavrin::Label> allItems;
    std::set<Tavrin::Label> unlockedItems;
    std::set<Tavrin::Label> knownStyles;
    Tavrin::Label currentLevel;
    const LevelData* currentLevelData = nullptr;
    int currentIndex = -1;  // position of the current level's record, -1 when none
    std::multimap<int, OutfitResult> bestOutfits;
    std::map<Tavrin::Label, int> levelIndex;
    std::vector<Tavrin::Label> levelOrder;
    std::map<Tavrin::Label, int> levelStage;
    std::map<Tavrin::Label, int> levelNumberInStage;
    std::vector<LevelSaveRecord> records;
    int newlyReachedStage = 0;
};

// True once the progress exists (Instance() creates it).
bool HasGameProgress();

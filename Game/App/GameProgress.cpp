/*
 * Keeps the player's progress through the game's levels as one lazily created instance.
 * Construction loads every stage's level files and records each level's stage and its position
 * within the stage. Instance then builds levelOrder, records and levelIndex, which share one
 * index. Each record is read from the current account. SetCurrentLevel chooses the level that
 * later calls work on: it reloads that level's record and resets per-level state. CompleteLevel
 * and RecordScore change the current record and write it back. Reload rebuilds the level list and
 * then the clothing and style lists, which depend on the records.
 */
#include "App/GameProgress.h"

#include "App/SharedNames.h"
#include "App/GameSingletons.h"

#include "App/ClothingItemData.h"
#include "App/GameConstants.h"
#include "App/LevelData.h"
#include "App/LevelStats.h"
#include "App/StageData.h"
#include "App/StyleManager.h"
#include "App/TutorialManager.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Platform/System/Log.h"
#include "Platform/System/System.h"

#include <exception>
#include <stdexcept>

using namespace Tavrin;

namespace {

// Holds the single instance. It is null before the first Instance call and again after that
// instance is destroyed.
GameProgress* theProgress = nullptr;
// Deletion happens at GameSingletonOrderProgress among the game's singletons. Deleting a null
// pointer does nothing, and the destructor itself clears theProgress.
GameSingletonDestructor progressDestructor(GameSingletonOrderProgress, [] { delete theProgress; });

// Returns null when no resource carries the stage's numbered name.
const StageData* FindStage(int number)
{
    return ResourceHandle<StageData>(Label(NumberedName(SharedNames::Stages.name, number).c_str())).Get();
}

// The profile key and file name of a level: its Label's text.
std::wstring LevelKey(const Label& level)
{
    // The same text serves three purposes: the account key, the file key passed to LoadFile, and
    // the ".xml" name in the load error message.
    return WidenBytes(level.GetText());
}

Account* CurrentAccount()
{
    // Without an account manager this returns null, so LoadRecord keeps default records and
    // SaveRecord writes nothing.
    return HasAccountManager() ? AccountManager::Instance().GetCurrentAccount() : nullptr;
}

}

bool HasGameProgress()
{
    return theProgress != nullptr;
}

GameProgress& GameProgress::Instance()
{
    if (!theProgress)
    {
        theProgress = new GameProgress();
        // LoadLevelList runs only after theProgress is set, so the constructor has already loaded
        // the level files by then.
        theProgress->LoadLevelList();
    }
    return *theProgress;
}

// The constructor only loads files. levelOrder and records stay empty until Instance calls
// LoadLevelList.
GameProgress::GameProgress()
{
    LoadLevelFiles();
}

GameProgress::~GameProgress()
{
    // Clears the global only when it points at this object, so deleting some other GameProgress
    // leaves the instance alone.
    if (theProgress == this)
        theProgress = nullptr;
}

void GameProgress::LoadLevelFiles()
{
    // Declared outside the try block so the catch block can name the level whose load threw.
    Label level;
    try
    {
        for (int stage = 1; stage <= StageCount; ++stage)
        {
            const StageData* data = FindStage(stage);
            if (!data)
            {
                Log("Stage resource \"%s\" is missing\n", NumberedName(SharedNames::Stages.name, stage).c_str());
                continue;
            }
            // Numbering restarts at 1 in each stage, so a stage's third level gets 3. A level
            // listed in two stages ends up with the stage and number from its last listing,
            // because both maps are assigned again.
            int number = 1;
            for (const Label& name : data->levels)
            {
                level = name;
                ResourceManager::Instance().LoadFile(LevelKey(level), nullptr, true);
                levelNumberInStage[level] = number++;
                levelStage[level] = stage;
            }
        }
    }
    catch (const std::exception& error)
    {
        // The remaining level files are not loaded; their levels stay in the order without data.
        ShowErrorMessage(WidenBytes(error.what()), L"There was an error loading " + LevelKey(level) +
                                                       L".xml. Fix the problem and press F5 to reload");
    }
}

// Rebuilds from scratch. For each i, levelOrder[i], records[i] and levelIndex[levelOrder[i]] == i
// describe the same level, and the other methods rely on that alignment.
void GameProgress::LoadLevelList()
{
    records.clear();
    levelOrder.clear();
    levelIndex.clear();
    for (int stage = 1; stage <= StageCount; ++stage)
    {
        const StageData* data = FindStage(stage);
        if (!data)
            continue;
        for (const Label& level : data->levels)
        {
            // The first listing keeps its place, and later listings are dropped.
            if (levelIndex.count(level))
            {
                Log("Level '%s' is listed twice in the stages; the second entry is ignored\n", level.GetText());
                continue;
            }
            // The index is the size before the push, so the third accepted level gets index 2.
            const int index = int(levelOrder.size());
            levelOrder.push_back(level);
            records.push_back(LoadRecord(level, index));
            levelIndex[level] = index;
        }
    }
}

// Starts from a default record. It takes the saved bytes only when the account holds the key and
// the read returns the full LevelSaveRecord::Size. A short read or an exception is logged and
// leaves the default.
LevelSaveRecord GameProgress::LoadRecord(const Label& level, int index) const
{
    LevelSaveRecord record;
    if (Account* account = CurrentAccount())
    {
        try
        {
            const std::wstring key = LevelKey(level);
            if (account->HasValue(key))
            {
                LevelSaveRecord::Bytes bytes = {};
                if (account->ReadData(key, bytes.data(), LevelSaveRecord::Size) < LevelSaveRecord::Size)
                    Log("Error loading level save data\n");
                else
                    record = LevelSaveRecord::FromBytes(bytes);
            }
        }
        catch (const std::exception&)
        {
            Log("Error loading level save data\n");
        }
    }
    // The first level in the order is always unlocked, even when its saved record says it is
    // locked.
    if (index == 0)
        record.locked = false;
    return record;
}

// Does nothing for an index outside records or when there is no account. A write of the wrong
// size, or one that throws, is logged, and the record in memory is unchanged.
void GameProgress::SaveRecord(int index)
{
    if (index < 0 || index >= int(records.size()))
        return;
    Account* account = CurrentAccount();
    if (!account)
        return;
    const LevelSaveRecord::Bytes bytes = records[index].ToBytes();
    try
    {
        if (account->WriteData(LevelKey(levelOrder[index]), bytes.data(), LevelSaveRecord::Size) !=
            LevelSaveRecord::Size)
            Log("Could not save the record of level '%s'\n", levelOrder[index].GetText());
    }
    catch (const std::exception& error)
    {
        Log("Could not save the record of level '%s': %s\n", levelOrder[index].GetText(), error.what());
    }
}

int GameProgress::IndexOf(const Label& level) const
{
    auto found = levelIndex.find(level);
    return found == levelIndex.end() ? -1 : found->second;
}

// Returns null while currentIndex is -1. That is the case before any level is chosen, after
// Reload, and when the current level has no data or is not in levelOrder.
LevelSaveRecord* GameProgress::CurrentRecord()
{
    return currentIndex >= 0 && currentIndex < int(records.size()) ? &records[currentIndex] : nullptr;
}

const LevelSaveRecord* GameProgress::CurrentRecord() const
{
    return currentIndex >= 0 && currentIndex < int(records.size()) ? &records[currentIndex] : nullptr;
}

const LevelData* GameProgress::GetLevelData(const Label& level) const
{
    return ResourceHandle<LevelData>(level).Get();
}

// currentIndex is set to -1 first and only assigned at the end. If the level has no data,
// CompleteLevel, RecordScore and MatchSignatureOutfit therefore find no record. Reloading the
// record from the account drops any unsaved changes in memory. The best outfits, style tally and
// level statistics start over for this level.
void GameProgress::SetCurrentLevel(const Label& level)
{
    currentLevel = level;
    currentLevelData = GetLevelData(level);
    currentIndex = -1;
    newlyReachedStage = 0;
    if (!currentLevelData)
        return;
    TutorialManager::Instance().ResetEventCount();
    const int index = IndexOf(level);
    if (index >= 0)
        records[index] = LoadRecord(level, index);
    ResetBestOutfits();
    StyleManager& styles = StyleManager::Instance();
    styles.ClearOutroTally();
    styles.TrackOutroAttributes(currentLevelData->outroAttributes);
    LevelStats::Instance().Reset();
    LevelStats::Instance().SetLevel(level);
    currentIndex = index;
}

const std::set<Label>& GameProgress::GetCurrentLevelStyles() const
{
    // The static empty set keeps the returned reference valid when no level is loaded.
    static const std::set<Label> none;
    return currentLevelData ? currentLevelData->styles : none;
}

std::vector<Label> GameProgress::GetSignatureOutfit(int index) const
{
    if (!currentLevelData || index < 0 || index >= int(currentLevelData->specialOutfits.size()))
        return std::vector<Label>(ClothingTypeCount);
    return currentLevelData->specialOutfits[index];
}

// Checks outfits in order, at most LevelSaveRecord::FoundFlags of them, and compares only types 0
// to 3 (top, bottom, shoes, suit), so accessories do not matter. A position beyond either vector
// counts as an empty Label. The found flag is set only in memory and is written when CompleteLevel
// or RecordScore saves the record.
int GameProgress::MatchSignatureOutfit(const std::vector<Label>& items)
{
    if (!currentLevelData)
        return -1;
    const auto& outfits = currentLevelData->specialOutfits;
    for (int i = 0; i < int(outfits.size()) && i < LevelSaveRecord::FoundFlags; ++i)
    {
        bool same = true;
        for (int type = 0; type < 4 && same; ++type)
        {
            const Label worn = type < int(items.size()) ? items[type] : Label();
            const Label wanted = type < int(outfits[i].size()) ? outfits[i][type] : Label();
            same = worn == wanted;
        }
        if (same)
        {
            if (LevelSaveRecord* record = CurrentRecord())
                record->found[i] = true;
            return i;
        }
    }
    return -1;
}

bool GameProgress::IsSignatureOutfitFound(int index) const
{
    const LevelSaveRecord* record = CurrentRecord();
    return record && index >= 0 && index < LevelSaveRecord::FoundFlags && record->found[index];
}

// After inserting, entries are erased from begin() until three remain. Which results survive
// follows bestOutfits's ordering by score.
void GameProgress::AddOutfitResult(const OutfitResult& result)
{
    bestOutfits.emplace(result.score, result);
    while (bestOutfits.size() > 3)
        bestOutfits.erase(bestOutfits.begin());
}

// Three score-0 placeholders make BestOutfit(0) through BestOutfit(2) non-null before any outfit
// is added.
void GameProgress::ResetBestOutfits()
{
    bestOutfits.clear();
    for (int i = 0; i < 3; ++i)
        bestOutfits.emplace(0, OutfitResult());
}

// n counts from begin() of bestOutfits, and an n outside its size returns null.
const OutfitResult* GameProgress::BestOutfit(int n) const
{
    if (n < 0 || n >= int(bestOutfits.size()))
        return nullptr;
    auto entry = bestOutfits.begin();
    std::advance(entry, n);
    return &entry->second;
}

const std::vector<Label>& GameProgress::GetBestOutfitItems(int n) const
{
    // The static empty outfit keeps the returned reference valid when n is out of range.
    static const OutfitResult empty;
    const OutfitResult* outfit = BestOutfit(n);
    return outfit ? outfit->items : empty.items;
}

ModelLook GameProgress::GetBestOutfitLook(int n) const
{
    const OutfitResult* outfit = BestOutfit(n);
    return outfit ? outfit->look : ModelLook();
}

int GameProgress::GetBestOutfitScore(int n) const
{
    const OutfitResult* outfit = BestOutfit(n);
    return outfit ? outfit->score : 0;
}

// Marks the level completed, keeps the higher score, and saves. It then unlocks the next level in
// levelOrder and saves that too. When the next level belongs to another stage, newlyReachedStage
// is set to that stage; finishing the last level of stage 2 sets it to 3. The last level in the
// order unlocks nothing.
void GameProgress::CompleteLevel(int score)
{
    LevelSaveRecord* record = CurrentRecord();
    if (!record)
        return;
    const int index = currentIndex;
    record->completed = true;
    if (score > record->bestScore)
        record->bestScore = score;
    SaveRecord(index);
    if (index + 1 < int(records.size()))
    {
        records[index + 1].locked = false;
        const int nextStage = GetStageOfLevel(levelOrder[index + 1]);
        if (nextStage != GetStageOfLevel(currentLevel))
            newlyReachedStage = nextStage;
        SaveRecord(index + 1);
    }
}

// Saves even when the score does not beat the best.
void GameProgress::RecordScore(int score)
{
    LevelSaveRecord* record = CurrentRecord();
    if (!record)
        return;
    if (score > record->bestScore)
        record->bestScore = score;
    SaveRecord(currentIndex);
}

const LevelSaveRecord* GameProgress::GetLevelRecord(const Label& level) const
{
    const int index = IndexOf(level);
    // Returns null for a level not in levelOrder.
    return index < 0 ? nullptr : &records[index];
}

Label GameProgress::GetFirstLevel() const
{
    return levelOrder.empty() ? Label() : levelOrder.front();
}

bool GameProgress::IsFirstLevelCompleted() const
{
    return !records.empty() && records.front().completed;
}

// Returns the last unlocked level in the order, even when a locked level comes before it. It falls
// back to the first level, or an empty Label when there are no levels.
Label GameProgress::GetLastUnlockedLevel() const
{
    Label last = GetFirstLevel();
    for (std::size_t i = 0; i < levelOrder.size(); ++i)
        if (!records[i].locked)
            last = levelOrder[i];
    return last;
}

// Reads the stage resources again instead of levelStage. Returns -1 when the level starts no
// stage.
int GameProgress::GetStageStartingWith(const Label& level) const
{
    for (int stage = 1; stage <= StageCount; ++stage)
    {
        const StageData* data = FindStage(stage);
        if (data && !data->levels.empty() && data->levels.front() == level)
            return stage;
    }
    return -1;
}

// Returns 7 when the level is the last one of stage StageCount, and -1 otherwise.
int GameProgress::IsFinalLevel(const Label& level) const
{
    const StageData* last = FindStage(StageCount);
    return last && !last->levels.empty() && last->levels.back() == level ? 7 : -1;
}

// Returns 0 for a level that LoadLevelFiles did not record.
int GameProgress::GetStageOfLevel(const Label& level) const
{
    auto found = levelStage.find(level);
    return found == levelStage.end() ? 0 : found->second;
}

int GameProgress::GetLevelNumberInStage(const Label& level) const
{
    auto found = levelNumberInStage.find(level);
    return found == levelNumberInStage.end() ? 0 : found->second;
}

const std::vector<Label>& GameProgress::GetClothingItemsOfType(int type) const
{
    static const std::vector<Label> none;
    auto found = itemsByType.find(type);
    return found == itemsByType.end() ? none : found->second;
}

// Clears the current level, so CurrentRecord stays null until the next SetCurrentLevel. The level
// files themselves are not loaded again. The records are rebuilt before the clothing and style
// lists because both lists read records[i].
void GameProgress::Reload()
{
    currentLevel = Label();
    currentLevelData = nullptr;
    currentIndex = -1;
    newlyReachedStage = 0;
    LoadLevelList();
    RebuildClothingLists();
    RebuildKnownStyles();
}

// Each item enters allItems, itemsByType and accessories once, in the order it first appears in
// levelOrder. Levels without data and unknown items are logged and skipped.
void GameProgress::RebuildClothingLists()
{
    unlockedItems.clear();
    allItems.clear();
    itemsByType.clear();
    accessories.clear();
    for (std::size_t i = 0; i < levelOrder.size(); ++i)
    {
        const LevelData* data = GetLevelData(levelOrder[i]);
        if (!data)
        {
            Log("Level '%s' has no data; its clothing is skipped\n", levelOrder[i].GetText());
            continue;
        }
        for (const RackData& rack : data->racks)
        {
            for (const ClothingDistribution& entry : rack.distribution)
            {
                const ClothingItemData* item = ResourceHandle<ClothingItemData>(entry.item).Get();
                if (!item)
                {
                    Log("Level '%s' names an unknown clothing item '%s'; skipped\n", levelOrder[i].GetText(),
                        entry.item.GetText());
                    continue;
                }
                // This is checked before the duplicate test, so an item first seen in an
                // unfinished level still unlocks through a later completed level.
                if (records[i].completed)
                    unlockedItems.insert(entry.item);
                if (allItems.insert(entry.item).second)
                {
                    itemsByType[item->type].push_back(entry.item);
                    if (IsAccessoryType(item->type))
                        accessories.push_back(entry.item);
                }
            }
        }
    }
}

// Builds the union of the styles of every unlocked level, whether or not that level is completed.
void GameProgress::RebuildKnownStyles()
{
    knownStyles.clear();
    for (std::size_t i = 0; i < levelOrder.size(); ++i)
    {
        if (records[i].locked)
            continue;
        const LevelData* data = GetLevelData(levelOrder[i]);
        if (!data)
        {
            Log("Level '%s' has no data; its styles are skipped\n", levelOrder[i].GetText());
            continue;
        }
        knownStyles.insert(data->styles.begin(), data->styles.end());
    }
}

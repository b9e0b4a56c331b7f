/*
 * Answers style questions from the StyleData resources, looked up by name on every call, and
 * scores items against them through the weight score tables. It also holds the level's outro tally
 * and the active style provider. Styles are found through FindStyle, so an empty or unknown name
 * gets each method's empty answer. The instance is made under a lock with an atomic pointer,
 * because the Style reader on the loading thread may be the first to ask for it, and it is deleted
 * at ordered game shutdown.
 */
#include "App/StyleManager.h"

#include "App/ScoringNames.h"
#include "App/SharedNames.h"
#include "App/GameSingletons.h"

#include "App/ClothingItemData.h"
#include "App/DataNumbers.h"
#include "App/GameConstants.h"
#include "App/OutfitAttributeDataList.h"
#include "App/StyleData.h"
#include "Base/Random.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"
#include "Platform/System/System.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>

using namespace Tavrin;

namespace {

// The Style reader may make the manager on the loading thread while the main thread asks for it.
std::atomic<StyleManager*> theStyleManager{nullptr};
GameSingletonDestructor styleManagerDestructor(GameSingletonOrderStyles, [] { delete theStyleManager.load(); });
// Guards only the making of the instance; AddStyleName and the other members take no lock.
std::mutex creation;

bool IsEmptyStyle(const Label& style)
{
    // A label whose text starts with a null character counts as no style.
    return style.GetText()[0] == '\0';
}

const StyleData* FindStyle(const Label& style)
{
    if (IsEmptyStyle(style))
        return nullptr;
    return ResourceHandle<StyleData>(style).Get();
}

int ScoreEntry(const char* arrayName, int weight)
{
    ValueHandle<std::vector<int>> scores(arrayName);
    // Weights count from 1, so a weight of 0 or below, or a missing table, scores 0.
    if (!scores || weight < 1)
        return 0;
    const std::vector<int> values = scores.GetValue();
    // Example: with the table {5, 10, 20}, weight 2 gives 10 and weight 4 gives 0.
    return weight <= int(values.size()) ? values[weight - 1] : 0;
}

const std::set<Label>& ChosenAttributes(const ClothingItemData& item, bool asTop)
{
    // A suit carries separate top and bottom attribute sets; every other type is judged by its one
    // set.
    if (item.type == ClothingSuit)
        return asTop ? item.topAttributes : item.bottomAttributes;
    return item.attributes;
}

std::set<Label> Intersect(const std::set<Label>& a, const std::set<Label>& b)
{
    std::set<Label> shared;
    // Both sets are in Label order, which set_intersection needs.
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(shared, shared.end()));
    return shared;
}

bool SharesAttribute(const std::set<Label>& a, const std::set<Label>& b)
{
    auto x = a.begin();
    auto y = b.begin();
    // Walks both sorted sets together and stops at the first shared label, without building the
    // intersection.
    while (x != a.end() && y != b.end())
    {
        if (*x < *y)
            ++x;
        else if (*y < *x)
            ++y;
        else
            return true;
    }
    return false;
}

}

StyleManager& StyleManager::Instance()
{
    StyleManager* manager = theStyleManager.load(std::memory_order_acquire);
    if (!manager)
    {
        std::lock_guard<std::mutex> hold(creation);
        // Checked again under the lock, so two threads that both saw null make only one manager.
        manager = theStyleManager.load(std::memory_order_relaxed);
        if (!manager)
        {
            manager = new StyleManager();
            theStyleManager.store(manager, std::memory_order_release);
        }
    }
    return *manager;
}

StyleManager::~StyleManager()
{
    StyleManager* self = this;
    // Clears the shared pointer only while it still names this manager.
    theStyleManager.compare_exchange_strong(self, nullptr);
}

const std::set<Label>& StyleManager::GetStyleAttributes(const Label& style) const
{
    // The static empty containers give callers a reference that outlives the call when the style
    // is unknown.
    static const std::set<Label> none;
    const StyleData* data = FindStyle(style);
    return data ? data->styleAttributes : none;
}

const std::map<Label, int>& StyleManager::GetAttributeWeights(const Label& style) const
{
    static const std::map<Label, int> none;
    const StyleData* data = FindStyle(style);
    return data ? data->weights : none;
}

const std::vector<Label>& StyleManager::GetStyleSampleItems(const Label& style) const
{
    static const std::vector<Label> none;
    const StyleData* data = FindStyle(style);
    return data ? data->sampleItems : none;
}

std::wstring StyleManager::GetStyleDescription(const Label& style) const
{
    const StyleData* data = FindStyle(style);
    return data ? data->desc : std::wstring();
}

int StyleManager::GetAttributeWeight(const Label& attribute, const Label& style) const
{
    const StyleData* data = FindStyle(style);
    if (!data)
        return 0;
    auto found = data->weights.find(attribute);
    return found == data->weights.end() ? 0 : found->second;
}

int StyleManager::GetWeightScore(int weight) const
{
    return ScoreEntry(ScoringNames::AttributeWeightScores, weight);
}

int StyleManager::GetAccessoryWeightScore(int weight) const
{
    return ScoreEntry(ScoringNames::AccessoryWeightScores, weight);
}

int StyleManager::ScoreItemForStyle(const ClothingItemData* item, const Label& style, bool asTop) const
{
    const StyleData* data = FindStyle(style);
    if (!item || !data)
        return 0;
    if (item->cancelledStyles.count(style))
        return 0;
    const bool accessory = IsAccessoryType(item->type);
    int sum = 0;
    // Each shared attribute adds the entry for its weight. An attribute with no weight uses weight
    // 0 and so adds 0.
    for (const Label& attribute : Intersect(ChosenAttributes(*item, asTop), data->styleAttributes))
    {
        auto weight = data->weights.find(attribute);
        const int w = weight == data->weights.end() ? 0 : weight->second;
        sum = AddSaturated(sum, accessory ? GetAccessoryWeightScore(w) : GetWeightScore(w));
    }
    // An accessory that matched nothing, or whose entries summed to 0, takes the weight 1
    // accessory entry instead.
    if (accessory && sum == 0)
        sum = GetAccessoryWeightScore(1);
    return sum;
}

std::set<Label> StyleManager::GetMatchingAttributes(const ClothingItemData* item, const Label& style, bool asTop) const
{
    const StyleData* data = FindStyle(style);
    if (!item || !data)
        return {};
    return Intersect(ChosenAttributes(*item, asTop), data->styleAttributes);
}

int StyleManager::CountMatchingAttributes(const ClothingItemData* item, const Label& style, bool asTop) const
{
    return int(GetMatchingAttributes(item, style, asTop).size());
}

std::vector<std::pair<Label, int>> StyleManager::GetWeightedAttributes(const std::set<Label>& attributes,
                                                                       const Label& style) const
{
    std::vector<std::pair<Label, int>> weighted;
    for (const Label& attribute : attributes)
        weighted.emplace_back(attribute, GetAttributeWeight(attribute, style));
    std::stable_sort(
        weighted.begin(), weighted.end(),
        [](const std::pair<Label, int>& a, const std::pair<Label, int>& b) { return a.second > b.second; });
    return weighted;
}

bool StyleManager::ItemMatchesStyle(const Label& item, const Label& style) const
{
    const StyleData* data = FindStyle(style);
    const ClothingItemData* record = ResourceHandle<ClothingItemData>(item).Get();
    // Only the item's plain attributes count here; a suit's top and bottom sets are not consulted.
    if (!data || !record || record->cancelledStyles.count(style))
        return false;
    return SharesAttribute(record->attributes, data->styleAttributes);
}

bool StyleManager::ItemMatchesActiveStyles(const Label& item) const
{
    std::set<Label> styles;
    if (activeStyles)
        styles = activeStyles();
    // Empty labels are dropped first, so a provider that reports only empty slots counts as having
    // no style in play.
    for (auto style = styles.begin(); style != styles.end();)
        style = IsEmptyStyle(*style) ? styles.erase(style) : std::next(style);
    if (styles.empty())
        return true;
    const ClothingItemData* record = ResourceHandle<ClothingItemData>(item).Get();
    if (!record)
        return false;
    // An active style that has no StyleData is skipped instead of failing the item.
    for (const Label& style : styles)
        if (const StyleData* data = FindStyle(style))
            if (SharesAttribute(record->attributes, data->styleAttributes))
                return true;
    return false;
}

void StyleManager::SetActiveStylesProvider(std::function<std::set<Label>()> provider)
{
    activeStyles = std::move(provider);
}

void StyleManager::TrackOutroAttributes(const std::vector<Label>& attributes)
{
    // Resets each listed attribute to 0 and leaves the tally's other entries as they are.
    for (const Label& attribute : attributes)
        outroTally[attribute] = 0;
}

void StyleManager::CountOutroAttribute(const Label& attribute)
{
    auto found = outroTally.find(attribute);
    // Attributes that were never tracked are not counted.
    if (found != outroTally.end())
        ++found->second;
}

namespace {

// Takes the attribute counted most (the first of equals) or least (the last of equals, counts
// up to 99) out of the tally; "Not Found" when it is empty.
std::wstring PopCountedAttribute(std::map<Label, int>& tally, bool most)
{
    auto chosen = tally.end();
    int best = most ? -1 : 99;
    for (auto entry = tally.begin(); entry != tally.end(); ++entry)
    {
        // When looking for the most counted, starting from -1 lets an attribute with a count of 0
        // still be chosen.
        if (most ? entry->second > best : entry->second <= best)
        {
            best = entry->second;
            chosen = entry;
        }
    }
    if (chosen == tally.end())
        return L"Not Found";
    std::wstring text = WidenBytes(chosen->first.GetText());
    // Erased after its text is copied, so the next call chooses among the rest.
    tally.erase(chosen);
    return text;
}

}

std::wstring StyleManager::PopMostCountedAttribute()
{
    return PopCountedAttribute(outroTally, true);
}

std::wstring StyleManager::PopLeastCountedAttribute()
{
    return PopCountedAttribute(outroTally, false);
}

AttributeCombo StyleManager::GetRandomAttributeCombo() const
{
    return GetRandomAttributeCombo(ResourceHandle<OutfitAttributeDataList>(SharedNames::AllAttributeCombos).Get());
}

AttributeCombo StyleManager::GetRandomAttributeCombo(const std::set<Label>& styles) const
{
    const auto* all = ResourceHandle<OutfitAttributeDataList>(SharedNames::AllAttributeCombos).Get();
    std::set<Label> loved;
    for (const Label& style : styles)
    {
        const std::set<Label>& attributes = GetStyleAttributes(style);
        loved.insert(attributes.begin(), attributes.end());
    }
    OutfitAttributeDataList fitting;
    // Each attribute of the pair must be loved by one of the styles, not necessarily by the same
    // style.
    if (all)
        for (const auto& [pair, combo] : all->combos)
            if (loved.count(pair.first) && loved.count(pair.second))
                fitting.combos.emplace(pair, combo);
    // fitting lives only for this call, which is enough because the chosen combination is returned
    // by value.
    return GetRandomAttributeCombo(fitting.combos.empty() ? all : &fitting);
}

AttributeCombo StyleManager::GetRandomAttributeCombo(const OutfitAttributeDataList* list)
{
    if (!list || list->combos.empty())
        return AttributeCombo();
    auto entry = list->combos.begin();
    // Map iterators move one step at a time, so this walk takes time linear in the size of the
    // list.
    std::advance(entry, RandomInt(int(list->combos.size()) - 1));
    return entry->second;
}

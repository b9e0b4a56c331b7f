/*
 * A rack hangs up to numSlots RackItems, and each wraps a ClothingItem whose name is drawn from a
 * bag per clothing type. A bag is filled from the rack data's distribution, with each name
 * repeated by its frequency, and names are drawn without putting them back. Ordinary racks refill
 * on every update, while accessory and suit racks gain items only through AddAccessoryIfRoom and
 * AddSuitIfRoom. Draws can be tested against the active styles or one given style, within a
 * bounded number of rejections. FindBestItem scores the available items for a style and may
 * replace one item to find a match; the itemAdded and shuffle signals report changes.
 */
#include "Play/Rack.h"

#include "App/DataNumbers.h"
#include "App/GameAudioManager.h"
#include "App/StyleManager.h"
#include "Base/Random.h"
#include "Base/Utf8.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SelfDestructTask.h"
#include "Platform/System/Log.h"
#include "Play/ClothingItem.h"
#include "Play/RackItem.h"

#include <algorithm>

using Tavrin::Label;

namespace {

// Looks the record up by name; null when there is no record of that name.
const ClothingItemData* FindItemData(const Label& name)
{
    return Tavrin::ResourceHandle<ClothingItemData>(name).Get();
}

int TypeOfName(const Label& name)
{
    const ClothingItemData* record = FindItemData(name);
    // An unknown name gives -1, which matches no type, so such distribution entries never enter a
    // bag.
    return record ? record->type : -1;
}

}

Rack::Rack(const RackData& rackData)
    : bags(ClothingTypeCount),
      types(rackData.clothingTypes.begin(), rackData.clothingTypes.end()),
      data(rackData)
{
    // Types outside the table would index past the bags.
    types.erase(std::remove_if(types.begin(), types.end(), [](int t) { return t < 0 || t >= ClothingTypeCount; }),
                types.end());
    // Accessory and suit racks are filled only on request, never by OnUpdate.
    autoFill = data.shape != RackShapeAccessory && data.shape != RackShapeSuit;
}

void Rack::OnUpdate(float)
{
    if (!autoFill)
        return;
    // Each round hangs one item or stops: a rack whose draws come up empty cannot spin.
    while (GetItemCount() < data.numSlots)
    {
        // With numSlots 4 and 2 items, up to two rounds add one item each. A round that adds
        // nothing (no type, an empty bag or an unknown record) ends the loop.
        const int before = GetItemCount();
        AddItem(Label());
        if (GetItemCount() == before)
            break;
    }
}

void Rack::AddSuitIfRoom()
{
    if (data.shape != RackShapeSuit || GetItemCount() >= data.numSlots)
        return;
    // The sound plays before the draw, even when AddItem then hangs nothing.
    GameAudioManager::Instance().PlaySuitCreated();
    AddItem(Label());
}

void Rack::AddAccessoryIfRoom()
{
    if (data.shape != RackShapeAccessory || GetItemCount() >= data.numSlots)
        return;
    AddItem(Label());
}

void Rack::AddItem(const Label& style)
{
    if (GetItemCount() >= data.numSlots)
        return;
    if (ClothingItem* clothing = CreateClothingItem(style))
        Hang(clothing);
}

void Rack::Hang(ClothingItem* clothing)
{
    RackItem* item = new RackItem(clothing, false);
    item->SetItem(item);
    // The item is in the database and in the list before itemAdded fires, so listeners already
    // find it there.
    Tavrin::GetObjectDatabase()->Add(item);
    items.push_back(item);
    itemAdded(item);
}

ClothingItem* Rack::CreateClothingItem(const Label& style)
{
    const int type = ChooseNeededType();
    if (type < 0)
        return nullptr;
    return CreateClothingItemOfType(type, style);
}

ClothingItem* Rack::CreateClothingItemOfType(int type, const Label& style)
{
    // An empty style draws against the active styles; otherwise the draw must match the given
    // style.
    const Label name = style.IsEmpty() ? DrawItem(type) : DrawItemForStyle(type, style);
    if (name.IsEmpty())
        return nullptr;
    const ClothingItemData* record = FindItemData(name);
    if (!record)
    {
        // The drawn name has already left its bag, so this draw is lost.
        Tavrin::Log("Rack: no clothing item '%s'\n", name.c_str());
        return nullptr;
    }
    ClothingItem* clothing = new ClothingItem(*record);
    Tavrin::GetObjectDatabase()->Add(clothing);
    return clothing;
}

int Rack::CountOfType(int type) const
{
    int count = 0;
    for (const RackItem* item : items)
        if (item->IsOfType(type) || (type == ClothingSuit && item->IsOfType(ClothingTop)))
            ++count;
    return count;
}

int Rack::ChooseNeededType()
{
    if (types.empty())
        return -1;
    // The random start pick is kept unless another type has strictly fewer items. With types Top,
    // Bottom, Shoes counted 2, 1, 1 and Top picked, Bottom wins, and Shoes does not replace it on
    // the tie.
    int pick = types[Tavrin::RandomInt(static_cast<int>(types.size()) - 1)];
    int best = CountOfType(pick);
    for (int type : types)
    {
        if (type == pick)
            continue;
        const int count = CountOfType(type);
        if (count < best)
        {
            pick = type;
            best = count;
        }
    }
    return pick;
}

int Rack::FullBagSize(int type) const
{
    int size = 0;
    // Only entries with a positive frequency count; the total bounds the rejections in DrawTested.
    for (const ClothingDistribution& entry : data.distribution)
        if (entry.frequency > 0 && TypeOfName(entry.item) == type)
            size += entry.frequency;
    return size;
}

void Rack::RefillBag(int type)
{
    if (type < 0 || type >= ClothingTypeCount)
        return;
    // A name listed twice goes in under both entries; frequencies of zero or below add nothing.
    for (const ClothingDistribution& entry : data.distribution)
        if (TypeOfName(entry.item) == type)
            for (int i = 0; i < entry.frequency; ++i)
                bags[type].push_back(entry.item);
}

template <typename Test>
Label Rack::DrawTested(int type, Test test)
{
    if (type < 0 || type >= ClothingTypeCount)
        return Label();
    std::vector<Label>& bag = bags[type];
    // What is left of this bag and then one whole fresh bag are tested: a fresh bag holds every
    // listed name, so once all of them failed nothing can pass and the next draw is taken as it
    // comes.
    int rejectionsLeft = static_cast<int>(bag.size()) + FullBagSize(type);
    for (;;)
    {
        if (bag.empty())
            RefillBag(type);
        if (bag.empty())
            return Label();
        const int i = Tavrin::RandomInt(static_cast<int>(bag.size()) - 1);
        const Label name = bag[i];
        // Rejected names are discarded, not put back into the bag.
        bag.erase(bag.begin() + i);
        if (rejectionsLeft == 0 || test(name))
            return name;
        --rejectionsLeft;
    }
}

Label Rack::DrawItem(int type)
{
    return DrawTested(type, [type](const Label& name) {
        // Accessory types pass any style.
        return IsAccessoryType(type) || StyleManager::Instance().ItemMatchesActiveStyles(name);
    });
}

Label Rack::DrawItemForStyle(int type, const Label& style)
{
    return DrawTested(type,
                      [&style](const Label& name) { return StyleManager::Instance().ItemMatchesStyle(name, style); });
}

void Rack::RemoveItem(ClothingItem* clothing)
{
    // Only the first item holding that clothing is erased and told to Remove.
    for (auto item = items.begin(); item != items.end(); ++item)
        if ((*item)->GetClothingItem() == clothing)
        {
            RackItem* removed = *item;
            items.erase(item);
            removed->Remove();
            return;
        }
}

void Rack::EmitShuffle(int type, Tavrin::Vector2<float> point)
{
    // Only the signal fires here; the items change in ShuffleType.
    shuffle(type, point);
}

void Rack::ShuffleType(int type)
{
    const std::vector<RackItem*> current = items;
    for (RackItem* item : current)
    {
        // Only available items of that type get a fresh unstyled draw; a failed draw leaves an
        // item's clothing as it was.
        if (!item->IsOfType(type) || !item->IsAvailable())
            continue;
        if (ClothingItem* clothing = CreateClothingItemOfType(type, Label()))
            item->SetClothingItem(clothing);
    }
}

RackItem* Rack::BestAvailable(int type, const Label& style, int& points) const
{
    const StyleManager& styles = StyleManager::Instance();
    RackItem* best = nullptr;
    RackItem* first = nullptr;
    points = 0;
    for (RackItem* item : items)
    {
        if (!item->IsOfType(type) || !item->IsAvailable())
            continue;
        if (!first)
            first = item;
        const ClothingItemData* record = &item->GetClothingItem()->GetData();
        int score = styles.ScoreItemForStyle(record, style, false);
        // A suit scores the sum of both calls, the second made with true.
        if (type == ClothingSuit)
            score = AddSaturated(score, styles.ScoreItemForStyle(record, style, true));
        // A score must beat points, which starts at 0, so only a positive score is chosen, and a
        // tie keeps the earlier item.
        if (score > points)
        {
            points = score;
            best = item;
        }
    }
    // Garments come back even with no points; a suit only when it scores.
    if (!best && type != ClothingSuit)
        best = first;
    return best;
}

RackItem* Rack::FindBestItem(int type, const Label& style, int& points)
{
    RackItem* best = BestAvailable(type, style, points);
    // Suits are never replaced; a garment scoring 0 gets one replacement attempt.
    if (points > 0 || type == ClothingSuit)
        return best;
    // One replacement of the searched type, then whatever the rack has.
    if (ReplaceItemForStyle(type, style))
        best = BestAvailable(type, style, points);
    return best;
}

bool Rack::ReplaceItemForStyle(int type, const Label& style)
{
    // A type this rack does not hang cannot be replaced.
    if (std::find(types.begin(), types.end(), type) == types.end())
        return false;
    const StyleManager& styles = StyleManager::Instance();
    RackItem* chosen = nullptr;
    int most = -1;
    for (RackItem* item : items)
    {
        if (!item->IsOfType(type) || !item->IsAvailable())
            continue;
        const int count = styles.CountMatchingAttributes(&item->GetClothingItem()->GetData(), style, false);
        // Since most starts at -1, any available item of the type qualifies, and the first with
        // the most matching attributes is chosen.
        if (count > most)
        {
            most = count;
            chosen = item;
        }
    }
    if (chosen)
    {
        // Nobody wears it: its clothing goes with it.
        ClothingItem* clothing = chosen->GetClothingItem();
        RemoveItem(clothing);
        clothing->AddTask(new Tavrin::SelfDestructTask);
    }
    // When the rack is still full, no replacement is drawn and false is returned.
    if (GetItemCount() >= data.numSlots)
        return false;
    ClothingItem* clothing = CreateClothingItemOfType(type, style);
    // If the draw fails after an item was removed, true is still returned, so FindBestItem scans
    // again.
    if (!clothing)
        return chosen != nullptr;
    Hang(clothing);
    return true;
}

int Rack::CountBaggedGarments() const
{
    int count = 0;
    // Sums the undrawn names left in bags of type values from ClothingTop through ClothingSuit.
    for (int type = ClothingTop; type <= ClothingSuit; ++type)
        count += static_cast<int>(bags[type].size());
    return count;
}

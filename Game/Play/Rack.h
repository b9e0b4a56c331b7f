#pragma once
#include "App/LevelData.h"
#include "Base/Label.h"
#include "Base/Vector2.h"
#include "Framework/Object.h"

#include <boost/function.hpp>
#include <boost/signals2.hpp>

#include <vector>

class ClothingItem;
class RackItem;

// One clothing rack of a level: decides what hangs on it and replaces what leaves. Items are
// drawn from per-type bags (each listed item as often as its frequency, without putting back,
// refilled when empty); garments must suit a wanted style. Every draw and refill is bounded, so
// no data can hang the game, and the rack never holds more than its slots. The rack owns no
// item: items and clothing items belong to the database.
class Rack : public Tavrin::Object
{
public:
    using Connection = boost::signals2::connection;

    explicit Rack(const RackData& data);
    ~Rack() override = default;

    // A RackShape.
    int GetKind() const { return data.shape; }
    // Whether the level gives this rack anything to hang.
    bool HasDistribution() const { return !data.distribution.empty(); }
    const RackData& GetData() const { return data; }
    const std::vector<int>& GetTypes() const { return types; }
    // In the order they were hung; carried and worn items included.
    const std::vector<RackItem*>& GetItems() const { return items; }
    int GetItemCount() const { return static_cast<int>(items.size()); }

    Connection ConnectItemAdded(const boost::function<void(RackItem*)>& slot) { return itemAdded.connect(slot); }
    Connection ConnectShuffle(const boost::function<void(int, Tavrin::Vector2<float>)>& slot)
    {
        return shuffle.connect(slot);
    }

    // A Main rack fills its free slots.
    void OnUpdate(float dt) override;
    // One new item for a Suit (with the suit cue) or an Accessory rack with room; else nothing.
    void AddSuitIfRoom();
    void AddAccessoryIfRoom();
    // Hangs one new item of the type the rack lacks most; style empty for a free draw. Nothing
    // when the rack is full or nothing can be drawn.
    void AddItem(const Tavrin::Label& style);
    // Takes off the rack item that holds clothing; nothing when none does.
    void RemoveItem(ClothingItem* clothing);
    // Announces a shuffle of one type from a screen point (the rack view animates it).
    void EmitShuffle(int type, Tavrin::Vector2<float> point);
    // New clothing for every available item of the type; carried and worn items keep theirs.
    void ShuffleType(int type);
    // The available item that scores best for the style (a suit also as a top), with its
    // points; when none scores, one replacement of that type is tried. Null when none scores
    // (garments may come back with 0 points).
    RackItem* FindBestItem(int type, const Tavrin::Label& style, int& points);
    // Names left in the bags of types 0-3.
    int CountBaggedGarments() const;

    // The type the rack lacks most (a suit counts the tops too).
    int ChooseNeededType();
    // One name of the type; a garment must suit an active style (or the given style). Empty
    // when the type has nothing listed.
    Tavrin::Label DrawItem(int type);
    Tavrin::Label DrawItemForStyle(int type, const Tavrin::Label& style);
    void RefillBag(int type);
    const std::vector<Tavrin::Label>& GetBag(int type) const { return bags[type]; }

private:
    int CountOfType(int type) const;
    // Names in a freshly filled bag of the type.
    int FullBagSize(int type) const;
    // Draws with the test; once a whole bag has failed it, the next draw is taken untested.
    template <typename Test>
    Tavrin::Label DrawTested(int type, Test test);
    ClothingItem* CreateClothingItem(const Tavrin::Label& style);
    ClothingItem* CreateClothingItemOfType(int type, const Tavrin::Label& style);
    void Hang(ClothingItem* clothing);
    bool ReplaceItemForStyle(int type, const Tavrin::Label& style);
    RackItem* BestAvailable(int type, const Tavrin::Label& style, int& points) const;

    std::vector<RackItem*> items;
    std::vector<std::vector<Tavrin::Label>> bags;
    std::vector<int> types;
    RackData data;
    bool autoFill = true;
    boost::signals2::signal<void(RackItem*)> itemAdded;
    boost::signals2::signal<void(int, Tavrin::Vector2<float>)> shuffle;
};

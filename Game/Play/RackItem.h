#pragma once
#include "Play/DragSource.h"

#include <boost/function.hpp>
#include <boost/signals2.hpp>

#include <vector>

class ClothingItem;

// One garment or accessory hanging on a rack; the drag source of a level (its payload is
// itself). Available on its spot, carried, worn or removed; never worn and available at once.
// Everything that happens to it is announced to its views through the signals.
class RackItem : public DragSource<RackItem*>, public boost::signals2::trackable
{
public:
    using Connection = boost::signals2::connection;
    using Slot = boost::function<void()>;

    // clothing: in the database, not owned.
    RackItem(ClothingItem* clothing, bool wrapped);
    ~RackItem() override = default;

    bool IsAvailable() const { return available; }
    bool IsWrapped() const { return wrapped; }
    ClothingItem* GetClothingItem() const { return clothingItem; }
    bool IsOfType(int type) const;

    // Picked up from the rack: DragStarted, the drag, unavailable.
    void BeginDrag();
    // Put back on its spot: DragEnded, the drag ends without a delivery, available.
    void EndDrag();
    // Put on a model (the figure that takes it calls this).
    void AnnounceDroppedOff();
    // Unwrapped fires only while wrapped.
    void Unwrap();
    // Removed fires, then the item leaves the database.
    void Remove();
    // The old clothing item leaves at its next update.
    void SetClothingItem(ClothingItem* clothing);
    // Makes the dragged view of this item.
    void OnDragStart() override;

    // The distinct styles wanted in the level's rooms, best for this item first (equal points
    // in Label order).
    void GetWantedStylesByScore(std::vector<Tavrin::Label>& styles) const;

    Connection ConnectItemChanged(const Slot& slot) { return itemChanged.connect(slot); }
    Connection ConnectDragStarted(const Slot& slot) { return dragStarted.connect(slot); }
    Connection ConnectDroppedOff(const Slot& slot) { return droppedOff.connect(slot); }
    Connection ConnectDragEnded(const Slot& slot) { return dragEnded.connect(slot); }
    Connection ConnectRemoved(const Slot& slot) { return removed.connect(slot); }
    Connection ConnectUnwrapped(const Slot& slot) { return unwrapped.connect(slot); }

    // Makes the dragged view; set by the view layer (nothing is shown without one).
    using DraggedViewMaker = boost::function<Tavrin::Object*(RackItem*)>;
    static void SetDraggedViewMaker(const DraggedViewMaker& maker);

protected:
    // A drop nothing took: back on the spot.
    void OnDropUndelivered() override;

private:
    bool available = true;
    bool wrapped = false;
    ClothingItem* clothingItem = nullptr;
    boost::signals2::signal<void()> itemChanged;
    boost::signals2::signal<void()> dragStarted;
    boost::signals2::signal<void()> droppedOff;
    boost::signals2::signal<void()> dragEnded;
    boost::signals2::signal<void()> removed;
    boost::signals2::signal<void()> unwrapped;
};

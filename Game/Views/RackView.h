#pragma once
#include "Base/Vector2.h"
#include "Framework/Object.h"
#include "Play/HeldObject.h"
#include "Views/RackPictures.h"

#include <boost/signals2.hpp>
#include <boost/signals2/trackable.hpp>

#include <deque>
#include <map>
#include <vector>

class Rack;
class RackItem;
class RackItemView;
class SceneLayoutController;
class SceneNode;

// One clothing rack of a running level: the layout "rackLayout_" + its kind under the playfield
// holder "Rack" + kind, and a rack item view per item in the layout's slots. New items wait
// off-screen and take the next free slot, one per update; when an item leaves, the items behind
// it glide forward. A shuffle request sends a sparkle from the power-up round each item of the
// type and shuffles the rack once the last one has flown. The level adds it to the mode.
// A rack alone on the shelf takes the wide holder and layout ("Rack" + kind + "Wide") when the
// data has them, so that its items spread along the shelf. The layout's "slots" node gives by its
// scale the size the items hang at (1 for the half size of their pictures), so that a rack
// sharing the shelf fits its items side by side.
class RackView : public Tavrin::Object, public HeldObject<RackView>, public boost::signals2::trackable
{
public:
    RackView(Rack* rack, SceneNode* playfield, bool alone = false);
    ~RackView() override;

    void OnUpdate(float dt) override;

    void OnItemAdded(RackItem* item);
    void OnShuffleRequested(int type, Tavrin::Vector2<float> start);
    // No item waits for a free slot or for its half second, none glides, no shuffle is under way.
    bool IsSettled() const;

    SceneNode* GetRootNode() const { return rootNode; }
    const std::deque<RackItemView*>& GetPendingViews() const { return pendingViews; }
    const std::deque<RackItemView*>& GetPlacedViews() const { return placedViews; }
    const std::deque<Tavrin::Vector2<float>>& GetSlotPositions() const { return slotPositions; }
    // The picture scale its item views hang at.
    float GetItemScale() const { return itemScale; }
    // Links to item views still hanging (placed or waiting).
    std::size_t GetViewLinkCount() const { return viewLinks.size(); }

private:
    void ReadSlots();
    void PlaceNextPending();
    void OnViewDetached(SceneLayoutController* view);
    void Relayout();

    Rack* rack;
    SceneNode* rootNode = nullptr;
    std::deque<RackItemView*> pendingViews;
    std::deque<RackItemView*> placedViews;
    std::deque<Tavrin::Vector2<float>> slotPositions;
    float itemScale = RackPictures::Scale;
    std::vector<boost::signals2::scoped_connection> connections;
    // One per hanging item view, dropped when the view leaves.
    std::map<SceneLayoutController*, boost::signals2::scoped_connection> viewLinks;
};

#pragma once
#include "Base/Vector2.h"
#include "Play/BackstageHelper.h"
#include "Scene/Layouts/SceneLayoutController.h"

#include <boost/signals2.hpp>

#include <array>
#include <vector>

class RackItem;
class SceneNode;
class StaticSpriteNode;

// One rack item on screen, built from "rack_spotLayout": the hanger, the item's picture and, for
// a new garment, its garment bag, all at the rack's half size (RackPictures). As the rack copy it hangs in a rack slot; a press picks the
// item up, and while something is carried a press on any item drops the carried one. As the
// dragged copy (made when a drag begins) it follows the pointer under the FX layer. The item is
// not owned; the view removes itself when the item leaves its rack.
class RackItemView : public SceneLayoutController, public IUnwrapSpot
{
public:
    RackItemView(RackItem* item, bool draggedCopy);
    ~RackItemView() override;

    SceneNode* GetRootNode() override { return rootNode; }
    void OnAttach() override { everAttached = true; }
    void OnUpdate(float dt) override;

    void RefreshImages();
    // The size its pictures hang at (RackPictures::Scale unless its rack is crowded); the spot's
    // click area and hint anchor follow it.
    void SetPictureScale(float scale);
    float GetPictureScale() const { return pictureScale; }
    void SetHighlight(bool on);
    // Six points round the item picture (y at most 590): top-right, bottom-right, bottom-left,
    // top-left, top-right, bottom-right.
    std::array<Tavrin::Vector2<float>, 6> GetOutlinePath();

    RackItem* GetItem() const override { return item; }
    float GetUnwrapSpotX() override;
    bool IsDraggedCopy() const { return draggedCopy; }
    bool IsDragging() const { return dragging; }
    StaticSpriteNode* GetItemSprite() const { return itemSprite; }
    SceneNode* GetHintTag() const { return hintTag; }
    // A node of the spot layout ("garmentBag", "hangerBack", "hangerFront", "clickRect", ...).
    SceneNode* GetSpotNode(const char* name) const;

private:
    void ShowGarmentBag();
    void RequestUnwrap();
    void OnUnwrapped();
    void EnableItemInput();
    void OnMouseDown();
    void OnMouseEnter();
    void OnMouseLeave();
    void OnDragStarted();
    void OnDragEnded();
    void OnDroppedOnCustomer();
    void OnItemRemoved();

    SceneNode* rootNode = nullptr;
    StaticSpriteNode* itemSprite = nullptr;
    SceneNode* hintTag = nullptr;
    RackItem* item;
    std::vector<boost::signals2::scoped_connection> connections;
    std::array<Tavrin::Vector2<float>, 6> outlinePath{};
    float pictureScale;
    bool dragging = false;
    bool draggedCopy;
    bool everAttached = false;
};

// Makes the dragged copy for every rack item that starts a drag (set once per game screen).
void UseRackItemDraggedViews();

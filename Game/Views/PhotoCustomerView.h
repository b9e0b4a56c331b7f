#pragma once
#include "Scene/Layouts/SceneLayoutController.h"
#include "Views/PhotoDisplay.h"

#include <boost/signals2/trackable.hpp>

#include <vector>

class AnimatedSpriteNode;
class ClothingItem;
class Customer;
class MaskedSpriteNode;
class NonGameOnBodyView;
class StaticSpriteNode;

// The model inside one photograph of the scoring display: "modelLayout" with her look and her
// whole outfit, drawn as one picture cut out by the photograph's mask ("photoMask_left",
// "_middle", "_right") and shifted by "PhotoOffset-top", "-bottom" or "-shoes" so that the
// photographed garment sits in the frame. It keeps the size of the undressed figure and follows
// no later change of the outfit. The customer is not owned.
class PhotoCustomerView : public SceneLayoutController, public boost::signals2::trackable
{
public:
    PhotoCustomerView(Customer* customer, SceneNode* parent, PhotoModelID photo);
    ~PhotoCustomerView() override = default;

    SceneNode* GetRootNode() override;
    void OnDetach() override;

    // The whole figure, clothes too, in grey.
    void SetGrayscale();

    MaskedSpriteNode* GetFigure() const { return figure; }
    NonGameOnBodyView* GetSlotView(int slot) const;
    static Tavrin::Vector2<float> GetPhotoOffset(PhotoModelID photo);

private:
    void ApplyLook();
    void CreateClothingViews();
    void PutOnItem(ClothingItem* item);

    MaskedSpriteNode* figure = nullptr;
    Customer* customer;
    AnimatedSpriteNode* body = nullptr;
    StaticSpriteNode* head = nullptr;
    StaticSpriteNode* hair = nullptr;
    StaticSpriteNode* hairBehind = nullptr;
    StaticSpriteNode* face = nullptr;
    std::vector<NonGameOnBodyView*> slotViews;
    std::vector<Tavrin::ObjectKey> slotKeys;
};

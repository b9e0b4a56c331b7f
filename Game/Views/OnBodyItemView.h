#pragma once
#include "Framework/Object.h"
#include "Play/HeldObject.h"
#include "Views/ModelFigure.h"

class Customer;
class RackItem;
class RectNode;
class SceneNode;
class StaticSpriteNode;

// One clothing slot (a ClothingType) of an in-game customer's figure: draws the worn rack item
// on its layer with its back part, keeps press rectangles over it while nothing is dragged
// (a press takes the item off and carries it again), and shows the Highlight hint tag while the
// pointer rests on a worn top, bottom or pair of shoes. The customer view makes ten, adds them
// to the mode and feeds them; the figure and the customer are not owned.
class OnBodyItemView : public Tavrin::Object, public HeldObject<OnBodyItemView>
{
public:
    OnBodyItemView(int slot, SceneNode* figureRoot, Customer* customer);
    ~OnBodyItemView() override;

    // "Remove" takes the hint tag away.
    void OnEvent(const Tavrin::Event& event) override;

    // Null empties the slot. The headpiece slot hides the hair under the hat that covers it
    // and shows it again when emptied. Press rectangles are left as they are.
    void SetItem(RackItem* newItem);
    void SetHighlight(bool on);
    void SetClickable(bool on);

    bool HasItem() const { return item != nullptr; }
    RackItem* GetItem() const { return item; }
    int GetSlot() const { return slot; }
    StaticSpriteNode* GetItemSprite() const { return sprites.GetItemSprite(); }
    StaticSpriteNode* GetBackSprite() const { return sprites.GetBackSprite(); }
    RectNode* GetClickRect() const { return sprites.GetClickRect(); }
    RectNode* GetBackClickRect() const { return sprites.GetBackClickRect(); }
    SceneNode* GetHintTag() const { return hintTag; }

private:
    void OnMouseDown();
    void OnMouseEnter();
    void OnMouseLeave();

    Customer* customer;
    int slot;
    SceneNode* figureRoot;
    FigureSlot sprites;
    SceneNode* hintTag = nullptr;
    RackItem* item = nullptr;
};

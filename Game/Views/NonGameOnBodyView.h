#pragma once
#include "Base/Label.h"
#include "Play/DragSource.h"
#include "Play/HeldObject.h"
#include "Views/ModelFigure.h"

#include <boost/function.hpp>
#include <boost/signals2.hpp>

#include <string>

class ClothingItem;
class DressUpCatalogItem;
class RectNode;
class SceneNode;
class StaticSpriteNode;

// One clothing slot of a display figure (runway, photos, poster, outro, dress-up model): draws
// the item it is given and remembers only its name, so the item may go after SetItem. Press
// rectangles exist only on a clickable view while nothing is dragged; a press announces the
// slot and the worn item's name to whoever listens (the dress-up screen picks the catalogue item
// up and takes the slot off). Never dragged itself.
class NonGameOnBodyView : public DragSource<DressUpCatalogItem*>, public HeldObject<NonGameOnBodyView>
{
public:
    using PressHandler = void(int slot, Tavrin::Label itemName);

    NonGameOnBodyView(int slot, SceneNode* figureRoot, bool clickable);
    ~NonGameOnBodyView() override;

    // Null empties the slot. The hair is left alone; press rectangles follow `clickable`.
    void SetItem(const ClothingItem* item);
    // The same from an item's data record.
    void SetItemData(const ClothingItemData* data);
    // Does nothing unless the view was made clickable.
    void SetClickable(bool on);
    // The figure's picture set (see FigureSetName): the items to come are drawn from it.
    void SetPictureSet(const std::string& set) { sprites.SetPictureSet(set); }

    bool HasItem() const { return !itemName.IsEmpty(); }
    Tavrin::Label GetItemName() const { return itemName; }
    int GetSlot() const { return slot; }
    bool IsClickable() const { return clickable; }
    StaticSpriteNode* GetItemSprite() const { return sprites.GetItemSprite(); }
    StaticSpriteNode* GetBackSprite() const { return sprites.GetBackSprite(); }
    RectNode* GetClickRect() const { return sprites.GetClickRect(); }
    RectNode* GetBackClickRect() const { return sprites.GetBackClickRect(); }

    boost::signals2::connection ConnectPressed(const boost::function<PressHandler>& handler)
    {
        return pressed.connect(handler);
    }

private:
    void OnMouseDown();

    Tavrin::Label itemName;
    int slot;
    SceneNode* figureRoot;
    bool clickable;
    FigureSlot sprites;
    boost::signals2::signal<PressHandler> pressed;
};

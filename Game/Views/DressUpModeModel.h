#pragma once
#include "App/GameConstants.h"
#include "Base/Label.h"
#include "Scene/Layouts/SceneLayoutController.h"

#include <array>

class AnimatedSpriteNode;
class ClothingItem;
class DressUpCatalogItem;
class MaskedSpriteNode;
class NonGameOnBodyView;
class StaticSpriteNode;
template <typename T>
class DragTarget;

namespace Tavrin {
class Image;
}

// The dress-up model ("DRESSUP_MODEL"): the figure on screen, which the player dresses by
// dropping catalogue items on it and undresses by clicking worn items, and a photo figure under
// "DressUpRoot" / "ExportNodeLayer" that wears the same items and is rendered for the photo.
// Hair, face and skin cycle with the look buttons; a top or a bottom takes a suit off, a suit
// both.
class DressUpModeModel : public SceneLayoutController
{
public:
    // Builds both figures in the current mode with a random look and nothing on.
    DressUpModeModel();
    ~DressUpModeModel() override = default;

    Tavrin::Label GetName() const override;
    SceneNode* GetRootNode() override { return figure; }

    void NextHair();
    void NextFace();
    void NextHead();

    // Null does nothing.
    void PutOn(ClothingItem* item);
    void RemoveSlot(int slot);
    void Clear();
    // A random outfit of unlocked items: a suit or a top and a bottom (one chance in two),
    // shoes and one item of every accessory kind that has one.
    void Randomize();

    // The photo: the figure as dressed now, with its current look, over the photo background.
    // The image belongs to the photo figure and stays valid until the next photo.
    Tavrin::Image* RenderPhoto();

    void OnFigureMouseDown(SceneNode* node, Tavrin::MouseButton button, int x, int y);
    void OnFigureMouseEnter(SceneNode* node);
    void OnFigureMouseLeave(SceneNode* node);
    void OnDrop();

    bool IsWorn(int slot) const { return worn[std::size_t(slot)]; }
    int GetHairIndex() const { return hairIndex; }
    int GetFaceIndex() const { return faceIndex; }
    int GetHeadIndex() const { return headIndex; }
    NonGameOnBodyView* GetSlotView(int slot) const { return slotViews[std::size_t(slot)]; }
    NonGameOnBodyView* GetPhotoSlotView(int slot) const { return photoSlotViews[std::size_t(slot)]; }
    MaskedSpriteNode* GetPhotoFigure() const { return photoFigure; }
    DragTarget<DressUpCatalogItem*>* GetDropTarget() const { return dropTarget; }

private:
    // A press on a worn item: the item goes back into the pointer, the slot is emptied.
    void OnWornItemPressed(int slot, Tavrin::Label itemName);
    void ShowUnderwear();

    int headIndex = 0;
    int hairIndex = 0;
    int faceIndex = 0;
    SceneNode* figure = nullptr;
    AnimatedSpriteNode* bodySprite = nullptr;
    StaticSpriteNode* headSprite = nullptr;
    StaticSpriteNode* hairSprite = nullptr;
    StaticSpriteNode* hairBackSprite = nullptr;
    StaticSpriteNode* faceSprite = nullptr;
    std::array<NonGameOnBodyView*, ClothingTypeCount> slotViews{};
    std::array<NonGameOnBodyView*, ClothingTypeCount> photoSlotViews{};
    std::array<bool, ClothingTypeCount> worn{};
    MaskedSpriteNode* photoFigure = nullptr;
    DragTarget<DressUpCatalogItem*>* dropTarget = nullptr;
};

#pragma once
#include "App/ClothingItemData.h"
#include "App/GameConstants.h"
#include "App/ModelLook.h"
#include "Framework/ObjectKey.h"

#include <array>

class ClothingItem;
class MaskedSpriteNode;
class NonGameOnBodyView;
class SceneNode;

// A display-only model figure: "modelLayout" drawn as one masked picture at its own scale, with
// a slot view per clothing type on its content. Putting a garment on hides the underwear it
// covers. The figure and the slot views live in the current mode; Remove takes them out.
class DisplayFigure
{
public:
    // The figure is made in the current mode and hung as the last child of parent (may be null).
    DisplayFigure(SceneNode* parent, float scale, bool clickable = false);
    DisplayFigure(const DisplayFigure&) = delete;
    DisplayFigure& operator=(const DisplayFigure&) = delete;

    MaskedSpriteNode* GetFigure() const { return figure; }
    SceneNode* GetContent() const;
    NonGameOnBodyView* GetSlotView(int slot) const;

    void ApplyLook(const ModelLook& look);
    // Nothing for null. A headpiece fits the hair to it (FitHairToHeadpiece).
    void PutOn(const ClothingItemData* data);
    void PutOn(const ClothingItem* item);
    // Sizes the figure to its dressed content and sets the render offset from the data.
    void Finish();
    void Remove();

private:
    MaskedSpriteNode* figure = nullptr;
    Tavrin::ObjectKey figureKey = Tavrin::NoObjectKey;
    std::array<NonGameOnBodyView*, ClothingTypeCount> slotViews{};
    std::array<Tavrin::ObjectKey, ClothingTypeCount> slotKeys{};
};

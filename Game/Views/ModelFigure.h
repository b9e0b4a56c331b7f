#pragma once
// What every model figure shares: the look (skin, head, hair, face), the underwear that a
// garment covers, and the layer nodes of "modelLayout" that worn items are drawn on.
#include "App/ClothingItemData.h"
#include "App/ModelLook.h"
#include "Base/Label.h"
#include "Base/Vector2.h"
#include "Framework/ObjectKey.h"

#include <boost/function.hpp>

#include <string>

class RectNode;
class SceneNode;
class StaticSpriteNode;

namespace Tavrin {
class ObjectDatabase;
}

// The item that hides the hair under it, and the scarf whose back part hangs behind the body.
extern const char* const HairHidingHeadpieceName;
extern const char* const BehindBodyScarfName;

// The node of layer row (0-14) under the figure root; null for another row or a missing node.
SceneNode* FindModelLayer(SceneNode* figureRoot, int layer);

// The figure pictures come in two sets drawn from one template: the booths' size under the
// names the code reads, and the dress-up size under the same names with DressUpFigureSet in
// front, first letter raised ("modelLayout" -> "DressUpModelLayout"). An empty set is the
// booths'; each set's resources hold offsets and click areas at its own pictures' size.
extern const char* const DressUpFigureSet;
std::string FigureSetName(const std::string& set, const std::string& name);

// "Model_" + the category name of type; "Hanger_" + it; "ClothingOffset-" + it (in the set).
std::string GetModelImageListName(int type, const std::string& set = std::string());
std::string GetHangerImageListName(int type);
// The item's offset on the body for its type; (0, 0) when the value is missing.
Tavrin::Vector2<float> GetClothingOffset(int type, const std::string& set = std::string());

// Skin (by the head index, clamped to the four tones), head, face, hair and its back part (no
// picture for a hair without one). Missing nodes are skipped.
void ApplyModelLook(SceneNode* figureRoot, const ModelLook& look);
// Hides the top underwear for a top or a suit, the bottom underwear for a bottom or a suit.
void HideUnderwearFor(SceneNode* figureRoot, int type);
void SetUnderwearVisible(SceneNode* figureRoot, bool visible);
// The hair and its back part.
void SetHairVisible(SceneNode* figureRoot, bool visible);
// The rule of every figure for the hair under its headpiece: the hat that covers the hair hides
// the hair and its back part, an empty headpiece slot (an empty name) shows both, and any other
// headpiece leaves them as they are.
void FitHairToHeadpiece(SceneNode* figureRoot, const Tavrin::Label& headpiece);

// The sprites of one worn item on a figure: the item on the layer its data names and, for an
// item with a back part, that part on its back layer. The nodes live in the database given at
// Put; Clear removes them through it (they leave the figure at once).
class FigureSlot
{
public:
    explicit FigureSlot(int slot) : slot(slot) {}
    FigureSlot(const FigureSlot&) = delete;
    FigureSlot& operator=(const FigureSlot&) = delete;

    // Removes the old sprites, then draws data (nothing for null). A missing layer node leaves
    // the slot empty; a missing frame gives a sprite without a picture.
    void Put(SceneNode* figureRoot, const ClothingItemData* data, Tavrin::ObjectDatabase* database);
    // The picture set of the figure (see FigureSetName): pictures, offsets and press rectangles
    // of the items to come are read from it.
    void SetPictureSet(const std::string& newSet) { set = newSet; }
    void Clear();

    // The transparent rectangles that take presses on the worn item: one over the item and, for
    // an accessory with a back part, one over that part; both children of the item sprite, so
    // they go with it. Shown once; nothing without an item.
    struct PressHandlers
    {
        boost::function<void()> down, enter, leave;
    };
    void ShowClickRects(const PressHandlers& handlers);
    void RemoveClickRects();

    int GetSlot() const { return slot; }
    StaticSpriteNode* GetItemSprite() const { return itemSprite; }
    StaticSpriteNode* GetBackSprite() const { return backSprite; }
    RectNode* GetClickRect() const { return clickRect; }
    RectNode* GetBackClickRect() const { return backClickRect; }

private:
    RectNode* AddClickRect(const Tavrin::Vector2<float>& size, const Tavrin::Vector2<float>& at,
                           const PressHandlers& handlers);

    std::string Named(const char* name) const { return FigureSetName(set, name); }

    int slot;
    std::string set;
    Tavrin::ObjectDatabase* database = nullptr;
    StaticSpriteNode* itemSprite = nullptr;
    StaticSpriteNode* backSprite = nullptr;
    RectNode* clickRect = nullptr;
    RectNode* backClickRect = nullptr;
    Tavrin::ObjectKey itemKey = Tavrin::NoObjectKey;
    Tavrin::ObjectKey backKey = Tavrin::NoObjectKey;
    Tavrin::ObjectKey clickKey = Tavrin::NoObjectKey;
    Tavrin::ObjectKey backClickKey = Tavrin::NoObjectKey;
};

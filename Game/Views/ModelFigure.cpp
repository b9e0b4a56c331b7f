/*
 * Holds the drawing rules every model figure shares: resource names built per picture set, and the
 * look, underwear and hair visibility set on nodes found by path under a figure root. FigureSlot
 * draws one worn item. Put registers each sprite in an object database before attaching it to a
 * layer node, and keeps its key. Clear, ShowClickRects and RemoveClickRects act only while the
 * database still maps that key to the same node, so a figure removed elsewhere leaves nothing to
 * remove. ShowClickRects needs an earlier Put.
 */
#include "Views/ModelFigure.h"

#include "Views/FigureNames.h"

#include "App/GameConstants.h"
#include "App/ModelLookManager.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ValueHandle.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneLookup.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

using namespace Tavrin;

const char* const HairHidingHeadpieceName = "Model_headpiece_MohawkHat";
const char* const BehindBodyScarfName = "Model_necklace_BrownWhiteStripeScarf";

namespace {

// These are the layer rows used for back parts. Garment back parts and the behind-body scarf's go
// on row 0; other accessories' go on row 1.
const int GarmentBackLayer = 0;
const int AccessoryBackLayer = 1;

bool ValidType(int type)
{
    return type >= 0 && type < ClothingTypeCount;
}

// A value missing from the resources yields (0, 0), which puts the sprite at the layer's origin.
Vector2<float> ReadOffset(const std::string& name)
{
    ValueHandle<Vector2<float>> value(name);
    return value ? *value.Get() : Vector2<float>();
}

// The sprite is registered in the database before it joins the layer, so callers keep its key and
// can find or remove it later.
StaticSpriteNode* AddSprite(SceneNode* layer, const std::string& list, int frame, const Vector2<float>& offset,
                            ObjectDatabase* database)
{
    auto* sprite = new StaticSpriteNode(Label(list), frame);
    sprite->SetPosition(offset);
    database->Add(sprite);
    layer->AddChild(sprite);
    return sprite;
}

}

// A row out of range returns null without any lookup; callers treat that the same as a missing
// layer node.
SceneNode* FindModelLayer(SceneNode* figureRoot, int layer)
{
    if (layer < 0 || layer >= ModelLayerCount)
        return nullptr;
    return FindNode(figureRoot, ModelLayerTable[layer]);
}

const char* const DressUpFigureSet = FigureNames::DressUpSet;

// An empty set or name returns name unchanged. Otherwise the set goes in front and the name's
// first letter is raised in place: set "Ab" with "cd-x" gives "Abcd-x", then index 2 becomes 'C',
// giving "AbCd-x".
std::string FigureSetName(const std::string& set, const std::string& name)
{
    if (set.empty() || name.empty())
        return name;
    std::string named = set + name;
    named[set.size()] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return named;
}

// An invalid type gives an empty name. The model list is named per set, while the hanger list has
// one name for all sets.
std::string GetModelImageListName(int type, const std::string& set)
{
    return ValidType(type) ? FigureSetName(set, FigureNames::ModelListPrefix + ClothingTypeNames[type]) : std::string();
}

std::string GetHangerImageListName(int type)
{
    return ValidType(type) ? FigureNames::HangerListPrefix + ClothingTypeNames[type] : std::string();
}

Vector2<float> GetClothingOffset(int type, const std::string& set)
{
    return ValidType(type) ? ReadOffset(FigureSetName(set, FigureNames::OffsetPrefix + ClothingTypeNames[type]))
                           : Vector2<float>();
}

// Each part is skipped when its node is absent, so a partial layout still takes the parts it has.
void ApplyModelLook(SceneNode* figureRoot, const ModelLook& look)
{
    // A hair without a back part shows none, whatever an earlier look left there.
    if (auto* back = FindNode<StaticSpriteNode>(figureRoot, ModelHairBehindPath))
    {
        if (ModelLookManager::Instance().HasHairBackLayer(look.hair))
            back->SetImageFromListResource(ModelHairBackLayerListName, look.hair);
        else
            back->SetImage(static_cast<IImage*>(nullptr));
    }
    if (auto* hair = FindNode<StaticSpriteNode>(figureRoot, ModelHairPath))
        hair->SetImageFromListResource(ModelHairListName, look.hair);
    if (auto* face = FindNode<StaticSpriteNode>(figureRoot, ModelFacePath))
        face->SetImageFromListResource(ModelFaceListName, look.face);
    if (auto* head = FindNode<StaticSpriteNode>(figureRoot, ModelHeadPath))
        head->SetImageFromListResource(ModelHeadListName, look.head);
    // Four skin tones only: a head index past them takes the nearest.
    const int tone = std::clamp(look.head, 0, SkinToneCount - 1);
    // The body is an animated sprite, so the tone is chosen as a sprite type name rather than a
    // frame index.
    if (auto* body = FindNode<AnimatedSpriteNode>(figureRoot, ModelBodyPath))
        body->SetSpriteType(SkinToneSpriteTypeNames[tone]);
}

void HideUnderwearFor(SceneNode* figureRoot, int type)
{
    if (type == ClothingTop || type == ClothingSuit)
        if (SceneNode* top = FindNode(figureRoot, ModelUnderwearTopPath))
            top->SetVisible(false);
    if (type == ClothingBottom || type == ClothingSuit)
        if (SceneNode* bottom = FindNode(figureRoot, ModelUnderwearBottomPath))
            bottom->SetVisible(false);
}

void SetUnderwearVisible(SceneNode* figureRoot, bool visible)
{
    for (const ObjectID* path : {ModelUnderwearTopPath, ModelUnderwearBottomPath})
        if (SceneNode* node = FindNode(figureRoot, path))
            node->SetVisible(visible);
}

void SetHairVisible(SceneNode* figureRoot, bool visible)
{
    // The back part too: long hair would hang from under the hat otherwise.
    for (const ObjectID* path : {ModelHairPath, ModelHairBehindPath})
        if (SceneNode* node = FindNode(figureRoot, path))
            node->SetVisible(visible);
}

void FitHairToHeadpiece(SceneNode* figureRoot, const Label& headpiece)
{
    // A default label and a label with empty text both count as no headpiece.
    if (headpiece.IsEmpty() || headpiece.GetText()[0] == '\0')
        SetHairVisible(figureRoot, true);
    else if (headpiece == Label(HairHidingHeadpieceName))
        SetHairVisible(figureRoot, false);
}

void FigureSlot::Put(SceneNode* figureRoot, const ClothingItemData* data, ObjectDatabase* newDatabase)
{
    Clear();
    if (!data || !newDatabase)
        return;
    // The layer row comes from the item's data. An invalid row or an absent node returns after
    // Clear, before anything is registered.
    SceneNode* layer = FindModelLayer(figureRoot, data->layer);
    if (!layer)
        return;
    // The database is stored before the first sprite is added, so a later Clear can remove both
    // sprites through it.
    database = newDatabase;
    // The picture follows the item's own type; the back rule follows the slot (the same type).
    itemSprite = AddSprite(layer, GetModelImageListName(data->type, set), data->index,
                           GetClothingOffset(data->type, set), database);
    itemKey = itemSprite->GetKey();
    if (data->backIndex == -1)
        return;
    SceneNode* backLayer = nullptr;
    Vector2<float> offset;
    std::string list;
    if (IsAccessoryType(slot))
    {
        list = Named(FigureNames::AccessoryBackLayers);
        // This scarf uses row 0 and the item's own clothing offset, so its back part lines up with
        // the front. Other accessories share one back offset on row 1.
        if (data->name == Label(BehindBodyScarfName))
        {
            backLayer = FindModelLayer(figureRoot, GarmentBackLayer);
            offset = GetClothingOffset(data->type, set);
        }
        else
        {
            backLayer = FindModelLayer(figureRoot, AccessoryBackLayer);
            offset = ReadOffset(Named(FigureNames::AccessoryBackLayerOffset));
        }
    }
    else
    {
        list = Named(FigureNames::BackLayers);
        backLayer = FindModelLayer(figureRoot, GarmentBackLayer);
        offset = ReadOffset(Named(FigureNames::BackLayerOffset));
    }
    // A missing back layer keeps the item sprite but drops the back part.
    if (!backLayer)
        return;
    backSprite = AddSprite(backLayer, list, data->backIndex, offset, database);
    backKey = backSprite->GetKey();
}

void FigureSlot::Clear()
{
    // Through the keys: the figure may have gone (and taken the sprites) since they were made.
    if (database)
    {
        // A sprite is removed only while its key still maps to that same node. A key that now maps
        // to another node, or to nothing, is left alone.
        if (itemSprite && database->Find(itemKey) == itemSprite)
            database->Remove(itemKey);
        if (backSprite && database->Find(backKey) == backSprite)
            database->Remove(backKey);
    }
    itemSprite = nullptr;
    backSprite = nullptr;
    clickRect = backClickRect = nullptr;  // children of the item sprite: gone with it
    itemKey = backKey = clickKey = backClickKey = NoObjectKey;
}

void FigureSlot::ShowClickRects(const PressHandlers& handlers)
{
    // Nothing happens when there is no item, when rectangles already exist, or when the item
    // sprite is no longer registered under its key. Because of this, repeated calls do not stack
    // rectangles.
    if (!itemSprite || clickRect || !database || database->Find(itemKey) != itemSprite)
        return;
    const int index = std::clamp(slot, 0, ClothingTypeCount - 1);
    const std::vector<Vector2<float>>* sizes =
        ValueHandle<std::vector<Vector2<float>>>(Named(FigureNames::ClickRectSizes)).Get();
    const std::vector<Vector2<float>>* offsets =
        ValueHandle<std::vector<Vector2<float>>>(Named(FigureNames::ClickRectOffsets)).Get();
    // A missing list, or one shorter than the slot index, gives (0, 0). For example, with a
    // two-entry list, slot 3 gets a zero-size rectangle at the item sprite's origin.
    const Vector2<float> size = sizes && int(sizes->size()) > index ? (*sizes)[size_t(index)] : Vector2<float>();
    const Vector2<float> at = offsets && int(offsets->size()) > index ? (*offsets)[size_t(index)] : Vector2<float>();
    clickRect = AddClickRect(size, at, handlers);
    clickKey = clickRect->GetKey();
    if (backSprite && IsAccessoryType(slot))
    {
        backClickRect = AddClickRect(ReadOffset(Named(FigureNames::AccessoryBackClickSize)),
                                     ReadOffset(Named(FigureNames::AccessoryBackClickOffset)), handlers);
        backClickKey = backClickRect->GetKey();
    }
}

// The rectangle is a child of the item sprite, so its position is relative to that sprite. It is
// transparent but still hit-tested, and only the handlers that were set are connected.
RectNode* FigureSlot::AddClickRect(const Vector2<float>& size, const Vector2<float>& at, const PressHandlers& handlers)
{
    auto* rect = new RectNode(size.x, size.y, false);
    database->Add(rect);
    rect->SetPosition(at);
    rect->SetAlpha(0.0f);
    itemSprite->AddChild(rect);
    rect->SetHitTest(true);
    if (handlers.down)
        rect->ConnectMouseDown([down = handlers.down](SceneNode*, MouseButton, int, int) { down(); });
    rect->ConnectMouseUp([](SceneNode*, MouseButton, int, int) {});
    if (handlers.enter)
        rect->ConnectMouseEnter([enter = handlers.enter](SceneNode*) { enter(); });
    if (handlers.leave)
        rect->ConnectMouseLeave([leave = handlers.leave](SceneNode*) { leave(); });
    return rect;
}

void FigureSlot::RemoveClickRects()
{
    for (auto [rect, key] : {std::make_pair(&clickRect, &clickKey), std::make_pair(&backClickRect, &backClickKey)})
    {
        // Hit testing is switched off before removal. A rectangle no longer registered under its
        // key is only forgotten.
        if (*rect && database && database->Find(*key) == *rect)
        {
            (*rect)->SetHitTest(false);
            database->Remove(*key);
        }
        *rect = nullptr;
        *key = NoObjectKey;
    }
}

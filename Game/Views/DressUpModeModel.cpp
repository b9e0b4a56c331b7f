/*
 * Runs the dress-up model: a figure built from her own picture set, and a masked copy of it in the
 * export layer that is used to render photos. For each clothing slot, one NonGameOnBodyView on the
 * figure and one on the photo copy show the worn item, and both are always updated together. Items
 * come from the catalogue as drag sources: a drop target on the figure receives them, and PutOn
 * keeps suits apart from tops and bottoms, shows underwear where nothing covers it and fits the
 * hair under headpieces. Hair, face and head indices cycle through the look manager; RenderPhoto
 * copies the look onto the photo figure and renders it.
 */
#include "Views/DressUpModeModel.h"

#include "Views/DressUpModeModelNames.h"

#include "App/LayerNames.h"

#include "Views/FigureNames.h"

#include "App/GameProgress.h"
#include "App/ModelLookManager.h"
#include "Base/Random.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ObjectHandle.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "Play/ClothingItem.h"
#include "Play/DragTarget.h"
#include "Platform/System/Log.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/DressUpCatalog.h"
#include "Views/ModelFigure.h"
#include "Views/NonGameOnBodyView.h"

#include <algorithm>
#include <boost/bind/bind.hpp>
#include <vector>

using namespace Tavrin;

namespace {

// The ObjectID() at the end closes the path for FindNode.
const ObjectID ExportLayerPath[] = {LayerNames::DressUpRoot, LayerNames::ExportLayer, ObjectID()};

// The dress-up figure's own pictures, drawn at the size she is shown at.
std::string DressUpName(const std::string& name)
{
    return FigureSetName(DressUpFigureSet, name);
}

Vector2<float> VectorValue(const std::string& name)
{
    ValueHandle<Vector2<float>> value(name);
    return value ? value.GetValue() : Vector2<float>();
}

void ShowFrame(StaticSpriteNode* sprite, const char* list, int frame)
{
    if (sprite)
        sprite->SetImageFromList(ResourceHandle<ImageList>(DressUpName(list)).Get(), frame);
}

// A negative head index shows tone 0 and one past the tones shows the last tone; with
// SkinToneCount 4, head 6 gives tone 3.
void ShowSkinTone(AnimatedSpriteNode* body, int head)
{
    // Four skin tones: a longer head list must not read past them.
    const int tone = std::min(std::max(head, 0), SkinToneCount - 1);
    // The skin tone is a sprite type of the animated body, named from the dress-up picture set.
    if (body)
        body->SetSpriteType(Label(DressUpName(SkinToneSpriteTypeNames[std::size_t(tone)])));
}

// The look rules on one figure: hair and its back part, face, head with the body's skin tone.
void ShowLook(SceneNode* root, int head, int hair, int face)
{
    // Missing nodes are allowed: ShowFrame and the hair-back check skip null sprites.
    ShowFrame(FindNode<StaticSpriteNode>(root, ModelHairPath), ModelHairListName, hair);
    // A hair style without a back layer clears the back sprite, so the previous style's back part
    // does not stay visible.
    if (auto* back = FindNode<StaticSpriteNode>(root, ModelHairBehindPath))
    {
        if (ModelLookManager::Instance().HasHairBackLayer(hair))
            ShowFrame(back, ModelHairBackLayerListName, hair);
        else
            back->SetImage(static_cast<IImage*>(nullptr));
    }
    ShowFrame(FindNode<StaticSpriteNode>(root, ModelFacePath), ModelFaceListName, face);
    ShowFrame(FindNode<StaticSpriteNode>(root, ModelHeadPath), ModelHeadListName, head);
    ShowSkinTone(FindNode<AnimatedSpriteNode>(root, ModelBodyPath), head);
}

void SetVisible(SceneNode* node, bool visible)
{
    if (node)
        node->SetVisible(visible);
}

// Looks up the catalogue by the name it reports in GetName; returns null when no catalogue is
// registered.
DressUpCatalog* GetDressUpCatalog()
{
    return ObjectHandle<DressUpCatalog>(Label(DressUpModeCatalogName)).Get();
}

}

// Builds the on-screen figure, the photo copy, the slot views, the figure's hit area and the drop
// target, in that order.
DressUpModeModel::DressUpModeModel()
{
    ObjectDatabase* database = GetObjectDatabase();
    // Her own picture set, drawn at the size she is shown at: nothing is enlarged.
    const std::string layout = DressUpName(FigureNames::Layout.name);
    // Without the layout, an empty node stands in, and every FindNode below returns null.
    figure = Instantiate(ResourceHandle<SceneLayout>(layout).Get(), nullptr);
    if (!figure)
    {
        Log("The layout \"%s\" is missing.\n", layout.c_str());
        figure = new SceneNode;
    }
    // The look manager supplies the starting hair, face and head indices.
    const ModelLookManager& looks = ModelLookManager::Instance();
    hairIndex = looks.GetHairIndex(-1);
    faceIndex = looks.GetFaceIndex(-1);
    headIndex = looks.GetHeadIndex(-1);

    // The photo copy uses the same layout name and goes into the export layer if that layer
    // exists.
    photoFigure = new MaskedSpriteNode(Label(layout), nullptr);
    database->Add(photoFigure);
    if (SceneNode* layer = FindNode(GetCurrentSceneRoot(), ExportLayerPath))
        layer->AddChild(photoFigure);
    // This offset is replaced by the photo offset when RenderPhoto runs.
    photoFigure->SetContentOffset(VectorValue(DressUpName(FigureNames::RenderedImageOffset.name)));

    bodySprite = FindNode<AnimatedSpriteNode>(figure, ModelBodyPath);
    headSprite = FindNode<StaticSpriteNode>(figure, ModelHeadPath);
    hairSprite = FindNode<StaticSpriteNode>(figure, ModelHairPath);
    hairBackSprite = FindNode<StaticSpriteNode>(figure, ModelHairBehindPath);
    faceSprite = FindNode<StaticSpriteNode>(figure, ModelFacePath);
    ShowLook(figure, headIndex, hairIndex, faceIndex);

    using namespace boost::placeholders;
    // worn mirrors the slot views: it is true only while the slot holds an item, and it drives the
    // underwear.
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
    {
        // The on-screen view and the photo view of a slot get the same picture set, so both draw
        // the item alike.
        auto* view = new NonGameOnBodyView(slot, figure, true);
        view->SetPictureSet(DressUpFigureSet);
        auto* photoView = new NonGameOnBodyView(slot, photoFigure->GetContent(), false);
        photoView->SetPictureSet(DressUpFigureSet);
        database->Add(view);
        database->Add(photoView);
        // Only the on-screen views report presses; the photo views only draw.
        view->ConnectPressed(boost::bind(&DressUpModeModel::OnWornItemPressed, this, _1, _2));
        slotViews[std::size_t(slot)] = view;
        photoSlotViews[std::size_t(slot)] = photoView;
        worn[std::size_t(slot)] = false;
    }

    if (SceneNode* bounds = figure->GetChild(ObjectID(FigureNames::ImageBounds)))
    {
        // Beneath everything, so that the press rectangles of worn items are found first.
        bounds->SendToBack();
        bounds->SetHitTest(true);
        bounds->ConnectMouseDown(boost::bind(&DressUpModeModel::OnFigureMouseDown, this, _1, _2, _3, _4));
        bounds->ConnectMouseEnter(boost::bind(&DressUpModeModel::OnFigureMouseEnter, this, _1));
        bounds->ConnectMouseLeave(boost::bind(&DressUpModeModel::OnFigureMouseLeave, this, _1));
    }

    // The drop target is registered in the database and receives catalogue items dropped on the
    // figure.
    dropTarget = new DragTarget<DressUpCatalogItem*>;
    database->Add(dropTarget);
    // OnDrop runs when an item is dropped on this target.
    dropTarget->ConnectDropped(boost::bind(&DressUpModeModel::OnDrop, this));
}

Label DressUpModeModel::GetName() const
{
    return Label(DressUpModelName);
}

// The manager's answer for hairIndex + 1 becomes the new index, and the back layer follows it as
// in ShowLook.
void DressUpModeModel::NextHair()
{
    hairIndex = ModelLookManager::Instance().GetHairIndex(hairIndex + 1);
    ShowFrame(hairSprite, ModelHairListName, hairIndex);
    if (hairBackSprite)
    {
        if (ModelLookManager::Instance().HasHairBackLayer(hairIndex))
            ShowFrame(hairBackSprite, ModelHairBackLayerListName, hairIndex);
        else
            hairBackSprite->SetImage(static_cast<IImage*>(nullptr));
    }
}

void DressUpModeModel::NextFace()
{
    faceIndex = ModelLookManager::Instance().GetFaceIndex(faceIndex + 1);
    ShowFrame(faceSprite, ModelFaceListName, faceIndex);
}

// Changing the head also changes the body's skin tone, since the tone is derived from the head
// index.
void DressUpModeModel::NextHead()
{
    headIndex = ModelLookManager::Instance().GetHeadIndex(headIndex + 1);
    ShowFrame(headSprite, ModelHeadListName, headIndex);
    ShowSkinTone(bodySprite, headIndex);
}

// The underwear top shows only while neither a top nor a suit is worn, and the underwear bottom
// only while neither a bottom nor a suit is worn.
void DressUpModeModel::ShowUnderwear()
{
    SetVisible(FindNode(figure, ModelUnderwearTopPath), !worn[ClothingTop] && !worn[ClothingSuit]);
    SetVisible(FindNode(figure, ModelUnderwearBottomPath), !worn[ClothingBottom] && !worn[ClothingSuit]);
}

// Items with a type outside the slot range are ignored.
void DressUpModeModel::PutOn(ClothingItem* item)
{
    if (!item)
        return;
    const int type = item->GetClothingType();
    if (type < 0 || type >= ClothingTypeCount)
        return;
    // Suits and the top-bottom pair exclude each other: putting on a suit while a top and a bottom
    // are worn takes both off first.
    if (type == ClothingTop || type == ClothingBottom)
        RemoveSlot(ClothingSuit);
    else if (type == ClothingSuit)
    {
        RemoveSlot(ClothingTop);
        RemoveSlot(ClothingBottom);
    }
    // Clears the slot's previous item, so a new top replaces the old one.
    RemoveSlot(type);
    worn[std::size_t(type)] = true;
    ShowUnderwear();
    slotViews[std::size_t(type)]->SetItem(item);
    photoSlotViews[std::size_t(type)]->SetItem(item);
    // The headpiece reshapes the hair on both figures so that the photo matches the screen.
    if (type == ClothingHeadpiece)
        for (SceneNode* root : {figure, photoFigure->GetContent()})
            FitHairToHeadpiece(root, item->GetItemName());
}

// Empties both views of the slot and refreshes the underwear. Slots outside the range are ignored.
void DressUpModeModel::RemoveSlot(int slot)
{
    if (slot < 0 || slot >= ClothingTypeCount)
        return;
    slotViews[std::size_t(slot)]->SetItem(nullptr);
    photoSlotViews[std::size_t(slot)]->SetItem(nullptr);
    worn[std::size_t(slot)] = false;
    ShowUnderwear();
    // An empty label lets the hair return to its normal shape once the headpiece is gone.
    if (slot == ClothingHeadpiece)
        for (SceneNode* root : {figure, photoFigure->GetContent()})
            FitHairToHeadpiece(root, Label());
}

// Runs RemoveSlot once for each slot, so the underwear and hair end as on a bare figure.
void DressUpModeModel::Clear()
{
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
        RemoveSlot(slot);
}

// Dresses the figure from scratch with a random unlocked item for each slot. The suit slot is used
// only on a coin toss. Because PutOn of a top, bottom or suit removes the clashing slots, the slot
// order decides what stays worn.
void DressUpModeModel::Randomize()
{
    Clear();
    const bool withSuit = RandomBool();
    DressUpCatalog* catalog = GetDressUpCatalog();
    const GameProgress& progress = GameProgress::Instance();
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
    {
        if (slot == ClothingSuit && !withSuit)
            continue;
        // Candidates come from progress and only unlocked ones count; a slot with none stays
        // empty.
        std::vector<Label> candidates;
        for (const Label& name : progress.GetClothingItemsOfType(slot))
            if (progress.IsClothingItemUnlocked(name))
                candidates.push_back(name);
        if (candidates.empty())
            continue;
        // With a single candidate the argument is 0.
        const int k = RandomInt(int(candidates.size()) - 1);
        // Items are put on through the catalogue's entries; without a catalogue, or for a name
        // that has no entry, the slot stays empty.
        if (DressUpCatalogItem* entry = catalog ? catalog->FindItem(candidates[std::size_t(k)]) : nullptr)
            PutOn(entry->GetClothingItem());
    }
}

Image* DressUpModeModel::RenderPhoto()
{
    SceneNode* content = photoFigure->GetContent();
    if (!content)
        return nullptr;
    // The figure stands at its place in the photo; the background keeps the picture's corner.
    const Vector2<float> place = VectorValue(DressUpModeModelNames::PhotoOffset.name);
    if (auto* background =
            dynamic_cast<StaticSpriteNode*>(content->GetChild(ObjectID(FigureNames::PhotoBackgroundNode))))
    {
        background->SetImage(Label(FigureNames::PhotoBackground));
        // The figure's content is shifted by place, so the background is moved by -place to keep
        // it at the picture's corner.
        background->SetPosition(-place.x, -place.y);
    }
    // The photo figure does not follow NextHair, NextFace and NextHead, so the current look is
    // copied onto it here.
    ShowLook(content, headIndex, hairIndex, faceIndex);
    const bool topCovered = worn[ClothingTop] || worn[ClothingSuit];
    const bool bottomCovered = worn[ClothingBottom] || worn[ClothingSuit];
    photoFigure->SetContentOffset(place);
    SetVisible(FindNode(content, ModelUnderwearTopPath), !topCovered);
    SetVisible(FindNode(content, ModelUnderwearBottomPath), !bottomCovered);
    photoFigure->SetContent(content);
    // A zero-time update applies the content and offset changes before the render.
    photoFigure->Update(0.0f);
    return photoFigure->RenderResult();
}

// Becomes the target only while a catalogue item is being carried, so hovering with nothing
// carried leaves the target alone.
void DressUpModeModel::OnFigureMouseEnter(SceneNode*)
{
    if (GetCurrentDragSource<DressUpCatalogItem*>())
        dropTarget->MakeCurrent();
}

// Releases the target on every leave, whether or not it was current.
void DressUpModeModel::OnFigureMouseLeave(SceneNode*)
{
    dropTarget->ReleaseTarget();
}

// A press on her puts the carried item on her, whether or not the pointer's arrival was seen:
// after an item is taken off her the pointer is on her already, and no mouse-enter comes.
void DressUpModeModel::OnFigureMouseDown(SceneNode*, MouseButton, int, int)
{
    if (DragSource<DressUpCatalogItem*>* carried = GetCurrentDragSource<DressUpCatalogItem*>())
    {
        dropTarget->MakeCurrent();
        carried->Drop();
    }
}

// Takes the dropped entry from the target and puts its clothing on.
void DressUpModeModel::OnDrop()
{
    if (DressUpCatalogItem* entry = dropTarget->TakeDroppedItem())
        PutOn(entry->GetClothingItem());
}

// Without a carried item, a press on a worn item takes it off and picks up its catalogue entry, so
// the item moves from the figure to the pointer.
void DressUpModeModel::OnWornItemPressed(int slot, Label itemName)
{
    // With an item carried, a worn item is part of the figure: the carried item goes on.
    if (GetCurrentDragSource<DressUpCatalogItem*>())
    {
        OnFigureMouseDown(nullptr, MouseButton(), 0, 0);
        return;
    }
    // If the name has no catalogue entry, the item is only taken off and nothing is picked up.
    DressUpCatalog* catalog = GetDressUpCatalog();
    DressUpCatalogItem* entry = catalog ? catalog->FindItem(itemName) : nullptr;
    // The slot is emptied before OnMouseDown; with nothing carried, that call picks the entry up.
    RemoveSlot(slot);
    if (entry)
        entry->OnMouseDown(nullptr, MouseButton(), 0, 0);
}

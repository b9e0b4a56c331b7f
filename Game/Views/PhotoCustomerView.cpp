/*
 * Builds one photograph's model figure once. It is a masked sprite of the model layout, with the
 * customer's look applied to its nodes and one non-clickable NonGameOnBodyView per slot drawing
 * her worn items, then shifted by the photo's offset. Every node is registered in the current
 * mode's database, and OnDetach removes them through it.
 */
#include "Views/PhotoCustomerView.h"

#include "Views/FigureNames.h"
#include "Views/PhotoCustomerViewNames.h"

#include "App/GameConstants.h"
#include "App/ModelLookManager.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"
#include "Graphics/Image.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/ModelFigure.h"
#include "Views/NonGameOnBodyView.h"

#include <algorithm>
#include <stdexcept>

using namespace Tavrin;

namespace {

// Every registration goes through this, so a missing mode throws instead of dereferencing null.
ObjectDatabase& PhotoDatabase()
{
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
        throw std::runtime_error("A photograph's figure needs a current mode");
    return *database;
}

}

PhotoCustomerView::PhotoCustomerView(Customer* customer, SceneNode* parent, PhotoModelID photo)
    : customer(customer),
      slotViews(ClothingTypeCount, nullptr),
      slotKeys(ClothingTypeCount, NoObjectKey)
{
    // Only a valid photo id loads a mask; any other id draws the figure with a null mask.
    Image* mask =
        photo >= 0 && photo < PhotoCount ? ResourceHandle<Image>(PhotoCustomerViewNames::Masks[photo]).Get() : nullptr;
    figure = new MaskedSpriteNode(Label(FigureNames::Layout), mask);
    // Without layout content, the figure is deleted before it is registered or attached, and then
    // construction throws.
    if (!figure->GetContent())
    {
        delete figure;
        throw std::runtime_error("A photograph's figure needs the layout \"modelLayout\"");
    }
    PhotoDatabase().Add(figure);
    if (parent)
        parent->AddChild(figure);
    ApplyLook();
    CreateClothingViews();
    figure->SetContentOffset(GetPhotoOffset(photo));
}

SceneNode* PhotoCustomerView::GetRootNode()
{
    return figure;
}

NonGameOnBodyView* PhotoCustomerView::GetSlotView(int slot) const
{
    // A slot out of range gives null, so an item with a bad type reaches no view.
    return slot >= 0 && slot < ClothingTypeCount ? slotViews[size_t(slot)] : nullptr;
}

Vector2<float> PhotoCustomerView::GetPhotoOffset(PhotoModelID photo)
{
    if (photo < 0 || photo >= PhotoCount)
        return Vector2<float>();
    return ValueHandle<Vector2<float>>(PhotoCustomerViewNames::Offsets[photo]).GetValue();
}

void PhotoCustomerView::ApplyLook()
{
    SceneNode* content = figure->GetContent();
    body = FindNode<AnimatedSpriteNode>(content, ModelBodyPath);
    head = FindNode<StaticSpriteNode>(content, ModelHeadPath);
    hair = FindNode<StaticSpriteNode>(content, ModelHairPath);
    hairBehind = FindNode<StaticSpriteNode>(content, ModelHairBehindPath);
    face = FindNode<StaticSpriteNode>(content, ModelFacePath);
    // A null customer gets a default look.
    const ModelLook look = customer ? customer->GetModelLook() : ModelLook();
    if (hairBehind && ModelLookManager::Instance().HasHairBackLayer(look.hair))
        hairBehind->SetImageFromListResource(Label(ModelHairBackLayerListName), look.hair);
    if (hair)
        hair->SetImageFromListResource(Label(ModelHairListName), look.hair);
    if (face)
        face->SetImageFromListResource(Label(ModelFaceListName), look.face);
    if (head)
        head->SetImageFromListResource(Label(ModelHeadListName), look.head);
    // Four skin tones; a head index outside them takes the nearest.
    if (body)
        body->SetSpriteType(Label(SkinToneSpriteTypeNames[std::clamp(look.head, 0, SkinToneCount - 1)]));
}

void PhotoCustomerView::CreateClothingViews()
{
    // Each view's key is kept for OnDetach. The worn item is fetched for the loop's slot, but
    // PutOnItem places it by the item's own type.
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
    {
        auto* view = new NonGameOnBodyView(slot, figure->GetContent(), false);
        slotViews[size_t(slot)] = view;
        slotKeys[size_t(slot)] = PhotoDatabase().Add(view);
        PutOnItem(customer ? customer->GetWornItem(ClothingType(slot)) : nullptr);
    }
}

void PhotoCustomerView::PutOnItem(ClothingItem* item)
{
    if (!item)
        return;
    const int type = item->GetClothingType();
    SceneNode* content = figure->GetContent();
    // A top or a suit hides the top underwear, and a bottom or a suit hides the bottom underwear;
    // other types keep both.
    if (type == ClothingTop || type == ClothingSuit)
        if (SceneNode* underwear = FindNode(content, ModelUnderwearTopPath))
            underwear->SetVisible(false);
    if (type == ClothingBottom || type == ClothingSuit)
        if (SceneNode* underwear = FindNode(content, ModelUnderwearBottomPath))
            underwear->SetVisible(false);
    // A type outside the slot range skips drawing, but the underwear rules above have already run.
    if (NonGameOnBodyView* view = GetSlotView(type))
        view->SetItem(item);
    if (type == ClothingHeadpiece)
        FitHairToHeadpiece(content, item->GetItemName());
}

void PhotoCustomerView::SetGrayscale()
{
    // The grey is set on the masked figure, which holds the content and every slot's sprites, so
    // the clothes turn grey too.
    figure->SetGreyscale(true);
}

void PhotoCustomerView::OnDetach()
{
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
        return;
    if (figure)
        database->Remove(figure->GetKey());
    for (ObjectKey key : slotKeys)
        if (key != NoObjectKey)
            database->Remove(key);
    // Resetting the keys keeps a second detach from removing the slot views again.
    slotKeys.assign(ClothingTypeCount, NoObjectKey);
}

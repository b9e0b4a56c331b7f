/*
 * Builds a non-playing model figure as a masked sprite of the model layout, with one slot view per
 * clothing type on its content. It registers the figure and the slot views in the current database
 * and keeps their keys. PutOn routes a garment to the slot view for its type. Finish refreshes the
 * figure after dressing. Remove unregisters only the entries that still hold the same objects.
 */
#include "Views/DisplayFigure.h"

#include "Views/FigureNames.h"

#include "App/GameConstants.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ValueHandle.h"
#include "Play/ClothingItem.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Views/ModelFigure.h"
#include "Views/NonGameOnBodyView.h"

using namespace Tavrin;

DisplayFigure::DisplayFigure(SceneNode* parent, float scale, bool clickable)
{
    // With no database the constructor stops here, leaving the figure and views null; every method
    // then checks for null and does nothing.
    slotKeys.fill(NoObjectKey);
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
        return;
    figure = new MaskedSpriteNode(Label(FigureNames::Layout), nullptr);
    figure->SetScale(scale, scale);
    figureKey = database->Add(figure);
    if (parent)
        parent->AddChild(figure);
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
    {
        // Slot views hang on the figure's content node, not on the masked figure itself.
        slotViews[size_t(slot)] = new NonGameOnBodyView(slot, figure->GetContent(), clickable);
        slotKeys[size_t(slot)] = database->Add(slotViews[size_t(slot)]);
    }
}

SceneNode* DisplayFigure::GetContent() const
{
    return figure ? figure->GetContent() : nullptr;
}

NonGameOnBodyView* DisplayFigure::GetSlotView(int slot) const
{
    return slot >= 0 && slot < ClothingTypeCount ? slotViews[size_t(slot)] : nullptr;
}

void DisplayFigure::ApplyLook(const ModelLook& look)
{
    ApplyModelLook(GetContent(), look);
}

void DisplayFigure::PutOn(const ClothingItemData* data)
{
    // Null data, or a type outside the slot range, finds no view and is ignored.
    NonGameOnBodyView* view = data ? GetSlotView(data->type) : nullptr;
    if (!view)
        return;
    // The underwear is hidden before the garment is set, so it never shows under the new item.
    HideUnderwearFor(GetContent(), data->type);
    view->SetItemData(data);
    if (data->type == ClothingHeadpiece)
        FitHairToHeadpiece(GetContent(), data->name);
}

void DisplayFigure::PutOn(const ClothingItem* item)
{
    PutOn(item ? &item->GetData() : nullptr);
}

void DisplayFigure::Finish()
{
    if (!figure)
        return;
    // Setting its own content again lets the figure take in the garments added since it was made.
    figure->SetContent(figure->GetContent());
    // The offset is applied only when the data has one; otherwise the current offset stays.
    ValueHandle<Vector2<float>> offset(FigureNames::RenderedImageOffset);
    if (offset)
        figure->SetContentOffset(*offset.Get());
}

void DisplayFigure::Remove()
{
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
        return;
    // Removes an entry only while its key still leads to the same object, so an object that was
    // already removed, or a reused key, is left alone.
    if (figure && database->Find(figureKey) == figure)
        database->Remove(figureKey);
    figure = nullptr;
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
    {
        if (slotViews[size_t(slot)] && database->Find(slotKeys[size_t(slot)]) == slotViews[size_t(slot)])
            database->Remove(slotKeys[size_t(slot)]);
        slotViews[size_t(slot)] = nullptr;
    }
}

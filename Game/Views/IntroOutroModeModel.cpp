/*
 * Builds an intro or outro model figure as a masked sprite of the figure layout, registers it in
 * the current database and hangs it under a parent. SetModelLook applies a look, painting the
 * head, body and hair black for a silhouette. DressInOutfit makes one on-body view per clothing
 * type and then puts items on by name through PutOnByName, which records each name in worn.
 * OnDetach removes the slot views and then the figure from the database.
 */
#include "Views/IntroOutroModeModel.h"

#include "Views/FigureNames.h"

#include "App/ClothingItemData.h"
#include "App/GameConstants.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"
#include "Platform/System/Log.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/ModelFigure.h"
#include "Views/NonGameOnBodyView.h"

using namespace Tavrin;

namespace {

// The picture is rendered this far right and down inside the node; the node stands this far
// up and left, so that on screen the figure stays where an unshifted one would.
const Vector2<float> RenderShift(10.0f, 20.0f);

}

IntroOutroModeModel::IntroOutroModeModel(int index, SceneNode* parent, float scale, bool silhouette)
    : index(index),
      silhouette(silhouette),
      worn(ClothingTypeCount)
{
    ObjectDatabase* database = GetObjectDatabase();
    figure = new MaskedSpriteNode(Label(FigureNames::Layout), nullptr);
    figure->SetScale(scale, scale);
    if (database)
        database->Add(figure);
    if (parent)
        parent->AddChild(figure);
    // The default look is applied once the figure's content exists.
    SetModelLook(ModelLook());
    figure->SetContent(figure->GetContent());
    ValueHandle<Vector2<float>> offset(FigureNames::RenderedImageOffset);
    // The content offset is the data's rendered offset, or zero when that value is absent, plus
    // RenderShift.
    figure->SetContentOffset((offset ? offset.GetValue() : Vector2<float>()) + RenderShift);
    if (SceneNode* content = figure->GetContent())
        if (auto* background =
                dynamic_cast<StaticSpriteNode*>(content->GetChild(ObjectID(FigureNames::PhotoBackgroundNode))))
        {
            background->SetImage(Label(FigureNames::PhotoBackground));
            // The photo background gets its picture but starts fully transparent.
            background->SetAlpha(0.0f);
        }
    figure->SetContent(figure->GetContent());
    // The update lays the figure out so that GetWidth and GetHeight below are current.
    figure->Update(0.0f);
    // The picture is drawn scaled about the node's middle: the node stands so that the scaled
    // picture's corner, less the render shift, meets the parent's origin.
    const float w = figure->GetWidth(), h = figure->GetHeight();
    // Example: at scale 0.5, with w 200 and h 400, the position is (-5 - 50, -10 - 100) = (-55,
    // -110). At scale 1 it is just (-10, -20).
    figure->SetPosition(-RenderShift.x * scale - w * (1.0f - scale) / 2.0f,
                        -RenderShift.y * scale - h * (1.0f - scale) / 2.0f);
}

SceneNode* IntroOutroModeModel::GetRootNode()
{
    return figure;
}

SceneNode* IntroOutroModeModel::GetContent() const
{
    return figure ? figure->GetContent() : nullptr;
}

void IntroOutroModeModel::OnDetach()
{
    ObjectDatabase* database = GetObjectDatabase();
    // Without a database nothing is removed and the figure pointer stays set.
    if (!database)
        return;
    for (ObjectKey key : slotViews)
        database->Remove(key);
    slotViews.clear();
    if (figure)
        database->Remove(figure->GetKey());
    figure = nullptr;
}

void IntroOutroModeModel::SetModelLook(const ModelLook& look)
{
    SceneNode* content = GetContent();
    if (!content)
        return;
    ApplyModelLook(content, look);
    if (!silhouette)
        return;
    // In silhouette mode these nodes are drawn opaque black over the look just applied.
    for (const ObjectID* path : {ModelHeadPath, ModelBodyPath, ModelHairBehindPath, ModelHairPath})
        if (SceneNode* node = FindNode(content, path))
            node->SetColor(ColorF(0.0f, 0.0f, 0.0f, 1.0f));
}

void IntroOutroModeModel::DressInOutfit(const std::vector<Label>& names)
{
    SceneNode* content = GetContent();
    ObjectDatabase* database = GetObjectDatabase();
    // The method runs once: a second call finds slotViews filled and returns.
    if (!content || !database || !slotViews.empty())
        return;
    // The views are made in type order, so views[type] and slotViews[type] refer to the same slot.
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
    {
        auto* view = new NonGameOnBodyView(slot, content, false);
        database->Add(view);
        views.push_back(view);
        slotViews.push_back(view->GetKey());
    }
    // Each name goes on by its item's own type, not by its place in the list. Names past
    // ClothingTypeCount are not read.
    for (int slot = 0; slot < ClothingTypeCount && slot < int(names.size()); ++slot)
        PutOnByName(names[slot]);
}

void IntroOutroModeModel::PutOnByName(const Label& name)
{
    if (name.IsEmpty())
        return;
    const ClothingItemData* data = ResourceHandle<ClothingItemData>(name).Get();
    SceneNode* content = GetContent();
    if (!data || !content)
    {
        // A name with no item (a signature outfit may name one) leaves its slot empty.
        Log("Outro figure: no clothing item '%s'; the slot stays empty\n", name.GetText());
        return;
    }
    const int type = data->type;
    // An item whose type is outside the clothing types is not put on.
    if (type < 0 || type >= ClothingTypeCount)
        return;
    HideUnderwearFor(content, type);
    // The slot view is updated only while its key still finds an object in the current database;
    // worn records the name either way.
    if (type < int(views.size()) && GetObjectDatabase() && GetObjectDatabase()->Find(slotViews[type]))
        views[type]->SetItemData(data);
    worn[type] = name;
    // A headpiece also refits the hair to it.
    if (type == ClothingHeadpiece)
        FitHairToHeadpiece(content, name);
}

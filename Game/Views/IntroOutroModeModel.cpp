#include "Views/IntroOutroModeModel.h"

#include "App/ClothingItemData.h"
#include "App/GameConstants.h"
#include "App/ModelLookManager.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"
#include "Platform/System/Log.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"

#include <algorithm>

using namespace Tavrin;

namespace {

// The picture is rendered this far right and down inside the node; the node stands this far
// up and left, so that on screen the figure stays where an unshifted one would.
const Vector2<float> RenderShift(10.0f, 20.0f);
const char* const HairHidingHeadpiece = "Model_headpiece_MohawkHat";

}

IntroOutroModeModel::IntroOutroModeModel(int index, SceneNode* parent, float scale, bool silhouette)
    : index(index), silhouette(silhouette), worn(ClothingTypeCount)
{
    ObjectDatabase* database = GetObjectDatabase();
    figure = new MaskedSpriteNode(Label("modelLayout"), nullptr);
    figure->SetScale(scale, scale);
    if (database)
        database->Add(figure);
    if (parent)
        parent->AddChild(figure);
    SetModelLook(ModelLook());
    figure->SetContent(figure->GetContent());
    ValueHandle<Vector2<float>> offset("modelRenderedImageOffset");
    figure->SetContentOffset((offset ? offset.GetValue() : Vector2<float>()) + RenderShift);
    if (SceneNode* content = figure->GetContent())
        if (auto* background = dynamic_cast<StaticSpriteNode*>(content->GetChild(ObjectID("Photo_BG"))))
        {
            background->SetImage(Label("DressUp_photoBG"));
            background->SetAlpha(0.0f);
        }
    figure->SetContent(figure->GetContent());
    figure->Update(0.0f);
    // The picture is drawn scaled about the node's middle: the node stands so that the scaled
    // picture's corner, less the render shift, meets the parent's origin.
    const float w = figure->GetWidth(), h = figure->GetHeight();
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
    auto* body = dynamic_cast<AnimatedSpriteNode*>(content->GetDescendant(ModelBodyPath));
    auto* head = dynamic_cast<StaticSpriteNode*>(content->GetDescendant(ModelHeadPath));
    auto* hair = dynamic_cast<StaticSpriteNode*>(content->GetDescendant(ModelHairPath));
    auto* hairBack = dynamic_cast<StaticSpriteNode*>(content->GetDescendant(ModelHairBehindPath));
    auto* face = dynamic_cast<StaticSpriteNode*>(content->GetDescendant(ModelFacePath));
    if (hair)
        hair->SetImageFromListResource(Label("Model_Hair"), look.hair);
    if (hairBack)
    {
        if (ModelLookManager::Instance().HasHairBackLayer(look.hair))
            hairBack->SetImageFromListResource(Label("Model_Hair_BackLayer"), look.hair);
        else
            hairBack->SetImage(static_cast<IImage*>(nullptr));
    }
    if (face)
        face->SetImageFromListResource(Label("Model_Face"), look.face);
    if (head)
        head->SetImageFromListResource(Label(ModelHeadListName), look.head);
    // Heads past the skin tone table take the last tone.
    const int tone = std::max(0, std::min(look.head, SkinToneCount - 1));
    if (body)
        body->SetSpriteType(SkinToneSpriteTypeNames[tone]);
    if (silhouette)
        for (SceneNode* node : {static_cast<SceneNode*>(head), static_cast<SceneNode*>(body),
                                static_cast<SceneNode*>(hairBack), static_cast<SceneNode*>(hair)})
            if (node)
                node->SetColor(ColorF(0.0f, 0.0f, 0.0f, 1.0f));
}

void IntroOutroModeModel::DressInOutfit(const std::vector<Label>& names)
{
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
        Log("Outro figure: no clothing item '%s'; the slot stays empty\n", name.GetText());
        return;
    }
    const int type = data->type;
    if (type < 0 || type >= ClothingTypeCount)
        return;
    if (type == 0 || type == 3)
        if (SceneNode* top = content->GetDescendant(ModelUnderwearTopPath))
            top->SetVisible(false);
    if (type == 1 || type == 3)
        if (SceneNode* bottom = content->GetDescendant(ModelUnderwearBottomPath))
            bottom->SetVisible(false);
    worn[type] = name;
    if (name == Label(HairHidingHeadpiece))
        if (SceneNode* hair = content->GetDescendant(ModelHairPath))
            hair->SetVisible(false);
}

/*
 * Builds one signature outfit's silhouette figure for the poster and keeps its check mark in step.
 * The constructor blackens and sets up the body parts, dresses the figure in the saved outfit's
 * items, finishes it, places it and marks it when already found. OnSignatureOutfitAchieved adds a
 * short sparkle burst to the matching figure and shows its mark. The figure belongs to a
 * DisplayFigure, and OnDetach removes it.
 */
#include "Views/PosterModel.h"

#include "App/LayerNames.h"
#include "App/SharedNames.h"
#include "Views/GamePlayfieldNames.h"

#include "App/GameConstants.h"
#include "App/GameProgress.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SelfDestructTask.h"
#include "Framework/TimedTask.h"
#include "Graphics/Image.h"
#include "Platform/System/Log.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Scene/Tree/SceneLookup.h"

#include <iterator>

using namespace Tavrin;

namespace {

// Passed as the index into the hair image list at the hair step below.
const int SilhouetteHair = 15;
// Whole figures, head to shoes, between the poster's top and its check marks.
const float FigureScale = 0.56f;
// Closed by a default ObjectID, like every node path here.
const ObjectID CheckMarksPath[] = {LayerNames::GameRoot,       LayerNames::Playfield,          GamePlayfieldNames::Root,
                                   GamePlayfieldNames::Poster, GamePlayfieldNames::CheckMarks, ObjectID()};

}

// SetupFigure runs before dressing, and Place runs after Finish, so it reads the finished figure's
// size. For outfitIndex 2 the place is (120, 5).
PosterModel::PosterModel(int outfitIndex, SceneNode* parent) : figure(parent, FigureScale), outfitIndex(outfitIndex)
{
    SetupFigure();
    DressInOutfit(GameProgress::Instance().GetSignatureOutfit(outfitIndex));
    figure.Finish();
    Place(Vector2<float>(20.0f + 50.0f * float(outfitIndex), 5.0f));
    if (GameProgress::Instance().IsSignatureOutfitFound(outfitIndex))
        ShowCheckMark(outfitIndex);
}

PosterModel::~PosterModel() = default;

SceneNode* PosterModel::GetRootNode()
{
    return figure.GetFigure();
}

void PosterModel::OnDetach()
{
    figure.Remove();
}

void PosterModel::Place(const Vector2<float>& place)
{
    MaskedSpriteNode* node = figure.GetFigure();
    if (!node)
        return;
    // A masked picture is drawn at its own scale about its centre, and a parent's scale reaches
    // neither it nor its position. The poster's background may be drawn scaled: the figure
    // takes that scale into its own, and its picture's corner lands on the place, measured in
    // the background's scaled units.
    const Vector2<float> parentScale = node->GetParent() ? node->GetParent()->GetWorldScale() : Vector2<float>(1, 1);
    // With a background scale of 2, the figure is drawn at 1.12. For a width of 100, pivotX is 50
    // − 56 = −6, so x = 20 × 2 + 6 = 46: the centre lands at 96, and the left edge at 96 − 56 = 40
    // = 20 × 2.
    const Vector2<float> scale(FigureScale * parentScale.x, FigureScale * parentScale.y);
    node->SetScale(scale.x, scale.y);
    const float pivotX = node->GetWidth() / 2 - node->GetWidth() * scale.x / 2;
    const float pivotY = node->GetHeight() / 2 - node->GetHeight() * scale.y / 2;
    node->SetPosition(place.x * parentScale.x - pivotX, place.y * parentScale.y - pivotY);
}

void PosterModel::SetupFigure()
{
    SceneNode* content = figure.GetContent();
    // With no content, nothing is blackened and the figure keeps its parts as they came. Each part
    // below is skipped when its node is missing.
    if (!content)
        return;
    const ColorF black(0.0f, 0.0f, 0.0f, 1.0f);
    if (auto* body = FindNode<AnimatedSpriteNode>(content, ModelBodyPath))
    {
        body->SetVisible(true);
        body->SetColor(black);
        body->SetSpriteType(SkinToneSpriteTypeNames[0]);
    }
    if (auto* head = FindNode<StaticSpriteNode>(content, ModelHeadPath))
    {
        head->SetVisible(true);
        head->SetColor(black);
        head->SetImageFromListResource(Label(ModelHeadListName), 0);
    }
    if (auto* hair = FindNode<StaticSpriteNode>(content, ModelHairPath))
    {
        hair->SetColor(black);
        hair->SetVisible(true);
        hair->SetImageFromListResource(Label(ModelHairListName), SilhouetteHair);
    }
    if (SceneNode* face = FindNode(content, ModelFacePath))
        face->SetVisible(false);
}

void PosterModel::DressInOutfit(const std::vector<Label>& names)
{
    for (const Label& name : names)
        PutOnByName(name);
}

void PosterModel::PutOnByName(const Label& name)
{
    // Empty names mark an unused slot and are passed over without a log line.
    if (name.IsEmpty())
        return;
    ResourceHandle<ClothingItemData> data{name};
    if (!data)
    {
        Log("Signature outfit %d: no clothing item \"%s\"; its slot stays empty\n", outfitIndex, name.GetText());
        return;
    }
    figure.PutOn(data.Get());
}

void PosterModel::ShowCheckMark(int n)
{
    const NumberedNode& numbers = GamePlayfieldNames::CheckMarkNumbers;
    // n selects the child named from the pattern with first + n, so only 0 to count − 1 map to a
    // mark.
    if (n < 0 || n >= numbers.count)
        return;
    if (SceneNode* marks = FindNode(CheckMarksPath))
        if (SceneNode* mark = marks->GetChild(ObjectID(NumberedName(numbers.pattern, numbers.first + n).c_str())))
            mark->SetVisible(true);
}

void PosterModel::OnSignatureOutfitAchieved(int made)
{
    if (made != outfitIndex)
        return;
    ObjectDatabase* database = GetObjectDatabase();
    MaskedSpriteNode* node = figure.GetFigure();
    if (database && node)
    {
        // The burst is shaped to this hidden 74 by 145 rectangle, which is made a child of the
        // burst itself.
        auto* area = new RectNode(74.0f, 145.0f, false);
        area->SetVisible(false);
        database->Add(area);
        ResourceHandle<Image> image(SharedNames::ParticleImage);
        auto* burst = new ConformingParticleSystemNode(area, image.Get(), ColorF(1.0f, 1.0f, 0.0f, 1.0f),
                                                       ColorF(1.0f, 1.0f, 1.0f, 0.7f), 0.5f, 0.2f, 100.0f, Angle(0.0f));
        burst->SetEmissionRate(80.0f);
        burst->SetAcceleration(Angle::FromDegrees(90.0f), 100.0f);
        burst->SetDirection(Angle::FromDegrees(-90.0f));
        burst->SetLifetime(0.7f);
        burst->SetSpeedRange(50.0f, 50.0f);
        burst->SetSpread(Angle::FromDegrees(45.0f));
        burst->SetEmissionDuration(0.4f);
        database->Add(burst);
        burst->AddChild(area);
        node->AddChild(burst);
        // The 1.5 s TimedTask is queued before the SelfDestructTask.
        burst->AddTask(new TimedTask(1.5f));
        burst->AddTask(new SelfDestructTask);
    }
    // The mark shows even when the database or figure was missing and no burst was made.
    ShowCheckMark(outfitIndex);
}

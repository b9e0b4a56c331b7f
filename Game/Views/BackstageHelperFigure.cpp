/*
 * Makes and moves the backstage helper's figure. Create instantiates the helper layout under the
 * playfield's helper layer and puts it at the data's start point. WalkTo moves it horizontally
 * along that point's line at the configured speed and then passes the given cue point on.
 */
#include "Views/BackstageHelperFigure.h"

#include "App/LayerNames.h"
#include "Views/BackstageHelperFigureNames.h"
#include "Views/GamePlayfieldNames.h"

#include "Framework/CuePoint.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Scene/Tree/SceneLookup.h"

#include <cmath>

using Tavrin::Vector2;

namespace {

// The node path from the game root down to the helper layer, closed by an empty ObjectID.
const Tavrin::ObjectID HelperLayerPath[] = {LayerNames::GameRoot, LayerNames::Playfield, GamePlayfieldNames::Root,
                                            GamePlayfieldNames::HelperLayer, Tavrin::ObjectID()};
const char* const ReturningChannel = "HELPER_RETURNING_TASK";

// Gives the fallback when the named value cannot be found in the data.
template <typename T>
T HelperValue(const char* name, T fallback)
{
    Tavrin::ValueHandle<T> value(name);
    return value ? *value.Get() : fallback;
}

}

BackstageHelperFigure* BackstageHelperFigure::Create()
{
    const SceneLayout* layout = Tavrin::ResourceHandle<SceneLayout>(BackstageHelperFigureNames::Layout).Get();
    SceneNode* layer = Tavrin::FindNode(HelperLayerPath);
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    // Gives null if any of the layout, the layer or the database is missing; Create then returns
    // null too.
    SceneNode* root = layout && layer && database ? InstantiateInMode(layout, database, layer) : nullptr;
    if (!root)
        return nullptr;
    // Without a start point in the data, the figure starts at (0, 0).
    root->SetPosition(HelperValue(BackstageHelperFigureNames::StartPoint.name, Vector2<float>()));
    return new BackstageHelperFigure(root);
}

void BackstageHelperFigure::WalkTo(float x, Tavrin::CuePoint* arrived)
{
    // Cancels whatever runs on the returning channel, so a return in progress does not pull
    // against this walk.
    root->ClearChannel(Tavrin::Label(ReturningChannel));
    const Vector2<float> start = HelperValue(BackstageHelperFigureNames::StartPoint.name, Vector2<float>());
    // Keeps the start point's y, so every walk is horizontal.
    const Vector2<float> target(x, start.y);
    const Vector2<float> from = root->GetPosition();
    const float distance = std::hypot(target.x - from.x, target.y - from.y);
    const float speed = HelperValue(BackstageHelperFigureNames::WalkSpeed.name, 0.0f);
    // A speed of zero or less would never arrive: the helper steps there at once.
    root->AddTask(new NodeLocationTask(target, speed > 0.0f ? distance / speed : 0.0f));
    // The arrived cue point is handed to a task added behind the move.
    root->AddTask(new Tavrin::CuePointTask(arrived));
}

Vector2<float> BackstageHelperFigure::GetPosition() const
{
    return root->GetPosition();
}

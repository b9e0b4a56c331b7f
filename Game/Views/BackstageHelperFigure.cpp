#include "Views/BackstageHelperFigure.h"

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

const Tavrin::ObjectID HelperLayerPath[] = {"GameScreenRoot", "Playfield", "gamePlayfield", "backStageHelperLayer",
                                            Tavrin::ObjectID()};
const char* const HelperLayoutName = "backstageHelperLayout";
const char* const StartPointName = "backStageHelperStartPoint";
const char* const WalkSpeedName = "BackstageHelperWalkSpeed";
const char* const ReturningChannel = "HELPER_RETURNING_TASK";

template <typename T>
T HelperValue(const char* name, T fallback)
{
    Tavrin::ValueHandle<T> value(name);
    return value ? *value.Get() : fallback;
}

}

BackstageHelperFigure* BackstageHelperFigure::Create()
{
    const SceneLayout* layout = Tavrin::ResourceHandle<SceneLayout>(HelperLayoutName).Get();
    SceneNode* layer = Tavrin::FindNode(HelperLayerPath);
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    SceneNode* root = layout && layer && database ? InstantiateInMode(layout, database, layer) : nullptr;
    if (!root)
        return nullptr;
    root->SetPosition(HelperValue(StartPointName, Vector2<float>()));
    return new BackstageHelperFigure(root);
}

void BackstageHelperFigure::WalkTo(float x, Tavrin::CuePoint* arrived)
{
    root->ClearChannel(Tavrin::Label(ReturningChannel));
    const Vector2<float> start = HelperValue(StartPointName, Vector2<float>());
    const Vector2<float> target(x, start.y);
    const Vector2<float> from = root->GetPosition();
    const float distance = std::hypot(target.x - from.x, target.y - from.y);
    const float speed = HelperValue(WalkSpeedName, 0.0f);
    // A speed of zero or less would never arrive: the helper steps there at once.
    root->AddTask(new NodeLocationTask(target, speed > 0.0f ? distance / speed : 0.0f));
    root->AddTask(new Tavrin::CuePointTask(arrived));
}

Vector2<float> BackstageHelperFigure::GetPosition() const
{
    return root->GetPosition();
}

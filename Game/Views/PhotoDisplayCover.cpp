#include "Views/PhotoDisplayCover.h"

#include "App/GameConstants.h"
#include "Framework/ObjectDatabase.h"
#include "Scene/Layouts/SceneLayoutController.h"

using namespace Tavrin;

namespace {

Object* FindScoringDisplay(ObjectDatabase* database)
{
    return database ? database->FindByName(Label(PhotoDisplayViewName)) : nullptr;
}

}

bool PhotoDisplayCover::IsUp(Object* display)
{
    if (!display)
        return false;
    auto* view = dynamic_cast<SceneLayoutController*>(display);
    SceneNode* node = view ? view->GetRootNode() : nullptr;
    return !node || node->IsVisible();
}

void PhotoDisplayCover::Update(SceneNode* root)
{
    if (!root)
        return;
    ObjectDatabase* database = GetObjectDatabase();
    Object* display = FindScoringDisplay(database);
    root->SetVisible(!IsUp(display));
    // The display leaves its name before it detaches: the root comes back in that very step,
    // even when this view has already had its step.
    auto* view = dynamic_cast<SceneLayoutController*>(display);
    if (view && (view->GetKey() != watched || !displayGone.connected()))
    {
        watched = view->GetKey();
        displayGone = view->ConnectDetached(
            [root, database](SceneLayoutController*) { root->SetVisible(!IsUp(FindScoringDisplay(database))); });
    }
}

/*
 * Hangs a carried view on the effects layer of either the game screen or the dress-up screen, and
 * shows or hides it. Both functions act only when the object is a SceneLayoutController and
 * otherwise do nothing.
 */
#include "Views/GameCarriedViews.h"

#include "App/GameConstants.h"
#include "Scene/Layouts/SceneLayoutController.h"
#include "Scene/Tree/SceneLookup.h"

// Returns false and leaves the view unattached when it is not a SceneLayoutController. Otherwise
// the root is made visible and placed at a fixed starting position of (-999, -999).
bool GameCarriedViews::Attach(Tavrin::Object* view, bool gameScreen)
{
    auto* controller = dynamic_cast<SceneLayoutController*>(view);
    if (!controller)
        return false;
    controller->Attach(Tavrin::FindNode(gameScreen ? GameFXLayerPath : DressUpFXLayerPath));
    SceneNode* root = controller->GetRootNode();
    root->SetVisible(true);
    root->SetPosition(-999.0f, -999.0f);
    return true;
}

void GameCarriedViews::SetVisible(Tavrin::Object* view, bool visible)
{
    if (auto* controller = dynamic_cast<SceneLayoutController*>(view))
        controller->GetRootNode()->SetVisible(visible);
}

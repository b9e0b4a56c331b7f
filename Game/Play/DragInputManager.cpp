#include "Play/DragInputManager.h"

#include "App/GameConstants.h"
#include "Framework/ObjectDatabase.h"
#include "Play/DragTargetViews.h"
#include "Play/GameLevel.h"
#include "Play/PowerUpManager.h"
#include "Scene/Layouts/SceneLayoutController.h"
#include "Scene/Tree/SceneLookup.h"

Tavrin::Label DragInputManager::GetName() const
{
    return Tavrin::Label(DragInputManagerName);
}

void DragInputManager::SetDragMode(int mode)
{
    dragMode = mode;
    DragTargetViews::SwitchOff();
    GameLevel* level = gameScreen ? GetGameLevel() : nullptr;
    if (gameScreen)
    {
        if (PowerUpManager* powerUps = GetPowerUpManager())
            powerUps->SetChooseModelPopupVisible(-1, false);
        if (level)
            level->ShowDropLayer(false);
    }
    if (mode == DragModeClothing && level)
        level->ShowDropLayer(true);
    DragTargetViews::SwitchOn(mode);
}

SceneLayoutController* DragInputManager::GetDraggedController() const
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database || dragged == Tavrin::NoObjectKey)
        return nullptr;
    return dynamic_cast<SceneLayoutController*>(database->Find(dragged));
}

void DragInputManager::SetDraggedController(SceneLayoutController* controller)
{
    if (SceneLayoutController* old = GetDraggedController())
        old->RemoveSelf();
    dragged = Tavrin::NoObjectKey;
    if (!controller)
        return;
    controller->Attach(Tavrin::FindNode(gameScreen ? GameFXLayerPath : DressUpFXLayerPath));
    dragged = controller->GetKey();
    SetDraggedVisible(true);
    controller->GetRootNode()->SetPosition(-999.0f, -999.0f);
}

void DragInputManager::SetDraggedVisible(bool visible)
{
    if (SceneLayoutController* controller = GetDraggedController())
        controller->GetRootNode()->SetVisible(visible);
    if (!visible && dragMode == DragModePowerUp)
    {
        SetDraggedController(nullptr);
        SetDragMode(DragModeIdle);
    }
}

DragInputManager* GetDragInputManager()
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database)
        return nullptr;
    if (DragInputManager* found =
            dynamic_cast<DragInputManager*>(database->FindByName(Tavrin::Label(DragInputManagerName))))
        return found;
    DragInputManager* created = new DragInputManager;
    database->Add(created);
    return created;
}

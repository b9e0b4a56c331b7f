#include "Play/DragInputManager.h"

#include "App/GameConstants.h"
#include "Framework/ObjectDatabase.h"
#include "Play/GameLevel.h"
#include "Play/HeldObject.h"
#include "Play/PowerUpManager.h"
#include "Scene/Layouts/SceneLayoutController.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/DressingRoomView.h"
#include "Views/NonGameOnBodyView.h"
#include "Views/OnBodyItemView.h"

Tavrin::Label DragInputManager::GetName() const
{
    return Tavrin::Label(DragInputManagerName);
}

namespace {

// Every registered view of the family, in the registry's order.
template <typename T, typename Action>
void ForEachHeld(Action action)
{
    // A copy: a view may come or go while the family is switched.
    const typename HeldObject<T>::Instances held = HeldObject<T>::GetInstances();
    for (HeldObject<T>* view : held)
        action(view->GetHeld());
}

}

void DragInputManager::SetDragMode(int mode)
{
    dragMode = mode;
    ForEachHeld<OnBodyItemView>([](OnBodyItemView* view) { view->SetClickable(false); });
    ForEachHeld<NonGameOnBodyView>([](NonGameOnBodyView* view) { view->SetClickable(false); });
    ForEachHeld<DressingRoomView>([](DressingRoomView* view) { view->SetPowerUpTargetEnabled(false); });
    GameLevel* level = gameScreen ? GetGameLevel() : nullptr;
    if (gameScreen)
    {
        if (PowerUpManager* powerUps = GetPowerUpManager())
            powerUps->SetChooseModelPopupVisible(-1, false);
        if (level)
            level->ShowDropLayer(false);
    }
    switch (mode)
    {
    case DragModeIdle:
        ForEachHeld<OnBodyItemView>([](OnBodyItemView* view) { view->SetClickable(true); });
        ForEachHeld<NonGameOnBodyView>([](NonGameOnBodyView* view) { view->SetClickable(true); });
        break;
    case DragModeClothing:
        if (level)
            level->ShowDropLayer(true);
        break;
    case DragModePowerUp:
        ForEachHeld<DressingRoomView>([](DressingRoomView* view) { view->SetPowerUpTargetEnabled(true); });
        break;
    default: break;
    }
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

/*
 * Keeps the drag mode and the key of the dragged view for the current database. SetDragMode
 * switches the target views off, hides the game screen's model popup and drop layer, then switches
 * on what the new mode allows. SetDraggedController removes the old dragged view before taking the
 * new one. GetDragInputManager finds the manager by name or makes one with the null views.
 */
#include "Play/DragInputManager.h"

#include "App/GameConstants.h"
#include "Framework/ObjectDatabase.h"
#include "Play/CarriedViews.h"
#include "Play/DragTargetViews.h"
#include "Play/GameLevel.h"
#include "Play/LevelViews.h"
#include "Play/PowerUpManager.h"

Tavrin::Label DragInputManager::GetName() const
{
    return Tavrin::Label(DragInputManagerName);
}

DragInputManager::DragInputManager(IDragTargetViews& targetViews, ICarriedViews& carriedViews)
    : targetViews(targetViews),
      carriedViews(carriedViews)
{
}

void DragInputManager::SetDragMode(int mode)
{
    dragMode = mode;
    targetViews.SwitchOff();
    // Off the game screen no level is looked up, so the dress-up screen never shows the drop
    // layer.
    GameLevel* level = gameScreen ? GetGameLevel() : nullptr;
    if (gameScreen)
    {
        if (PowerUpManager* powerUps = GetPowerUpManager())
            powerUps->SetChooseModelPopupVisible(-1, false);
        if (level)
            level->ShowDropLayer(false);
    }
    // The drop layer is hidden above and shown again only for a clothing drag on the game screen.
    if (mode == DragModeClothing && level)
        level->ShowDropLayer(true);
    targetViews.SwitchOn(mode);
}

Tavrin::Object* DragInputManager::GetDraggedController() const
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database || dragged == Tavrin::NoObjectKey)
        return nullptr;
    return database->Find(dragged);
}

void DragInputManager::SetDraggedController(Tavrin::Object* view)
{
    // Removed before the key is reset, so at most one dragged view is held.
    if (Tavrin::Object* old = GetDraggedController())
        old->RemoveSelf();
    dragged = Tavrin::NoObjectKey;
    if (!view)
        return;
    // If the carried views do not take it, the view goes into the database so its key can find it;
    // without a database it is deleted and no key is kept.
    if (!carriedViews.Attach(view, gameScreen))
    {
        // Nothing shows it; the database keeps it until the drag ends.
        Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
        if (!database)
        {
            delete view;
            return;
        }
        database->Add(view);
    }
    dragged = view->GetKey();
}

void DragInputManager::SetDraggedVisible(bool visible)
{
    if (Tavrin::Object* view = GetDraggedController())
        carriedViews.SetVisible(view, visible);
    // A hidden power-up drag drops its view and returns to idle; a clothing drag keeps both.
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
    const LevelViewSet none = NoLevelViews();
    DragInputManager* created = new DragInputManager(none.dragTargets, none.carried);
    database->Add(created);
    return created;
}

#pragma once
#include "Framework/Object.h"
#include "Framework/ObjectKey.h"

class ICarriedViews;
class IDragTargetViews;

// What the player is carrying.
enum DragInputMode
{
    DragModeIdle = 0,  // worn clothing can be clicked
    DragModeClothing = 1,  // a garment (or a catalogue item) follows the pointer
    DragModePowerUp = 2,  // an aimed power-up follows the pointer
};

// The drag state of one mode ("DRAGINPUT_MANAGER"): the mode and the view that follows the
// pointer. The dragged view lives in the mode's database and is shown by the carried views; the
// manager only holds and removes it. Its views are the current level's unless a screen without a
// level hands its own. The game flag is set on the game screen and cleared by the dress-up screen.
class DragInputManager : public Tavrin::Object
{
public:
    DragInputManager() = default;
    ~DragInputManager() override = default;

    Tavrin::Label GetName() const override;

    // Switches every registered view family off, then on again as the mode asks.
    void SetDragMode(int mode);
    int GetDragMode() const { return dragMode; }
    // Removes the old dragged view and takes the new one (null: none): attached under the FX layer
    // at (-999, -999), visible.
    void SetDraggedController(Tavrin::Object* view);
    // The dragged view, or null when none is held or it has left the database.
    Tavrin::Object* GetDraggedController() const;
    // Hiding during a power-up drag cancels that drag; a hidden clothing drag keeps running.
    void SetDraggedVisible(bool visible);
    // Called once by the dress-up screen on entry.
    void UseDressUpLayer() { gameScreen = false; }
    // The views of a screen without a level (not owned): they switch the drag targets and show the
    // carried view in place of the level's.
    void UseViews(IDragTargetViews& targets, ICarriedViews& carried);
    bool IsGameScreen() const { return gameScreen; }

private:
    IDragTargetViews& TargetViews() const;
    ICarriedViews& CarriedViews() const;

    IDragTargetViews* targetViews = nullptr;
    ICarriedViews* carriedViews = nullptr;
    Tavrin::ObjectKey dragged = Tavrin::NoObjectKey;
    int dragMode = DragModeIdle;
    bool gameScreen = true;
};

// The current mode's manager, created and added on first use.
DragInputManager* GetDragInputManager();

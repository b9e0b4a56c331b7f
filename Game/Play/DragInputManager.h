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
// manager only holds and removes it. Its views are handed as it is made: the level makes the game
// screen's with its own, the dress-up screen its own with the game's. The game flag is set on the
// game screen and cleared by the dress-up screen.
class DragInputManager : public Tavrin::Object
{
public:
    // The views (not owned) switch the drag targets and show the carried view.
    DragInputManager(IDragTargetViews& targetViews, ICarriedViews& carriedViews);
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
    bool IsGameScreen() const { return gameScreen; }

private:
    IDragTargetViews& targetViews;
    ICarriedViews& carriedViews;
    Tavrin::ObjectKey dragged = Tavrin::NoObjectKey;
    int dragMode = DragModeIdle;
    bool gameScreen = true;
};

// The current mode's manager; where neither a level nor a screen made one, created and added on
// first use, with the null views.
DragInputManager* GetDragInputManager();

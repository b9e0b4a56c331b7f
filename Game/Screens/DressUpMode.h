#pragma once
#include "Screens/FrontEndScreen.h"

class DressUpCatalog;
class DressUpModeModel;

// The free dress-up screen: one model dressed from a catalogue of every garment of the levels
// (those of levels not won yet locked in their bags), restyled with the hair, face and skin
// buttons, cleared or dressed at random, and photographed into a PNG file through the
// save-picture prompt. Opened from the main menu, or from the level outro (fromOutro), which
// adds a way back to the level select. Escape does nothing here; with "EnableCheats" F5
// rebuilds the screen and "U" unlocks the whole catalogue for the visit.
class DressUpMode : public FrontEndScreen
{
public:
    explicit DressUpMode(bool fromOutro);
    ~DressUpMode() override = default;

    void Enter() override;
    void Resume() override;
    // The scene's update, then the pointer's position once more, so that hover follows nodes
    // that appear or move under a resting pointer.
    void Update(float dt) override;
    // Moves reach the scene through Update only.
    Tavrin::MessageResult OnMouseMove(int x, int y) override;
    Tavrin::MessageResult OnKeyDown(int key) override;

    // The photo of the dressed model goes to a new save-picture prompt.
    void TakePhoto();
    // A click beside the figure and the catalogue puts a carried item down.
    void OnDropLayerMouseDown(SceneNode* node, Tavrin::MouseButton button, int x, int y);

    bool IsFromOutro() const { return fromOutro; }
    DressUpModeModel* GetModel() const { return model; }
    DressUpCatalog* GetCatalog() const { return catalog; }

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    void CreateViews();

    DressUpModeModel* model = nullptr;  // owned by the database
    DressUpCatalog* catalog = nullptr;  // owned by the database
    bool fromOutro;
};

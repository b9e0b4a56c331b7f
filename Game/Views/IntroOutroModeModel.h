#pragma once
#include "App/ModelLook.h"
#include "Base/Label.h"
#include "Scene/Layouts/SceneLayoutController.h"

#include <vector>

class MaskedSpriteNode;
class NonGameOnBodyView;

// A dressed model figure in a photo frame of the level outro: the model layout rendered as one
// masked picture, on a look, in an outfit given by item names. It does not take the pointer.
class IntroOutroModeModel : public SceneLayoutController
{
public:
    // Builds the undressed figure (look 0, 0, 0) under parent; index is the owner's number.
    IntroOutroModeModel(int index, SceneNode* parent, float scale, bool silhouette);
    ~IntroOutroModeModel() override = default;

    SceneNode* GetRootNode() override;
    void OnDetach() override;

    void SetModelLook(const ModelLook& look);
    // One item name per clothing type, empty for an empty slot. Called once.
    void DressInOutfit(const std::vector<Tavrin::Label>& names);
    void PutOnByName(const Tavrin::Label& name);

    MaskedSpriteNode* GetFigure() const { return figure; }
    // The figure's model layout (the masked picture's content).
    SceneNode* GetContent() const;
    int GetIndex() const { return index; }
    // Item names worn, by clothing type.
    const std::vector<Tavrin::Label>& GetWornItems() const { return worn; }

private:
    int index;
    bool silhouette;
    MaskedSpriteNode* figure = nullptr;
    std::vector<Tavrin::Label> worn;
    // The ten slot views, by clothing type; kept by key as well, since the database owns them.
    std::vector<NonGameOnBodyView*> views;
    std::vector<Tavrin::ObjectKey> slotViews;
};

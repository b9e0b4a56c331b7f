#pragma once
#include "Scene/Layouts/SceneLayoutController.h"
#include "Views/DisplayFigure.h"

#include <boost/signals2/trackable.hpp>

class ClothingItem;
class Customer;
class MaskedSpriteNode;
class SceneNode;

// The small dressed figure of the model being scored on the runway: her look and her ten worn
// slots, drawn as one masked picture. The runway view makes one per walk under "modelPose_1" at
// full scale and attaches it with no parent; removing the view removes the figure and its slot
// views. The customer is not owned.
class MiniModelView : public SceneLayoutController, public boost::signals2::trackable
{
public:
    MiniModelView(Customer* customer, SceneNode* parent, float scale);
    ~MiniModelView() override;

    SceneNode* GetRootNode() override;
    void OnDetach() override;

    MaskedSpriteNode* GetFigure() const { return figure.GetFigure(); }
    const DisplayFigure& GetDisplayFigure() const { return figure; }

private:
    void PutOnItem(const ClothingItem* item);

    DisplayFigure figure;
    [[maybe_unused]] Customer* customer;
};

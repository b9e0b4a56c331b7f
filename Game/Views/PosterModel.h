#pragma once
#include "Base/Label.h"
#include "Base/Vector2.h"
#include "Scene/Layouts/SceneLayoutController.h"
#include "Views/DisplayFigure.h"

#include <vector>

class MaskedSpriteNode;
class SceneNode;

// One signature outfit on the level's poster: a small black silhouette (head, body and hair
// black, no face) wearing the outfit's garments in their own colours, and the outfit's check
// mark once it has been made, now or in an earlier run. The level makes one per signature
// outfit under the poster's "BG" and adds it to the mode; removing it removes the figure. The
// figures' pictures stand 50 units apart from (20, 5) in the background's units, at 0.56 of its scale.
class PosterModel : public SceneLayoutController
{
public:
    PosterModel(int outfitIndex, SceneNode* parent);
    ~PosterModel() override;

    SceneNode* GetRootNode() override;
    void OnDetach() override;

    // Only the poster of that outfit bursts with sparkles and shows its check mark.
    void OnSignatureOutfitAchieved(int made);
    // Ten names by clothing type; empty names leave their slot empty.
    void DressInOutfit(const std::vector<Tavrin::Label>& names);
    // A name with no clothing item is logged and left out.
    void PutOnByName(const Tavrin::Label& name);
    static void ShowCheckMark(int n);

    int GetOutfitIndex() const { return outfitIndex; }
    MaskedSpriteNode* GetFigure() const { return figure.GetFigure(); }
    const DisplayFigure& GetDisplayFigure() const { return figure; }

private:
    void SetupFigure();
    void Place(const Tavrin::Vector2<float>& place);

    DisplayFigure figure;
    int outfitIndex;
};

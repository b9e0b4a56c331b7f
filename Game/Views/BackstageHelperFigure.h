#pragma once
#include "Play/BackstageHelper.h"

class SceneNode;

// The backstage helper's figure: instantiated on the helper layer at its start point, it walks
// at "BackstageHelperWalkSpeed" along the start point's line.
class BackstageHelperFigure : public IHelperFigure
{
public:
    // Null when the screen has no helper layer or layout.
    static BackstageHelperFigure* Create();

    void WalkTo(float x, Tavrin::CuePoint* arrived) override;
    Tavrin::Vector2<float> GetPosition() const override;
    SceneNode* GetRootNode() const { return root; }

private:
    explicit BackstageHelperFigure(SceneNode* root) : root(root) {}

    SceneNode* root;  // owned by the mode's database
};

#pragma once
#include "Scene/Layouts/SceneLayoutController.h"

class StaticSpriteNode;

// The power-up icon that follows the pointer during an aimed power-up drag: frame 0 of the
// power-up's button pictures, centred under the pointer every update.
class DraggedPowerUpItem : public SceneLayoutController
{
public:
    // type: a PowerUpType.
    explicit DraggedPowerUpItem(int type);
    ~DraggedPowerUpItem() override = default;

    void OnUpdate(float dt) override;
    SceneNode* GetRootNode() override;

private:
    StaticSpriteNode* sprite = nullptr;
};

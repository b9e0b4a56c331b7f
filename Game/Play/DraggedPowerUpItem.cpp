/*
 * Gives the dragged power-up item its sprite as root node; construction and updates do nothing.
 */
#include "Play/DraggedPowerUpItem.h"

#include "Scene/Nodes/StaticSpriteNode.h"

DraggedPowerUpItem::DraggedPowerUpItem(int)
{
}
void DraggedPowerUpItem::OnUpdate(float)
{
}
SceneNode* DraggedPowerUpItem::GetRootNode()
{
    return sprite;
}

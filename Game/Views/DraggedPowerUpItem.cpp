/*
 * Shows a power-up icon as a drag picture and keeps its centre on the pointer.
 */
#include "Views/DraggedPowerUpItem.h"

#include "App/GameConstants.h"
#include "Application/Looper.h"
#include "Scene/Nodes/StaticSpriteNode.h"

// A type outside 0 to PowerUpTypeCount - 1 gets a default-built label instead of reading past
// PowerUpButtonNames.
DraggedPowerUpItem::DraggedPowerUpItem(int type)
    : sprite(
          new StaticSpriteNode(Tavrin::Label(type >= 0 && type < PowerUpTypeCount ? PowerUpButtonNames[type] : ""), 0))
{
}

void DraggedPowerUpItem::OnUpdate(float)
{
    const Tavrin::Vector2<int> mouse = Tavrin::GetMousePosition();
    Tavrin::Vector2<float> at =
        sprite->ScreenToLocal(Tavrin::Vector2<float>(static_cast<float>(mouse.x), static_cast<float>(mouse.y)));
    const Tavrin::Rect<float> bounds = sprite->GetTreeBounds();
    // Subtracts half the sprite's bounds so the pointer lands on its centre; with 40 by 20 bounds
    // and the pointer at local (100, 50), the sprite goes to (80, 40).
    at -= Tavrin::Vector2<float>(bounds.width * 0.5f, bounds.height * 0.5f);
    sprite->SetPosition(at);
}

SceneNode* DraggedPowerUpItem::GetRootNode()
{
    return sprite;
}

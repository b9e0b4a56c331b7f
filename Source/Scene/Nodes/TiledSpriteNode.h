#pragma once
#include "Base/Vector2.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

namespace Tavrin {
class IImage;
class ImageList;
}

// Fills its rectangle with one image (not owned) repeated in both directions, the given pixel of
// the image landing on the node's top-left corner. Without an image it draws nothing and is never
// hit.
class TiledSpriteNode : public SceneNode
{
public:
    TiledSpriteNode(Tavrin::IImage* image, const Tavrin::Vector2<float>& size);
    TiledSpriteNode(Tavrin::Label imageName, const Tavrin::Vector2<float>& size);
    TiledSpriteNode(Tavrin::Label listName, int index, const Tavrin::Vector2<float>& size);
    TiledSpriteNode(Tavrin::ImageList* list, int index, const Tavrin::Vector2<float>& size);
    ~TiledSpriteNode() override = default;

    // 0 hits the whole rectangle, 255 or more nothing, else where the tiled alpha is above it.
    bool HitTest(const Tavrin::Vector2<float>& point) override;
    void Draw(const Tavrin::Vector2<float>& offset) override;

    void SetImage(Tavrin::IImage* newImage) { image = newImage; }
    // An image resource; none when missing.
    void SetImageByName(Tavrin::Label imageName);
    void SetImageFromListByName(Tavrin::Label listName, int index);
    // None for a null list or an index outside it.
    void SetImageFromList(Tavrin::ImageList* list, int index);
    Tavrin::IImage* GetImage() const { return image; }
    // Any values; they are wrapped into the image when used.
    void SetSourceOffset(int x, int y) { sourceOffset = Tavrin::Vector2<int>(x, y); }
    const Tavrin::Vector2<int>& GetSourceOffset() const { return sourceOffset; }
    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    int GetAlphaSensitivity() const { return alphaSensitivity; }

private:
    void SetSize(const Tavrin::Vector2<float>& size);

    Tavrin::IImage* image = nullptr;
    Tavrin::Vector2<int> sourceOffset;
    int alphaSensitivity = 0;
};

class TiledSpriteNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label src;
    Tavrin::Vector2<float> size;
    Tavrin::Vector2<int> sourceOffset;
    int alphaSensitivity = 0;
};

// "tiledspritenode": src (image), width, height, srcOffsetX, srcOffsetY, alphaSensitivity.
class TiledSpriteNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};

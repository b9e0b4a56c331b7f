#pragma once
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

namespace Tavrin {
class IImage;
class ImageList;
}

// One still image (not owned), sized to it; optionally hit only where the image's alpha is
// above alphaSensitivity.
class StaticSpriteNode : public SceneNode
{
public:
    explicit StaticSpriteNode(Tavrin::Label imageName);
    StaticSpriteNode(Tavrin::Label listName, int index);
    explicit StaticSpriteNode(Tavrin::IImage* image = nullptr);
    StaticSpriteNode(Tavrin::ImageList* list, int index);
    ~StaticSpriteNode() override = default;

    bool IsMirrored() override { return mirrored; }
    bool HitTest(const Tavrin::Vector2<float>& point) override;
    void Draw(const Tavrin::Vector2<float>& offset) override;
    virtual void SetMirrored(bool value) { mirrored = value; }

    // Null clears the image; the node takes the image's size (0 x 0 without one).
    void SetImage(Tavrin::IImage* newImage);
    // An image resource; none when missing.
    void SetImage(Tavrin::Label imageName);
    // Frame index of list; none for a null list or an index outside it.
    void SetImageFromList(Tavrin::ImageList* list, int index);
    void SetImageFromListResource(Tavrin::Label listName, int index);
    Tavrin::IImage* GetImage() const { return image; }
    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    int GetAlphaSensitivity() const { return alphaSensitivity; }
    void SetNoBlur(bool value) { noBlur = value; }

private:
    Tavrin::IImage* image = nullptr;
    int alphaSensitivity = 0;
    bool noBlur = false;
    bool mirrored = false;
};

class StaticSpriteNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label src;
    Tavrin::Label srcList;
    int listIndex = 0;
    int alphaSensitivity = 0;
    bool noBlur = false;
};

// "staticspritenode": srcList with listIndex when the list exists, else src; alphaSensitivity,
// noBlur.
class StaticSpriteNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};

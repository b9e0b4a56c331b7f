#pragma once
#include "Base/Vector2.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

#include <memory>

namespace Tavrin {
class IImage;
class Image;
}

// Draws a separate content tree as one picture: on every Draw the content is rendered into an
// off-screen image, cut where the mask is black, optionally made grey and mirrored, then drawn
// like a sprite at the node's own scale. The cut picture is made again only when the render, the
// mask (another one, or its pixels changed), the greyscale or the mirroring changed; otherwise the
// same image (and its texture) is drawn again. The content tree hangs nowhere (no parent) but lives in
// the mode's object database; the node removes it when it is removed itself.
class MaskedSpriteNode : public SceneNode
{
public:
    // Instantiates the layout in the current mode as the content. A missing layout (or no current
    // mode) leaves the node without content: it draws nothing and is never hit. mask is not owned.
    MaskedSpriteNode(Tavrin::Label layoutName, Tavrin::IImage* mask);
    MaskedSpriteNode(SceneNode* content, Tavrin::IImage* mask);
    ~MaskedSpriteNode() override;

    void OnUpdate(float dt) override;
    bool HitTest(const Tavrin::Vector2<float>& point) override;
    void Draw(const Tavrin::Vector2<float>& offset) override;
    void OnRemoved() override;

    // Brings the content's world state up to date and sizes the node to its tree bounds (0 x 0 for
    // null); call again after changing the content.
    void SetContent(SceneNode* node);
    SceneNode* GetContent() const { return content; }
    // Added to every content node's drawing position while rendering.
    void SetContentOffset(const Tavrin::Vector2<float>& offset) { contentOffset = offset; }
    const Tavrin::Vector2<float>& GetContentOffset() const { return contentOffset; }
    // The node's own drawing scale, apart from the scene node's scale.
    using SceneNode::SetScale;
    void SetScale(float x, float y) { ownScale = Tavrin::Vector2<float>(x, y); }
    const Tavrin::Vector2<float>& GetOwnScale() const { return ownScale; }
    void SetGreyscale(bool on) { greyscale = on; }
    bool IsGreyscale() const { return greyscale; }
    void SetMirrored(bool on) { mirrored = on; }
    bool GetMirrored() const { return mirrored; }
    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    int GetAlphaSensitivity() const { return alphaSensitivity; }
    void SetNoBlur(bool on) { noBlur = on; }
    void SetMask(Tavrin::IImage* newMask) { mask = newMask; }

    // Renders and processes the picture without drawing it. The node keeps the image; it stays
    // valid until the node is next drawn or rendered (the same image when nothing changed). Null
    // without content.
    Tavrin::Image* RenderResult();
    // The unmasked render of the last Draw or RenderResult (null before the first).
    Tavrin::Image* GetRenderImage() const { return renderImage.get(); }

private:
    // The content into renderImage; false when the picture is the same as the last one.
    bool Render();
    void ProcessResult();
    void UpdateResult();
    void DrawResult(const Tavrin::Vector2<float>& offset);

    // What the result image was made from besides the render.
    struct ResultKey
    {
        const Tavrin::IImage* mask = nullptr;
        unsigned maskChanges = 0;
        bool greyscale = false;
        bool mirrored = false;
        bool operator==(const ResultKey& other) const
        {
            return mask == other.mask && maskChanges == other.maskChanges && greyscale == other.greyscale &&
                   mirrored == other.mirrored;
        }
    };
    ResultKey CurrentKey() const;

    SceneNode* content = nullptr;
    Tavrin::IImage* mask;
    std::unique_ptr<Tavrin::Image> renderImage;
    std::unique_ptr<Tavrin::Image> nextRender;  // drawn into, then swapped with renderImage when it differs
    std::unique_ptr<Tavrin::Image> resultImage;
    ResultKey resultKey;
    bool greyscale = false;
    bool mirrored = false;
    Tavrin::Vector2<float> contentOffset;
    Tavrin::Vector2<float> ownScale{1.0f, 1.0f};
    int alphaSensitivity = 0;
    bool noBlur = false;
};

class MaskedSpriteNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label src;
    int alphaSensitivity = 0;
    bool noBlur = false;
};

// "maskedspritenode": src (a scene layout name), alphaSensitivity, noBlur; no mask.
class MaskedSpriteNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};

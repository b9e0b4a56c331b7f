#pragma once
#include "Base/Label.h"
#include "Framework/ObjectKey.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

#include <string>

class AnimationController;
class SpriteType;

// Draws the frame of a sprite type that its animation controller shows, sized to that frame.
// The controller is the node's own (made whenever a sprite type is set) or the sprite type's
// shared one in the current mode. Without a sprite type the node is inert: 0 x 0, never drawn
// or hit, play requests ignored. Controllers are held by key, so a controller the database has
// deleted is never touched.
class AnimatedSpriteNode : public SceneNode
{
public:
    explicit AnimatedSpriteNode(SpriteType* spriteType);
    explicit AnimatedSpriteNode(Tavrin::Label spriteTypeName);
    explicit AnimatedSpriteNode(const std::string& spriteTypeName);
    ~AnimatedSpriteNode() override = default;

    // The same type does nothing; another replaces the own controller (the old one is removed
    // from the current mode) and drops the shared one, then fits the size.
    void SetSpriteType(SpriteType* newType);
    // A missing resource counts as no sprite type.
    void SetSpriteType(Tavrin::Label spriteTypeName);
    void SetSpriteType(const std::string& spriteTypeName);
    void SetSpriteType(const char* spriteTypeName) { SetSpriteType(Tavrin::Label(spriteTypeName)); }
    SpriteType* GetSpriteType() const { return spriteType; }

    // A name the type lacks clears the queue and freezes frame 0.
    void PlayAnimation(Tavrin::Label animationName, bool restart);
    void PlayAnimationByName(const std::string& animationName, bool restart);
    // Ahead of the queue; the interrupted animation restarts after it.
    void PlayAnimationFirst(Tavrin::Label animationName);
    void PlayAnimationFirst(const std::string& animationName);
    void PlayAnimationFirst(const char* animationName) { PlayAnimationFirst(Tavrin::Label(animationName)); }
    // Starts only when nothing else is queued.
    void QueueAnimation(Tavrin::Label animationName);
    void QueueAnimation(const std::string& animationName);
    void QueueAnimation(const char* animationName) { QueueAnimation(Tavrin::Label(animationName)); }
    // Stops on that image-list index.
    void SetFrame(int frame);

    // 0 without a sprite type.
    int GetCurrentFrame();
    bool HasAnimation(Tavrin::Label animationName) const;
    bool HasAnimation(const std::string& animationName) const;
    bool HasAnimation(const char* animationName) const { return HasAnimation(Tavrin::Label(animationName)); }
    Tavrin::Label GetCurrentAnimationName();
    // False for the empty name.
    bool IsAnimationPlaying(Tavrin::Label animationName);
    bool IsAnimationPlaying(const std::string& animationName);
    bool IsAnimationPlaying(const char* animationName) { return IsAnimationPlaying(Tavrin::Label(animationName)); }
    int GetFrameCount() const;

    void SetUseSharedController(bool use) { useSharedController = use; }
    bool GetUseSharedController() const { return useSharedController; }
    // 0: the whole rectangle hits; otherwise a pixel hits when its alpha is greater.
    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    void SetNoBlur(bool value) { noBlur = value; }
    void SetMirrored(bool value) { mirrored = value; }

    // The controller play requests go to; null without a sprite type or a current mode.
    AnimationController* GetActiveController();

    void OnUpdate(float dt) override;
    bool IsMirrored() override { return mirrored; }
    bool HitTest(const Tavrin::Vector2<float>& point) override;
    void Draw(const Tavrin::Vector2<float>& offset) override;
    void OnRemoved() override;

private:
    AnimationController* OwnController();
    AnimationController* SharedController();
    void RemoveOwnController();
    void FitSize();

    SpriteType* spriteType = nullptr;
    Tavrin::ObjectKey ownController = Tavrin::NoObjectKey;
    Tavrin::ObjectKey sharedController = Tavrin::NoObjectKey;
    bool useSharedController = false;
    int alphaSensitivity = 0;
    bool noBlur = false;
    bool mirrored = false;
};

class AnimatedSpriteNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label spriteType;
    Tavrin::Label initialAnimation;
    bool useSharedAnimationController = false;
    int alphaSensitivity = 0;
    bool noBlur = false;
};

// "animatedspritenode": spriteType, initialAnimation, useSharedAnimationController,
// alphaSensitivity, noBlur.
class AnimatedSpriteNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};

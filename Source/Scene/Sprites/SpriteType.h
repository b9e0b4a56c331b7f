#pragma once
#include "Base/Label.h"
#include "Framework/IResourceFactory.h"
#include "Scene/Sprites/SpriteAnimation.h"

#include <map>
#include <string>

namespace Tavrin {
class IImageList;
}

class AnimationController;

// A "spriteanimationlist" resource: animations by name, copied into the sprite types that use it.
class SpriteAnimationList
{
public:
    virtual ~SpriteAnimationList() = default;
    // Replaces an animation of the same name.
    void Add(const SpriteAnimation& animation) { animations[animation.name] = animation; }
    const std::map<Tavrin::Label, SpriteAnimation>& GetAnimations() const { return animations; }

private:
    std::map<Tavrin::Label, SpriteAnimation> animations;
};

// A "spritetype" resource: an image list with named animations over its frames.
class SpriteType
{
public:
    SpriteType() = default;
    SpriteType(Tavrin::Label name, Tavrin::IImageList* imageList);
    virtual ~SpriteType() = default;
    // The animations point into each other; a copy would point into the original.
    SpriteType(const SpriteType&) = delete;
    SpriteType& operator=(const SpriteType&) = delete;

    // Also renames the shared controller ("<name>SharedAnimationController"), removing the
    // one of the old name from the current mode.
    void SetName(Tavrin::Label newName);
    Tavrin::Label GetName() const { return name; }
    Tavrin::Label GetSharedControllerName() const { return sharedControllerName; }
    // Not owned: a resource.
    void SetImageList(Tavrin::IImageList* list) { imageList = list; }
    Tavrin::IImageList* GetImageList() const { return imageList; }

    void AddAnimations(const SpriteAnimationList& list);
    // Throws std::runtime_error when a frame lies outside the image list (or there is none).
    void AddAnimation(const SpriteAnimation& animation);
    // Resolves every linkedAnimation; unknown names link to null.
    void LinkAnimations();
    // Null when there is none of that name.
    const SpriteAnimation* GetAnimation(Tavrin::Label animationName) const;
    // The controller of that name in the current mode's database, made and added on first
    // request. Null without a current mode.
    AnimationController* GetSharedAnimationController() const;

private:
    Tavrin::Label name;
    Tavrin::Label sharedControllerName;
    Tavrin::IImageList* imageList = nullptr;
    std::map<Tavrin::Label, SpriteAnimation> animations;
};

// "spriteanimationlist": its "animation" children. Throws AnimationParseError naming the list.
class SpriteAnimationListResourceFactory : public Tavrin::IResourceFactory
{
public:
    Tavrin::IResourceDescriptor* Create(const std::wstring& fileName, const Tavrin::Label& name,
                                        const Tavrin::XMLElement& element, Tavrin::XMLElementReader& reader) override;
};

// "spritetype": "images" (a loaded image list or film strip), "animationList" (a loaded
// animation list) and "animation" children. Throws AnimationParseError naming the type, or
// std::runtime_error for a frame out of range.
class SpriteTypeResourceFactory : public Tavrin::IResourceFactory
{
public:
    Tavrin::IResourceDescriptor* Create(const std::wstring& fileName, const Tavrin::Label& name,
                                        const Tavrin::XMLElement& element, Tavrin::XMLElementReader& reader) override;
};

// Registers "spriteanimationlist" and "spritetype" with the resource manager.
void RegisterSpriteResourceFactories();

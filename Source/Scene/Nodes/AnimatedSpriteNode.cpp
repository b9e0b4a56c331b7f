/*
 * Draws a sprite type's current frame and sizes the node to it, keeping the animation state in an
 * AnimationController that is looked up by key in the node's object database. Each node either
 * owns a controller, added to the database on first use, or borrows the sprite type's shared one.
 * Both keys are checked on every access, so a controller gone from the database is replaced (own)
 * or fetched again (shared). Play, queue and frame calls forward to the active controller and then
 * refit the node's size to the frame. Hit testing can sample the frame's alpha, and Draw handles
 * both image lists with one image per frame and other image lists.
 */
#include "Scene/Nodes/AnimatedSpriteNode.h"

#include "Base/IAttributeContainer.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "Scene/Sprites/AnimationController.h"
#include "Scene/Sprites/SpriteType.h"

#include <cmath>

using namespace Tavrin;

AnimatedSpriteNode::AnimatedSpriteNode(SpriteType* type) : SceneNode(Label())
{
    SetSpriteType(type);
}

AnimatedSpriteNode::AnimatedSpriteNode(Label spriteTypeName) : SceneNode(Label())
{
    SetSpriteType(spriteTypeName);
}

AnimatedSpriteNode::AnimatedSpriteNode(const std::string& spriteTypeName) : SceneNode(Label())
{
    SetSpriteType(spriteTypeName);
}

void AnimatedSpriteNode::SetSpriteType(SpriteType* newType)
{
    // Setting the same type again keeps the current controllers and size.
    if (newType == spriteType)
        return;
    spriteType = newType;
    RemoveOwnController();
    // The shared controller belongs to the old type's name.
    sharedController = NoObjectKey;
    // OwnController creates the new controller only when the node already has a database. FitSize
    // then gives a null type a size of 0 x 0.
    if (spriteType)
        OwnController();
    FitSize();
}

void AnimatedSpriteNode::SetSpriteType(Label spriteTypeName)
{
    // An empty label clears the type.
    SetSpriteType(HasLabelText(spriteTypeName) ? ResourceHandle<SpriteType>(spriteTypeName).Get() : nullptr);
}

void AnimatedSpriteNode::SetSpriteType(const std::string& spriteTypeName)
{
    SetSpriteType(Label(spriteTypeName));
}

void AnimatedSpriteNode::PlayAnimation(Label animationName, bool restart)
{
    if (!spriteType)
        return;
    if (AnimationController* controller = GetActiveController())
        controller->Play(spriteType->GetAnimation(animationName), restart);
    FitSize();
}

void AnimatedSpriteNode::PlayAnimationByName(const std::string& animationName, bool restart)
{
    PlayAnimation(Label(animationName), restart);
}

void AnimatedSpriteNode::PlayAnimationFirst(Label animationName)
{
    if (!spriteType)
        return;
    if (AnimationController* controller = GetActiveController())
        controller->PlayNow(spriteType->GetAnimation(animationName));
    FitSize();
}

void AnimatedSpriteNode::PlayAnimationFirst(const std::string& animationName)
{
    PlayAnimationFirst(Label(animationName));
}

void AnimatedSpriteNode::QueueAnimation(Label animationName)
{
    if (!spriteType)
        return;
    if (AnimationController* controller = GetActiveController())
        controller->Enqueue(spriteType->GetAnimation(animationName));
    FitSize();
}

void AnimatedSpriteNode::QueueAnimation(const std::string& animationName)
{
    QueueAnimation(Label(animationName));
}

void AnimatedSpriteNode::SetFrame(int frame)
{
    if (!spriteType)
        return;
    if (AnimationController* controller = GetActiveController())
        controller->Stop(frame);
    FitSize();
}

int AnimatedSpriteNode::GetCurrentFrame()
{
    // With no type or no database there is no controller, and the frame reads as 0.
    AnimationController* controller = GetActiveController();
    return controller ? controller->GetFrameIndex() : 0;
}

bool AnimatedSpriteNode::HasAnimation(Label animationName) const
{
    return spriteType && spriteType->GetAnimation(animationName);
}

bool AnimatedSpriteNode::HasAnimation(const std::string& animationName) const
{
    return HasAnimation(Label(animationName));
}

Label AnimatedSpriteNode::GetCurrentAnimationName()
{
    AnimationController* controller = GetActiveController();
    return controller ? controller->GetCurrentAnimationName() : Label();
}

bool AnimatedSpriteNode::IsAnimationPlaying(Label animationName)
{
    // Only the current animation's name is compared; an empty name is never reported as playing.
    if (!spriteType || !HasLabelText(animationName))
        return false;
    return GetCurrentAnimationName() == animationName;
}

bool AnimatedSpriteNode::IsAnimationPlaying(const std::string& animationName)
{
    return IsAnimationPlaying(Label(animationName));
}

int AnimatedSpriteNode::GetFrameCount() const
{
    return spriteType && spriteType->GetImageList() ? spriteType->GetImageList()->GetCount() : 0;
}

AnimationController* AnimatedSpriteNode::GetActiveController()
{
    if (!spriteType)
        return nullptr;
    // useSharedController decides which lookup runs; both give null without a database.
    return useSharedController ? SharedController() : OwnController();
}

AnimationController* AnimatedSpriteNode::OwnController()
{
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
        return nullptr;
    if (auto* existing = dynamic_cast<AnimationController*>(database->Find(ownController)))
        return existing;
    // First use in this mode, or the old one went with its mode: a fresh controller.
    auto* controller = new AnimationController;
    ownController = database->Add(controller);
    return controller;
}

AnimationController* AnimatedSpriteNode::SharedController()
{
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
        return nullptr;
    if (auto* kept = dynamic_cast<AnimationController*>(database->Find(sharedController)))
        return kept;
    // The shared controller is not added here. Its cached key only matches when it sits in this
    // node's database; otherwise every call asks the sprite type again. A null from the type
    // caches NoObjectKey.
    AnimationController* controller = spriteType->GetSharedAnimationController();
    sharedController = controller ? controller->GetKey() : NoObjectKey;
    return controller;
}

void AnimatedSpriteNode::RemoveOwnController()
{
    // Only the node's own controller is removed; a shared one is never removed here.
    if (ownController == NoObjectKey)
        return;
    if (ObjectDatabase* database = GetObjectDatabase())
        database->Remove(ownController);
    ownController = NoObjectKey;
}

void AnimatedSpriteNode::FitSize()
{
    float width = 0.0f, height = 0.0f;
    // No type, no image list or an out-of-range frame leaves the size at 0 x 0. The setters run
    // only when a value actually changes.
    if (spriteType && spriteType->GetImageList())
    {
        IImageList* list = spriteType->GetImageList();
        const int frame = GetCurrentFrame();
        if (frame >= 0 && frame < list->GetCount())
        {
            width = float(list->GetWidth(frame));
            height = float(list->GetHeight(frame));
        }
    }
    if (width != GetWidth())
        SetWidth(width);
    if (height != GetHeight())
        SetHeight(height);
}

void AnimatedSpriteNode::OnUpdate(float)
{
    FitSize();
}

bool AnimatedSpriteNode::HitTest(const Vector2<float>& point)
{
    if (!spriteType || !SceneNode::HitTest(point))
        return false;
    // A sensitivity of 0 uses the bounds rectangle alone.
    if (alphaSensitivity == 0)
        return true;
    IImageList* list = spriteType->GetImageList();
    const int frame = GetCurrentFrame();
    if (!list || frame < 0 || frame >= list->GetCount())
        return false;
    const Rect<float>& world = GetWorldBounds();
    // Both coordinates are truncated before subtracting. Example: point (105.7, 40.2) in bounds
    // starting at (100.3, 38.9) gives pixel (5, 2).
    const int x = int(std::trunc(point.x)) - int(std::trunc(world.x));
    const int y = int(std::trunc(point.y)) - int(std::trunc(world.y));
    // A scaled node's bounds reach beyond the frame: a point there is a miss.
    if (x < 0 || y < 0 || x >= list->GetWidth(frame) || y >= list->GetHeight(frame))
        return false;
    // A pixel hits only when its alpha is strictly greater than the sensitivity; with sensitivity
    // 10, alpha 10 misses.
    return list->GetAlpha(frame, x, y) > alphaSensitivity;
}

void AnimatedSpriteNode::Draw(const Vector2<float>& offset)
{
    if (!spriteType || !IsWorldVisible())
        return;
    IImageList* list = spriteType->GetImageList();
    const int frame = GetCurrentFrame();
    if (!list || frame < 0 || frame >= list->GetCount())
        return;
    // Lists with one image per frame go through the node's usual image drawing, which applies its
    // transform.
    if (auto* images = dynamic_cast<ImageList*>(list))
    {
        DrawImage(images->GetImage(frame), offset, noBlur);
        return;
    }
    // A film strip has no image per frame: drawn unscaled and unrotated at the node.
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.imageColor = GetWorldColor();
    if (IsClipEnabled())
        settings.clipRect = GetClipRect();
    if (mirrored)
        settings.flags |= Graphics::DrawMirrorLeftRight;
    const Rect<float>& world = GetWorldBounds();
    float x = world.x + offset.x, y = world.y + offset.y;
    if (noBlur)
    {
        // noBlur rounds to the nearest whole pixel: 10.5 becomes 11 and 10.4 becomes 10.
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
    }
    list->Draw(frame, x, y, settings, Graphics::GetCurrentCanvas());
}

void AnimatedSpriteNode::OnRemoved()
{
    // The node's own controller would otherwise stay in the database after the node is gone.
    RemoveOwnController();
}

SceneNodeDescriptor* AnimatedSpriteNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* descriptor = new AnimatedSpriteNodeDescriptor;
    descriptor->noBlur = attributes.GetBool(L"noBlur", false);
    descriptor->alphaSensitivity = attributes.GetInt(L"alphaSensitivity", 0);
    descriptor->useSharedAnimationController = attributes.GetBool(L"useSharedAnimationController", false);
    // initialAnimation is stored only when present; spriteType is read in every case.
    if (attributes.Has(L"initialAnimation"))
        descriptor->initialAnimation = Label(ToNarrow(attributes.GetStringCopy(L"initialAnimation")));
    descriptor->spriteType = Label(ToNarrow(attributes.GetStringCopy(L"spriteType")));
    return descriptor;
}

SceneNode* AnimatedSpriteNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const AnimatedSpriteNodeDescriptor&>(descriptor);
    auto* node = new AnimatedSpriteNode(d.spriteType);
    // The shared or own choice is made before the initial animation plays, so the animation goes
    // to the chosen controller.
    node->SetUseSharedController(d.useSharedAnimationController);
    if (HasLabelText(d.initialAnimation))
        node->PlayAnimation(d.initialAnimation, false);
    node->SetAlphaSensitivity(d.alphaSensitivity);
    node->SetNoBlur(d.noBlur);
    return node;
}

/*
 * Builds sprite types and animation lists from resource XML and keeps a sprite type's named
 * animations. Each factory reads its element's attributes first, then walks the "animation"
 * children, handing each parsed SpriteAnimation to its wrapper. A sprite type checks each
 * animation's frames against its image list before copying it in, and resolves links only once all
 * are added. Parse errors get the list or type name and are rethrown.
 */
#include "Scene/Sprites/SpriteType.h"

#include "Base/XMLReader.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceDescriptor.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Graphics/IImageList.h"
#include "Scene/Sprites/AnimationController.h"

#include <memory>
#include <stdexcept>

using namespace Tavrin;

namespace {

// Hands every "animation" element of the resource to add; reader is the resource's.
template <typename AddAnimation>
void ReadAnimations(XMLElementReader& reader, AddAnimation add)
{
    // Consumes the resource's own start element, so the loop sees only what lies inside it.
    reader.Next();  // the resource element itself
    while (!reader.AtEnd())
    {
        XMLElement* element = reader.Next();
        if (!element || !element->IsStart() || element->name != L"animation")
            continue;
        // Through the interface: the copy constructor would clone the outer reader's state.
        XMLElementReader animationReader(static_cast<IXMLReader&>(reader));
        // The constructor reads the sub-reader to the animation's end, so the next outer Next
        // lands after it; a throw leaves the loop for the factory's catch.
        add(SpriteAnimation(*element, animationReader));
    }
}

}

SpriteType::SpriteType(Label name, IImageList* imageList) : imageList(imageList)
{
    SetName(name);
}

void SpriteType::SetName(Label newName)
{
    // Only an earlier name with text can have a controller to drop. The new one is made on the
    // next GetSharedAnimationController, e.g. "Ship" gives "ShipSharedAnimationController".
    if (HasLabelText(sharedControllerName))
        if (ObjectDatabase* database = GetObjectDatabase())
            database->RemoveByName(sharedControllerName);
    name = newName;
    sharedControllerName = FormatLabel("%sSharedAnimationController", name.GetText());
}

void SpriteType::AddAnimations(const SpriteAnimationList& list)
{
    for (const auto& entry : list.GetAnimations())
        AddAnimation(entry.second);
}

void SpriteType::AddAnimation(const SpriteAnimation& animation)
{
    // All frames are checked before anything is stored, so a throw leaves animations unchanged.
    // With 4 images, indices 0 to 3 pass and 4 or -1 throws; with no image list any frame throws.
    for (const SpriteAnimationFrame& frame : animation.frames)
    {
        if (!imageList || frame.index < 0 || frame.index >= imageList->GetCount())
            throw std::runtime_error(std::string("Animation \"") + name.GetText() + ":" + animation.name.GetText() +
                                     "\" has a frame out of range (maybe you forgot to set the ImageList for this "
                                     "SpriteType?)");
    }
    SpriteAnimation& kept = animations[animation.name];
    kept = animation;
    // The copied link points into the source's storage, so it is cleared until LinkAnimations
    // resolves it here.
    kept.linked = nullptr;
}

void SpriteType::LinkAnimations()
{
    // Runs after all adds, so a link may name any animation whichever came first. std::map keeps
    // element addresses across later inserts, so these pointers stay valid.
    for (auto& entry : animations)
        entry.second.linked =
            HasLabelText(entry.second.linkedAnimation) ? GetAnimation(entry.second.linkedAnimation) : nullptr;
}

const SpriteAnimation* SpriteType::GetAnimation(Label animationName) const
{
    auto found = animations.find(animationName);
    return found != animations.end() ? &found->second : nullptr;
}

AnimationController* SpriteType::GetSharedAnimationController() const
{
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
        return nullptr;
    // Reuses the controller already registered under this name, so all sprites of the type share
    // one.
    if (auto* existing = dynamic_cast<AnimationController*>(database->FindByName(sharedControllerName)))
        return existing;
    auto* controller = new AnimationController(sharedControllerName);
    database->Add(controller);
    return controller;
}

IResourceDescriptor* SpriteAnimationListResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                                const XMLElement& element, XMLElementReader& reader)
{
    const std::string listName = ToNarrow(element.GetStringCopy(L"name"));
    auto wrapper = std::make_unique<ResourceWrapper<SpriteAnimationList>>(fileName, name, element);
    try
    {
        ReadAnimations(reader, [&](const SpriteAnimation& animation) { wrapper->Add(animation); });
    }
    catch (AnimationParseError& error)
    {
        // throw; rethrows the caught object itself, so the list name travels with it.
        error.SetListName(listName);
        throw;
    }
    return wrapper.release();
}

IResourceDescriptor* SpriteTypeResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                       const XMLElement& element, XMLElementReader& reader)
{
    auto wrapper = std::make_unique<ResourceWrapper<SpriteType>>(fileName, name, element);
    // The element is the reader's and goes away with its first step: read it now.
    if (element.Has(L"images"))
        wrapper->SetImageList(ResourceHandle<IImageList>(ToNarrow(element.GetStringCopy(L"images"))).Get());
    wrapper->SetName(Label(ToNarrow(element.GetStringCopy(L"name"))));
    const SpriteAnimationList* list =
        element.Has(L"animationList")
            ? ResourceHandle<SpriteAnimationList>(ToNarrow(element.GetStringCopy(L"animationList"))).Get()
            : nullptr;
    try
    {
        // Listed animations go in first, so an inline one of the same name replaces them; linking
        // last lets links cross between both.
        if (list)
            wrapper->AddAnimations(*list);
        ReadAnimations(reader, [&](const SpriteAnimation& animation) { wrapper->AddAnimation(animation); });
        wrapper->LinkAnimations();
    }
    catch (AnimationParseError& error)
    {
        // Qualified to take the sprite type's name rather than any GetName of the wrapper. The
        // runtime_error for a bad frame is not caught and passes through untagged.
        if (HasLabelText(wrapper->SpriteType::GetName()))
            error.SetSpriteTypeName(wrapper->SpriteType::GetName().GetText());
        throw;
    }
    return wrapper.release();
}

void RegisterSpriteResourceFactories()
{
    ResourceManager& manager = ResourceManager::Instance();
    manager.RegisterFactory(L"spriteanimationlist", new SpriteAnimationListResourceFactory);
    manager.RegisterFactory(L"spritetype", new SpriteTypeResourceFactory);
}

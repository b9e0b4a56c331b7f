#pragma once
#include "Base/Label.h"
#include "Framework/IResourceDescriptor.h"
#include "Framework/ResourceManager.h"
#include "Graphics/Font.h"

// A font resource looked up by name once: the descriptor found (or null) and its font (null
// when missing or not a font).
class FontHandle
{
public:
    explicit FontHandle(const Tavrin::Label& name)
        : descriptor(Tavrin::ResourceManager::Instance().Find(name)),
          font(descriptor ? dynamic_cast<Tavrin::Font*>(descriptor) : nullptr)
    {
    }

    Tavrin::Font* Get() const { return font; }
    Tavrin::IResourceDescriptor* GetDescriptor() const { return descriptor; }
    explicit operator bool() const { return font != nullptr; }

private:
    Tavrin::IResourceDescriptor* descriptor;
    Tavrin::Font* font;
};

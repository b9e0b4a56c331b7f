#pragma once
#include "Framework/IResourceFactory.h"

// Reads a "Style" element into a StyleData and lists its name with the style manager.
class StyleResourceFactory : public Tavrin::IResourceFactory
{
public:
    Tavrin::IResourceDescriptor* Create(const std::wstring& fileName, const Tavrin::Label& name,
                                        const Tavrin::XMLElement& element, Tavrin::XMLElementReader& reader) override;
};

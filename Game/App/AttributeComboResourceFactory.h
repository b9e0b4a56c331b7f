/*
 * Declares the factory whose Create returns a new descriptor holding the combination list it read,
 * or throws on a bad child or bonus.
 */
#pragma once
#include "Framework/IResourceFactory.h"

// Reads an "AttributeCombos" element into an OutfitAttributeDataList.
class AttributeComboResourceFactory : public Tavrin::IResourceFactory
{
public:
    Tavrin::IResourceDescriptor* Create(const std::wstring& fileName, const Tavrin::Label& name,
                                        const Tavrin::XMLElement& element, Tavrin::XMLElementReader& reader) override;
};

#pragma once
#include "Framework/IResourceFactory.h"

// Reads a "stage" element into a StageData: its "levelRef" children, in order.
class StageDataResourceFactory : public Tavrin::IResourceFactory
{
public:
    Tavrin::IResourceDescriptor* Create(const std::wstring& fileName, const Tavrin::Label& name,
                                        const Tavrin::XMLElement& element, Tavrin::XMLElementReader& reader) override;
};

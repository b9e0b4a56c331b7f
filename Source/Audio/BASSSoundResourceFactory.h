#pragma once
#include "Framework/IResourceFactory.h"

namespace Tavrin {

// "sound": one file named by "src", with "type", "volume", "pan", "rate" and "loop".
// Never returns null: a sound whose file is missing or refused plays nothing.
class BASSSoundResourceFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader& reader) override;
};

// "randomsound": the same attributes, and one file for every descendant "sound" element's
// "src"; every play picks one of the files that loaded.
class BASSRandomSoundResourceFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader& reader) override;
};

}

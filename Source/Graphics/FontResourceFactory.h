#pragma once
#include "Framework/IResourceFactory.h"

namespace Tavrin {

// "font": "src" names the metrics (src + ".txt") and the glyph sheet (src, with "_mask").
// Makes a ResourceWrapper<ImageFont>; missing or malformed metrics give no resource.
class FontResourceFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader& reader) override;
};

// Registers "font" with the resource manager.
void RegisterFontResourceFactory();

}

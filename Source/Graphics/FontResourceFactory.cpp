/*
 * Builds a font resource from an XML element by loading the file named in its "src" attribute, and
 * registers that factory under "font".
 */
#include "Graphics/FontResourceFactory.h"

#include "Base/XMLReader.h"
#include "Framework/ResourceDescriptor.h"
#include "Framework/ResourceManager.h"
#include "Graphics/ImageFont.h"

#include <memory>

namespace Tavrin {

IResourceDescriptor* FontResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                 const XMLElement& element, XMLElementReader&)
{
    auto font = std::make_unique<ResourceWrapper<ImageFont>>(fileName, name, element);
    // If loading fails, the unique_ptr deletes the wrapper. Ownership passes to the caller only on
    // success.
    if (!font->Load(element.GetStringCopy(L"src")))
        return nullptr;
    return font.release();
}

void RegisterFontResourceFactory()
{
    ResourceManager::Instance().RegisterFactory(L"font", new FontResourceFactory());
}

}

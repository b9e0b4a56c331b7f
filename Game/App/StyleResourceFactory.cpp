/*
 * Reads a style element's description, weighted attributes and sample items into a StyleData and
 * lists the style's name with the style manager. Any other child element throws.
 */
#include "App/StyleResourceFactory.h"

#include "App/ChildElements.h"
#include "App/DataNumbers.h"
#include "App/StyleData.h"
#include "App/StyleManager.h"
#include "Framework/ResourceDescriptor.h"

#include <memory>
#include <stdexcept>

using namespace Tavrin;

IResourceDescriptor* StyleResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                  const XMLElement& element, XMLElementReader& reader)
{
    auto wrapper = std::make_unique<ResourceWrapper<StyleData>>(fileName, name, element);
    // Listed before anything is read, so a style whose read fails is still listed.
    StyleManager::Instance().AddStyleName(name);
    StyleData& style = *wrapper;
    style.desc = element.GetStringCopy(L"desc");
    const DataSource source = MakeDataSource(fileName, "style", name);

    ForEachChildElement(reader, [&](const XMLElement& child) {
        if (child.name == L"attribute")
        {
            // A repeated attribute id stays in the set once and keeps the weight read last.
            Label id(child.GetStringCopy(L"id"));
            style.styleAttributes.insert(id);
            // An index into the weight score tables: outside them, refused.
            style.weights[id] = ReadDataInt(child, L"weight", 1, {1, MaxStyleWeight}, source);
        }
        else if (child.name == L"sampleItem")
        {
            style.sampleItems.push_back(Label(child.GetStringCopy(L"id")));
        }
        else
        {
            // As this throw leaves Create, the unique_ptr frees the partly read style.
            throw std::runtime_error("Styles can only contain Clothing Attributes.");
        }
    });
    // The caller owns the returned descriptor.
    return wrapper.release();
}

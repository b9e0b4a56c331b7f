/*
 * Builds an OutfitAttributeDataList from a combination list whose children must all be combo
 * elements, each naming two attributes, a tip text and a bonus in points. Every combo is stored
 * under both orders of its pair, and each attribute records the other as a partner, so a lookup
 * works whichever attribute comes first.
 */
#include "App/AttributeComboResourceFactory.h"

#include "App/ChildElements.h"
#include "App/DataNumbers.h"
#include "App/OutfitAttributeDataList.h"
#include "Framework/ResourceDescriptor.h"

#include <memory>
#include <stdexcept>

using namespace Tavrin;

IResourceDescriptor* AttributeComboResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                           const XMLElement& element, XMLElementReader& reader)
{
    auto wrapper = std::make_unique<ResourceWrapper<OutfitAttributeDataList>>(fileName, name, element);
    OutfitAttributeDataList& list = *wrapper;
    int nextId = 1;
    const DataSource source = MakeDataSource(fileName, "combination list", name);

    ForEachChildElement(reader, [&](const XMLElement& child) {
        // Any other child element refuses the whole list.
        if (child.name != L"combo")
            throw std::runtime_error("Combos can only contain combo sets.");
        Label first(child.GetStringCopy(L"att1"));
        Label second(child.GetStringCopy(L"att2"));
        AttributeCombo combo;
        combo.desc = child.GetStringCopy(L"desc");
        // Points: outside 0 to MaxDataPoints, refused.
        combo.bonus = ReadDataInt(child, L"bonus", 0, DataPoints, source);
        // Ids count from 1 in file order. A later combo for the same pair overwrites the earlier
        // one in combos, but both still used up an id.
        combo.id = nextId++;
        list.partners[first].insert(second);
        list.partners[second].insert(first);
        list.combos[{first, second}] = combo;
        list.combos[{second, first}] = combo;
    });
    return wrapper.release();
}

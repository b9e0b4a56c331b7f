/*
 * Reads one clothing item element into a ClothingItemData, with one explicit instantiation for
 * each of the ten clothing types N. The element's own attributes give the picture index, the layer
 * and the back picture. Its children then add style attributes, combination values and cancelled
 * styles. Each item's name is also added to the shared set returned by GetClothingItemNames.
 */
#include "App/ClothingItemDataResourceFactory.h"

#include "App/ChildElements.h"
#include "App/ClothingItemData.h"
#include "App/DataNumbers.h"
#include "Framework/ResourceDescriptor.h"

#include <memory>

using namespace Tavrin;

// Indexed by clothing type, so entry N is the element name for the instantiation with template
// argument N.
const wchar_t* const ClothingElementNames[10] = {L"shirt",        L"pants",        L"shoes",        L"suit",
                                                 L"acc_glasses",  L"acc_necklace", L"acc_bracelet", L"acc_handbag",
                                                 L"acc_stocking", L"acc_headpiece"};

template <int N>
IResourceDescriptor* ClothingItemDataResourceFactory<N>::Create(const std::wstring& fileName, const Label& name,
                                                                const XMLElement& element, XMLElementReader& reader)
{
    auto wrapper = std::make_unique<ResourceWrapper<ClothingItemData>>(fileName, name, element);
    ClothingItemData& item = *wrapper;
    // The type comes only from the template argument, never from the data.
    item.type = N;
    item.name = name;
    // Picture indexes and the figure layer are refused outside their ranges (-1 is "no back
    // picture"); so is a combination value that is not a finite number of points.
    const DataSource source = MakeDataSource(fileName, "clothing item", name);
    item.index = ReadDataInt(element, L"index", 0, {0, MaxPictureIndex}, source);
    item.layer = ReadDataInt(element, L"layer", 0, {0, ModelLayerCount - 1}, source);
    item.backIndex = ReadDataInt(element, L"backIndex", -1, {-1, MaxPictureIndex}, source);
    // Recorded before the children are read, so the name stays in the set even if a later child
    // throws.
    GetClothingItemNames().insert(name);

    ForEachChildElement(reader, [&](const XMLElement& child) {
        // A plain attribute counts for top and bottom alike, while topAtt and bottomAtt add to one
        // side and to the full set, so attributes is always the union of both sides. Repeats are
        // harmless because these are sets, and children with any other name are skipped without a
        // message.
        if (child.name == L"attribute")
        {
            Label id(child.GetStringCopy(L"id"));
            item.attributes.insert(id);
            item.topAttributes.insert(id);
            item.bottomAttributes.insert(id);
        }
        else if (child.name == L"topAtt")
        {
            Label id(child.GetStringCopy(L"id"));
            item.topAttributes.insert(id);
            item.attributes.insert(id);
        }
        else if (child.name == L"bottomAtt")
        {
            Label id(child.GetStringCopy(L"id"));
            item.bottomAttributes.insert(id);
            item.attributes.insert(id);
        }
        else if (child.name == L"combo_att")
        {
            // A repeated id keeps the last value read.
            item.comboValues[Label(child.GetStringCopy(L"id"))] =
                ReadDataFloat(child, L"value", 0.0f, {0.0f, float(MaxDataPoints)}, source);
        }
        else if (child.name == L"cancel")
        {
            item.cancelledStyles[Label(child.GetStringCopy(L"style"))] = child.GetStringCopy(L"reason");
        }
    });
    return wrapper.release();
}

// These explicit instantiations match the extern declarations in the header, so the template body
// only needs to be compiled in this file.
template class ClothingItemDataResourceFactory<0>;
template class ClothingItemDataResourceFactory<1>;
template class ClothingItemDataResourceFactory<2>;
template class ClothingItemDataResourceFactory<3>;
template class ClothingItemDataResourceFactory<4>;
template class ClothingItemDataResourceFactory<5>;
template class ClothingItemDataResourceFactory<6>;
template class ClothingItemDataResourceFactory<7>;
template class ClothingItemDataResourceFactory<8>;
template class ClothingItemDataResourceFactory<9>;

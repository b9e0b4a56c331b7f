#pragma once
#include "Framework/IResourceFactory.h"

// Reads one clothing item element into a ClothingItemData of type N. One instance per
// clothing type, registered under that type's element name.
template <int N>
class ClothingItemDataResourceFactory : public Tavrin::IResourceFactory
{
public:
    Tavrin::IResourceDescriptor* Create(const std::wstring& fileName, const Tavrin::Label& name,
                                        const Tavrin::XMLElement& element, Tavrin::XMLElementReader& reader) override;
};

// The element names of the ten clothing types, by type.
extern const wchar_t* const ClothingElementNames[10];

extern template class ClothingItemDataResourceFactory<0>;
extern template class ClothingItemDataResourceFactory<1>;
extern template class ClothingItemDataResourceFactory<2>;
extern template class ClothingItemDataResourceFactory<3>;
extern template class ClothingItemDataResourceFactory<4>;
extern template class ClothingItemDataResourceFactory<5>;
extern template class ClothingItemDataResourceFactory<6>;
extern template class ClothingItemDataResourceFactory<7>;
extern template class ClothingItemDataResourceFactory<8>;
extern template class ClothingItemDataResourceFactory<9>;

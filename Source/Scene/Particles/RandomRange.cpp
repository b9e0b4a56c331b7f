/*
 * Reads a "randomrange" element into a value resource holding a RandomRange, with min and max as
 * floats defaulting to 0.
 */
#include "Scene/Particles/RandomRange.h"

#include "Base/XMLReader.h"
#include "Framework/ValueWrapper.h"

using namespace Tavrin;

IResourceDescriptor* RandomRangeResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                        const XMLElement& element, XMLElementReader&)
{
    auto* wrapper = new Internal::ValueWrapper<RandomRange>(fileName, name, element);
    const float max = element.GetFloat(L"max", 0.0f);
    const float min = element.GetFloat(L"min", 0.0f);
    // The order is stored as read; a min above max is kept unchanged.
    wrapper->value = RandomRange{min, max};
    return wrapper;
}

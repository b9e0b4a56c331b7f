#pragma once
#include "Framework/ResourceDescriptor.h"

namespace Tavrin {
namespace Internal {

// A value resource: a plain value held by the resource manager. The value never changes
// after its file is loaded.
template <typename T>
class ValueWrapper : public ResourceDescriptor
{
public:
    ValueWrapper(const std::wstring& fileName, const Label& name, const IAttributeContainer& attributes)
        : ResourceDescriptor(fileName, name, attributes),
          value()
    {
    }

    T* GetValue() { return &value; }
    const T* GetValue() const { return &value; }

    T value;
};

}
}

#pragma once
#include "Framework/IResourceDescriptor.h"
#include "Framework/ResourceManager.h"

#include <string>

namespace Tavrin {

// A typed look-up of a named resource, done once at construction. Empty (Get() null) when
// the name is not registered or its payload is not a T. Owns nothing; the pointers stay
// valid while the resource's file stays loaded.
template <typename T>
class ResourceHandle
{
public:
    ResourceHandle(const char* name) : ResourceHandle(Label(name)) {}
    ResourceHandle(const std::string& name) : ResourceHandle(Label(name)) {}
    ResourceHandle(const Label& name)
        : descriptor(ResourceManager::Instance().Find(name)),
          typed(descriptor ? dynamic_cast<T*>(descriptor) : nullptr)
    {
    }

    T* Get() const { return typed; }
    T* operator->() const { return typed; }
    explicit operator bool() const { return typed != nullptr; }
    // Set when the name is registered, whatever its type.
    IResourceDescriptor* GetDescriptor() const { return descriptor; }

private:
    IResourceDescriptor* descriptor;
    T* typed;
};

}

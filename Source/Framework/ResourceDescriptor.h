#pragma once
#include "Base/AttributeContainer.h"
#include "Framework/IResourceDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace Tavrin {

// A resource that keeps a copy of every attribute of the element it came from. The getters
// read like AttributeContainer's. Descriptors made one after another for the same file share
// one copy of its name; the attributes sit in a single block per descriptor.
class ResourceDescriptor : public IResourceDescriptor, public IAttributeContainer
{
public:
    ResourceDescriptor(const std::wstring& fileName, const Label& name, const IAttributeContainer& attributes);
    ResourceDescriptor(const ResourceDescriptor&) = delete;
    ResourceDescriptor& operator=(const ResourceDescriptor&) = delete;

    std::wstring GetFileName() const override { return *fileName; }
    Label GetName() const override { return name; }

    bool GetBool(const std::wstring& name, const bool& defaultValue) const override;
    float GetFloat(const std::wstring& name, const float& defaultValue) const override;
    int GetInt(const std::wstring& name, const int& defaultValue) const override;
    const wchar_t* GetString(const std::wstring& name, const wchar_t* const& defaultValue) const override;
    std::wstring GetStringCopy(const std::wstring& name) const override;
    bool Has(const std::wstring& name) const override;

private:
    // Offsets and lengths in wide characters into the text that follows the entries.
    struct Entry
    {
        std::uint32_t name;
        std::uint32_t nameLength;
        std::uint32_t value;
        std::uint32_t valueLength;
    };
    struct BlockDeleter
    {
        void operator()(Entry* block) const { ::operator delete(block); }
    };
    // Room for the usual few short attributes without an allocation of their own.
    static constexpr std::size_t InlineEntries = 10;

    // Null when absent.
    const Entry* Find(const std::wstring& name) const;
    const Entry* Entries() const { return heap ? heap.get() : reinterpret_cast<const Entry*>(inlineBlock); }
    const wchar_t* Text() const { return reinterpret_cast<const wchar_t*>(Entries() + count); }

    std::shared_ptr<const std::wstring> fileName;
    Label name;
    std::size_t count = 0;
    // count entries in ascending name order, then the texts, each followed by a 0: in
    // inlineBlock when they fit, else in heap.
    std::unique_ptr<Entry, BlockDeleter> heap;
    alignas(Entry) unsigned char inlineBlock[InlineEntries * sizeof(Entry)];
};

// A resource whose payload is a class with virtual operations; reach the payload from the
// descriptor with a dynamic cast (ResourceHandle does).
template <typename T>
class ResourceWrapper : public ResourceDescriptor, public T
{
public:
    template <typename... Args>
    ResourceWrapper(const std::wstring& fileName, const Label& name, const IAttributeContainer& attributes,
                    Args&&... args)
        : ResourceDescriptor(fileName, name, attributes),
          T(std::forward<Args>(args)...)
    {
    }
};

}

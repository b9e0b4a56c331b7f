/*
 * Copies an element's attributes into one packed block per descriptor: a row of Entry records
 * followed by every name and value as zero-terminated wide text. The block sits in the object's
 * inline buffer when it fits, and in a single heap allocation otherwise. The getters find an entry
 * by a linear scan over names and parse its value text through one reused per-thread string.
 */
#include "Framework/ResourceDescriptor.h"

#include "Base/XMLReader.h"

#include <cstring>
#include <cwchar>
#include <new>
#include <typeinfo>

namespace Tavrin {

namespace {

const AttributeContainer::Map& AttributesOf(const IAttributeContainer& attributes)
{
    // Shared empty map for containers that expose no attribute map, so the constructor copies
    // nothing for them.
    static const AttributeContainer::Map none;
    // Resources are nearly always made from an XML element: skip the cast's search for it.
    if (typeid(attributes) == typeid(XMLElement))
        return static_cast<const XMLElement&>(attributes).GetAttributes();
    // A container that is neither an XMLElement nor an AttributeContainer yields no attributes.
    auto* container = dynamic_cast<const AttributeContainer*>(&attributes);
    return container ? container->GetAttributes() : none;
}

// A file's descriptors are made in a row by the thread loading it: keep the last name made
// on each thread and hand it to the next descriptor of the same file.
std::shared_ptr<const std::wstring> SharedFileName(const std::wstring& fileName)
{
    thread_local std::shared_ptr<const std::wstring> last;
    // A name that differs from the last one made on this thread gets a fresh shared string, and
    // the following descriptors of the same file share that string.
    if (!last || *last != fileName)
        last = std::make_shared<const std::wstring>(fileName);
    return last;
}

// The getters parse through AttributeContainer's conversions, which take a string.
std::wstring& Scratch(const wchar_t* text, std::size_t length)
{
    thread_local std::wstring scratch;
    // The returned reference is overwritten by the next call on the same thread, so it must be
    // used before calling again.
    scratch.assign(text, length);
    return scratch;
}

}

ResourceDescriptor::ResourceDescriptor(const std::wstring& fileName, const Label& name,
                                       const IAttributeContainer& attributes)
    : fileName(SharedFileName(fileName)),
      name(name)
{
    const AttributeContainer::Map& source = AttributesOf(attributes);
    if (source.empty())
        return;
    std::size_t characters = 0;
    // Each attribute adds its name and its value plus a terminating 0 for each, e.g. name "w" with
    // value "64" takes 1+2+2 = 5 characters.
    for (const auto& attribute : source)
        characters += attribute.first.size() + attribute.second.size() + 2;
    static_assert(alignof(Entry) >= alignof(wchar_t), "the texts follow the entries");
    // For example, two 16-byte entries and 20 characters of 2-byte wchar_t need 72 bytes, which
    // fit the 160-byte inline block.
    std::size_t bytes = source.size() * sizeof(Entry) + characters * sizeof(wchar_t);
    Entry* entry = reinterpret_cast<Entry*>(inlineBlock);
    if (bytes > sizeof inlineBlock)
    {
        // Raw storage that BlockDeleter frees. Entry is plain data, so no constructors need to
        // run.
        heap.reset(static_cast<Entry*>(::operator new(bytes)));
        entry = heap.get();
    }
    count = source.size();

    // The texts begin right after the last entry, and the entry offsets count from here. This is
    // how Text() finds them again from Entries() and count.
    wchar_t* text = reinterpret_cast<wchar_t*>(entry + count);
    std::uint32_t at = 0;
    for (const auto& attribute : source)
    {
        const std::wstring& key = attribute.first;
        const std::wstring& value = attribute.second;
        entry->name = at;
        entry->nameLength = static_cast<std::uint32_t>(key.size());
        std::wmemcpy(text + at, key.data(), key.size());
        at += entry->nameLength;
        // The terminator lets GetString hand out a pointer into the block as a C string.
        text[at++] = 0;
        entry->value = at;
        entry->valueLength = static_cast<std::uint32_t>(value.size());
        std::wmemcpy(text + at, value.data(), value.size());
        at += entry->valueLength;
        text[at++] = 0;
        ++entry;
    }
}

const ResourceDescriptor::Entry* ResourceDescriptor::Find(const std::wstring& name) const
{
    const Entry* entry = Entries();
    const wchar_t* text = Text();
    for (std::size_t i = 0; i < count; ++i, ++entry)
    {
        // Lengths are compared first, so wmemcmp only compares when both names have the same
        // number of characters.
        if (entry->nameLength == name.size() && std::wmemcmp(text + entry->name, name.data(), name.size()) == 0)
            return entry;
    }
    return nullptr;
}

bool ResourceDescriptor::GetBool(const std::wstring& name, const bool& defaultValue) const
{
    const Entry* entry = Find(name);
    // Parses a copy of the value held in the thread's scratch string, because the conversions take
    // a string.
    return entry ? AttributeContainer::ParseBool(Scratch(Text() + entry->value, entry->valueLength), defaultValue)
                 : defaultValue;
}

float ResourceDescriptor::GetFloat(const std::wstring& name, const float& defaultValue) const
{
    const Entry* entry = Find(name);
    return entry ? AttributeContainer::ParseFloat(Scratch(Text() + entry->value, entry->valueLength)) : defaultValue;
}

int ResourceDescriptor::GetInt(const std::wstring& name, const int& defaultValue) const
{
    const Entry* entry = Find(name);
    return entry ? AttributeContainer::ParseInt(Scratch(Text() + entry->value, entry->valueLength)) : defaultValue;
}

const wchar_t* ResourceDescriptor::GetString(const std::wstring& name, const wchar_t* const& defaultValue) const
{
    const Entry* entry = Find(name);
    // The pointer points into this descriptor's block and stays valid as long as the descriptor
    // lives.
    return entry ? Text() + entry->value : defaultValue;
}

std::wstring ResourceDescriptor::GetStringCopy(const std::wstring& name) const
{
    const Entry* entry = Find(name);
    return entry ? std::wstring(Text() + entry->value, entry->valueLength) : std::wstring();
}

bool ResourceDescriptor::Has(const std::wstring& name) const
{
    return Find(name) != nullptr;
}

}

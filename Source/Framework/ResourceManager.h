#pragma once
#include "Base/Label.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tavrin {

class IResourceDescriptor;
class IResourceFactory;
class IResourceLoadProgress;
class IStream;
class ProfileCounter;
class XMLReader;

// The process-wide registry of named resources, read from XML resource files.
// Every element with a non-empty "name" becomes a resource made by the factory registered
// for its element name; "alias" with "src" shares an earlier resource under a second name.
// Files are counted: loading a loaded file only adds to its count.
// Safe to look resources up on one thread while another loads (an internal lock guards the
// maps; factories run outside it). Two loads must still not overlap, and factories are
// registered before loading starts. A resource that a load replaces (a name defined twice in
// one file, a name an alias takes over) is kept until the manager goes, so a pointer another
// thread found stays valid as long as it would have without the replacement.
class ResourceManager
{
public:
    static ResourceManager& Instance();
    // Deletes the factories, then the resources, and clears the instance.
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Takes ownership; replaces (and deletes) a factory under exactly the same name.
    void RegisterFactory(const std::wstring& elementName, IResourceFactory* factory);

    // Loads name + ".xml" from the data partition, found case-insensitively anywhere below it.
    // A missing file loads nothing and is no error. Throws xml_error or engine_error.
    void LoadFile(const std::wstring& name, IResourceLoadProgress* progress = nullptr, bool lockFileSystem = true);
    // Parses one resource file from an open stream; fileName is what the count is kept under.
    void Load(IStream* stream, const std::wstring& fileName, IResourceLoadProgress* progress = nullptr);
    void UnloadFile(const std::wstring& name);

    // Null when the name is not registered. Valid until the resource's file is unloaded.
    IResourceDescriptor* Find(const Label& name) const;
    int GetFileReferenceCount(const std::wstring& name) const;
    // Makes the resource of the reader's current start tag through its factory; null for none.
    IResourceDescriptor* CreateResource(const std::wstring& fileName, XMLReader& reader);

    // Totals of every file load ("ResourceManager::Load").
    static const ProfileCounter& GetLoadProfileCounter();

private:
    ResourceManager();
    // The current element is a start tag whose name attribute gave name.
    IResourceDescriptor* CreateResource(const std::wstring& fileName, const Label& name, XMLReader& reader);

    using DescriptorPtr = std::shared_ptr<IResourceDescriptor>;
    // Keeps a replaced resource alive (nothing for null).
    void Retire(DescriptorPtr descriptor);

    mutable std::recursive_mutex lock;
    std::unordered_map<std::wstring, IResourceFactory*> factories;
    std::unordered_map<Label, DescriptorPtr> resources;
    std::map<std::wstring, int> fileCounts;
    std::vector<DescriptorPtr> replaced;  // kept until the manager goes (see above)
};

// True once the manager exists (Instance() creates it).
bool HasResourceManager();

}

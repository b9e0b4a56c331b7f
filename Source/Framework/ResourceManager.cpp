/*
 * Keeps the process-wide table from resource names to descriptors, which are made by factories
 * registered per XML element name. LoadFile and Load read a file's elements and send each named
 * start element to its factory; an alias instead points its name at another name's descriptor.
 * They also count how often each file is loaded, and UnloadFile drops a count and, at its last
 * unload, removes the file's descriptors. Descriptors pushed out of a name go to the replaced list
 * rather than being destroyed, so pointers from Find stay usable until the manager goes. One
 * recursive mutex guards all tables, and it is released while a factory runs.
 */
#include "Framework/ResourceManager.h"

#include "Base/Errors.h"
#include "Platform/System/Log.h"
#include "Platform/System/Profiler.h"
#include "Base/Singleton.h"
#include "Base/XMLReader.h"
#include "Framework/IResourceDescriptor.h"
#include "Framework/IResourceFactory.h"
#include "Framework/IResourceLoadProgress.h"
#include "Framework/ScopedFileStream.h"
#include "Framework/ScopedFileSystemLock.h"
#include "Platform/IFileSystem.h"
#include "Base/IStream.h"

#include <array>
#include <utility>
#include <vector>

namespace Tavrin {

namespace {

ResourceManager* resourceManagerInstance = nullptr;

const std::wstring aliasElement = L"alias";
const std::wstring nameAttribute = L"name";
const std::wstring sourceAttribute = L"src";

// The Label of a non-empty "name" attribute, else the empty Label.
Label NameOf(const XMLElement& element)
{
    // Reading with a null default means a missing name and an empty name both give the empty
    // Label.
    const wchar_t* text = element.GetString(nameAttribute, nullptr);
    if (!text || !*text)
        return Label();
    // Short names are narrowed here, byte by byte as Label's own wide constructor does,
    // without its temporary strings.
    char narrow[128];
    std::size_t length = 0;
    for (; text[length] && length < sizeof narrow - 1; ++length)
        narrow[length] = static_cast<char>(static_cast<unsigned char>(text[length] & 0xFF));
    // A name of more than 127 characters stops the loop with a character still left and takes the
    // wide Label path.
    if (text[length])
        return Label(text);
    narrow[length] = 0;
    return Label(narrow);
}

}

class ResourceManagerSingletonDestructor : public Internal::SingletonDestructor
{
public:
    ResourceManagerSingletonDestructor() : SingletonDestructor(SingletonOrderResourceManager) {}
    // Deleting a manager that was never made does nothing.
    void DestroySingleton() override { delete resourceManagerInstance; }
};

static ResourceManagerSingletonDestructor resourceManagerSingletonDestructor;

ResourceManager& ResourceManager::Instance()
{
    static std::mutex creation;
    std::lock_guard<std::mutex> guard(creation);
    // The constructor stores itself in resourceManagerInstance, so a bare new is enough. The mutex
    // keeps two first callers from making two managers.
    if (!resourceManagerInstance)
        new ResourceManager();
    return *resourceManagerInstance;
}

bool HasResourceManager()
{
    return resourceManagerInstance != nullptr;
}

ResourceManager::ResourceManager()
{
    resourceManagerInstance = this;
}

ResourceManager::~ResourceManager()
{
    // The manager owns every registered factory and deletes each one here.
    for (auto& entry : factories)
        delete entry.second;
    factories.clear();
    resources.clear();
    replaced.clear();
    if (resourceManagerInstance == this)
        resourceManagerInstance = nullptr;
}

const ProfileCounter& ResourceManager::GetLoadProfileCounter()
{
    static ProfileCounter counter("ResourceManager::Load");
    return counter;
}

void ResourceManager::RegisterFactory(const std::wstring& elementName, IResourceFactory* factory)
{
    // Registering the same factory again keeps it. A factory it displaces is deleted only after
    // the lock is released.
    IResourceFactory* replaced = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        IResourceFactory*& slot = factories[elementName];
        if (slot != factory)
            replaced = slot;
        slot = factory;
    }
    delete replaced;
}

void ResourceManager::LoadFile(const std::wstring& name, IResourceLoadProgress* progress, bool lockFileSystem)
{
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        auto found = fileCounts.find(name);
        // A file that is already loaded only gains a count and is not read again.
        if (found != fileCounts.end() && found->second > 0)
        {
            ++found->second;
            return;
        }
    }

    IFileSystem* fileSystem = HasFileSystem() ? &GetFileSystem() : nullptr;
    ScopedFileSystemLock fileSystemLock(fileSystem, lockFileSystem);
    FilePath path(1, name, L".xml");
    // With no file system, or no such .xml file, nothing is loaded and no count is added.
    if (!fileSystem || !fileSystem->Exists(path))
        return;
    ScopedFileStream file(fileSystem, path, FileAccessRead, FileOpenExisting);
    Load(file.Get(), name, progress);
}

void ResourceManager::Load(IStream* stream, const std::wstring& fileName, IResourceLoadProgress* progress)
{
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        auto found = fileCounts.find(fileName);
        // Checked again here because Load can also be called directly with a stream.
        if (found != fileCounts.end() && found->second > 0)
        {
            ++found->second;
            return;
        }
    }

    Log("Loading resource file: %ls\n", fileName.c_str());
    ProfileTimer timer(const_cast<ProfileCounter&>(GetLoadProfileCounter()));

    XMLReader reader(stream);
    // The size is asked once: a file stream answers it with a system call.
    unsigned size = stream ? stream->GetSize() : 0;
    {
        // Room for the file's resources up front (each takes some 40 bytes or more), so that
        // the table does not grow step by step while they arrive.
        std::lock_guard<std::recursive_mutex> guard(lock);
        // E.g. a 40,000-byte file reserves room for 1,000 more entries.
        resources.reserve(resources.size() + size / 40);
    }
    using FactoryEntry = std::pair<const std::wstring, IResourceFactory*>;
    // Caches up to 16 factory-table entries met in this file. Element names beyond that are
    // searched in the table each time.
    std::array<const FactoryEntry*, 16> knownFactories;
    std::size_t knownCount = 0;
    while (!reader.AtEnd())
    {
        XMLElement* element = reader.Next();
        if (element->IsStart())
        {
            Label name = NameOf(*element);
            // A start element without a name makes nothing and reports no progress. Non-start
            // elements skip this block and do reach the progress report below.
            if (name.IsEmpty())
                continue;
            bool isAlias = element->name == aliasElement;

            if (isAlias)
            {
                DescriptorPtr released;
                {
                    std::lock_guard<std::recursive_mutex> guard(lock);
                    auto source = resources.find(Label(element->GetStringCopy(sourceAttribute)));
                    // An alias whose src names no descriptor is ignored. Otherwise the alias name
                    // shares the source's descriptor, and whatever the name held before is
                    // retired.
                    if (source != resources.end() && source->second)
                    {
                        DescriptorPtr shared = source->second;
                        DescriptorPtr& slot = resources[name];
                        released.swap(slot);
                        slot = std::move(shared);
                    }
                }
                // Retire takes the lock itself and ignores an empty pointer.
                Retire(std::move(released));
            }
            else
            {
                // One look-up finds the name's entry, making it when new; the entry stays put
                // (the table's entries keep their places when it grows) while the factory runs.
                DescriptorPtr* slot = nullptr;
                bool madeEntry = false;
                DescriptorPtr released;
                IResourceFactory* factory = nullptr;
                {
                    std::lock_guard<std::recursive_mutex> guard(lock);
                    auto entry = resources.try_emplace(name);
                    slot = &entry.first->second;
                    madeEntry = entry.second;
                    if (*slot)
                    {
                        // A name held by another file's descriptor is an error. When the same file
                        // is reloaded, its old descriptor is taken out and retired at the end.
                        if ((*slot)->GetFileName() != fileName)
                            throw engine_error("Source\\Framework\\ResourceManager", 113, "Resource name conflict.");
                        released.swap(*slot);
                    }
                    // A file uses a handful of element names over and over: match them against
                    // the table entries met before (entries stay put until the manager goes).
                    const FactoryEntry* known = nullptr;
                    for (std::size_t i = 0; i < knownCount; ++i)
                    {
                        if (knownFactories[i]->first == element->name)
                        {
                            known = knownFactories[i];
                            break;
                        }
                    }
                    if (!known)
                    {
                        auto registered = factories.find(element->name);
                        if (registered != factories.end())
                        {
                            known = &*registered;
                            if (knownCount < knownFactories.size())
                                knownFactories[knownCount++] = known;
                        }
                    }
                    if (known)
                        factory = known->second;
                }
                // Elements without a factory make nothing and report no progress.
                IResourceDescriptor* created = nullptr;
                if (factory)
                {
                    // The factory gets a reader over this element and runs outside the lock, so
                    // other threads can use the manager meanwhile.
                    XMLElementReader elementReader(reader);
                    try
                    {
                        created = factory->Create(fileName, name, *element, elementReader);
                    }
                    catch (...)
                    {
                        // As when nothing is made: a new name leaves no entry behind.
                        std::lock_guard<std::recursive_mutex> guard(lock);
                        // If the factory throws, a name new to this load is erased again. A name
                        // that already existed keeps an empty entry, and its old descriptor goes
                        // to replaced before the exception propagates.
                        if (madeEntry && !*slot)
                            resources.erase(name);
                        if (released)
                            replaced.push_back(std::move(released));
                        throw;
                    }
                }
                DescriptorPtr owned(created);
                std::lock_guard<std::recursive_mutex> guard(lock);
                if (owned)
                {
                    // Another load may have filled the entry while the factory ran. That
                    // descriptor is retired rather than lost.
                    if (*slot)
                        replaced.push_back(std::move(*slot));
                    *slot = std::move(owned);
                }
                else if (madeEntry && !*slot)
                {
                    // Nothing was made under a new name: leave no entry behind.
                    resources.erase(name);
                }
                if (released)
                    replaced.push_back(std::move(released));
                if (!created)
                    continue;
            }
        }

        if (progress)
        {
            // The reader reads ahead in large blocks: the element's own place in the file tells
            // how far the load has come.
            unsigned position = reader.GetPosition();
            // E.g. position 30,000 of a 120,000-byte file reports 0.25. A stream of size 0 always
            // reports 0.
            float fraction = size == 0 ? 0.0f : float(position) / float(size);
            progress->SetProgress(fraction);
            // Cancelling stops the reading but still counts the file as loaded below, so the
            // resources made so far stay under that count.
            if (progress->IsCancelled())
                break;
        }
    }

    std::lock_guard<std::recursive_mutex> guard(lock);
    ++fileCounts[fileName];
}

void ResourceManager::UnloadFile(const std::wstring& name)
{
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        // Only the unload that brings the count to 0 or below goes on to remove resources.
        if (--fileCounts[name] > 0)
            return;
    }
    Log("Unloading resource file: %ls\n", name.c_str());

    // Removal also needs the file to exist on the file system. Otherwise only the count drops and
    // the descriptors stay in the table.
    if (!HasFileSystem())
        return;
    FilePath path(1, name, L".xml");
    if (!GetFileSystem().Exists(path))
        return;

    std::vector<DescriptorPtr> released;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        for (auto entry = resources.begin(); entry != resources.end();)
        {
            if (entry->second && entry->second->GetFileName() == path.name)
            {
                // Descriptors are moved out under the lock and destroyed with released when the
                // function returns, after the lock is released.
                released.push_back(std::move(entry->second));
                entry = resources.erase(entry);
            }
            else
            {
                ++entry;
            }
        }
    }
}

void ResourceManager::Retire(DescriptorPtr descriptor)
{
    if (!descriptor)
        return;
    std::lock_guard<std::recursive_mutex> guard(lock);
    replaced.push_back(std::move(descriptor));
}

IResourceDescriptor* ResourceManager::Find(const Label& name) const
{
    // The pointer carries no hold on the descriptor. It stays usable while the descriptor remains
    // in the table or in replaced.
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto found = resources.find(name);
    return found == resources.end() ? nullptr : found->second.get();
}

int ResourceManager::GetFileReferenceCount(const std::wstring& name) const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto found = fileCounts.find(name);
    return found == fileCounts.end() ? 0 : found->second;
}

IResourceDescriptor* ResourceManager::CreateResource(const std::wstring& fileName, XMLReader& reader)
{
    // Makes a descriptor from the reader's current start element without storing it in the table.
    XMLElement* element = reader.Current();
    if (!element || !element->IsStart())
        return nullptr;
    return CreateResource(fileName, NameOf(*element), reader);
}

IResourceDescriptor* ResourceManager::CreateResource(const std::wstring& fileName, const Label& name, XMLReader& reader)
{
    // The current element must be present here. The result is null when no factory is registered
    // for its name.
    XMLElement* element = reader.Current();

    IResourceFactory* factory = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        auto found = factories.find(element->name);
        if (found == factories.end())
            return nullptr;
        factory = found->second;
    }
    // The factory runs outside the lock with a reader over this element.
    XMLElementReader elementReader(reader);
    return factory->Create(fileName, name, *element, elementReader);
}

}

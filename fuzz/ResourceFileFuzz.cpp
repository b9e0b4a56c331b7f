// libFuzzer target: arbitrary bytes loaded as a resource file with every value factory
// registered (from memory and from a stream read in blocks), then read back through typed
// handles.
#include "Base/Errors.h"
#include "Framework/IResourceLoadProgress.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueHandle.h"
#include "Framework/ValueResourceFactories.h"
#include "Base/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Reports only readable and seekable, dropping any other capability the memory stream has. A
// loader that checks capabilities then reads the same bytes through Read calls.
class BlockStream : public Tavrin::ReadOnlyMemoryStream
{
public:
    using ReadOnlyMemoryStream::ReadOnlyMemoryStream;
    unsigned GetCapabilities() const override { return Tavrin::StreamReadable | Tavrin::StreamSeekable; }
};

class Progress : public Tavrin::IResourceLoadProgress
{
public:
    // The condition is negated so that NaN traps too, since every comparison with NaN is false.
    // Any other value outside 0 to 1 also traps.
    void SetProgress(float fraction) override
    {
        if (!(fraction >= 0.0f && fraction <= 1.0f))
            __builtin_trap();
        ++reports;
    }
    // After 5001 reports the load is told to cancel, so an input that keeps reporting progress
    // still ends.
    bool IsCancelled() override { return reports > 5000; }
    int reports = 0;
};

// Builds a handle of type T for the name and reads the value only when the handle tests true.
template <typename T>
void Touch(const char* name)
{
    Tavrin::ValueHandle<T> handle(name);
    if (handle)
        (void)handle.GetValue();
}

void LoadOnce(Tavrin::IStream& stream)
{
    using namespace Tavrin;
    ResourceManager& manager = ResourceManager::Instance();
    RegisterValueResourceFactories();
    Progress progress;
    try
    {
        // The second load uses the same stream and name with no progress sink. An engine_error
        // from the first load skips the second.
        manager.Load(&stream, L"Fuzz", &progress);
        manager.Load(&stream, L"Fuzz", nullptr);
    }
    catch (const engine_error&)
    {
    }
    for (const char* name : {"a", "b", "c", "x", "name"})
    {
        Touch<bool>(name);
        Touch<int>(name);
        Touch<float>(name);
        Touch<std::wstring>(name);
        Touch<Vector2<float>>(name);
        Touch<Rect<float>>(name);
        Touch<ColorF>(name);
        Touch<std::vector<int>>(name);
        Touch<std::vector<std::wstring>>(name);
        Touch<std::vector<ColorF>>(name);
    }
    // Deletes the instance fetched at the start of this call, so the next call gets it from
    // Instance again.
    delete &manager;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Inputs over 1 << 20 = 1048576 bytes are skipped, which also keeps size within the unsigned
    // the streams take.
    if (size > 1 << 20)
        return 0;
    Tavrin::ReadOnlyMemoryStream memory(L"Fuzz", data, static_cast<unsigned>(size));
    LoadOnce(memory);
    BlockStream blocks(L"Fuzz", data, static_cast<unsigned>(size));
    LoadOnce(blocks);
    return 0;
}

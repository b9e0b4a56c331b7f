/*
 * Keeps numbered random streams in a map that owns them, plus a stack of non-owning pointers whose
 * top is the current stream. CreateRandomStreams registers streams 0, 1 and 2 and pushes stream 0.
 * The free helpers draw from whatever stream is on top, and Current throws when there is none.
 * Destroying or replacing a stream first removes it from the stack, so the stack never points at a
 * deleted stream.
 */
#include "Base/Random.h"

#include "Base/BoostRandomNumberStream.h"
#include "Base/Errors.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <vector>

namespace Tavrin {

namespace {

// Function-local statics are built on first use, so they exist even when called during static
// initialisation.
std::map<int, IRandomNumberStream*>& Streams()
{
    static std::map<int, IRandomNumberStream*> streams;
    return streams;
}

std::vector<IRandomNumberStream*>& Stack()
{
    static std::vector<IRandomNumberStream*> stack;
    return stack;
}

void DropFromStack(IRandomNumberStream* stream)
{
    std::vector<IRandomNumberStream*>& stack = Stack();
    // Erase-remove drops every copy, since one stream may have been pushed more than once.
    stack.erase(std::remove(stack.begin(), stack.end(), stream), stack.end());
}

IRandomNumberStream& Current()
{
    // Null both for an empty stack and for a top pushed by an unknown id.
    IRandomNumberStream* stream = GetCurrentRandomStream();
    if (!stream)
        throw TAVRIN_ERROR("There is no current random number stream.");
    return *stream;
}

void CreateStreams(bool fromTime, int seed)
{
    for (int id = 0; id < 3; ++id)
        RegisterRandomStream(id, new BoostRandomNumberStream(fromTime ? static_cast<int>(std::time(nullptr)) : seed));
    Stack().reserve(32);
    PushRandomStreamById(0);
}

}

int IRandomNumberStream::RandomInt(int minimum, int maximum)
{
    // In double: a float product can round up to maximum + 1 for wide ranges.
    double span = static_cast<double>(maximum) - static_cast<double>(minimum) + 1.0;
    // A value is drawn even for a single-value range, so the stream advances the same either way.
    double offset = static_cast<double>(NextFloat()) * span;
    // Covers maximum <= minimum, which always yields minimum.
    if (span <= 1.0)
        return minimum;
    // Example: minimum 3, maximum 5 gives span 3; u = 0.99 gives offset 2.97, truncated to 2, so
    // the result is 5.
    double value = static_cast<double>(minimum) + static_cast<double>(static_cast<long long>(offset));
    return value >= static_cast<double>(maximum) ? maximum : static_cast<int>(value);
}

float IRandomNumberStream::RandomFloat(float minimum, float maximum)
{
    return minimum + (maximum - minimum) * NextFloat();
}

bool IRandomNumberStream::RandomBool()
{
    // True when 0 is drawn.
    return RandomInt(0, 1) == 0;
}

void CreateRandomStreams()
{
    CreateStreams(true, 0);
}

void CreateRandomStreams(int seed)
{
    CreateStreams(false, seed);
}

void DestroyRandomStreams()
{
    for (int id = 0; id < 3; ++id)
    {
        // Returns null for an id that is not registered, and deleting null does nothing.
        IRandomNumberStream* stream = UnregisterRandomStream(id);
        DropFromStack(stream);
        delete stream;
    }
}

void RegisterRandomStream(int id, IRandomNumberStream* stream)
{
    IRandomNumberStream*& slot = Streams()[id];
    // Registering the same pointer again keeps it; a different stream replaces and deletes the old
    // one.
    if (slot && slot != stream)
    {
        DropFromStack(slot);
        delete slot;
    }
    slot = stream;
}

IRandomNumberStream* UnregisterRandomStream(int id)
{
    std::map<int, IRandomNumberStream*>& streams = Streams();
    auto found = streams.find(id);
    if (found == streams.end())
        return nullptr;
    IRandomNumberStream* stream = found->second;
    streams.erase(found);
    return stream;
}

IRandomNumberStream* GetRandomStream(int id)
{
    std::map<int, IRandomNumberStream*>& streams = Streams();
    auto found = streams.find(id);
    return found == streams.end() ? nullptr : found->second;
}

void PushRandomStream(IRandomNumberStream* stream)
{
    Stack().push_back(stream);
}

void PushRandomStreamById(int id)
{
    PushRandomStream(GetRandomStream(id));
}

void PopRandomStream()
{
    if (!Stack().empty())
        Stack().pop_back();
}

IRandomNumberStream* GetCurrentRandomStream()
{
    return Stack().empty() ? nullptr : Stack().back();
}

int RandomInt(int minimum, int maximum)
{
    return Current().RandomInt(minimum, maximum);
}

int RandomInt(int maximum)
{
    return Current().RandomInt(0, maximum);
}

float RandomFloat(float minimum, float maximum)
{
    return Current().RandomFloat(minimum, maximum);
}

bool RandomBool()
{
    return Current().RandomBool();
}

}

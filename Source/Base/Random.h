#pragma once

namespace Tavrin {

// A source of random numbers. The helpers draw from NextFloat.
class IRandomNumberStream
{
public:
    virtual int GetSeed() = 0;
    // Uniform in [0, 2147483647].
    virtual int NextInt() = 0;
    // Uniform in [0, 1).
    virtual float NextFloat() = 0;
    virtual ~IRandomNumberStream() = default;

    // minimum + trunc(u * (maximum - minimum + 1)): an integer in [minimum, maximum].
    int RandomInt(int minimum, int maximum);
    int RandomInt(int maximum) { return RandomInt(0, maximum); }
    // minimum + (maximum - minimum) * u.
    float RandomFloat(float minimum, float maximum);
    // RandomInt(0, 1) == 0.
    bool RandomBool();
};

// Registry of numbered streams (owned by it) and the stack of current streams. Main thread only.

// Creates streams 0, 1 and 2 seeded with the current time and makes stream 0 current.
void CreateRandomStreams();
// The same with a fixed seed, for reproducible runs and tests.
void CreateRandomStreams(int seed);
// Deletes streams 0, 1 and 2 and drops them from the current-stream stack.
void DestroyRandomStreams();

// Takes ownership; a stream already registered under the id is deleted.
void RegisterRandomStream(int id, IRandomNumberStream* stream);
// Gives the stream back to the caller (null when none).
IRandomNumberStream* UnregisterRandomStream(int id);
IRandomNumberStream* GetRandomStream(int id);

void PushRandomStream(IRandomNumberStream* stream);
void PushRandomStreamById(int id);
// Does nothing on an empty stack.
void PopRandomStream();
// The top of the stack, or null.
IRandomNumberStream* GetCurrentRandomStream();

// The helpers above on the current stream; they throw engine_error when there is none.
int RandomInt(int minimum, int maximum);
int RandomInt(int maximum);
float RandomFloat(float minimum, float maximum);
bool RandomBool();

}

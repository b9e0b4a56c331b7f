#pragma once

namespace Tavrin {

// Shut-down order of the engine's singletons (lower first).
enum SingletonOrder : int
{
    SingletonOrderAccountManager = 10,
    SingletonOrderResourceManager = 20,
    SingletonOrderFileSystem = 30,
    SingletonOrderPlatform = 40,
    SingletonOrderAudioPlatform = 50,
    SingletonOrderGraphicsPlatform = 60,
    SingletonOrderDisplay = 70
};

namespace Internal {

// A static registration object that deletes one singleton at shut-down. Every object enters
// a process-wide registry when constructed; DestroyAll deletes the singletons by ascending
// order value, equal values in registration order (so link order cannot change it).
class SingletonDestructor
{
public:
    explicit SingletonDestructor(int order = 0);
    SingletonDestructor(const SingletonDestructor&) = delete;
    SingletonDestructor& operator=(const SingletonDestructor&) = delete;

    // Deletes the singleton if it exists and clears its instance pointer.
    virtual void DestroySingleton() = 0;

    // Called once by the loop's shut-down. Registrations end here: objects constructed later
    // start a new registry, and the destructors at static clean-up find nothing to remove.
    static void DestroyAll();

protected:
    // Leaves the registry without deleting the singleton.
    ~SingletonDestructor();

private:
    int order;
};

}

}

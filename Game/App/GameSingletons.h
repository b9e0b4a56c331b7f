#pragma once
#include "Base/Singleton.h"

// Shut-down order of the game's managers: before the engine's (lower first), progress first and
// the audio manager last, so that nothing still plays a cue of a manager that is gone.
enum GameSingletonOrder : int
{
    GameSingletonOrderProgress = 1,
    GameSingletonOrderTutorials = 2,
    GameSingletonOrderStyles = 3,
    GameSingletonOrderLevelStats = 4,
    GameSingletonOrderText = 5,
    GameSingletonOrderLooks = 6,
    GameSingletonOrderAudio = 7
};

// A game manager's entry in the engine's singleton registry: the loop's shut-down deletes the
// manager, when it exists, through destroy (whose destructor clears the instance).
class GameSingletonDestructor : public Tavrin::Internal::SingletonDestructor
{
public:
    GameSingletonDestructor(GameSingletonOrder order, void (*destroy)()) : SingletonDestructor(order), destroy(destroy)
    {
    }
    void DestroySingleton() override { destroy(); }

private:
    void (*destroy)();
};

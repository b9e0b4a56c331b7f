#pragma once
#include "Scene/Tree/SceneApplicationMode.h"

// The screen after loading until the game has its menus: says that the data loaded.
// Loads the group "DataLoaded" and shows its "DataLoadedLayout" with the texts
// "DataLoaded.Title" and "DataLoaded.Message".
class DataLoadedMode : public SceneApplicationMode
{
public:
    void Enter() override;
};

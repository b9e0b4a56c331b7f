/*
 * Keeps model look indexes inside the head, hair and face picture lists, recounting each list
 * through a resource handle on every call, and draws random looks from them. The one manager is
 * made on first use and deleted in the game's ordered singleton shutdown.
 */
#include "App/ModelLookManager.h"
#include "App/GameSingletons.h"

#include "App/GameConstants.h"
#include "Base/Random.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/IImageList.h"

using namespace Tavrin;

namespace {

ModelLookManager* theLookManager = nullptr;
// The destructor resets theLookManager, so an Instance() after shutdown makes a fresh manager.
GameSingletonDestructor lookManagerDestructor(GameSingletonOrderLooks, [] { delete theLookManager; });

int CountOf(const char* listName)
{
    ResourceHandle<IImageList> list(listName);
    // A list that fails to load counts as 0.
    return list ? list->GetCount() : 0;
}

int IndexIn(const char* listName, int n)
{
    const int count = CountOf(listName);
    if (count <= 0)
        return 0;
    // Example: with 7 heads, n = 9 gives 2.
    return n == -1 ? RandomInt(count - 1) : n % count;
}

}

ModelLookManager& ModelLookManager::Instance()
{
    if (!theLookManager)
        theLookManager = new ModelLookManager();
    return *theLookManager;
}

ModelLookManager::~ModelLookManager()
{
    if (theLookManager == this)
        theLookManager = nullptr;
}

ModelLook ModelLookManager::GetRandomLook() const
{
    ModelLook look;
    look.face = GetFaceIndex(-1);
    look.hair = GetHairIndex(-1);
    look.head = GetHeadIndex(-1);
    return look;
}

int ModelLookManager::GetHeadIndex(int n) const
{
    return IndexIn(ModelHeadListName, n);
}

int ModelLookManager::GetHairIndex(int n) const
{
    return IndexIn(ModelHairListName, n);
}

int ModelLookManager::GetFaceIndex(int n) const
{
    return IndexIn(ModelFaceListName, n);
}

bool ModelLookManager::HasHairBackLayer(int hair) const
{
    return hair <= CountOf(ModelHairBackLayerListName);
}

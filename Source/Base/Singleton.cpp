/*
 * Keeps destructor objects in a vector sorted by order, created on first registration. upper_bound
 * inserts after existing equal orders, so entries with the same order stay in registration order.
 * DestroyAll deletes the registry and nulls it, so destructors that run later skip the erase.
 */
#include "Base/Singleton.h"

#include <algorithm>
#include <vector>

namespace Tavrin {
namespace Internal {

namespace {

// Null until the first registration and again after DestroyAll. Kept in processing order.
std::vector<SingletonDestructor*>* registry = nullptr;

}

SingletonDestructor::SingletonDestructor(int order) : order(order)
{
    if (!registry)
        registry = new std::vector<SingletonDestructor*>();
    auto position = std::upper_bound(registry->begin(), registry->end(), order,
                                     [](int value, const SingletonDestructor* entry) { return value < entry->order; });
    registry->insert(position, this);
}

SingletonDestructor::~SingletonDestructor()
{
    if (registry)
        registry->erase(std::remove(registry->begin(), registry->end(), this), registry->end());
}

void SingletonDestructor::DestroyAll()
{
    if (!registry)
        return;
    while (!registry->empty())
    {
        SingletonDestructor* first = registry->front();
        // The entry leaves before its singleton is destroyed, so a destructor run inside
        // DestroySingleton finds nothing to remove.
        registry->erase(registry->begin());
        first->DestroySingleton();
    }
    delete registry;
    registry = nullptr;
}

}
}

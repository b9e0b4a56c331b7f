/*
 * Gives each drag container a fixed name and finds it by that name in the current database,
 * creating and adding one only when none of that type is found, so callers in one mode share the
 * same source and target container.
 */
#include "Play/DragContainer.h"

#include "App/GameConstants.h"
#include "Framework/ObjectDatabase.h"

namespace {

template <typename T>
T* GetOrCreate(const char* name)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    // No database: callers get null.
    if (!database)
        return nullptr;
    if (T* found = dynamic_cast<T*>(database->FindByName(Tavrin::Label(name))))
        return found;
    T* created = new T;
    database->Add(created);
    return created;
}

}

Tavrin::Label DragSourceContainer::GetName() const
{
    return Tavrin::Label(DragSourceContainerName);
}

Tavrin::Label DragTargetContainer::GetName() const
{
    return Tavrin::Label(DragTargetContainerName);
}

DragSourceContainer* GetDragSourceContainer()
{
    return GetOrCreate<DragSourceContainer>(DragSourceContainerName);
}

DragTargetContainer* GetDragTargetContainer()
{
    return GetOrCreate<DragTargetContainer>(DragTargetContainerName);
}

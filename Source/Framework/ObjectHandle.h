#pragma once
#include "Base/Label.h"
#include "Framework/Object.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ObjectKey.h"

namespace Tavrin {

// A typed look-up of an object in the current mode's database, done once at construction.
// Null when there is no current mode, no such object, or the object is not a T. Owns
// nothing; valid while the object stays in its database.
template <typename T>
class ObjectHandle
{
public:
    ObjectHandle(const Label& name)
    {
        ObjectDatabase* database = GetObjectDatabase();
        object = database ? dynamic_cast<T*>(database->FindByName(name)) : nullptr;
    }
    ObjectHandle(const char* name) : ObjectHandle(Label(name)) {}
    ObjectHandle(ObjectKey key)
    {
        ObjectDatabase* database = GetObjectDatabase();
        object = database ? dynamic_cast<T*>(database->Find(key)) : nullptr;
    }

    T* Get() const { return object; }
    T* operator->() const { return object; }
    explicit operator bool() const { return object != nullptr; }

private:
    T* object = nullptr;
};

}

#pragma once
#include "Framework/ObjectDatabase.h"
#include "Play/StaticDataHolder.h"

#include <map>
#include <set>

// A per-mode registry of the live objects of class T (T derives from HeldObject<T>), so that
// a change of drag mode can switch a whole family of views at once. Registration lasts from
// construction to destruction.
template <typename T>
class HeldObject : public StaticDataHolder<T>
{
public:
    // Held by their base, so that registration never casts an object still being built.
    using Instances = std::set<HeldObject<T>*>;

    explicit HeldObject(bool attach) : StaticDataHolder<T>(attach)
    {
        if (attach)
            Register();
    }
    ~HeldObject() override
    {
        if (this->active)
            Unregister();
        this->context = nullptr;
        this->active = false;
    }

    void AttachToCurrentMode() override
    {
        if (this->active)
            Unregister();
        StaticDataHolder<T>::AttachToCurrentMode();
        Register();
    }

    // The set of the database's instances (created empty); without one, the current mode's.
    static Instances& GetInstances(Tavrin::ObjectDatabase* database) { return Registry()[database]; }
    static Instances& GetInstances() { return GetInstances(Tavrin::GetObjectDatabase()); }

    // The complete object; only once its construction has finished.
    T* GetHeld() { return static_cast<T*>(this); }

private:
    void Register() { GetInstances(this->context).insert(this); }
    void Unregister() { GetInstances(this->context).erase(this); }

    static std::map<Tavrin::ObjectDatabase*, Instances>& Registry()
    {
        static std::map<Tavrin::ObjectDatabase*, Instances> registry;
        return registry;
    }
};

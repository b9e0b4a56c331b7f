#pragma once
// Reading the game's global values (Globals.xml) by name.
#include "Platform/System/Log.h"
#include "Framework/ValueHandle.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

// Entry index of the list value of that name; T() when the value or the entry is missing.
template <typename T>
T ArrayEntry(const char* name, int index)
{
    const std::vector<T>* values = Tavrin::ValueHandle<std::vector<T>>(name).Get();
    return values && index >= 0 && index < int(values->size()) ? (*values)[std::size_t(index)] : T();
}

// A tuning value; a missing one is logged once and read as the fallback.
template <typename T>
T TuningValue(const char* name, const T& fallback)
{
    const Tavrin::ValueHandle<T> value(name);
    if (value)
        return *value.Get();
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        Tavrin::Log("Missing tuning value \"%s\"\n", name);
    return fallback;
}

#pragma once
// Reading the game's global values (Globals.xml) by name.
#include "Framework/ValueHandle.h"

#include <cstddef>
#include <vector>

// Entry index of the list value of that name; T() when the value or the entry is missing.
template <typename T>
T ArrayEntry(const char* name, int index)
{
    const std::vector<T>* values = Tavrin::ValueHandle<std::vector<T>>(name).Get();
    return values && index >= 0 && index < int(values->size()) ? (*values)[std::size_t(index)] : T();
}

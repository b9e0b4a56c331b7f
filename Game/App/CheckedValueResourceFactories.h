#pragma once
#include "App/DataNames.h"
#include "App/DataNumbers.h"

// A tuning value's range, by the value's name (taken from the name table of the code that reads it).
template <typename T>
struct TuningRange
{
    const char* name;
    DataRange<T> range;
};

// Replaces the engine's "int", "float", "vector2f", "intarray", "floatarray" and
// "vector2farray" readers with ones that read the same values but check them: text that is not
// a number, a float that is not finite and a tuning value outside its range (ints and floats
// refused outside theirs, times clamped at MaxDataSeconds with a log line) refuse the file, which
// the group's load error reports. Any other int is a whole number of int's range; any other
// float, or a position's coordinate, lies within +-1e6. Register after the engine's.
void RegisterCheckedValueResourceFactories(NameList<TuningRange<int>> ints, NameList<TuningRange<float>> floats);

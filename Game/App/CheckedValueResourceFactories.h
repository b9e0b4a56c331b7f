#pragma once

// Replaces the engine's "int", "float", "vector2f", "intarray", "floatarray" and
// "vector2farray" readers with ones that read the same values but check them: text that is not
// a number, a float that is not finite and a tuning value outside its range (the table in the
// source) refuse the file, which the group's load error reports. Register after the engine's.
void RegisterCheckedValueResourceFactories();

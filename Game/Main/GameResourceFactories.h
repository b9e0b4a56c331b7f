#pragma once

// Registers the game's data readers with the resource manager: the ten clothing item
// elements ("shirt" ... "acc_headpiece"), "stage", "level", "Style" and "AttributeCombos".
// The engine's own factories are registered by the engine, before; the game's checked number
// values replace its "int", "float" and "vector2f" readers and their arrays.
void RegisterGameResourceFactories();

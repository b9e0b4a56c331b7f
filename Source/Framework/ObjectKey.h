#pragma once
#include <cstdint>

namespace Tavrin {

// Handle of an object inside one object database: generation in the high 16 bits, slot index
// in the low 16 bits. -1 names no object. A stale key (its slot reused since) finds nothing.
using ObjectKey = std::int32_t;

constexpr ObjectKey NoObjectKey = -1;

constexpr int GetKeySlot(ObjectKey key)
{
    return static_cast<int>(key & 0xFFFF);
}
// Arithmetic shift: the generation of -1 is -1.
constexpr int GetKeyGeneration(ObjectKey key)
{
    return key >> 16;
}
constexpr ObjectKey MakeObjectKey(int generation, int slot)
{
    return static_cast<ObjectKey>((static_cast<std::uint32_t>(generation) << 16) |
                                  (static_cast<std::uint32_t>(slot) & 0xFFFFu));
}

}

/*
 * Interns texts case-insensitively, keeping one stored copy per distinct text, with ASCII letters
 * folded, and returning its address for every later match. Intern hashes the text and FindSlot
 * probes the slot array. On a miss, Store copies the text into arena memory and Insert records it.
 * Grow doubles both arrays as the table nears three quarters full. Slots index an entries array
 * that is kept in insertion order. Stored copies never move until the pool is destroyed.
 */
#include "Base/LabelPool.h"
#include <cstdlib>
#include <cstring>
#include <new>
#include "Base/Label.h"

namespace Tavrin {

namespace {

bool SameNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        if (FoldAscii(static_cast<unsigned char>(*a)) != FoldAscii(static_cast<unsigned char>(*b)))
            return false;
        if (*a == 0)
            return true;
    }
}

std::uint32_t NextProbe(std::uint32_t h)
{
    return ~(h >> 8) ^ (h * 1987u);
}

// The text hash differs mostly in its low bits for names such as "Value1234": spread every bit
// over the slot index before masking.
std::uint32_t Spread(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

}

LabelPool::LabelPool()
    : slots(new Slot[capacity]()),
      entries(new Entry[capacity]()),
      next(arena),
      blockEnd(arena + ArenaSize)
{
}

LabelPool::~LabelPool()
{
    for (char* block : allocations)
        std::free(block);
    delete[] slots;
    delete[] entries;
}

int LabelPool::SlotOf(std::uint32_t hash) const
{
    // mask is capacity - 1 (15 for 16 slots, 31 after one Grow), so the low bits of the probe
    // value pick the slot.
    int i = static_cast<int>(hash & static_cast<std::uint32_t>(mask));
    if (i >= capacity)
        i -= capacity;
    return i;
}

int LabelPool::FindSlot(const char* key, std::uint32_t hash) const
{
    const auto holds = [&](const Slot& slot) {
        return slot.hash == hash && SameNoCase(entries[slot.entry - 1].key, key);
    };
    std::uint32_t h = Spread(hash);
    // The table is never more than three quarters full, so an empty slot ends every probe;
    // the step bound only guards against a probe sequence that cycles without meeting one.
    for (int step = 0; step < 64 * capacity; ++step)
    {
        int i = SlotOf(h);
        const Slot& slot = slots[i];
        if (slot.entry == 0 || holds(slot))
            return i;
        h = NextProbe(h);
    }
    // A plain scan of every slot, reached only when the probe bound runs out.
    for (int i = 0; i < capacity; ++i)
    {
        const Slot& slot = slots[i];
        if (slot.entry == 0 || holds(slot))
            return i;
    }
    return -1;  // unreachable: there is always a free slot
}

const char* LabelPool::Find(const char* text) const
{
    if (!text)
        return nullptr;
    int i = FindSlot(text, HashNoCase(text));
    return (i >= 0 && slots[i].entry != 0) ? entries[slots[i].entry - 1].value : nullptr;
}

const char* LabelPool::Intern(const char* text)
{
    if (!text)
        return nullptr;
    const std::uint32_t hash = HashNoCase(text);
    int i = FindSlot(text, hash);
    if (i >= 0 && slots[i].entry != 0)
        return entries[slots[i].entry - 1].value;
    // On a miss, the text is copied with its terminator, and that one copy serves as both key and
    // value.
    const char* copy = Store(text, std::strlen(text) + 1);
    Insert(copy, copy, hash);
    return copy;
}

char* LabelPool::Store(const char* text, std::size_t size)
{
    char* place;
    // Bump allocation in the current block. If only 100 bytes are left, a 2,000-byte text gets a
    // heap block of its own and those 100 bytes stay usable. A 200-byte text instead opens a fresh
    // 65,536-byte block, and the 100 bytes go unused.
    if (size <= static_cast<std::size_t>(blockEnd - next))
    {
        place = next;
        next += size;
    }
    else if (size >= static_cast<std::size_t>(LargeText))
    {
        place = static_cast<char*>(std::malloc(size));
        if (!place)
            throw std::bad_alloc();
        allocations.push_back(place);
    }
    else
    {
        char* block = static_cast<char*>(std::malloc(ArenaSize));
        if (!block)
            throw std::bad_alloc();
        allocations.push_back(block);
        place = block;
        next = block + size;
        blockEnd = block + ArenaSize;
    }
    std::memcpy(place, text, size);
    return place;
}

void LabelPool::Insert(const char* key, const char* value, std::uint32_t hash)
{
    int i = FindSlot(key, hash);
    if (i >= 0 && slots[i].entry != 0)
    {
        entries[slots[i].entry - 1].value = value;
        return;
    }
    // Grows once count + 1 reaches three quarters of capacity: with 16 slots, adding the twelfth
    // entry first doubles the table to 32. The slot is searched again afterwards because its index
    // depends on capacity.
    if ((count + 1) * 128 >= capacity * 96)
    {
        Grow();
        i = FindSlot(key, hash);
    }
    entries[count] = Entry{key, value, hash};
    ++count;
    slots[i] = Slot{hash, count};
}

void LabelPool::Grow()
{
    int oldCount = count;
    Entry* oldEntries = entries;
    int newCapacity = capacity * 2;
    Slot* newSlots = new Slot[newCapacity]();
    Entry* newEntries = new Entry[newCapacity]();
    delete[] slots;
    slots = newSlots;
    entries = newEntries;
    capacity = newCapacity;
    mask = 1;
    while (mask < capacity - 1)
        mask = (mask << 1) | 1;
    count = 0;
    // Reinserts in the old order, so each entry keeps its index. FindSlot reads the new entries
    // array as it fills.
    for (int e = 0; e < oldCount; ++e)
    {
        int i = FindSlot(oldEntries[e].key, oldEntries[e].hash);
        entries[count] = oldEntries[e];
        ++count;
        slots[i] = Slot{oldEntries[e].hash, count};
    }
    delete[] oldEntries;
}

}

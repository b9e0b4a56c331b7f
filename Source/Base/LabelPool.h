#pragma once
#include <cstdint>
#include <vector>

namespace Tavrin {

// _stricmp's folding: ASCII letters to upper case, other codes as they are.
inline int FoldAscii(int c)
{
    return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
}

// Open-addressing table of interned texts with a text arena. Not locked: Label::Intern
// serialises access to the process's pool. Entries are never removed.
class LabelPool
{
public:
    static constexpr int ArenaSize = 65536;
    // A text that does not fit the arena's free bytes and is at least this long gets its own
    // heap block; a shorter one starts a further arena block.
    static constexpr int LargeText = 1024;

    LabelPool();
    ~LabelPool();
    LabelPool(const LabelPool&) = delete;
    LabelPool& operator=(const LabelPool&) = delete;

    // The pool's copy of the text (case-insensitive match), added when missing; null for null.
    const char* Intern(const char* text);
    // The entry for the text, or null.
    const char* Find(const char* text) const;

    int GetCapacity() const { return capacity; }
    int GetCount() const { return count; }
    // Whether the text lies in the first arena block (the one inside the pool).
    bool IsInArena(const char* text) const { return text >= arena && text < arena + ArenaSize; }
    int GetArenaFree() const { return static_cast<int>(blockEnd - next); }

private:
    struct Entry
    {
        const char* key;
        const char* value;
        std::uint32_t hash;  // HashNoCase of key: most probes end without comparing texts
    };

    // The entry's hash sits beside its index, so a probe that meets another text stays in
    // the slot array.
    struct Slot
    {
        std::uint32_t hash;
        int entry;  // index into entries + 1; 0 = empty
    };

    int SlotOf(std::uint32_t hash) const;
    // Slot holding the key, or the empty slot ending its probe; hash is HashNoCase(key).
    int FindSlot(const char* key, std::uint32_t hash) const;
    void Insert(const char* key, const char* value, std::uint32_t hash);
    void Grow();
    char* Store(const char* text, std::size_t size);

    int capacity = 16;
    int count = 0;
    int mask = 15;
    Slot* slots = nullptr;
    Entry* entries = nullptr;  // in insertion order
    char* next;  // first free byte of the current block
    char* blockEnd;
    std::vector<char*> allocations;  // further arena blocks and large texts
    char arena[ArenaSize];
};

}

#include "Base/HugePageArena.h"

#include "Base/Sanitizers.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <new>

namespace Tavrin::HugePageArena {

namespace {

constexpr std::size_t Grain = 16;  // every size is rounded up to this, which keeps the alignment of new
constexpr std::size_t Largest = 2048;  // larger objects go to the general heap
constexpr std::size_t BlockBytes = std::size_t(2) << 20;

struct FreeStorage
{
    FreeStorage* next;
};

struct Arena
{
    std::mutex lock;
    std::array<FreeStorage*, Largest / Grain + 1> freed{};
    char* next = nullptr;
    char* end = nullptr;
};

// The size class of a piece: its size rounded up to the grain.
std::size_t Rounded(std::size_t size)
{
    return (std::max<std::size_t>(size, 1) + Grain - 1) / Grain * Grain;
}

// Never destroyed: objects may be deleted while statics are.
Arena& TheArena()
{
    static Arena* arena = new Arena;
    return *arena;
}

// A block of BlockBytes on a BlockBytes boundary (what a huge page needs), or null.
char* NewBlock()
{
    void* mapped = mmap(nullptr, BlockBytes * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + BlockBytes - 1) & ~(BlockBytes - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::size_t tail = start + BlockBytes * 2 - (aligned + BlockBytes); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + BlockBytes), tail);
    madvise(reinterpret_cast<void*>(aligned), BlockBytes, MADV_HUGEPAGE);
    return reinterpret_cast<char*>(aligned);
}

}

void* Allocate(std::size_t size)
{
    if (AddressSanitizerBuild || size > Largest)
        return ::operator new(size);
    const std::size_t rounded = Rounded(size);
    Arena& arena = TheArena();
    std::lock_guard<std::mutex> hold(arena.lock);
    FreeStorage*& freed = arena.freed[rounded / Grain];
    if (freed != nullptr)
    {
        FreeStorage* storage = freed;
        freed = storage->next;
        return storage;
    }
    if (std::size_t(arena.end - arena.next) < rounded)
    {
        char* block = NewBlock();
        if (block == nullptr)
            throw std::bad_alloc();
        arena.next = block;
        arena.end = block + BlockBytes;
    }
    void* storage = arena.next;
    arena.next += rounded;
    return storage;
}

void Free(void* storage, std::size_t size) noexcept
{
    if (storage == nullptr)
        return;
    if (AddressSanitizerBuild || size > Largest)
    {
        ::operator delete(storage);
        return;
    }
    const std::size_t rounded = Rounded(size);
    Arena& arena = TheArena();
    std::lock_guard<std::mutex> hold(arena.lock);
    FreeStorage*& freed = arena.freed[rounded / Grain];
    freed = new (storage) FreeStorage{freed};
}

}

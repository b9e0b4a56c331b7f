#include "Base/HugePageArena.h"

#include "Base/Sanitizers.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace Tavrin::HugePageArena {

namespace {

constexpr std::size_t Grain = 16;  // every size is rounded up to this, which keeps the alignment of new
constexpr std::size_t Largest = 2048;  // larger objects go to the general heap
constexpr std::size_t BlockBytes = std::size_t(2) << 20;
// A block is cut into runs on their own boundaries, each holding pieces of one size class.
constexpr std::size_t RunBytes = std::size_t(16) << 10;
constexpr std::size_t MapWords = RunBytes / Grain / 64;

// At the start of every run, its pieces from the next cache line on. A set bit in the map is a
// free piece.
struct Run
{
    std::uint32_t pieceBytes;
    std::uint32_t pieces;
    std::uint32_t freePieces;
    std::uint32_t lowestWord;  // the map has no set bit below this word
    std::uint32_t order;  // place in its class's runs
    std::uint64_t freeMap[MapWords];
};

constexpr std::size_t HeaderBytes = (sizeof(Run) + 63) / 64 * 64;

struct SizeClass
{
    std::vector<Run*> runs;  // in the order they were made
    std::size_t lowestRun = 0;  // no run before this has a free piece
};

struct Arena
{
    std::mutex lock;
    std::array<SizeClass, Largest / Grain + 1> classes;
    char* next = nullptr;  // the newest block's first run not yet made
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

Run* NewRun(Arena& arena, SizeClass& sizeClass, std::size_t rounded)
{
    if (arena.next == arena.end)
    {
        char* block = NewBlock();
        if (block == nullptr)
            throw std::bad_alloc();
        arena.next = block;
        arena.end = block + BlockBytes;
    }
    sizeClass.runs.reserve(sizeClass.runs.size() + 1);  // may throw: before the run is taken
    Run* run = new (arena.next) Run{};
    arena.next += RunBytes;
    run->pieceBytes = std::uint32_t(rounded);
    run->pieces = std::uint32_t((RunBytes - HeaderBytes) / rounded);
    run->freePieces = run->pieces;
    run->order = std::uint32_t(sizeClass.runs.size());
    for (std::size_t piece = 0; piece < run->pieces; piece += 64)
    {
        const std::size_t left = run->pieces - piece;
        run->freeMap[piece / 64] = left >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << left) - 1;
    }
    sizeClass.runs.push_back(run);
    return run;
}

}

void* Allocate(std::size_t size)
{
    if (AddressSanitizerBuild || size > Largest)
        return ::operator new(size);
    const std::size_t rounded = Rounded(size);
    Arena& arena = TheArena();
    std::lock_guard<std::mutex> hold(arena.lock);
    SizeClass& sizeClass = arena.classes[rounded / Grain];
    // The lowest free piece of the earliest run that has one.
    while (sizeClass.lowestRun < sizeClass.runs.size() && sizeClass.runs[sizeClass.lowestRun]->freePieces == 0)
        ++sizeClass.lowestRun;
    Run* run = sizeClass.lowestRun < sizeClass.runs.size() ? sizeClass.runs[sizeClass.lowestRun]
                                                           : NewRun(arena, sizeClass, rounded);
    while (run->freeMap[run->lowestWord] == 0)
        ++run->lowestWord;
    std::uint64_t& word = run->freeMap[run->lowestWord];
    const std::size_t piece = std::size_t(run->lowestWord) * 64 + std::size_t(__builtin_ctzll(word));
    word &= word - 1;
    --run->freePieces;
    return reinterpret_cast<char*>(run) + HeaderBytes + piece * rounded;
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
    auto* run = reinterpret_cast<Run*>(reinterpret_cast<std::uintptr_t>(storage) & ~(RunBytes - 1));
    const std::size_t piece =
        std::size_t(static_cast<char*>(storage) - reinterpret_cast<char*>(run) - HeaderBytes) / run->pieceBytes;
    Arena& arena = TheArena();
    std::lock_guard<std::mutex> hold(arena.lock);
    run->freeMap[piece / 64] |= std::uint64_t(1) << (piece % 64);
    ++run->freePieces;
    run->lowestWord = std::min(run->lowestWord, std::uint32_t(piece / 64));
    SizeClass& sizeClass = arena.classes[run->pieceBytes / Grain];
    sizeClass.lowestRun = std::min<std::size_t>(sizeClass.lowestRun, run->order);
}

}

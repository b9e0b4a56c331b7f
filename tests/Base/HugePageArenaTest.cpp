#include "Base/HugePageArena.h"
#include "Base/Sanitizers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using namespace Tavrin;

namespace {

struct Held
{
    unsigned char* storage;
    std::size_t size;
    unsigned char mark;
};

void Fill(const Held& held)
{
    std::memset(held.storage, held.mark, held.size);
}

bool Intact(const Held& held)
{
    return std::all_of(held.storage, held.storage + held.size, [&](unsigned char c) { return c == held.mark; });
}

// Many sizes, enough of them to fill several blocks, half freed and taken again in between:
// every piece is aligned as new aligns, and no two overlap (each keeps its own pattern).
std::vector<Held> Churn(unsigned seed)
{
    std::vector<Held> held;
    unsigned state = seed;
    auto next = [&] { return state = state * 1103515245u + 12345u; };
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i < 4000; ++i)
        {
            const std::size_t size = 1 + next() % 2200;  // some over the arena's largest
            Held piece{static_cast<unsigned char*>(HugePageArena::Allocate(size)), size,
                       static_cast<unsigned char>(next() >> 24)};
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece.storage) % alignof(std::max_align_t), 0u) << size;
            Fill(piece);
            held.push_back(piece);
        }
        for (std::size_t i = 0; i < held.size(); i += 2)
            HugePageArena::Free(held[i].storage, held[i].size);
        std::vector<Held> kept;
        for (std::size_t i = 1; i < held.size(); i += 2)
            kept.push_back(held[i]);
        held.swap(kept);
    }
    return held;
}

}

TEST(HugePageArena, PiecesNeverOverlapAcrossSizesFreesAndThreads)
{
    std::vector<Held> first, second;
    std::thread other([&] { second = Churn(7); });
    first = Churn(1);
    other.join();
    for (const auto* all : {&first, &second})
        for (const Held& held : *all)
        {
            ASSERT_TRUE(Intact(held)) << held.size;
            HugePageArena::Free(held.storage, held.size);
        }
}

// Storage freed and taken again comes back as new storage would: pieces of one size taken one
// after another lie in ascending order, each right after the one before but where a run or block
// ends, whatever sizes the freed storage held. Handing back the last freed first would walk
// downwards, by as much as a whole freed item at a time.
TEST(HugePageArena, PiecesTakenAgainLieAscendingAndClose)
{
    if (AddressSanitizerBuild)
        GTEST_SKIP() << "the general heap's order";
    struct Case
    {
        const char* what;
        std::vector<std::size_t> item;  // the sizes one item of the first population takes
        std::size_t size;  // the second population's pieces
    };
    const Case cases[] = {
        {"the same size again", {40}, 40},
        {"objects with task lists and tasks before", {40, 16, 16, 16, 56, 16, 56}, 44},
        {"larger pieces before", {300, 500}, 300},
    };
    constexpr int Items = 1500;
    for (const Case& c : cases)
    {
        std::vector<std::pair<void*, std::size_t>> first;
        for (int i = 0; i < Items; ++i)
            for (std::size_t size : c.item)
                first.emplace_back(HugePageArena::Allocate(size), size);
        for (const auto& [storage, size] : first)
            HugePageArena::Free(storage, size);
        std::vector<std::uintptr_t> second;
        for (int i = 0; i < Items; ++i)
            second.push_back(reinterpret_cast<std::uintptr_t>(HugePageArena::Allocate(c.size)));
        const std::uintptr_t step = (c.size + 15) / 16 * 16;
        int next = 0;
        for (std::size_t i = 1; i < second.size(); ++i)
            next += second[i] == second[i - 1] + step;
        EXPECT_GE(next, Items * 9 / 10) << c.what;
        if (c.item.size() == 1 && c.item[0] == c.size)
        {
            std::vector<std::uintptr_t> before;
            for (const auto& held : first)
                before.push_back(reinterpret_cast<std::uintptr_t>(held.first));
            EXPECT_TRUE(second == before) << c.what << ": not the first population's places in its order";
        }
        for (std::uintptr_t storage : second)
            HugePageArena::Free(reinterpret_cast<void*>(storage), c.size);
    }
}

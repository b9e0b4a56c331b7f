#include "Base/HugePageArena.h"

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

#pragma once
#include <array>
#include <cstdint>

// The saved state of one level: 12 bytes, little-endian, kept in the profile as Base64.
//   0 completed, 1 locked, 2-3 reserved, 4-7 best score, 8-10 signature outfit 0-2 found,
//   11 reserved. Reserved bytes are written 0 and ignored when read.
struct LevelSaveRecord
{
    static constexpr int Size = 12;
    static constexpr int FoundFlags = 3;
    using Bytes = std::array<std::uint8_t, Size>;

    bool completed = false;
    bool locked = true;
    std::int32_t bestScore = 0;
    std::array<bool, FoundFlags> found = {false, false, false};

    Bytes ToBytes() const
    {
        Bytes bytes = {};
        bytes[0] = completed ? 1 : 0;
        bytes[1] = locked ? 1 : 0;
        const std::uint32_t score = static_cast<std::uint32_t>(bestScore);
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = static_cast<std::uint8_t>(score >> (8 * i));
        for (int i = 0; i < FoundFlags; ++i)
            bytes[8 + i] = found[i] ? 1 : 0;
        return bytes;
    }

    static LevelSaveRecord FromBytes(const Bytes& bytes)
    {
        LevelSaveRecord record;
        record.completed = bytes[0] != 0;
        record.locked = bytes[1] != 0;
        std::uint32_t score = 0;
        for (int i = 0; i < 4; ++i)
            score |= std::uint32_t(bytes[4 + i]) << (8 * i);
        record.bestScore = static_cast<std::int32_t>(score);
        for (int i = 0; i < FoundFlags; ++i)
            record.found[i] = bytes[8 + i] != 0;
        return record;
    }
};

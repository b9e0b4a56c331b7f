/*
 * Tests MemoryStream, ReadOnlyMemoryStream and CopyStream with three small stream types.
 * StuckStream reports data left but reads nothing, RecordingStream logs each Write size and can
 * cap the bytes it accepts, and PlainStream offers bytes without the in-memory capability. The
 * CopyStream tests show two paths: a source that can be read in place is copied from its current
 * position in one write, and any other source is copied in blocks of 512 bytes. The block copy
 * stops with false when a read returns nothing or a write comes back short.
 */
#include "Base/MemoryStream.h"
#include "Base/Errors.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Tavrin;

namespace {

// A stream that never reaches its end but reads nothing: a failing device.
class StuckStream : public IStream
{
public:
    std::wstring GetName() const override { return L"stuck"; }
    unsigned GetCapabilities() const override { return StreamReadable; }
    unsigned GetSize() const override { return 100; }
    bool AtEnd() const override { return false; }
    unsigned Read(void*, unsigned) override
    {
        ++reads;
        return 0;
    }
    unsigned ReadOptimized(const void*&, unsigned) override { return 0; }
    unsigned Write(const void*, unsigned) override { return 0; }
    void Seek(int, int) override {}
    unsigned Tell() const override { return 0; }
    int reads = 0;
};

// Records each write; can refuse after a byte budget.
class RecordingStream : public MemoryStream
{
public:
    unsigned Write(const void* data, unsigned count) override
    {
        writes.push_back(count);
        // The budget starts at ~0u, which leaves writes unlimited; with 600 and 512-byte blocks
        // the first write is taken whole and the second gets 88 bytes.
        unsigned allowed = count < budget ? count : budget;
        budget -= allowed;
        return MemoryStream::Write(data, allowed);
    }
    std::vector<unsigned> writes;
    unsigned budget = ~0u;
};

// A readable, not-in-memory view of some bytes.
class PlainStream : public ReadOnlyMemoryStream
{
public:
    using ReadOnlyMemoryStream::ReadOnlyMemoryStream;
    unsigned GetCapabilities() const override { return StreamReadable | StreamSeekable; }
};

}

TEST(MemoryStream, PositionsAndGrowth)
{
    MemoryStream stream(L"m");
    EXPECT_EQ(0u, stream.GetSize());
    EXPECT_EQ(0u, stream.Tell());
    EXPECT_TRUE(stream.AtEnd());
    // With no data, seeking past the end leaves the position at 0.
    stream.Seek(SeekEnd, 5);  // no data: nothing moves
    EXPECT_EQ(0u, stream.Tell());

    EXPECT_EQ(10u, stream.Write("0123456789", 10));
    EXPECT_EQ(10u, stream.Tell());
    EXPECT_TRUE(stream.AtEnd());
    stream.Seek(SeekBegin, 0);
    char buffer[8] = {};
    EXPECT_EQ(4u, stream.Read(buffer, 4));
    EXPECT_EQ(0, std::memcmp(buffer, "0123", 4));
    EXPECT_EQ(4u, stream.Tell());

    struct Case
    {
        int origin;
        int offset;
        unsigned expected;
    };
    // With 10 bytes: end - 4 gives 6, begin + 50 is clamped to 10, begin - 3 is clamped to 0, and
    // current + 2 from 0 gives 2.
    const Case seeks[] = {{SeekEnd, -4, 6}, {SeekBegin, 50, 10}, {SeekBegin, -3, 0}, {SeekCurrent, 2, 2}};
    for (const Case& c : seeks)
    {
        stream.Seek(c.origin, c.offset);
        EXPECT_EQ(c.expected, stream.Tell()) << c.origin << " " << c.offset;
    }

    stream.Seek(SeekBegin, 8);
    // Writing three bytes at position 8 overwrites bytes 8 and 9 and appends one, so the size
    // grows from 10 to 11.
    EXPECT_EQ(3u, stream.Write("abc", 3));
    EXPECT_EQ(11u, stream.GetSize());
    EXPECT_EQ(0u, stream.Write("x", 0));

    const void* data = reinterpret_cast<const void*>(1);
    // The pointer starts non-null to show that ReadOptimized at the end sets it to null as well as
    // returning 0.
    EXPECT_EQ(0u, stream.ReadOptimized(data, 5));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0u, stream.Read(buffer, 5));
}

TEST(MemoryStream, ReadOnlyReadsInPlaceAndRefusesWrites)
{
    const char block[] = "abcdef";
    ReadOnlyMemoryStream stream(L"r", block, 6);
    EXPECT_EQ(9u, stream.GetCapabilities());
    EXPECT_TRUE(IStream::CanReadOptimized(stream));
    stream.Seek(SeekBegin, 2);
    const void* data = nullptr;
    // From position 2 only 4 of the 6 bytes remain, so a request for 100 returns 4, and the
    // pointer points into block itself.
    EXPECT_EQ(4u, stream.ReadOptimized(data, 100));
    EXPECT_EQ(block + 2, data);
    EXPECT_TRUE(stream.AtEnd());
    try
    {
        stream.Write("x", 1);
        FAIL() << "no exception";
    }
    catch (const engine_error& error)
    {
        EXPECT_STREQ("ReadOnlyMemoryStream::Write is not implemented.", error.what());
    }
}

TEST(CopyStream, InMemorySourceIsOneWriteFromPosition)
{
    MemoryStream source;
    source.Write("0123456789", 10);
    source.Seek(SeekBegin, 3);
    RecordingStream destination;
    EXPECT_TRUE(CopyStream(destination, source));
    ASSERT_EQ(1u, destination.writes.size());
    // Copying starts at position 3, not 0, so 10 - 3 = 7 bytes go in the single write.
    EXPECT_EQ(7u, destination.writes[0]);
    EXPECT_EQ(7u, destination.GetSize());
}

TEST(CopyStream, BlockwiseCopyOfPlainStream)
{
    std::string bytes(1300, 'q');
    PlainStream source(L"p", bytes.data(), static_cast<unsigned>(bytes.size()));
    RecordingStream destination;
    EXPECT_TRUE(CopyStream(destination, source));
    // 1300 bytes = 512 + 512 + 276.
    EXPECT_EQ((std::vector<unsigned>{512, 512, 276}), destination.writes);
}

TEST(CopyStream, StopsOnZeroReadAndShortWrite)
{
    StuckStream stuck;
    MemoryStream destination;
    EXPECT_FALSE(CopyStream(destination, stuck));
    // The first read returns 0, so the copy gives up at once instead of looping on a stream that
    // never reaches its end.
    EXPECT_EQ(1, stuck.reads);

    std::string bytes(1300, 'q');
    PlainStream source(L"p", bytes.data(), static_cast<unsigned>(bytes.size()));
    RecordingStream full;
    full.budget = 600;
    EXPECT_FALSE(CopyStream(full, source));
    // With a budget of 600 the second 512-byte write is cut to 88; the short write stops the copy
    // before a third block.
    EXPECT_EQ(2u, full.writes.size());
}

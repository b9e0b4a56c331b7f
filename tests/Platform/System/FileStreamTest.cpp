/*
 * Tests Win32FileStream over a POSIX file descriptor that the fixture opens on a file in a
 * temporary folder. They check reads in chunk sizes from one byte to past 65536, and seeks of each
 * origin made after reads. They also check that writes, reads and seeks move a single position,
 * and that AtEnd notices bytes appended by another writer. Access 1 opens the file read-only and
 * any other value read-write.
 */
#include "Platform/System/Win32FileStream.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>

using namespace Tavrin;

namespace {

// Bytes that differ from their neighbours, so a misplaced block shows.
std::string Pattern(std::size_t size)
{
    // Byte i is (7i + i/251) mod 256, so 0 gives 0, 1 gives 7 and 251 gives 222. The i/251 term
    // keeps the pattern from repeating every 256 bytes, so a block read from a wrong offset shows
    // up.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

class FileStreamTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& bytes)
    {
        std::string path = folder.Path() + "/data.bin";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    Win32FileStream Open(const std::string& path, int access)
    {
        // Access 1 means read-only and anything else means read-write. O_CLOEXEC keeps the
        // descriptor out of any process the tests start.
        int flags = access == 1 ? O_RDONLY : O_RDWR;
        return Win32FileStream(L"data", open(path.c_str(), flags | O_CLOEXEC), access);
    }

    TestSupport::TempFolder folder;
};

}

TEST_F(FileStreamTest, ReadsOfEverySizeGiveTheFileInOrder)
{
    const std::string bytes = Pattern(200000);
    const std::string path = Write(bytes);
    // Each chunk size reads the whole 200000 bytes. With 70000, for example, the reads give 70000,
    // 70000 and then 60000.
    for (unsigned chunk : {1u, 7u, 512u, 65535u, 65536u, 70000u})
    {
        Win32FileStream stream = Open(path, 1);
        EXPECT_EQ(200000u, stream.GetSize());
        std::string read;
        std::string buffer(chunk, '\0');
        while (!stream.AtEnd())
        {
            unsigned got = stream.Read(&buffer[0], chunk);
            ASSERT_GT(got, 0u) << "chunk " << chunk;
            // Only the final read may come back short.
            EXPECT_TRUE(got == chunk || read.size() + got == bytes.size()) << "short read before the end";
            read.append(buffer, 0, got);
            ASSERT_EQ(read.size(), stream.Tell());
        }
        EXPECT_EQ(bytes, read) << "chunk " << chunk;
        // Once the stream is at the end, a read gives 0 bytes.
        EXPECT_EQ(0u, stream.Read(&buffer[0], chunk));
        EXPECT_TRUE(stream.AtEnd());
    }
}

TEST_F(FileStreamTest, SeeksLandWhereAskedAfterReadingAhead)
{
    const std::string bytes = Pattern(100000);
    Win32FileStream stream = Open(Write(bytes), 1);
    char buffer[16];
    // This first read leaves the position at 16, so the first case, -8 from the current position,
    // lands at 8.
    ASSERT_EQ(16u, stream.Read(buffer, 16));
    struct Case
    {
        int origin;
        int offset;
        unsigned expected;
    };
    // Each case reads 16 bytes (fewer at the end) after its seek.
    const Case cases[] = {{SeekCurrent, -8, 8},         {SeekCurrent, 70000, 70024}, {SeekBegin, 3, 3},
                          {SeekEnd, -10, 99990},        {SeekCurrent, -99990, 10},   {SeekBegin, 65530, 65530},
                          {SeekCurrent, -200000, 65546}};
    // The cases trace as follows. From 16, going -8 gives 8 and the read leaves 24. Then +70000
    // gives 70024 and the read leaves 70040. From the begin, 3 gives 3. From the end, -10 gives
    // 99990 and only 10 bytes are left. Then -99990 brings it back to 10. From the begin, 65530
    // leaves 65546 after the read. Finally -200000 would go before the start, so the position
    // stays at 65546.
    for (const Case& c : cases)
    {
        stream.Seek(c.origin, c.offset);  // a seek before the start stays put
        ASSERT_EQ(c.expected, stream.Tell()) << c.origin << " " << c.offset;
        unsigned got = stream.Read(buffer, 16);
        // This is the number of bytes left from the position. At 99990 it is 10, so the read gives
        // 10 bytes and not 16.
        unsigned left = static_cast<unsigned>(bytes.size()) - c.expected;
        ASSERT_EQ(left < 16 ? left : 16u, got);
        EXPECT_EQ(bytes.substr(c.expected, got), std::string(buffer, got)) << "at " << c.expected;
        EXPECT_EQ(c.expected + got, stream.Tell());
    }
}

TEST_F(FileStreamTest, WritesReadsAndSeeksShareOnePosition)
{
    // The file starts empty and is opened read-write.
    Win32FileStream stream = Open(Write(""), 3);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(10u, stream.Write("0123456789", 10));
    EXPECT_EQ(10u, stream.Tell());
    EXPECT_EQ(10u, stream.GetSize());
    EXPECT_TRUE(stream.AtEnd());
    stream.Seek(SeekBegin, 2);
    char buffer[4];
    ASSERT_EQ(3u, stream.Read(buffer, 3));
    EXPECT_EQ("234", std::string(buffer, 3));
    // The 3-byte read from 2 leaves the position at 5. "ab" then overwrites bytes 5 and 6 in
    // place, and the file stays 10 bytes long.
    EXPECT_EQ(2u, stream.Write("ab", 2));
    EXPECT_EQ(7u, stream.Tell());
    // Seeking to the end puts the position at 10, so "!" is appended and the file grows to 11
    // bytes.
    stream.Seek(SeekEnd, 0);
    EXPECT_EQ(1u, stream.Write("!", 1));
    stream.Seek(SeekBegin, 0);
    char all[16];
    ASSERT_EQ(11u, stream.Read(all, 16));
    EXPECT_EQ("01234ab789!", std::string(all, 11));
}

TEST_F(FileStreamTest, AtEndSeesTheFileGrowBehindIt)
{
    const std::string path = Write("abc");
    Win32FileStream stream = Open(path, 1);
    char buffer[8];
    ASSERT_EQ(3u, stream.Read(buffer, 8));
    EXPECT_TRUE(stream.AtEnd());
    // A separate stream appends three bytes. AtEnd turning false shows that it does not rely on a
    // size taken when the file was opened.
    std::ofstream(path, std::ios::binary | std::ios::app) << "def";
    EXPECT_FALSE(stream.AtEnd());
    ASSERT_EQ(3u, stream.Read(buffer, 8));
    EXPECT_EQ("def", std::string(buffer, 3));
    EXPECT_EQ(6u, stream.Tell());
}

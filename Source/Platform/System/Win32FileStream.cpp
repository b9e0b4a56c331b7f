#include "Platform/System/Win32FileStream.h"

#include "Base/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Tavrin {

namespace {

unsigned Low32(long long value)
{
    return static_cast<unsigned>(static_cast<unsigned long long>(value) & 0xFFFFFFFFull);
}

}

Win32FileStream::Win32FileStream(const std::wstring& name, int descriptor, int access)
    : name(name),
      descriptor(descriptor),
      capabilities((static_cast<unsigned>(access) & 3) | StreamSeekable)
{
    off_t start = lseek(descriptor, 0, SEEK_CUR);
    position = start < 0 ? 0 : start;
    size = QuerySize();
    if (!(capabilities & StreamWritable))
        block.reset(new char[BlockSize]);
}

Win32FileStream::~Win32FileStream()
{
    if (descriptor < 0)
        return;
    // A file whose write fell short is not worth the wait of a flush: its writer throws it away.
    if (written && !failed)
        fsync(descriptor);
    close(descriptor);
}

long long Win32FileStream::QuerySize() const
{
    struct stat info;
    if (fstat(descriptor, &info) == 0)
        size = info.st_size;
    return size;
}

unsigned Win32FileStream::GetSize() const
{
    return Low32(QuerySize());
}

bool Win32FileStream::AtEnd() const
{
    // Short of the last size seen there is more to read; at it, the file may have grown since.
    return position >= size && position >= QuerySize();
}

unsigned Win32FileStream::ReadDescriptor(void* buffer, unsigned count)
{
    ssize_t n;
    do
        n = read(descriptor, buffer, count);
    while (n < 0 && errno == EINTR);
    return n > 0 ? static_cast<unsigned>(n) : 0;
}

unsigned Win32FileStream::Read(void* buffer, unsigned count)
{
    // Fills the whole request unless the file ends, as a single read of a regular file would.
    char* out = static_cast<char*>(buffer);
    unsigned done = 0;
    while (done < count)
    {
        unsigned wanted = count - done;
        if (blockAt < blockFill)
        {
            unsigned taken = std::min(wanted, blockFill - blockAt);
            std::memcpy(out + done, block.get() + blockAt, taken);
            blockAt += taken;
            done += taken;
            continue;
        }
        unsigned got;
        if (block && wanted < BlockSize)
        {
            blockAt = 0;
            blockFill = got = ReadDescriptor(block.get(), BlockSize);
        }
        else
        {
            got = ReadDescriptor(out + done, wanted);
            done += got;
        }
        if (got == 0)
            break;
    }
    position += done;
    if (position > size)
        size = position;
    return done;
}

unsigned Win32FileStream::ReadOptimized(const void*&, unsigned)
{
    throw TAVRIN_ERROR("Win32FileStream does not implement ReadOptimized.");
}

unsigned Win32FileStream::Write(const void* buffer, unsigned count)
{
    DropReadAhead();
    // Loops over partial writes so that a short count means a real failure (full disk).
    const char* data = static_cast<const char*>(buffer);
    unsigned done = 0;
    while (done < count)
    {
        ssize_t n = write(descriptor, data + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<unsigned>(n);
    }
    if (done > 0)
        written = true;
    if (done < count)
        failed = true;
    position += done;
    if (position > size)
        size = position;
    return done;
}

void Win32FileStream::DropReadAhead()
{
    if (blockAt == blockFill)
        return;
    blockAt = blockFill = 0;
    lseek(descriptor, position, SEEK_SET);
}

void Win32FileStream::Seek(int origin, int offset)
{
    long long base = origin == SeekEnd ? QuerySize() : origin == SeekCurrent ? position : 0;
    long long target = base + offset;
    if (target < 0)
        return;  // as lseek, which refuses and stays put
    blockAt = blockFill = 0;
    off_t reached = lseek(descriptor, target, SEEK_SET);
    if (reached >= 0)
        position = reached;
}

unsigned Win32FileStream::Tell() const
{
    return Low32(position);
}

}

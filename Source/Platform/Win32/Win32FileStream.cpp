/*
 * Wraps an open POSIX file descriptor as an IStream: reads, writes, seeks and sizes go straight to
 * read, write, lseek and fstat. Sizes and positions keep only their low 32 bits. The stream owns
 * the descriptor and, on destruction, fsyncs it if anything was written, then closes it.
 */
#include "Platform/Win32/Win32FileStream.h"

#include "Base/Errors.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Tavrin {

Win32FileStream::Win32FileStream(const std::wstring& name, int descriptor, int access)
    : name(name), descriptor(descriptor), capabilities((static_cast<unsigned>(access) & 3) | StreamSeekable)
{
}

Win32FileStream::~Win32FileStream()
{
    if (descriptor < 0)
        return;
    if (written)
        fsync(descriptor);
    close(descriptor);
}

unsigned Win32FileStream::GetSize() const
{
    struct stat info;
    // A failing fstat reports size 0.
    if (fstat(descriptor, &info) != 0)
        return 0;
    // Keeps the low 32 bits: a 5 GiB file (0x140000000 bytes) reports 0x40000000.
    return static_cast<unsigned>(static_cast<unsigned long long>(info.st_size) & 0xFFFFFFFFull);
}

bool Win32FileStream::AtEnd() const
{
    return Tell() >= GetSize();
}

unsigned Win32FileStream::Read(void* buffer, unsigned count)
{
    if (count == 0)
        return 0;
    ssize_t n;
    // Retries reads cut short by a signal; an error and the end of the file both return 0.
    do
        n = read(descriptor, buffer, count);
    while (n < 0 && errno == EINTR);
    return n > 0 ? static_cast<unsigned>(n) : 0;
}

unsigned Win32FileStream::ReadOptimized(const void*&, unsigned)
{
    throw TAVRIN_ERROR("Win32FileStream does not implement ReadOptimized.");
}

unsigned Win32FileStream::Write(const void* buffer, unsigned count)
{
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
    return done;
}

void Win32FileStream::Seek(int origin, int offset)
{
    int whence = origin == SeekEnd ? SEEK_END : origin == SeekCurrent ? SEEK_CUR : SEEK_SET;
    lseek(descriptor, offset, whence);
}

unsigned Win32FileStream::Tell() const
{
    off_t position = lseek(descriptor, 0, SEEK_CUR);
    // A failing lseek reports position 0, and positions past 4 GiB wrap the same way GetSize does.
    return position < 0 ? 0 : static_cast<unsigned>(static_cast<unsigned long long>(position) & 0xFFFFFFFFull);
}

}

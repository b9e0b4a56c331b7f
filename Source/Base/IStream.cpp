/*
 * Copies a stream's remaining bytes into another. An in-memory source is copied in one write
 * straight from its buffer, and any other source in 512-byte chunks.
 */
#include "Base/IStream.h"

namespace Tavrin {

bool CopyStream(IStream& destination, IStream& source)
{
    if (IStream::CanReadOptimized(source))
    {
        const void* data = nullptr;
        unsigned n = source.ReadOptimized(data, source.GetSize());
        // Nothing handed out means nothing is left to copy, which counts as success.
        if (n == 0)
            return true;
        return destination.Write(data, n) == n;
    }
    unsigned char buffer[512];
    while (!source.AtEnd())
    {
        unsigned n = source.Read(buffer, sizeof buffer);
        if (n == 0)
            return false;  // a failing device: never spin on it
        if (destination.Write(buffer, n) != n)
            return false;
    }
    return true;
}

}

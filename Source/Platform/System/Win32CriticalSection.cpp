/*
 * Makes the platform mutex, giving null rather than throwing when allocation fails.
 */
#include "Platform/System/Win32CriticalSection.h"

#include <new>

namespace Tavrin {

IMutex* CreateMutex()
{
    return new (std::nothrow) Win32CriticalSection();
}

}

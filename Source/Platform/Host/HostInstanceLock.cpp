// The single-instance lock.
#include "Platform/Host/HostTestHooks.h"
#include "Platform/Host/HostWindowState.h"

#include "Platform/Host/HostSystem.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Host {

struct LockRecord
{
    int fd;
};

std::string GetInstanceLockPath(const wchar_t* name)
{
    std::string folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        folder = runtime;
    else
        folder = "/tmp";
    std::string file;
    for (unsigned char c : ToUtf8(name ? name : L""))
        file += (std::isalnum(c) || c == '-' || c == '_' || c == '.') ? static_cast<char>(c) : '_';
    if (file.empty() || file[0] == '.')
        file.insert(file.begin(), '_');
    // A shared folder holds every user's locks.
    if (!(runtime && *runtime))
        file += "-" + std::to_string(static_cast<unsigned long>(getuid()));
    return folder + "/" + file + ".lock";
}

HANDLE CreateMutex(void*, bool, const wchar_t* name)
{
    unsigned long& lastError = TheWindowState().lastError;
    const std::string path = GetInstanceLockPath(name);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        lastError = static_cast<unsigned long>(errno);
        return nullptr;
    }
    auto* lock = new LockRecord{fd};
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Another holder: the first instance. Any other failure cannot tell; run anyway.
        lastError = (errno == EWOULDBLOCK) ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS;
        return lock;
    }
    // The holder's process id, for a person looking at the file.
    const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
    if (ftruncate(fd, 0) == 0)
    {
        const ssize_t written = write(fd, pid.data(), pid.size());
        (void)written;
    }
    lastError = ERROR_SUCCESS;
    return lock;
}

bool CloseHandle(HANDLE handle)
{
    if (!handle)
        return false;
    close(handle->fd);
    delete handle;
    return true;
}

}

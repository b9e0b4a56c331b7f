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
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Host {

struct LockRecord
{
    int fd;
    std::string path;
    int listener = -1;  // the holder's socket for later instances
};

namespace {

// The lock that this process holds and listens beside; one at a time.
LockRecord* listening = nullptr;

std::string SocketPath(const std::string& lockPath)
{
    return lockPath.substr(0, lockPath.size() - 5) + ".sock";  // in place of ".lock"
}

bool SocketAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    path.copy(address.sun_path, path.size());
    return true;
}

// Later instances ask the holder through a socket beside the lock file. The lock is held, so a
// socket file left there by a holder that died is stale.
void Listen(LockRecord& record)
{
    sockaddr_un address;
    const std::string path = SocketPath(record.path);
    if (!SocketAddress(path, address))
        return;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 4) != 0)
    {
        close(fd);
        return;
    }
    record.listener = fd;
    if (listening == nullptr)
        listening = &record;
}

// Only this user's own later instances may bring the window forward.
bool FromThisUser(int connection)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

}

namespace {

// A folder only this user can reach: a directory of the user's own that neither the group nor
// others may enter, read or write.
bool IsPrivateFolder(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// $XDG_RUNTIME_DIR when it is private; else <$TMPDIR or /tmp>/<file in lower case>-<uid>, made
// with mode 700 when missing and taken only when it is a private folder itself (never through a
// link). Empty, errno set, when there is none.
std::string LockFolder(const std::string& file)
{
    struct stat info;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && stat(runtime, &info) == 0 && IsPrivateFolder(info))
        return runtime;
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = (temporary && temporary[0] == '/') ? temporary : "/tmp";
    folder += '/';
    for (char c : file)
        folder += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    folder += "-" + std::to_string(static_cast<unsigned long>(getuid()));
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    if (lstat(folder.c_str(), &info) != 0)
        return std::string();
    if (!IsPrivateFolder(info))
    {
        errno = EACCES;
        return std::string();
    }
    return folder;
}

}

std::string GetInstanceLockPath(const wchar_t* name)
{
    std::string file;
    for (unsigned char c : ToUtf8(name ? name : L""))
        file += (std::isalnum(c) || c == '-' || c == '_' || c == '.') ? static_cast<char>(c) : '_';
    if (file.empty() || file[0] == '.')
        file.insert(file.begin(), '_');
    const std::string folder = LockFolder(file);
    return folder.empty() ? folder : folder + "/" + file + ".lock";
}

HANDLE CreateMutex(void*, bool, const wchar_t* name)
{
    unsigned long& lastError = TheWindowState().lastError;
    const std::string path = GetInstanceLockPath(name);
    if (path.empty())
    {
        lastError = static_cast<unsigned long>(errno);
        return nullptr;
    }
    // As the saves open their files: never through a link planted at the name, never blocking on
    // a FIFO there, and only a regular file of this user's with one link is locked and written.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        lastError = static_cast<unsigned long>(errno);
        return nullptr;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != geteuid())
    {
        close(fd);
        lastError = static_cast<unsigned long>(EACCES);
        return nullptr;
    }
    auto* lock = new LockRecord{fd, path};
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
    Listen(*lock);
    lastError = ERROR_SUCCESS;
    return lock;
}

bool ShowLockHolder(HANDLE handle)
{
    sockaddr_un address;
    if (!handle || !SocketAddress(SocketPath(handle->path), address))
        return false;
    // Not blocking: a holder that hangs with its queue full is not waited for.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const char request = 'S';
    const bool sent = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
                      send(fd, &request, 1, MSG_NOSIGNAL) == 1;
    close(fd);
    return sent;
}

void TakeShowRequests()
{
    if (listening == nullptr)
        return;
    bool asked = false;
    for (int connection; (connection = accept4(listening->listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
    {
        asked = asked || FromThisUser(connection);
        close(connection);
    }
    if (!asked)
        return;
    // As the system does for another process's SetForegroundWindow: the window comes back from
    // the task bar and to the front, and is active.
    for (WindowRecord* window : TheWindowState().windows)
        if (window->display)
        {
            ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
            SetForegroundWindow(window);
            break;
        }
}

bool CloseHandle(HANDLE handle)
{
    if (!handle)
        return false;
    if (handle->listener >= 0)
    {
        // Before the lock goes, so that the next holder's socket is never the one removed.
        unlink(SocketPath(handle->path).c_str());
        close(handle->listener);
    }
    if (listening == handle)
        listening = nullptr;
    close(handle->fd);
    delete handle;
    return true;
}

}

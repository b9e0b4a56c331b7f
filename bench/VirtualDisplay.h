#pragma once
// A real X display for the benchmarks that also measure there: TAVRIN_BENCH_DISPLAY when it names
// one, else a virtual one (Xvfb) started here on a free display number, and this program run
// again on it as a child with one argument. Without Xvfb the caller prints the reason and skips.
// Also the X server's own processor time, which the game's drawing costs on top of the game's.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

namespace VirtualDisplay {

// The process id of the X server of a display (":N", or "host:N.S" on this machine): the process
// that holds the display's socket (/tmp/.X11-unix/XN, as listed in /proc/net/unix, also in the
// abstract namespace), whether this program started it or not; -1 when none is found.
inline pid_t ServerProcess(const std::string& display)
{
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos)
        return -1;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(std::atoi(display.c_str() + colon + 1));
    std::set<std::string> sockets;
    std::ifstream table("/proc/net/unix");
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string number, references, protocol, flags, type, state, inode, name;
        if (fields >> number >> references >> protocol >> flags >> type >> state >> inode >> name &&
            (name == path || name == "@" + path))
            sockets.insert("socket:[" + inode + "]");
    }
    if (sockets.empty())
        return -1;
    std::error_code error;
    for (const auto& process : std::filesystem::directory_iterator("/proc", error))
    {
        const std::string pid = process.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code unreadable;
        for (const auto& fd : std::filesystem::directory_iterator(process.path() / "fd", unreadable))
        {
            std::error_code gone;
            if (sockets.count(std::filesystem::read_symlink(fd.path(), gone).string()))
                return static_cast<pid_t>(std::atol(pid.c_str()));
        }
    }
    return -1;
}

// Processor seconds a process has used, every thread, user and system (/proc/PID/stat);
// negative when it cannot be read.
inline double ProcessorSecondsOf(pid_t pid)
{
    if (pid <= 0)
        return -1.0;
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command's name is in parentheses and may hold spaces: the fields follow the last ')'.
    const size_t end = text.rfind(')');
    if (end == std::string::npos)
        return -1.0;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Fields 3 to 13 (state to cmajflt), then utime and stime, in clock ticks.
    for (int i = 3; i <= 13; ++i)
        fields >> field;
    if (!(fields >> utime >> stime))
        return -1.0;
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

class Display
{
public:
    // screen: Xvfb's screen, "WIDTHxHEIGHTx24".
    explicit Display(const char* screen)
    {
        if (const char* given = std::getenv("TAVRIN_BENCH_DISPLAY"); given && *given)
        {
            name = given;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0)
            return;
        server = fork();
        if (server == 0)
        {
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (server > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            name = ":" + number;
        else
            Stop();
    }
    ~Display() { Stop(); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The display's name (":N"), or empty when there is none.
    const std::string& Name() const { return name; }
    static const char* MissingReason() { return "no X display: Xvfb is not installed or did not start"; }

    // This program again with the argument, on the display under SDL's X11 driver, with the
    // environment given on top; its exit status, or -1 when it did not run to its end.
    int Run(const char* argument, const char* extraName = nullptr, const char* extraValue = nullptr) const
    {
        const pid_t child = fork();
        if (child == 0)
        {
            setenv("DISPLAY", name.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            if (extraName)
                setenv(extraName, extraValue, 1);
            // The game may have changed the working folder: the program by its own path.
            execl("/proc/self/exe", "bench", argument, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

private:
    void Stop()
    {
        if (server > 0)
        {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        server = -1;
    }

    std::string name;
    pid_t server = -1;
};

}

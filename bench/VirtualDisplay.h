#pragma once
// A real X display for the benchmarks that also measure there: TAVRIN_BENCH_DISPLAY when it names
// one, else a virtual one (Xvfb) started here on a free display number, and this program run
// again on it as a child with one argument. Without Xvfb the caller prints the reason and skips.
// Where the machine allows two cores or more, the server this starts runs on one and the game on
// another, as a player's X server usually runs; a server named by TAVRIN_BENCH_DISPLAY stays
// where it is. Also the X server's own processor time, which the game's drawing costs on top of
// the game's.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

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

// Processor seconds a process has used, every thread, user and system, to the nanosecond (its
// processor-time clock; /proc's figures count whole ticks of 10 ms); negative when it cannot be
// read.
inline double ProcessorSecondsOf(pid_t pid)
{
    clockid_t clock{};
    timespec now{};
    if (pid <= 0 || clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &now) != 0)
        return -1.0;
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Seconds of the wall clock, of this process's processor time (every thread) and of the X
// server's: a reading, or the difference of two. server is negative when it cannot be read.
struct Usage
{
    double wall = 0.0, process = 0.0, server = -1.0;

    // What the work cost the machine's processors: this process and the X server together.
    double WithServer() const { return process + std::max(server, 0.0); }
};

inline Usage ReadUsage(pid_t server)
{
    timespec process{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return {wall, double(process.tv_sec) + double(process.tv_nsec) * 1e-9, ProcessorSecondsOf(server)};
}

// What was used from start until now.
inline Usage UsageSince(const Usage& start, pid_t server)
{
    const Usage now = ReadUsage(server);
    return {now.wall - start.wall, now.process - start.process,
            start.server >= 0.0 && now.server >= 0.0 ? now.server - start.server : -1.0};
}

// The cores this process may run on, in order.
inline std::vector<int> AllowedCores()
{
    std::vector<int> cores;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int core = 0; core < CPU_SETSIZE; ++core)
            if (CPU_ISSET(core, &set))
                cores.push_back(core);
    return cores;
}

// Keeps the calling thread, and whatever it starts from then on, to one core.
inline bool PinToCore(int core)
{
    if (core < 0)
        return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

// Cores for the game and for the X server this program starts: with two cores or more allowed,
// the game on the last but one and the server on the last; with one, both on it. -1: unknown.
struct Placement
{
    int game = -1, server = -1;
};

inline Placement ChoosePlacement()
{
    const std::vector<int> cores = AllowedCores();
    if (cores.empty())
        return {};
    if (cores.size() == 1)
        return {cores[0], cores[0]};
    return {cores[cores.size() - 2], cores.back()};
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
            placement.server = -1;  // someone else's server: left where it runs
            return;
        }
        int fds[2];
        if (pipe(fds) != 0)
            return;
        server = fork();
        if (server == 0)
        {
            PinToCore(placement.server);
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
    // The game's core, or -1 when the cores could not be read.
    int GameCore() const { return placement.game; }

    // Where the game and the server run, for the log.
    std::string DescribePlacement() const
    {
        const std::string game = placement.game >= 0 ? "the game on core " + std::to_string(placement.game) : "";
        if (placement.server < 0)
            return game + (game.empty() ? "" : ", ") + "the X server where it was started";
        if (placement.server == placement.game)
            return game + " and the X server both (one core allowed)";
        return game + ", the X server on core " + std::to_string(placement.server);
    }

    // This program again with the argument, on the display under SDL's X11 driver, with the
    // environment given on top; its exit status, or -1 when it did not run to its end.
    int Run(const char* argument, const char* extraName = nullptr, const char* extraValue = nullptr) const
    {
        const pid_t child = fork();
        if (child == 0)
        {
            PinToCore(placement.game);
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

    Placement placement = ChoosePlacement();
    std::string name;
    pid_t server = -1;
};

// While it lives, the calling thread, and every process it starts, runs on the game's core of
// the display (for children started otherwise than by Display::Run).
class OnGameCore
{
public:
    explicit OnGameCore(const Display& display)
    {
        CPU_ZERO(&saved);
        pinned = sched_getaffinity(0, sizeof saved, &saved) == 0 && PinToCore(display.GameCore());
    }
    ~OnGameCore()
    {
        if (pinned)
            sched_setaffinity(0, sizeof saved, &saved);
    }
    OnGameCore(const OnGameCore&) = delete;
    OnGameCore& operator=(const OnGameCore&) = delete;

private:
    cpu_set_t saved;
    bool pinned = false;
};

}

#pragma once
// A real X display for the benchmarks that also measure there: TAVRIN_BENCH_DISPLAY when it names
// one, else a virtual one (Xvfb) started here on a free display number, and this program run
// again on it as a child with one argument. Without Xvfb the caller prints the reason and skips.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace VirtualDisplay {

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

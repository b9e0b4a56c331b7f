#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Tests run headless and private: SDL's dummy drivers, and a home of their own so that
// nothing touches the user's own folders. Set here rather than by a wrapper process, as
// each test runs in a process of its own.
int main(int argc, char** argv)
{
    const std::string home = TAVRIN_TEST_HOME;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home + "/Documents").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

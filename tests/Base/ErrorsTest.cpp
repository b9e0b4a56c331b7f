#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "Base/Errors.h"

using namespace Tavrin;

TEST(ErrorsTest, EngineErrorCarriesFileAndLine)
{
    const int line = __LINE__ + 3;
    try
    {
        throw TAVRIN_ERROR("Could not open the resource file.");
    }
    catch (const std::runtime_error& caught)
    {
        const engine_error* error = dynamic_cast<const engine_error*>(&caught);
        ASSERT_NE(nullptr, error);
        EXPECT_STREQ("Could not open the resource file.", error->what());
        EXPECT_EQ(std::string(__FILE__), error->GetFile());
        EXPECT_EQ(line, error->GetLine());
        EXPECT_TRUE(error->GetWideMessage().empty());
        engine_error copy = *error;
        EXPECT_EQ(line, copy.GetLine());
        EXPECT_STREQ(error->what(), copy.what());
    }
}

TEST(ErrorsTest, Win32ErrorAddsCodeAndSystemText)
{
    win32_error error("Window.cpp", 12, 5, "Could not create a window.");
    const std::string expectedStart = "Could not create a window. (Win32 Error 5)\n";
    const std::string message = error.what();
    ASSERT_EQ(0u, message.rfind(expectedStart, 0)) << message;
    EXPECT_EQ(std::string(std::strerror(5)), message.substr(expectedStart.size()));
    EXPECT_EQ(5u, error.GetErrorCode());
    EXPECT_EQ("Window.cpp", error.GetFile());
    EXPECT_EQ(12, error.GetLine());

    // A code the system has no text for ends after the bracket.
    EXPECT_STREQ("Failed (Win32 Error 4000000000)", win32_error("f", 1, 4000000000ul, "Failed").what());
}

TEST(ErrorsTest, ComErrorAddsHexCodeAndDescription)
{
    com_error error("Display.cpp", 40, static_cast<long>(static_cast<int>(0x80004005u)), "Could not create DirectDraw");
    EXPECT_STREQ("Could not create DirectDraw (HRESULT 0x80004005)\nUnspecified error.", error.what());
    EXPECT_EQ(static_cast<std::int32_t>(0x80004005u), error.GetResult());

    com_error unknown("a", 1, 0x123abcL, "Odd");
    EXPECT_STREQ("Odd (HRESULT 0x123abc)\nUnknown error", unknown.what());

    const engine_error& base = unknown;
    EXPECT_EQ(1, base.GetLine());
}

/*
 * Tests the engine's exception types. TAVRIN_ERROR throws an engine_error that records the file
 * and line and survives copying. win32_error adds the Windows code and its text, com_error adds
 * the HRESULT in hex with its description, and DescribeResult turns a wrapped Windows code back
 * into that code's text.
 */
#include <gtest/gtest.h>
#include <string>
#include "Base/Errors.h"

using namespace Tavrin;

TEST(ErrorsTest, EngineErrorCarriesFileAndLine)
{
    // Points at the throw line three lines below, so the lines in between must not change.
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
        // A narrow message leaves the wide message empty.
        EXPECT_TRUE(error->GetWideMessage().empty());
        engine_error copy = *error;
        EXPECT_EQ(line, copy.GetLine());
        EXPECT_STREQ(error->what(), copy.what());
    }
}

TEST(ErrorsTest, Win32ErrorAddsCodeAndWindowsText)
{
    win32_error error("Window.cpp", 12, 5, "Could not create a window.");
    // The text reads as the message, the code in parentheses, a line break, then the Windows text.
    EXPECT_STREQ("Could not create a window. (Win32 Error 5)\nAccess is denied.", error.what());
    EXPECT_EQ(5u, error.GetErrorCode());
    EXPECT_EQ("Window.cpp", error.GetFile());
    EXPECT_EQ(12, error.GetLine());

    // Windows' texts, not the C library's for the same number (50 is errno's EL2HLT text).
    const struct
    {
        unsigned long code;
        const char* message;
    } cases[] = {
        {0, "Failed (Win32 Error 0)\nThe operation completed successfully."},
        {50, "Failed (Win32 Error 50)\nThe request is not supported."},
        {183, "Failed (Win32 Error 183)\nCannot create a file when that file already exists."},
        {1400, "Failed (Win32 Error 1400)\nInvalid window handle."},
        {1407, "Failed (Win32 Error 1407)\nCannot find window class."},
        {1410, "Failed (Win32 Error 1410)\nClass already exists."},
        {9999, "Failed (Win32 Error 9999)\nUnknown error"},
        {4000000000ul, "Failed (Win32 Error 4000000000)\nUnknown error"},
    };
    // Unknown codes give "Unknown error", including 4000000000, which does not fit a signed 32-bit
    // value.
    for (const auto& c : cases)
        EXPECT_STREQ(c.message, win32_error("f", 1, c.code, "Failed").what()) << c.code;
}

TEST(ErrorsTest, ComErrorAddsHexCodeAndDescription)
{
    // Going through int first turns 0x80004005 into the negative long the constructor expects.
    com_error error("Display.cpp", 40, static_cast<long>(static_cast<int>(0x80004005u)), "Could not create DirectDraw");
    EXPECT_STREQ("Could not create DirectDraw (HRESULT 0x80004005)\nUnspecified error.", error.what());
    EXPECT_EQ(static_cast<std::int32_t>(0x80004005u), error.GetResult());

    // A Windows code wrapped as an HRESULT reads as the Windows code.
    EXPECT_EQ("The parameter is incorrect.", DescribeResult(static_cast<long>(static_cast<int>(0x80070057u))));
    // 0x80070032 wraps Windows code 0x32, which is 50, so it gives the same text as the
    // win32_error case for 50.
    EXPECT_EQ("The request is not supported.", DescribeResult(static_cast<long>(static_cast<int>(0x80070032u))));
    // 0x270F is 9999, an unknown Windows code.
    EXPECT_EQ("Unknown error", DescribeResult(static_cast<long>(static_cast<int>(0x8007270Fu))));

    com_error unknown("a", 1, 0x123abcL, "Odd");
    // A positive result prints in lowercase hex without leading zeros.
    EXPECT_STREQ("Odd (HRESULT 0x123abc)\nUnknown error", unknown.what());

    const engine_error& base = unknown;
    EXPECT_EQ(1, base.GetLine());
}

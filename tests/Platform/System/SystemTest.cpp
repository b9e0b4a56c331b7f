/*
 * Checks the platform layer's date formatting, shell-open filtering, headless error messages and
 * text conversion with GoogleTest. The date tests run under the DateTimeTest fixture, which pins
 * TZ to UTC and the locale to "C" so the expected strings do not depend on the machine. The
 * shell-open test writes a real file into a temporary folder, so the existing-path cases can pass
 * while a missing sibling path fails. The message-box test needs a process with no display and
 * captures standard error around each call.
 */
#include "Platform/System/System.h"
#include "Base/Utf8.h"
#include "Platform/Host/HostSystem.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using TestSupport::TempFolder;

// Runs the date tests in UTC and the "C" locale, restoring the zone afterwards.
class DateTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pointer from getenv may be invalidated by the setenv below, so its text is copied
        // into oldZone before TZ changes.
        const char* zone = std::getenv("TZ");
        // An unset TZ is remembered apart from an empty one, so TearDown can unset it instead of
        // leaving an empty zone behind.
        hadZone = zone != nullptr;
        if (hadZone)
            oldZone = zone;
        setenv("TZ", "UTC", 1);
        // tzset makes the C library reread TZ; without it, time conversions could keep the zone
        // read earlier.
        tzset();
        std::setlocale(LC_ALL, "C");
    }
    void TearDown() override
    {
        if (hadZone)
            setenv("TZ", oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        // Reread after restoring so later tests in the process see the original zone.
        tzset();
    }

private:
    bool hadZone = false;
    std::string oldZone;
};

TEST_F(DateTimeTest, ZeroIsTheStartOf1970)
{
    Tavrin::DateTime zero;
    EXPECT_EQ(0, zero.Get());
    // The expected date is two-digit month/day/year and the time is 24-hour hours:minutes;
    // FormatDateTime joins the two with one space.
    EXPECT_EQ(L"01/01/70", Tavrin::FormatDate(zero));
    EXPECT_EQ(L"00:00", Tavrin::FormatTime(zero));
    EXPECT_EQ(L"01/01/70 00:00", Tavrin::FormatDateTime(zero));
}

TEST_F(DateTimeTest, NegativeAndLateValues)
{
    // Sixty seconds before the epoch reads 23:59 on the last day of 1969 in UTC, so negative
    // values are formatted, not clamped to zero.
    Tavrin::DateTime value(-60);
    EXPECT_EQ(L"12/31/69 23:59", Tavrin::FormatDateTime(value));
    value.Set(2147483647);  // 19 January 2038, 03:14:07
    // Seconds are not shown, so 03:14:07 prints as 03:14.
    EXPECT_EQ(L"01/19/38 03:14", Tavrin::FormatDateTime(value));
    value.SetZero();
    EXPECT_EQ(0, value.Get());
    std::time_t now = std::time(nullptr);
    // Now is compared with time() within two seconds, to allow for the clock ticking between the
    // two reads.
    EXPECT_LE(std::abs(static_cast<long long>(Tavrin::DateTime::Now().Get()) - now), 2);
}

TEST(ShellOpenTest, OnlyWebAddressesAndExistingFilesPass)
{
    TempFolder temp;
    std::string file = temp.Path() + "/picture.png";
    std::ofstream(file) << "x";
    std::wstring wideFile = temp.WidePath() + L"/picture.png";

    struct
    {
        std::wstring target;
        bool allowed;
    } cases[] = {
        {L"http://example.com/", true},
        {L"HTTPS://example.com/a?b=c", true},
        {wideFile, true},
        {temp.WidePath(), true},
        {L"http://", false},
        {L"ftp://example.com/", false},
        {L"file:///etc/passwd", false},
        {L"javascript:alert(1)", false},
        {L"--help", false},
        {L"; rm -rf ~", false},
        {L"http://example.com/\nsecond", false},
        {L"http://a b", false},
        {temp.WidePath() + L"/missing.png", false},
        {L"", false},
    };
    // On failure the target is printed as UTF-8 so the failing case can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(c.allowed, Host::IsShellOpenAllowed(c.target)) << Tavrin::WideToUtf8(c.target);

    // A refused target starts nothing and does not throw.
    EXPECT_FALSE(Host::ShellOpen(L"ftp://example.com/"));
    Tavrin::ShellOpen(L"ftp://example.com/", L"");
}

TEST(ShowErrorMessageTest, HeadlessGoesToStandardErrorWithoutBlocking)
{
    // ASSERT stops the test when a display exists, since a real dialog would block waiting for
    // input.
    ASSERT_FALSE(Host::CanShowMessageBox()) << "tests run without a display";
    testing::internal::CaptureStderr();
    Tavrin::ShowErrorMessage(L"Resources failed to load.", L"Strutvale");
    std::string output = testing::internal::GetCapturedStderr();
    // Headless output is expected as the caption, a colon and a space, then the text.
    EXPECT_NE(std::string::npos, output.find("Strutvale: Resources failed to load.")) << output;

    const Host::MessageBoxButton buttons[] = {{3, L"Abort"}, {4, L"Retry"}, {5, L"Ignore"}};
    testing::internal::CaptureStderr();
    // With no display the call is expected to return the last argument, 5, which here is the id of
    // the Ignore button, without waiting for input.
    EXPECT_EQ(5, Host::ShowMessageBox(L"text", L"caption", Host::MessageBoxIconError, buttons, 3, 5));
    // The captured text is discarded; this call only ends the capture begun above.
    testing::internal::GetCapturedStderr();
}

TEST(TextConversionTest, WidenAndConvert)
{
    // The length argument limits how many chars are widened, so 2 keeps "ab"; a null pointer gives
    // an empty string.
    EXPECT_EQ(L"ab", Tavrin::ToWide("abc", 2));
    EXPECT_EQ(L"abc", Tavrin::ToWide("abc"));
    EXPECT_EQ(L"", Tavrin::ToWide(nullptr));
    // WidenBytes maps each byte to the code point of the same value, so bytes above 0x7F become
    // U+0080 to U+00FF instead of being read as UTF-8.
    EXPECT_EQ(std::wstring(L"a\u00e9\u00ff"), Tavrin::WidenBytes(std::string("a\xe9\xff")));
    // With an explicit length, embedded null bytes are kept.
    EXPECT_EQ(std::wstring(L"a\0b", 3), Tavrin::WidenBytes("a\0b", 3));

    std::wstring text = L"Caf\u00e9 \U0001F600";
    EXPECT_EQ("Caf\xc3\xa9 \xf0\x9f\x98\x80", Tavrin::WideToUtf8(text));
    EXPECT_EQ(text, Tavrin::Utf8ToWide(Tavrin::WideToUtf8(text)));
    std::string raw = "bad\xff\xc3";
    // Invalid UTF-8 bytes are expected to survive a round trip through wide text unchanged.
    EXPECT_EQ(raw, Tavrin::WideToUtf8(Tavrin::Utf8ToWide(raw)));
    // What UTF-8 cannot hold (a lone surrogate, a value past U+10FFFF) is written as U+FFFD, so
    // the text stays readable; the host's names are the same codec.
    const std::wstring unencodable{wchar_t(0xD800), L'x', wchar_t(0x110000)};
    EXPECT_EQ("\xef\xbf\xbdx\xef\xbf\xbd", Tavrin::WideToUtf8(unencodable));
    EXPECT_EQ(Tavrin::WideToUtf8(unencodable), Host::ToUtf8(unencodable));
    EXPECT_EQ(text, Host::FromUtf8(Host::ToUtf8(text)));
}

}

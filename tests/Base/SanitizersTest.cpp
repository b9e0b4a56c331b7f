#include "Base/Sanitizers.h"

#include <gtest/gtest.h>

// The build tree passes what it was configured with (tests/CMakeLists.txt); the header must
// tell the same under either compiler, or every allowance a sanitized build needs is lost.
TEST(Sanitizers, TheHeaderTellsWhatTheTreeWasConfiguredWith)
{
    EXPECT_EQ(TAVRIN_TEST_CONFIGURED_ADDRESS_SANITIZER != 0, Tavrin::AddressSanitizerBuild);
    EXPECT_EQ(TAVRIN_TEST_CONFIGURED_THREAD_SANITIZER != 0, Tavrin::ThreadSanitizerBuild);
    EXPECT_EQ(Tavrin::AddressSanitizerBuild || Tavrin::ThreadSanitizerBuild, Tavrin::SanitizedBuild);
    // The macros, for #if, agree with the constants.
    EXPECT_EQ(TAVRIN_ADDRESS_SANITIZER, int(Tavrin::AddressSanitizerBuild));
    EXPECT_EQ(TAVRIN_THREAD_SANITIZER, int(Tavrin::ThreadSanitizerBuild));
    EXPECT_EQ(TAVRIN_SANITIZED_BUILD, int(Tavrin::SanitizedBuild));
}

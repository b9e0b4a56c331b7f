/*
 * Checks BaseApplication's global registration and its defaults. Each new BaseApplication becomes
 * the registered one, and deleting one clears the registration only while it is still registered.
 * The defaults are placeholder info texts, a single instance and an 800 by 600 window, and the
 * default hooks run in order without a platform.
 */
#include "Application/Application.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

TEST(ApplicationTest, RegistrationFollowsTheLatestObject)
{
    EXPECT_FALSE(Tavrin::HasApplication());
    EXPECT_EQ(nullptr, Tavrin::GetApplication());
    auto* first = new Tavrin::BaseApplication;
    EXPECT_EQ(first, Tavrin::GetApplication());
    auto* second = new Tavrin::BaseApplication;
    EXPECT_EQ(second, Tavrin::GetApplication());
    delete first;  // no longer registered: leaves the pointer alone
    EXPECT_EQ(second, Tavrin::GetApplication());
    delete second;
    EXPECT_FALSE(Tavrin::HasApplication());
}

TEST(ApplicationTest, Defaults)
{
    Tavrin::BaseApplication application;
    const Tavrin::ApplicationInfo& info = application.GetInfo();
    EXPECT_STREQ(L"[Company Name]", info.companyName);
    EXPECT_STREQ(L"[Product Name]", info.productName);
    EXPECT_STREQ(L"[User Version]", info.userVersion);
    EXPECT_STREQ(L"[Full Version]", info.fullVersion);
    EXPECT_EQ(L'[', info.legalNotice[0]);
    EXPECT_TRUE(application.IsSingleInstance());

    const Tavrin::WindowMode& mode = application.GetDisplayMode();
    EXPECT_EQ(1, mode.mode);
    EXPECT_EQ(2, mode.sizingPolicy);
    EXPECT_EQ(800, mode.width);
    EXPECT_EQ(600, mode.height);

    // The hooks are called in the order the loop uses them; passing means none of them throws or
    // crashes without a platform.
    application.Init();
    application.Update(0.02f);
    application.Draw();
    application.OnModeChanged();
    application.Shutdown();
}

}

/*
 * Checks that an ObjectHandle finds an object of the current application mode by label or by key.
 * It expects null when the object is missing, exists only in another mode, or is not of the
 * handle's class.
 */
#include "Application/ApplicationMode.h"
#include "Application/Looper.h"
#include "Framework/Object.h"
#include "Framework/ObjectHandle.h"

#include <gtest/gtest.h>

using namespace Tavrin;

namespace {

// A minimal object whose GetName returns the label given at construction, so lookups by name have
// something to match.
class Named : public Object
{
public:
    explicit Named(const char* name) : name(name) {}
    Label GetName() const override { return name; }

private:
    Label name;
};

class Special : public Named
{
public:
    using Named::Named;
};

}

TEST(ObjectHandleTest, FindsByNameOrKeyInTheCurrentModeOnly)
{
    ApplicationMode below;
    ApplicationMode overlay;
    ObjectKey specialKey = below.Add(new Special("SCORE_MANAGER"));
    ObjectKey plainKey = below.Add(new Named("PLAIN"));
    overlay.Add(new Named("OVERLAY_ONLY"));

    {
        ScopedCurrentMode current(&below);
        // The label is lower case while the object was added as SCORE_MANAGER, so the name match
        // is expected to ignore case.
        EXPECT_NE(nullptr, ObjectHandle<Special>(Label("score_manager")).Get());
        EXPECT_NE(nullptr, ObjectHandle<Object>("PLAIN").Get());
        EXPECT_EQ(nullptr, ObjectHandle<Special>("PLAIN").Get()) << "another class";
        EXPECT_EQ(nullptr, ObjectHandle<Object>("MISSING").Get());
        EXPECT_EQ(nullptr, ObjectHandle<Object>("OVERLAY_ONLY").Get());
        ObjectHandle<Special> byKey(specialKey);
        ASSERT_TRUE(byKey);
        EXPECT_EQ(specialKey, byKey->GetKey());
        EXPECT_EQ(nullptr, ObjectHandle<Special>(plainKey).Get());
        EXPECT_EQ(nullptr, ObjectHandle<Object>(NoObjectKey).Get());
    }
    {
        ScopedCurrentMode current(&overlay);
        EXPECT_EQ(nullptr, ObjectHandle<Object>("SCORE_MANAGER").Get()) << "the mode below is not seen";
        EXPECT_NE(nullptr, ObjectHandle<Named>("OVERLAY_ONLY").Get());
    }
}

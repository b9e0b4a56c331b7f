/*
 * Tests value resources read from the Values file among the Framework fixtures: scalars, colours,
 * arrays, lookups by type and by name in any letter case, the errors for missing required values,
 * and loading again after a broken document. The suite builds the file system and loads the file
 * once in SetUpTestSuite; every test then reads from the shared ResourceManager singleton through
 * ValueHandle<T>. TearDownTestSuite deletes the manager before the file system and scratch folder
 * it read through.
 */
#include "Framework/ResourceManager.h"
#include "Framework/ValueHandle.h"
#include "Framework/ValueResourceFactories.h"
#include "Base/MemoryStream.h"
#include "TestFileSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

class ValueResourcesTest : public ::testing::Test
{
protected:
    // The scratch folder backs the user partition and the fixtures the data partition; the
    // factories are registered before LoadFile so the file's value elements can be read.
    static void SetUpTestSuite()
    {
        user = new FrameworkTest::ScratchFolder();
        files = new FrameworkTest::TestFileSystem(FrameworkTest::Widen(FrameworkTest::DataPath("resources")),
                                                  user->WidePath());
        RegisterValueResourceFactories();
        ResourceManager::Instance().LoadFile(L"Values");
    }
    // The manager goes first, ahead of the file system and the folder it was built over.
    static void TearDownTestSuite()
    {
        delete &ResourceManager::Instance();
        delete files;
        delete user;
    }

    static FrameworkTest::ScratchFolder* user;
    static FrameworkTest::TestFileSystem* files;
};

// Created and freed only by the suite hooks, so every test shares one loaded file.
FrameworkTest::ScratchFolder* ValueResourcesTest::user = nullptr;
FrameworkTest::TestFileSystem* ValueResourcesTest::files = nullptr;

// Converts 0 to 255 channels to the 0 to 1 floats ColorF holds, so 128 becomes about 0.502.
ColorF Bytes(int r, int g, int b, int a)
{
    return ColorF(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// Compares each channel on its own, naming the colour in any failure.
void ExpectColor(const ColorF& expected, const ColorF& actual, const char* name)
{
    EXPECT_FLOAT_EQ(expected.r, actual.r) << name;
    EXPECT_FLOAT_EQ(expected.g, actual.g) << name;
    EXPECT_FLOAT_EQ(expected.b, actual.b) << name;
    EXPECT_FLOAT_EQ(expected.a, actual.a) << name;
}

}

TEST_F(ValueResourcesTest, ScalarsAndTheirDefaults)
{
    // name / value held
    EXPECT_TRUE(ValueHandle<bool>("FlagTrue").GetValue());
    // Flags other than FlagTrue read false; Truncated yields 3, and entries with no value or a
    // non-numeric one yield 0.
    EXPECT_FALSE(ValueHandle<bool>("FlagOne").GetValue());
    EXPECT_FALSE(ValueHandle<bool>("FlagUpper").GetValue());
    EXPECT_EQ(42, ValueHandle<int>("Count").GetValue());
    EXPECT_EQ(3, ValueHandle<int>("Truncated").GetValue());
    EXPECT_EQ(0, ValueHandle<int>("NoValue").GetValue());
    EXPECT_FLOAT_EQ(2.5f, ValueHandle<float>("Speed").GetValue());
    EXPECT_FLOAT_EQ(0.0f, ValueHandle<float>("NotANumber").GetValue());
    // The quotes and the ampersand survive the read into the wide string.
    EXPECT_EQ(L"Hello, \"world\" & all", ValueHandle<std::wstring>("Greeting").GetValue());
    EXPECT_EQ(L"", ValueHandle<std::wstring>("Empty").GetValue());
    // Vectors and rectangles compare as whole values, all components at once.
    EXPECT_EQ(Vector2<float>(10.0f, -4.5f), ValueHandle<Vector2<float>>("Origin").GetValue());
    EXPECT_EQ(Rect<float>(1, 2, 300, 200), ValueHandle<Rect<float>>("Window").GetValue());
}

TEST_F(ValueResourcesTest, Colours)
{
    struct Case
    {
        const char* name;
        ColorF expected;
    };
    const Case cases[] = {
        {"HalfRed", Bytes(255, 0, 0, 128)},   {"ShortHex", ColorF(0, 0, 0, 1)},  // not 9 characters: opaque black
        {"Channels", ColorF(0.5f, 1, 1, 1)},  // float channels, 1.0 when absent
        {"BadDigits", Bytes(0, 0, 255, 255)},  // non-hex digits count as 0
        {"Bytes", Bytes(255, 128, 255, 255)},  // integer channels, 255 when absent
        {"Wrapped", Bytes(0, 255, 0, 128)},  // low 8 bits: 256 -> 0, -1 -> 255
    };
    for (const Case& c : cases)
    {
        ValueHandle<ColorF> colour(c.name);
        // ASSERT ends the test at the first colour that is not found.
        ASSERT_TRUE(colour) << c.name;
        ExpectColor(c.expected, colour.GetValue(), c.name);
    }
}

TEST_F(ValueResourcesTest, ArraysTakeEveryNestedStartElement)
{
    EXPECT_EQ((std::vector<bool>{true, false, false}), ValueHandle<std::vector<bool>>("Flags").GetValue());
    EXPECT_EQ((std::vector<int>{1, -2, 3}), ValueHandle<std::vector<int>>("Numbers").GetValue());
    EXPECT_EQ((std::vector<float>{0.25f, 0.75f}), ValueHandle<std::vector<float>>("Weights").GetValue());
    EXPECT_EQ((std::vector<std::wstring>{L"one", L""}), ValueHandle<std::vector<std::wstring>>("Words").GetValue());
    EXPECT_EQ((std::vector<Vector2<float>>{{1, 2}, {3, 4}}),
              ValueHandle<std::vector<Vector2<float>>>("Path").GetValue());
    EXPECT_EQ((std::vector<Rect<float>>{{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 3}}),
              ValueHandle<std::vector<Rect<float>>>("Boxes").GetValue())
        << "a child nested in another child is an item too";
    std::vector<ColorF> palette = ValueHandle<std::vector<ColorF>>("Palette").GetValue();
    // Each palette must hold exactly two items before it is indexed.
    ASSERT_EQ(2u, palette.size());
    ExpectColor(ColorF(0, 1, 0, 1), palette[0], "Palette[0]");
    ExpectColor(ColorF(0, 0, 1, 0.5f), palette[1], "Palette[1]");
    std::vector<ColorF> bytePalette = ValueHandle<std::vector<ColorF>>("BytePalette").GetValue();
    ASSERT_EQ(2u, bytePalette.size());
    ExpectColor(ColorF(0, 0, 0, 1), bytePalette[0], "BytePalette[0]");
    ExpectColor(ColorF(1, 1, 1, 0), bytePalette[1], "BytePalette[1]");
    // An array with no items still makes a valid handle, holding an empty vector.
    ValueHandle<std::vector<int>> none("NoItems");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none.GetValue().empty());
}

TEST_F(ValueResourcesTest, HandlesAreEmptyForMissingNamesAndOtherTypes)
{
    // A handle matches only the exact type stored: no numeric conversion and no mixing of scalars
    // and arrays.
    EXPECT_FALSE(ValueHandle<float>("Count")) << "no conversion from int";
    EXPECT_FALSE(ValueHandle<int>("Speed"));
    EXPECT_FALSE(ValueHandle<std::vector<int>>("Count"));
    EXPECT_FALSE(ValueHandle<int>("Numbers"));
    EXPECT_FALSE(ValueHandle<int>("NoSuchValue"));
    EXPECT_EQ(nullptr, ValueHandle<int>("NoSuchValue").Get());
    // Lookup ignores letter case for both Label and std::string names.
    EXPECT_TRUE(ValueHandle<int>(Label("count"))) << "names ignore letter case";
    EXPECT_TRUE(ValueHandle<int>(std::string("COUNT")));
}

TEST_F(ValueResourcesTest, MissingRequiredValueThrowsNamingValueAndType)
{
    struct Case
    {
        std::function<void()> fetch;
        std::string message;
    };
    // Names are labels: the text is the spelling the process met first.
    auto missing = [](const char* name, const char* type) {
        // Builds the expected text from the label's stored spelling, since Label may give back a
        // different case than the text passed in.
        return "Missing value resource \"" + std::string(Label(name).GetText()) + "\" (" + type + ")";
    };
    // Two names are missing outright and "Count" exists only as an int; each message names the
    // type that was asked for.
    const Case cases[] = {
        {[] { ValueHandle<float>("LevelEndDelay").GetValue(); }, missing("LevelEndDelay", "float")},
        {[] { ValueHandle<float>("Count").GetValue(); }, missing("Count", "float")},
        {[] { ValueHandle<std::vector<Vector2<float>>>("Spots").GetValue(); }, missing("Spots", "vector2farray")},
        {[] { ValueHandle<std::wstring>("Title").GetValue(); }, missing("Title", "string")},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.fetch();
            // Reached only if GetValue returned without throwing.
            ADD_FAILURE() << "no exception for " << c.message;
        }
        catch (const engine_error& error)
        {
            EXPECT_EQ(c.message, error.what());
        }
    }
}

namespace {

TEST_F(ValueResourcesTest, ArrayCutShortByBrokenXmlLeavesNothingForTheNextArray)
{
    ResourceManager& manager = ResourceManager::Instance();
    // Enough items that the reader hands some to the factory before it meets the bad end tag.
    std::string broken = "<resources><intarray name=\"CutShort\">";
    for (int i = 0; i < 500; ++i)
        broken += "<i value=\"7\"/>";
    // </resources> closes the document while the intarray is still open, so Load throws xml_error.
    broken += "</resources>";
    ReadOnlyMemoryStream brokenStream(L"CutShort", broken.data(), unsigned(broken.size()));
    EXPECT_THROW(manager.Load(&brokenStream, L"CutShort"), xml_error);

    const std::string good =
        "<resources><intarray name=\"AfterCut\"><i value=\"1\"/><i value=\"2\"/></intarray></resources>";
    ReadOnlyMemoryStream goodStream(L"AfterCut", good.data(), unsigned(good.size()));
    manager.Load(&goodStream, L"AfterCut");
    // dynamic_cast yields nullptr if the name is missing or holds another type.
    auto* array = dynamic_cast<Internal::ValueWrapper<std::vector<int>>*>(manager.Find("AfterCut"));
    ASSERT_NE(nullptr, array);
    // Exactly {1, 2}: nothing left over from the broken load reached this array.
    EXPECT_EQ((std::vector<int>{1, 2}), array->value);
}

}

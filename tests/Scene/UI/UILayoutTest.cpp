/*
 * Loads an XML resource document through ResourceManager, with test factories for image lists,
 * fonts and images, and checks the Layout resources it defines. The "everything" layout is read
 * element by element, instantiated into scope.mode at a scaled screen size, drawn and driven, and
 * then removed. The "broken" layout refers to missing resources and must still build objects, and
 * "zero" has bad screen sizes. The fixture registers every factory before Load and deletes the
 * manager instance in its destructor. ParseLayoutColor is tested on its own with table cases.
 */
#include "Base/XMLReader.h"
#include "Framework/ResourceDescriptor.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Base/MemoryStream.h"
#include "Scene/UI/BackgroundObject.h"
#include "Scene/UI/ButtonObject.h"
#include "Scene/UI/CheckBoxObject.h"
#include "Scene/UI/ImageSpriteObject.h"
#include "Scene/UI/Layout.h"
#include "Scene/UI/ListObject.h"
#include "Scene/UI/NineBrushObject.h"
#include "Scene/UI/RadioButtonObject.h"
#include "Scene/UI/ScrollBarObject.h"
#include "Scene/UI/SliderObject.h"
#include "Scene/UI/TextEditObject.h"
#include "Scene/UI/TextSpriteObject.h"
#include "Scene/UI/ThreeBrushObject.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Tavrin;
using namespace UITest;

namespace {

// "testlist" count/width/height, "testfont", "testimage" width/height: resources for layouts.
class TestListFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& file, const Label& name, const XMLElement& element,
                                XMLElementReader&) override
    {
        // Builds an image list from the count, width and height attributes, which default to 1, 8
        // and 8.
        auto* list = new ResourceWrapper<ImageList>(file, name, element);
        FillList(*list, element.GetInt(L"count", 1), element.GetInt(L"width", 8), element.GetInt(L"height", 8));
        return list;
    }
};

class TestFontFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& file, const Label& name, const XMLElement& element,
                                XMLElementReader&) override
    {
        return new ResourceWrapper<TestFont>(file, name, element);
    }
};

class TestImageFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& file, const Label& name, const XMLElement& element,
                                XMLElementReader&) override
    {
        // The width and height attributes default to 4.
        return new ResourceWrapper<Image>(file, name, element, element.GetInt(L"width", 4),
                                          element.GetInt(L"height", 4));
    }
};

// Test data: "everything" has one element of each kind plus a nested button, a capitalised Button,
// an unknown sprite and stray text; every resource "broken" refers to is named "nope" and is never
// defined.
const char* const Resources = R"(<resources>
  <testlist name="nine" count="9" width="4" height="6"/>
  <testlist name="states" count="5" width="20" height="10"/>
  <testlist name="checks" count="10" width="10" height="10"/>
  <testlist name="three" count="3" width="4" height="8"/>
  <testlist name="arrows" count="4" width="12" height="16"/>
  <testfont name="small"/>
  <testimage name="pic" width="10" height="10"/>
  <layout name="everything" screenWidth="400" screenHeight="300">
    <background name="bg" images="nine" x="0" y="0" width="400" height="300" layer="-1"/>
    <textedit name="edit" fieldImages="nine" cursorImage="pic" font="small" color="#0000FFff"
              x="10" y="10" width="100" maxCharacters="8" maxStringWidth="60"/>
    <list name="list" images="nine" font="small" textColor="#ff000080" selectedTextColor="ff0000"
          x="10" y="40" width="100" height="50">
      <button name="ok" images="states" keyCode="F1" x="200" y="10" layer="3"/>
    </list>
    <scrollbar name="Bar" channelImages="three" upArrowImages="arrows" downArrowImages="arrows"
               x="150" y="10" height="100"/>
    <slider name="slide" channelImages="three" thumbImages="states" x="10" y="120" width="100"
            alphaSensitivity="0"/>
    <checkbox name="check" images="checks" text="Sound" font="small" x="10" y="140"/>
    <radiobutton name="r1" group="g" images="states" x="10" y="160"/>
    <radiobutton group="g" images="states" x="40" y="160"/>
    <textsprite name="title" text="Hi" font="small" halign="centre" valign="bottom" mode="dropshadow"
                x="300" y="20"/>
    <imagesprite name="picture" src="pic" halign="right" flipH="true" flipV="true" x="300" y="100"
                 visible="false"/>
    <ninebrush name="panel" images="nine" x="200" y="150" width="50" height="40"/>
    <threebrush name="bar3" images="three" x="200" y="200" width="60"/>
    <Button name="capital" images="states"/>
    <sprite name="unknown"/>
    text is ignored
  </layout>
  <layout name="broken">
    <background images="nope"/>
    <textedit fieldImages="nope" font="nope" width="50"/>
    <list images="nope" font="nope" width="50" height="50"/>
    <scrollbar channelImages="nope" upArrowImages="nope" downArrowImages="nope" height="50"/>
    <slider channelImages="nope" thumbImages="nope" width="50"/>
    <checkbox images="nope" text="x" font="nope"/>
    <button images="nope" text="x" font="nope"/>
    <radiobutton images="nope" group="g"/>
    <textsprite text="x" font="nope"/>
    <imagesprite src="nope"/>
    <ninebrush images="nope"/>
    <threebrush images="nope"/>
  </layout>
  <layout name="zero" screenWidth="0" screenHeight="-5"/>
</resources>)";

class UILayoutTest : public ::testing::Test
{
protected:
    UILayoutTest()
    {
        // Factories are registered before Load so that the layout, testlist, testfont and
        // testimage tags can be read.
        RegisterLayoutResourceFactory();
        ResourceManager& manager = ResourceManager::Instance();
        manager.RegisterFactory(L"testlist", new TestListFactory());
        manager.RegisterFactory(L"testfont", new TestFontFactory());
        manager.RegisterFactory(L"testimage", new TestImageFactory());
        MemoryStream stream(L"UILayouts");
        stream.Write(Resources, unsigned(std::strlen(Resources)));
        // Rewinds after writing so Load reads from the start.
        stream.Seek(SeekBegin, 0);
        manager.Load(&stream, L"UILayouts");
    }
    ~UILayoutTest() override { delete &ResourceManager::Instance(); }

    template <typename T>
    T* Named(const char* name)
    {
        // Returns nullptr when no object has that name or it is of another type.
        return dynamic_cast<T*>(scope.mode.FindByName(name));
    }

    ModeScope scope;
};

}

TEST_F(UILayoutTest, ReadsEveryKindAndInstantiatesThemScaled)
{
    Layout* layout = ResourceHandle<Layout>("everything").Get();
    ASSERT_NE(nullptr, layout);
    EXPECT_EQ(Vector2<float>(400, 300), layout->GetScreenSize());
    // Fifteen descriptions: the nested button counts as its own entry, and the capitalised Button
    // and the unknown sprite are counted too.
    ASSERT_EQ(15, layout->GetElementCount());
    EXPECT_EQ(L"button", layout->GetElementName(3)) << "a nested element is the next description";

    // Doubling the 400 by 300 design size to 800 by 600 scales locations and sizes by 2.
    layout->Instantiate(Vector2<float>(800, 600));
    // The keys leave out the two unmade elements and do not include the scroll-bar arrows.
    EXPECT_EQ(13u, layout->GetObjectKeys().size()) << "Button and sprite make nothing";

    BackgroundObject* background = Named<BackgroundObject>("bg");
    ASSERT_NE(nullptr, background);
    EXPECT_EQ(Rect<float>(0, 0, 800, 600), background->GetBounds());
    EXPECT_EQ(-1.0f, background->GetDepth()) << "the layer is not scaled";

    TextEditObject* edit = Named<TextEditObject>("edit");
    ASSERT_NE(nullptr, edit);
    // (10, 10) scaled by 2.
    EXPECT_EQ(Vector2<float>(20, 20), edit->GetLocation());
    EXPECT_EQ(8, edit->GetMaxCharacters());
    EXPECT_EQ(60, edit->GetMaxStringWidth());
    EXPECT_EQ(ColorF(0, 0, 1, 1), edit->GetColor()) << "upper-case hex reads as hex";

    ListObject* list = Named<ListObject>("list");
    ASSERT_NE(nullptr, list);
    EXPECT_FLOAT_EQ(128.0f / 255.0f, list->GetColor().a);
    // (10, 40, 100, 50) scaled by 2.
    EXPECT_EQ(Rect<float>(20, 80, 200, 100), list->GetBounds());

    ButtonObject* ok = Named<ButtonObject>("ok");
    ASSERT_NE(nullptr, ok);
    // keyCode "F1" reads as 112.
    EXPECT_EQ(112, ok->GetKeyCode());
    EXPECT_EQ(3.0f, ok->GetDepth());

    ScrollBarObject* bar = Named<ScrollBarObject>("Bar");
    ASSERT_NE(nullptr, bar);
    EXPECT_NE(nullptr, Named<ButtonObject>("BarScrollUp"));
    EXPECT_NE(nullptr, Named<ButtonObject>("BarScrollDown"));

    SliderObject* slider = Named<SliderObject>("slide");
    ASSERT_NE(nullptr, slider);
    EXPECT_EQ(0.0f, slider->GetValue());
    EXPECT_NE(nullptr, Named<CheckBoxObject>("check"));
    EXPECT_NE(nullptr, Named<RadioButtonObject>("r1"));
    // The unnamed radio button is still created and joins the group.
    EXPECT_EQ(2u, scope.mode.GetGroup("RadioButton").size());

    TextSpriteObject* title = Named<TextSpriteObject>("title");
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(0, title->GetHAlign()) << "centre is not a value";
    EXPECT_EQ(2, title->GetVAlign());
    // "dropshadow" reads as mode 2.
    EXPECT_EQ(2, title->GetTextMode());

    ImageSpriteObject* picture = Named<ImageSpriteObject>("picture");
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(2, picture->GetHAlign());
    // flipH and flipV together give 3.
    EXPECT_EQ(3, picture->GetFlip());
    EXPECT_FALSE(picture->IsVisible());
    EXPECT_NE(nullptr, Named<NineBrushObject>("panel"));
    EXPECT_NE(nullptr, Named<ThreeBrushObject>("bar3"));
    // Element names are case-sensitive, so "Button" makes nothing.
    EXPECT_EQ(nullptr, scope.mode.FindByName("capital"));

    // Drawn and driven through the mode.
    Canvas canvas(800, 600);
    scope.mode.UpdateAll(0.02f);
    scope.mode.DrawAll();
    EXPECT_EQ(FrameColor(0), canvas.At(1, 1)) << "background";
    // Button "ok" at (200, 10) scaled to (400, 20), with layer 3, draws its frame 0 over the
    // background.
    EXPECT_EQ(FrameColor(0), canvas.At(405, 25)) << "the button above the background";
    EXPECT_EQ(MessageHandled, scope.mode.OnKeyDown(112));
    EXPECT_EQ(1, scope.recorder->Count("ButtonClick"));
    EXPECT_EQ(MessageHandled, scope.mode.OnMouseButtonDown(MouseButtonLeft, 25, 25));
    // (25, 25) is inside the edit at (20, 20), and the press gives it focus.
    EXPECT_EQ(edit, scope.mode.GetFocus());
}

TEST_F(UILayoutTest, RemoveObjectsTakesOutEverySetAndTheScrollArrows)
{
    Layout* layout = ResourceHandle<Layout>("everything").Get();
    ASSERT_NE(nullptr, layout);
    layout->Instantiate();
    layout->Instantiate();
    // Each Instantiate adds another set of 13 objects.
    EXPECT_EQ(26u, layout->GetObjectKeys().size());
    layout->RemoveObjects();
    scope.mode.UpdateAll(0.02f);
    EXPECT_TRUE(layout->GetObjectKeys().empty());
    EXPECT_EQ(nullptr, scope.mode.FindByName("BarScrollUp"));
    EXPECT_EQ(nullptr, scope.mode.FindByName("edit"));
    // All sets, their scroll arrows and their draw entries are gone after the update.
    EXPECT_TRUE(scope.mode.GetDrawList().empty());
}

TEST_F(UILayoutTest, MissingResourcesLeaveEmptyObjectsThatDrawAndTakeInput)
{
    Layout* layout = ResourceHandle<Layout>("broken").Get();
    ASSERT_NE(nullptr, layout);
    layout->Instantiate();
    // Each of the twelve elements makes an object even though none of its resources exist.
    EXPECT_EQ(12u, layout->GetObjectKeys().size());
    Canvas canvas;
    scope.mode.UpdateAll(0.02f);
    scope.mode.DrawAll();
    // Enter, space, arrows, keyboard mode, a letter and backspace reach the objects without images
    // or fonts.
    for (int key : {13, 32, 39, 40, 512, int('A'), 8})
        scope.mode.OnKeyDown(key);
    scope.mode.OnMouseMove(5, 5);
    scope.mode.OnMouseButtonDown(MouseButtonLeft, 5, 5);
    scope.mode.OnMouseButtonUp(MouseButtonLeft, 5, 5);
    scope.mode.DrawAll();

    Layout* zero = ResourceHandle<Layout>("zero").Get();
    ASSERT_NE(nullptr, zero);
    // Screen sizes of zero or below fall back to 800 by 600.
    EXPECT_EQ(Vector2<float>(800, 600), zero->GetScreenSize());
}

struct ColorCase
{
    const wchar_t* text;
    ColorF expected;
};

class UILayoutColorTest : public ::testing::TestWithParam<ColorCase>
{};

TEST_P(UILayoutColorTest, ReadsHexInEitherCase)
{
    const ColorF color = ParseLayoutColor(GetParam().text);
    EXPECT_FLOAT_EQ(GetParam().expected.r, color.r);
    EXPECT_FLOAT_EQ(GetParam().expected.g, color.g);
    EXPECT_FLOAT_EQ(GetParam().expected.b, color.b);
    EXPECT_FLOAT_EQ(GetParam().expected.a, color.a);
}

// Both cases of the hex digits read the same, and so does a leading character other than '#'; six
// digits and the empty string give white, and invalid digits read as 0.
INSTANTIATE_TEST_SUITE_P(Colors, UILayoutColorTest,
                         ::testing::Values(
                             // text, colour
                             ColorCase{L"#ff000080", ColorF(1, 0, 0, 128.0f / 255.0f)},
                             ColorCase{L"#FF000080", ColorF(1, 0, 0, 128.0f / 255.0f)},
                             ColorCase{L"x00Ff00aA", ColorF(0, 1, 0, 170.0f / 255.0f)},
                             ColorCase{L"ff0000", ColorF(1, 1, 1, 1)}, ColorCase{L"", ColorF(1, 1, 1, 1)},
                             ColorCase{L"#zz0000ff", ColorF(0, 0, 0, 1)}));

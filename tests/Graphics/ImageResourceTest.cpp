/*
 * Tests the image resource factories by loading a small XML resource list through ResourceManager
 * with a fake picture loader, then fetching each resource by name through ResourceHandle. It
 * covers plain and rotated images, image lists built from their image children, and film strips,
 * including one whose picture is missing and one whose grid is too large for int.
 */
#include "Graphics/ImageResourceFactories.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Graphics/FilmStrip.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "Base/MemoryStream.h"
#include <gtest/gtest.h>

#include <climits>

using namespace Tavrin;

namespace {

// Pictures by name: "wide" is 200 x 100, "small<n>" is n x n; anything else is missing.
bool FakeLoader(const std::wstring& name, Image& image)
{
    // Sizes come from the name: small12 parses 12 with stoi, so a bare small would make stoi
    // throw.
    int w = 0, h = 0;
    if (name == L"wide")
        w = 200, h = 100;
    else if (name.rfind(L"small", 0) == 0)
        w = h = std::stoi(name.substr(5));
    else
        return false;
    // The trailing () value-initialises the buffer, so every pixel and alpha is 0.
    image.Reset(new uint32_t[size_t(w) * h](), w, h, true, false);
    return true;
}

class ImageResourceTest : public ::testing::Test
{
protected:
    ImageResourceTest()
    {
        // The fake loader and the factories are set before Load so the XML elements below are
        // built with them.
        SetImageLoadFunction(&FakeLoader);
        RegisterImageResourceFactories();
        // Covers the rotations attribute absent, 8 and 1, a missing source, a list with a
        // non-image child, and film strips with a grid, without one, with no picture and with an
        // oversized one.
        const std::string text = "<resources>"
                                 "<image name='Plain' src='small3'/>"
                                 "<image name='Turning' src='small4' rotations='8'/>"
                                 "<image name='OneTurn' src='small4' rotations='1'/>"
                                 "<image name='Missing' src='nothere'/>"
                                 "<imagelist name='List'><image src='small1'/><sound src='x'/><image src='small2'/>"
                                 "<image src='small5'/></imagelist>"
                                 "<filmstrip name='Strip' src='wide' cols='4' rows='2'/>"
                                 "<filmstrip name='Whole' src='wide'/>"
                                 "<filmstrip name='NoPicture' src='nothere' cols='3'/>"
                                 "<filmstrip name='Huge' src='wide' cols='65536' rows='65537'/>"
                                 "</resources>";
        MemoryStream stream(L"Pictures");
        stream.Write(text.data(), unsigned(text.size()));
        stream.Seek(SeekBegin, 0);
        ResourceManager::Instance().Load(&stream, L"Pictures");
    }
    ~ImageResourceTest() override
    {
        // Undoes what the constructor set up: deletes the manager instance, then clears the load
        // function hook.
        delete &ResourceManager::Instance();
        SetImageLoadFunction(nullptr);
    }
};

TEST_F(ImageResourceTest, ImagesWithAndWithoutRotations)
{
    ResourceHandle<Image> plain("Plain");
    ASSERT_NE(nullptr, plain.Get());
    EXPECT_EQ(3, plain->GetWidth());
    // Without a rotations attribute no cache is attached, and GetRotated gives null.
    EXPECT_EQ(nullptr, plain->GetRotated(Angle(1.0f)));
    ResourceHandle<Image> turning("Turning");
    ASSERT_NE(nullptr, turning.Get());
    ASSERT_NE(nullptr, turning->GetRotationCache());
    EXPECT_EQ(8, turning->GetRotationCache()->GetCount());
    // With an 8-step cache, an angle of 0.1 gives back the image itself.
    EXPECT_EQ(turning.Get(), turning->GetRotated(Angle(0.1f)));
    EXPECT_EQ(nullptr, ResourceHandle<Image>("OneTurn")->GetRotationCache()) << "rotations 1 attaches none";
    ResourceHandle<Image> missing("Missing");
    // The resource exists with a zero-sized picture and no alpha.
    ASSERT_NE(nullptr, missing.Get()) << "a missing picture still makes the resource";
    EXPECT_EQ(0, missing->GetWidth());
    EXPECT_FALSE(missing->HasAlpha());
}

TEST_F(ImageResourceTest, ListsTakeTheirImageChildrenInOrder)
{
    ResourceHandle<ImageList> list("List");
    ASSERT_NE(nullptr, list.Get());
    // Frames come from the image children in document order, sizes 1, 2 and 5, with the sound
    // child skipped.
    EXPECT_EQ(3, list->GetCount()) << "the sound child adds no frame";
    EXPECT_EQ(2, list->GetWidth(1)) << "frame 1 is the second image";
    EXPECT_EQ(5, list->GetWidth(2));
}

TEST_F(ImageResourceTest, FilmStripsCutTheirPicture)
{
    ResourceHandle<FilmStrip> strip("Strip");
    ASSERT_NE(nullptr, strip.Get());
    EXPECT_EQ(8, strip->GetCount());
    EXPECT_EQ(Rect<int>(50, 50, 50, 50), strip->GetFrameRect(5));
    ResourceHandle<IImageList> whole("Whole");
    ASSERT_NE(nullptr, whole.Get());
    EXPECT_EQ(1, whole->GetCount());
    EXPECT_EQ(200, whole->GetWidth(0));
    ResourceHandle<FilmStrip> none("NoPicture");
    ASSERT_NE(nullptr, none.Get());
    // With no picture the strip still exists, but each of its frames has zero size.
    EXPECT_EQ(0, none->GetWidth(0)) << "zero-sized frames";
    // cols x rows past the int range: the count stops at the largest int, frames stay empty.
    ResourceHandle<FilmStrip> huge("Huge");
    ASSERT_NE(nullptr, huge.Get());
    // 65536 x 65537 exceeds INT_MAX, so the count is clamped to INT_MAX while every frame rect
    // stays empty and lookups give alpha 0.
    EXPECT_EQ(INT_MAX, huge->GetCount());
    EXPECT_EQ(Rect<int>(0, 0, 0, 0), huge->GetFrameRect(INT_MAX - 1));
    EXPECT_EQ(0, huge->GetAlpha(70000, 0, 0));
}

}

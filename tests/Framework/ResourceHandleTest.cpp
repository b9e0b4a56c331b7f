/*
 * Checks that ResourceHandle finds a resource loaded from XML by the ResourceManager. The handle
 * may expose it as its payload type, as an interface of that payload, or as the descriptor itself.
 * The fixture registers a factory for the square element and loads a small XML text from a memory
 * stream under the file name Shapes. It deletes the instance returned by ResourceManager::Instance
 * after each test.
 */
#include "Base/XMLReader.h"
#include "Framework/IResourceFactory.h"
#include "Framework/ResourceDescriptor.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Base/MemoryStream.h"

#include <gtest/gtest.h>

using namespace Tavrin;

namespace {

class IShape
{
public:
    virtual ~IShape() = default;
    virtual int Corners() const = 0;
};

class Square : public IShape
{
public:
    explicit Square(int size) : size(size) {}
    int Corners() const override { return 4; }
    int size;
};

class Layout
{
public:
    virtual ~Layout() = default;
};

class SquareFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader&) override
    {
        // Wraps a Square built from the element's size attribute, 0 when absent. The wrapper keeps
        // the file name, name and element, which the descriptor test reads back.
        return new ResourceWrapper<Square>(fileName, name, element, element.GetInt(L"size", 0));
    }
};

class ResourceHandleTest : public ::testing::Test
{
protected:
    ResourceHandleTest()
    {
        ResourceManager::Instance().RegisterFactory(L"square", new SquareFactory());
        std::string text = "<r><square name='Box' size='3' colour='red'/></r>";
        MemoryStream stream(L"Shapes");
        stream.Write(text.data(), unsigned(text.size()));
        // Rewinds to the start so that Load reads the text just written rather than starting at
        // the end of the stream.
        stream.Seek(SeekBegin, 0);
        ResourceManager::Instance().Load(&stream, L"Shapes");
    }
    ~ResourceHandleTest() override { delete &ResourceManager::Instance(); }
};

}

TEST_F(ResourceHandleTest, TypedLookUpThroughThePayload)
{
    ResourceHandle<Square> square("Box");
    ASSERT_NE(nullptr, square.Get());
    EXPECT_EQ(3, square->size);
    ResourceHandle<IShape> shape(Label("box"));
    ASSERT_NE(nullptr, shape.Get()) << "an interface of the payload, name in another case";
    EXPECT_EQ(4, shape->Corners());
    EXPECT_EQ(static_cast<IShape*>(square.Get()), shape.Get());
    ResourceHandle<Square> fromString(std::string("BOX"));
    EXPECT_EQ(square.Get(), fromString.Get());
}

TEST_F(ResourceHandleTest, DescriptorKeepsTheElementsAttributes)
{
    ResourceHandle<ResourceDescriptor> descriptor("Box");
    ASSERT_NE(nullptr, descriptor.Get());
    EXPECT_EQ(L"red", descriptor->GetStringCopy(L"colour"));
    EXPECT_EQ(L"Shapes", descriptor->GetFileName());
    EXPECT_EQ(Label("Box"), descriptor->GetName());
}

TEST_F(ResourceHandleTest, EmptyForMissingNameOrOtherType)
{
    ResourceHandle<Layout> wrongType("Box");
    // The name is found, so a descriptor exists, but its payload is not a Layout, so both Get and
    // the boolean test come out empty.
    EXPECT_NE(nullptr, wrongType.GetDescriptor());
    EXPECT_EQ(nullptr, wrongType.Get());
    EXPECT_FALSE(wrongType);

    ResourceHandle<Square> missing("NoSuchShape");
    EXPECT_EQ(nullptr, missing.GetDescriptor());
    EXPECT_EQ(nullptr, missing.Get());
}

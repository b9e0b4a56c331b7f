/*
 * Shows one image in a node sized to that image. The image can come as a pointer, a resource name
 * or a frame of an image list, and each route ends in SetImage(IImage*), which also resizes the
 * node. HitTest narrows the rectangle test to the image's own pixels when alphaSensitivity is
 * non-zero. The factory turns markup attributes into a descriptor and the descriptor into a node.
 */
#include "Scene/Nodes/StaticSpriteNode.h"

#include "Base/IAttributeContainer.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"

using namespace Tavrin;

StaticSpriteNode::StaticSpriteNode(Label imageName) : SceneNode(Label())
{
    SetImage(imageName);
}

StaticSpriteNode::StaticSpriteNode(Label listName, int index) : SceneNode(Label())
{
    SetImageFromListResource(listName, index);
}

StaticSpriteNode::StaticSpriteNode(IImage* image) : SceneNode(Label())
{
    SetImage(image);
}

StaticSpriteNode::StaticSpriteNode(ImageList* list, int index) : SceneNode(Label())
{
    SetImageFromList(list, index);
}

void StaticSpriteNode::SetImage(IImage* newImage)
{
    image = newImage;
    SetWidth(image ? float(image->GetWidth()) : 0.0f);
    SetHeight(image ? float(image->GetHeight()) : 0.0f);
}

void StaticSpriteNode::SetImage(Label imageName)
{
    SetImage(ResourceHandle<Image>(imageName).Get());
}

void StaticSpriteNode::SetImageFromList(ImageList* list, int index)
{
    if (list && index >= 0 && index < list->GetCount())
        SetImage(list->GetImage(index));
    else
        SetImage(static_cast<IImage*>(nullptr));
}

void StaticSpriteNode::SetImageFromListResource(Label listName, int index)
{
    SetImageFromList(ResourceHandle<ImageList>(listName).Get(), index);
}

bool StaticSpriteNode::HitTest(const Vector2<float>& point)
{
    if (!image || !SceneNode::HitTest(point))
        return false;
    // A sensitivity of 0 lets the rectangle test alone decide.
    if (alphaSensitivity == 0)
        return true;
    const Rect<float>& world = GetWorldBounds();
    // Point and origin are truncated separately to get the pixel column and row; for example,
    // point x 105.7 over origin x 100.2 gives 105 - 100 = 5.
    const int x = int(point.x) - int(world.x), y = int(point.y) - int(world.y);
    // The bounds may be larger than the picture: a point off the picture is a miss.
    if (x < 0 || y < 0 || x >= image->GetWidth() || y >= image->GetHeight())
        return false;
    // The pixel's top byte is read as alpha and must be strictly above the sensitivity, so a
    // sensitivity of 255 hits no pixel.
    return int(image->GetPixel(x, y) >> 24) > alphaSensitivity;
}

void StaticSpriteNode::Draw(const Vector2<float>& offset)
{
    if (image && IsWorldVisible())
        DrawImage(image, offset, noBlur);
}

SceneNodeDescriptor* StaticSpriteNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new StaticSpriteNodeDescriptor;
    d->noBlur = attributes.GetBool(L"noBlur", false);
    d->alphaSensitivity = attributes.GetInt(L"alphaSensitivity", 0);
    d->listIndex = attributes.GetInt(L"listIndex", 0);
    d->srcList = Label(ToNarrow(attributes.GetStringCopy(L"srcList")));
    d->src = Label(ToNarrow(attributes.GetStringCopy(L"src")));
    return d;
}

SceneNode* StaticSpriteNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const StaticSpriteNodeDescriptor&>(descriptor);
    StaticSpriteNode* node;
    // A srcList that resolves to a list wins over src; when it does not resolve, the single image
    // is used, and if that is missing too the node is left empty at 0 x 0.
    if (ImageList* list = ResourceHandle<ImageList>(d.srcList).Get())
        node = new StaticSpriteNode(list, d.listIndex);
    else
        node = new StaticSpriteNode(d.src);
    node->SetAlphaSensitivity(d.alphaSensitivity);
    node->SetNoBlur(d.noBlur);
    return node;
}

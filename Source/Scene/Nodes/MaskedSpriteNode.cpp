#include "Scene/Nodes/MaskedSpriteNode.h"

#include "Base/IAttributeContainer.h"
#include "Application/Looper.h"
#include "Application/ApplicationMode.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageTransforms.h"
#include "Scene/Layouts/SceneLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Tavrin;

namespace {

// Pre-order, every node drawn at the same offset.
void DrawContentTree(SceneNode* node, const Vector2<float>& offset)
{
    node->Draw(offset);
    for (SceneNode* child : node->GetChildren())
        DrawContentTree(child, offset);
}

// Each pixel becomes grey at 0.30 red + 0.59 green + 0.11 blue (truncated); alpha is kept.
void MakeGrey(Image& image)
{
    uint32_t* pixels = image.GetPixels();
    const size_t n = size_t(image.GetWidth()) * size_t(image.GetHeight());
    for (size_t i = 0; i < n; ++i)
    {
        const uint32_t p = pixels[i];
        const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
        const uint32_t d = uint32_t(0.30f * float(r) + 0.59f * float(g) + 0.11f * float(b));
        pixels[i] = (p & 0xFF000000u) | (d << 16) | (d << 8) | d;
    }
}

// Where a node's own scale puts the scaled picture inside its rectangle; the pivot is the centre.
float ScalePivot(float size, float factor)
{
    return size / 2 - size * factor / 2;
}

}

MaskedSpriteNode::MaskedSpriteNode(Label layoutName, IImage* mask) : SceneNode(Label()), mask(mask)
{
    SceneNode* root = nullptr;
    const SceneLayout* layout = ResourceHandle<SceneLayout>(layoutName).Get();
    // The content must live in a database to be deleted; without a mode there is none.
    if (ApplicationMode* mode = GetCurrentMode(); layout && mode)
        root = InstantiateInMode(layout, mode->GetObjectDatabase(), nullptr);
    SetContent(root);
}

MaskedSpriteNode::MaskedSpriteNode(SceneNode* content, IImage* mask) : SceneNode(Label()), mask(mask)
{
    SetContent(content);
}

MaskedSpriteNode::~MaskedSpriteNode() = default;

void MaskedSpriteNode::SetContent(SceneNode* node)
{
    content = node;
    // The content root has no parent: its world state is current only after this.
    if (node)
        node->UpdateWorldTree();
    const Rect<float> bounds = node ? node->GetTreeBounds() : Rect<float>();
    SetWidth(bounds.width);
    SetHeight(bounds.height);
}

void MaskedSpriteNode::OnUpdate(float)
{
    // The content root has no parent, so nothing else brings its tree's world state up to date.
    if (content)
        content->UpdateWorldTree();
}

bool MaskedSpriteNode::Render()
{
    if (!content)
    {
        // A picture of content no longer there is not drawn again.
        renderImage.reset();
        nextRender.reset();
        return true;
    }
    int w, h;
    if (mask)
    {
        w = mask->GetWidth();
        h = mask->GetHeight();
    }
    else
    {
        const Rect<float> bounds = content->GetTreeBounds();
        w = std::isfinite(bounds.width) ? int(bounds.width) : 0;
        h = std::isfinite(bounds.height) ? int(bounds.height) : 0;
    }
    // The buffer of the render before last is drawn into again when it has the size.
    if (!nextRender || nextRender->GetWidth() != w || nextRender->GetHeight() != h || !nextRender->GetPixels())
        nextRender = std::make_unique<Image>(w, h);
    else
    {
        std::memset(nextRender->GetPixels(), 0, size_t(w) * size_t(h) * 4);
        nextRender->SetHasAlpha(true);
        nextRender->SetHasColorKey(false);
        nextRender->SetDirty();
    }
    if (Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(nextRender.get()))
    {
        Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::GetDrawSettings()});
        DrawContentTree(content, contentOffset);
        Graphics::PopDrawContext();
        Graphics::DestroyImageCanvas(canvas);
    }
    const bool same = renderImage && renderImage->GetWidth() == w && renderImage->GetHeight() == h &&
                      (w == 0 || h == 0 || !renderImage->GetPixels() || !nextRender->GetPixels() ||
                       std::memcmp(renderImage->GetPixels(), nextRender->GetPixels(), size_t(w) * size_t(h) * 4) == 0);
    if (same)
        return false;
    std::swap(renderImage, nextRender);
    return true;
}

MaskedSpriteNode::ResultKey MaskedSpriteNode::CurrentKey() const
{
    ResultKey key;
    key.mask = mask;
    if (const auto* maskImage = dynamic_cast<const BaseImage*>(mask))
        key.maskChanges = maskImage->GetChanges();
    key.greyscale = greyscale;
    key.mirrored = mirrored;
    return key;
}

void MaskedSpriteNode::UpdateResult()
{
    const bool renderChanged = Render();
    const ResultKey key = CurrentKey();
    if (!renderChanged && resultImage && key == resultKey)
        return;
    ProcessResult();
    resultKey = key;
}

void MaskedSpriteNode::ProcessResult()
{
    resultImage.reset(renderImage ? renderImage->Clone() : nullptr);
    if (!resultImage)
        return;
    if (mask)
    {
        // The mask has the render's size (Render made it so); any pixel beyond either is left.
        const int w = std::min(resultImage->GetWidth(), mask->GetWidth());
        const int h = std::min(resultImage->GetHeight(), mask->GetHeight());
        if (const auto* maskImage = dynamic_cast<const Image*>(mask))
        {
            // Row by row in memory: this runs for every drawn frame.
            const uint32_t* maskPixels = maskImage->GetPixels();
            uint32_t* pixels = resultImage->GetPixels();
            for (int y = 0; y < h; ++y)
            {
                const uint32_t* maskRow = maskPixels + size_t(y) * size_t(maskImage->GetWidth());
                uint32_t* row = pixels + size_t(y) * size_t(resultImage->GetWidth());
                for (int x = 0; x < w; ++x)
                    if ((maskRow[x] & 0x00FFFFFFu) == 0)
                        row[x] = 0;
            }
            resultImage->SetDirty();
        }
        else
        {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if ((mask->GetPixel(x, y) & 0x00FFFFFFu) == 0)
                        resultImage->SetPixel(x, y, 0);
        }
    }
    if (greyscale)
        MakeGrey(*resultImage);
    if (mirrored)
        resultImage.reset(Graphics::MirrorImage(*resultImage));
}

Image* MaskedSpriteNode::RenderResult()
{
    UpdateResult();
    return resultImage.get();
}

void MaskedSpriteNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    UpdateResult();
    if (resultImage)
        DrawResult(offset);
}

void MaskedSpriteNode::DrawResult(const Vector2<float>& offset)
{
    Image* image = resultImage.get();
    const bool scaled = ownScale.x != 1.0f || ownScale.y != 1.0f;
    const bool rotated = GetWorldOrientation().radians != 0.0f;
    if (!scaled)
    {
        // The scene node's own drawing without its scale (and this node is never mirrored there).
        if (rotated || GetWorldScale() == Vector2<float>(1.0f, 1.0f))
        {
            DrawImage(image, offset, noBlur);
            return;
        }
    }
    else if (rotated)
    {
        return;  // the drawing interface cannot scale and turn at once
    }
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.imageColor = GetWorldColor();
    if (IsClipEnabled())
        settings.clipRect = GetClipRect();
    const Rect<float>& world = GetWorldBounds();
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();
    if (scaled)
    {
        const float px = ScalePivot(GetWidth(), ownScale.x), py = ScalePivot(GetHeight(), ownScale.y);
        const Rect<int> rect(int(world.x + px + offset.x), int(world.y + py + offset.y),
                             int(float(image->GetWidth()) * ownScale.x), int(float(image->GetHeight()) * ownScale.y));
        Graphics::DrawStretchedImage(image, rect, settings, canvas);
        return;
    }
    float x = world.x + offset.x, y = world.y + offset.y;
    if (noBlur)
    {
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
    }
    Graphics::DrawImage(image, x, y, settings, canvas);
}

bool MaskedSpriteNode::HitTest(const Vector2<float>& point)
{
    if (!renderImage || !SceneNode::HitTest(point))
        return false;
    if (alphaSensitivity == 0)
        return true;
    const Rect<float>& world = GetWorldBounds();
    const int x = int(point.x) - int(world.x), y = int(point.y) - int(world.y);
    // A mask of another size makes the render smaller than the node: points off it miss.
    if (x < 0 || y < 0 || x >= renderImage->GetWidth() || y >= renderImage->GetHeight())
        return false;
    return int(renderImage->GetPixel(x, y) >> 24) > alphaSensitivity;
}

void MaskedSpriteNode::OnRemoved()
{
    renderImage.reset();
    nextRender.reset();
    if (content)
    {
        content->RemoveSelf();
        content = nullptr;
    }
}

SceneNodeDescriptor* MaskedSpriteNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new MaskedSpriteNodeDescriptor;
    d->src = Label(attributes.GetStringCopy(L"src"));
    d->alphaSensitivity = attributes.GetInt(L"alphaSensitivity", 0);
    d->noBlur = attributes.GetBool(L"noBlur", false);
    return d;
}

SceneNode* MaskedSpriteNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const MaskedSpriteNodeDescriptor&>(descriptor);
    auto* node = new MaskedSpriteNode(d.src, nullptr);
    node->SetAlphaSensitivity(d.alphaSensitivity);
    node->SetNoBlur(d.noBlur);
    return node;
}

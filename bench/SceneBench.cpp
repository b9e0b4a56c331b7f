// Update and draw of a 2,000-node layout (sprites and texts, some nested three deep) into an
// 800 x 600 image canvas, against blitting the same pictures at the same places with BlitImage
// in a plain loop, measured in the same run. Prints "ratio: X" (scene time / loop time).
#include "Framework/ResourceHandle.h"
#include "Graphics/Blitter.h"
#include "Graphics/Drawing.h"
#include "Graphics/ImageCanvas.h"
#include "Scene/SceneTestSupport.h"

#include "BenchTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

constexpr int Groups = 400;  // five nodes each
const wchar_t* const Text = L"Sample";

using BenchTiming::Batch;
using BenchTiming::Measure;

// Each group: a grouping node holding a sprite, a text and a nested group with a sprite.
std::string BenchLayout()
{
    std::string text = "<resources>"
                       "<image name='A' src='solid_E02020_24x24'/><image name='B' src='hollow_20C040_32x16'/>"
                       "<blockfont name='Mono'/><scenelayout name='Bench'><scenenode width='800' height='600'>";
    for (int i = 0; i < Groups; ++i)
    {
        const int x = (i * 37) % 740, y = (i * 53) % 560;
        text += "<scenenode x='" + std::to_string(x) + "' y='" + std::to_string(y) + "'>";
        text += "<staticspritenode src='A'/>";
        text += "<textspritenode font='Mono' text='Sample' y='26'/>";
        text += "<scenenode x='20' y='4'><staticspritenode src='B' x='2'/></scenenode>";
        text += "</scenenode>";
    }
    return text + "</scenenode></scenelayout></resources>";
}

struct Blit
{
    const Image* image;
    int x, y;
    bool glyph;
};

// The pictures the tree draws, at the places it draws them.
void Collect(SceneNode* node, std::vector<Blit>& out, Image* glyphSheet)
{
    if (auto* sprite = dynamic_cast<StaticSpriteNode*>(node))
    {
        const Rect<float>& r = sprite->GetWorldBounds();
        out.push_back({static_cast<Image*>(sprite->GetImage()), int(r.x), int(r.y), false});
    }
    else if (auto* text = dynamic_cast<TextSpriteNode*>(node))
    {
        const Rect<float>& r = text->GetWorldBounds();
        for (size_t i = 0; i < text->GetText().size(); ++i)
            out.push_back({glyphSheet, int(r.x) + 5 * int(i), int(r.y), true});
    }
    for (SceneNode* child : node->GetChildren())
        Collect(child, out, glyphSheet);
}

}

int main()
{
    SceneTest::SceneEnvironment env;
    SceneTest::LoadResources(BenchLayout(), L"Bench");
    SceneNode* tree = InstantiateInMode(ResourceHandle<SceneLayout>("Bench").Get(), env.mode, env.mode->GetRootNode());
    int nodes = 0;
    std::function<void(SceneNode*)> count = [&](SceneNode* n) {
        ++nodes;
        for (SceneNode* c : n->GetChildren())
            count(c);
    };
    count(tree);

    Image target(800, 600);
    Graphics::cImageCanvas canvas(&target);
    Graphics::PushDrawContext(Graphics::DrawContext{&canvas, Graphics::DrawSettings()});

    auto sceneFrame = [&] {
        env.mode->Update(0.02f);
        env.mode->Draw();
    };
    const double updateOnly = Measure([&] { env.mode->Update(0.02f); });
    Font* font = ResourceHandle<Font>("Mono").Get();
    Glyph glyph;
    font->GetGlyph('S', glyph);
    std::vector<Blit> blits;
    env.mode->Update(0.02f);
    Collect(tree, blits, glyph.sheet);
    const Graphics::BlitTarget blitTarget{target.GetPixels(), target.GetWidth(), target.GetHeight()};
    Graphics::DrawSettings plain;
    plain.flags |= Graphics::DrawAlphaBlending;
    Graphics::DrawSettings glyphSettings = plain;
    glyphSettings.SetSourceRect(glyph.rect);
    auto loopFrame = [&] {
        for (const Blit& b : blits)
            Graphics::BlitImage(b.image, b.x, b.y, blitTarget, b.glyph ? glyphSettings : plain);
    };
    // Batches of the two sides taken in turn, the best of each kept, so that both meet the same
    // load on a shared machine.
    double scene = 1e30, loop = 1e30;
    Batch(sceneFrame, 5);
    Batch(loopFrame, 5);
    for (int rep = 0; rep < 30; ++rep)
    {
        scene = std::min(scene, Batch(sceneFrame, 10));
        loop = std::min(loop, Batch(loopFrame, 10));
    }
    // Like with like: one frame of each, drawn on a cleared picture, must give the same pixels.
    auto frame = [&](const std::function<void()>& draw) {
        std::fill(target.GetPixels(), target.GetPixels() + size_t(target.GetWidth()) * target.GetHeight(), 0xFF000000u);
        draw();
        return std::vector<uint32_t>(target.GetPixels(), target.GetPixels() + size_t(target.GetWidth()) * target.GetHeight());
    };
    const bool same = frame([&] { env.mode->Draw(); }) == frame([&] {
        for (const Blit& b : blits)
            Graphics::BlitImage(b.image, b.x, b.y, blitTarget, b.glyph ? glyphSettings : plain);
    });
    Graphics::PopDrawContext();

    std::printf("nodes: %d, pictures: %zu\n", nodes, blits.size());
    std::printf("scene update+draw: %.1f us, BlitImage loop: %.1f us\n", scene, loop);
    std::printf("of which update: %.1f us\n", updateOnly);
    std::printf("same pixels: %s\n", same ? "yes" : "NO (the loop does not draw what the scene draws)");
    std::printf("ratio: %.2f (target <= 1.3)\n", scene / loop);
    return 0;
}

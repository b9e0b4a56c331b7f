// One step of 10,000 live particles (update, then one batched draw through the software image
// canvas) against blitting the same picture at the same places with BlitImage in a plain loop,
// measured in the same run as medians of alternating batches. Prints the ratio (particle step time /
// loop time, target at most 1.5) and checks that one draw of each leaves the same pixels.
#include "Base/Random.h"
#include "Graphics/Blitter.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageCanvas.h"
#include "Scene/Particles/ParticleSystemNode.h"

#include "BenchTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Tavrin;

namespace {

constexpr int Particles = 10000;

}

int main()
{
    CreateRandomStreams(7);
    // An 8 x 8 soft dot: alpha falls off from the centre.
    Image dot(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const int d = std::abs(2 * x - 7) + std::abs(2 * y - 7);
            dot.SetPixel(x, y, uint32_t(std::max(0, 255 - d * 17)) << 24 | 0xFFFFFF);
        }
    Image target(800, 600);
    Graphics::cImageCanvas canvas(&target);

    const ColorF tint(1.0f, 0.8f, 0.6f, 1.0f);
    ParticleSystemNode node(&dot, tint, tint, 1.0f, 1.0f, 0.0f);
    IRandomNumberStream* random = GetRandomStream(2);
    for (int i = 0; i < Particles; ++i)
    {
        const Vector2<float> at(random->RandomFloat(10, 790), random->RandomFloat(10, 590));
        const Vector2<float> velocity(random->RandomFloat(-5, 5), random->RandomFloat(-5, 5));
        node.EmitWithVelocity(velocity, at, 1e6f);
    }

    Graphics::DrawSettings settings;
    settings.SetAlphaBlending(true);
    const Graphics::DrawContext context{&canvas, settings};
    const auto particleStep = [&] {
        node.OnUpdate(0.001f);
        Graphics::PushDrawContext(context);
        node.Draw(Vector2<float>());
        Graphics::PopDrawContext();
    };

    const Graphics::BlitTarget blitTarget{target.GetPixels(), target.GetWidth(), target.GetHeight()};
    const auto plainLoop = [&] {
        Graphics::DrawSettings each = settings;
        const ParticleSystemNode::Particle* p = node.GetParticles();
        for (int i = 0; i < node.GetParticleCount(); ++i)
        {
            each.imageColor = p[i].sprite.color;
            Graphics::BlitImage(&dot, int(p[i].sprite.position.x - 4), int(p[i].sprite.position.y - 4), blitTarget,
                                each);
        }
    };
    const auto [loop, step, ratio] = BenchTiming::MeasurePair(plainLoop, particleStep, 10, 21);

    // One draw of each (no update in between) on a cleared picture.
    auto frame = [&](const std::function<void()>& draw) {
        uint32_t* pixels = target.GetPixels();
        std::fill(pixels, pixels + size_t(target.GetWidth()) * target.GetHeight(), 0xFF102030u);
        draw();
        return std::vector<uint32_t>(pixels, pixels + size_t(target.GetWidth()) * target.GetHeight());
    };
    const bool same = frame([&] {
                          Graphics::PushDrawContext(context);
                          node.Draw(Vector2<float>());
                          Graphics::PopDrawContext();
                      }) == frame(plainLoop);

    std::printf("particles: %d (medians of 21 alternating batches of 10 steps)\n", node.GetParticleCount());
    std::printf("particle step: %.1f us\n", step);
    std::printf("BlitImage loop: %.1f us\n", loop);
    BenchTiming::Report("particle step vs BlitImage loop", ratio, false, 1.5);
    BenchTiming::ReportCheck("particles: same pixels as the BlitImage loop", same);
    DestroyRandomStreams();
    return BenchTiming::ExitStatus();
}

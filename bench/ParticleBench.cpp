// One step of 10,000 live particles (update, then one batched draw through the software image
// canvas) against blitting the same picture at the same places with BlitImage in a plain loop,
// measured in the same run. Prints "ratio: X" (particle step time / loop time).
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

using namespace Tavrin;

namespace {

constexpr int Particles = 10000;

using BenchTiming::Measure;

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
    const double particleStep = Measure([&] {
        node.OnUpdate(0.001f);
        Graphics::PushDrawContext(context);
        node.Draw(Vector2<float>());
        Graphics::PopDrawContext();
    });

    const Graphics::BlitTarget blitTarget{target.GetPixels(), target.GetWidth(), target.GetHeight()};
    const double plainLoop = Measure([&] {
        Graphics::DrawSettings each = settings;
        const ParticleSystemNode::Particle* p = node.GetParticles();
        for (int i = 0; i < node.GetParticleCount(); ++i)
        {
            each.imageColor = p[i].sprite.color;
            Graphics::BlitImage(&dot, int(p[i].sprite.position.x - 4), int(p[i].sprite.position.y - 4), blitTarget, each);
        }
    });

    std::printf("particles: %d\n", node.GetParticleCount());
    std::printf("particle step: %.1f us\n", particleStep);
    std::printf("BlitImage loop: %.1f us\n", plainLoop);
    std::printf("ratio: %.3f\n", particleStep / plainLoop);
    DestroyRandomStreams();
    return 0;
}

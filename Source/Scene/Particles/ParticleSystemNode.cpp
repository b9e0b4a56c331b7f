/*
 * Runs the particle simulation. OnUpdate first ages and moves the live particles, then turns the
 * frame time and the emission rate into a number of Emit calls. The first count records of the
 * particle vector are live; a dead record is overwritten by the last live one, and the vector
 * grows in steps of CapacityStep. Colour and size come from a 256-entry gradient that is rebuilt
 * lazily when marked dirty. Draw hands the sprite records straight to one DrawSprites batch with a
 * stride of sizeof(Particle).
 */
#include "Scene/Particles/ParticleSystemNode.h"

#include "Base/Random.h"
#include "Graphics/Drawing.h"

#include <cmath>
#include <cstddef>
#include <type_traits>

using namespace Tavrin;

static_assert(sizeof(ParticleSystemNode::Particle) == 48, "the drawing batch reads records of 48 bytes");
static_assert(offsetof(ParticleSystemNode::Particle, sprite) == 0, "the sprite record leads each particle");
static_assert(std::is_trivially_copyable<ParticleSystemNode::Particle>::value, "particles are moved by copy");

namespace {

constexpr int ParticleRandomStream = 2;

ColorF LerpColor(const ColorF& a, const ColorF& b, float t)
{
    return ColorF(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

Vector2<float> Polar(Angle angle, float magnitude)
{
    return Vector2<float>(magnitude * std::cos(angle.radians), magnitude * std::sin(angle.radians));
}

}

ParticleSystemNode::ParticleSystemNode(IImage* image, const ColorF& startColor, const ColorF& endColor, float startSize,
                                       float endSize, float emissionRate)
    : SceneNode(Label()),
      emissionRate(emissionRate),
      particles(size_t(CapacityStep)),
      startColor(startColor),
      endColor(endColor),
      startSize(startSize),
      endSize(endSize),
      image(image)
{
}

float ParticleSystemNode::RandomParticleFloat(float minimum, float maximum)
{
    IRandomNumberStream* stream = GetRandomStream(ParticleRandomStream);
    // Without that stream u is 0, so every draw returns minimum and all particles share one speed
    // and angle.
    const float u = stream ? stream->NextFloat() : 0.0f;
    return minimum + u * (maximum - minimum);
}

void ParticleSystemNode::SetLifetime(float seconds)
{
    lifetime = seconds;
    gradientDirty = true;
}

void ParticleSystemNode::SetSizes(float start, float end)
{
    startSize = start;
    endSize = end;
    gradientDirty = true;
}

void ParticleSystemNode::SetAcceleration(Angle angle, float magnitude)
{
    acceleration = Polar(angle, magnitude);
}

void ParticleSystemNode::SetWind(Angle angle, float magnitude)
{
    wind = Polar(angle, magnitude);
}

void ParticleSystemNode::OnUpdate(float dt)
{
    UpdateParticles(dt);
    // Elapsed grows before the check, so with a duration of 2 the frame that carries elapsed past
    // 2 already emits nothing.
    elapsed += dt;
    if (emissionDuration > 0.0f && elapsed > emissionDuration)
        return;
    // Carried time, not carried particles: at 30 per second with 0.016 s frames, due is 0.48, then
    // 0.96, then 1.44, so one particle is emitted on the third frame and the 0.44 is lost.
    const float due = (dt + emissionCarry) * emissionRate;
    // The fraction left over after an emission is dropped, as the emitters were tuned with it.
    if (!(due >= 1.0f))
    {
        // The negated test also sends a NaN due down this path.
        emissionCarry += dt;
        return;
    }
    emissionCarry = 0.0f;
    // No frame can emit more than the live limit; this also keeps the conversion in range.
    const int n = due >= float(MaxLiveParticles) ? MaxLiveParticles : int(due);
    for (int i = 0; i < n; ++i)
        if (!Emit())
            break;
}

void ParticleSystemNode::UpdateParticles(float dt)
{
    if (gradientDirty)
        BuildGradient();
    // Only the physics step is capped; emission above has already counted the full dt.
    if (dt >= MaxPhysicsStep)
        dt = MaxPhysicsStep;
    const Vector2<float> accelerationStep = acceleration * dt;
    const Vector2<float> windStep = wind * dt;
    const float damping = 1.0f - dt * drag;
    // i advances only for a survivor, because RemoveParticle moves the last live particle into
    // slot i, and that particle must still be stepped this frame.
    for (int i = 0; i < count;)
    {
        Particle& p = particles[size_t(i)];
        p.life -= dt;
        // Negated so that a life of exactly zero or NaN is removed as well.
        if (!(p.life > 0.0f))
        {
            RemoveParticle(i);
            continue;
        }
        // The remaining fraction of life picks the entry: a particle with 1.75 of 3.5 seconds left
        // reads entry int(127.5) = 127. The clamp covers fractions outside 0 to 1.
        int index = int(255.0f * p.life * p.inverseLifetime);
        index = index < 0 ? 0 : (index > 255 ? 255 : index);
        const GradientEntry& g = gradient[size_t(index)];
        p.velocity += accelerationStep;
        p.velocity *= damping;
        // Wind moves the position directly each step and never builds up in the velocity the way
        // acceleration does.
        p.sprite.position += p.velocity * dt + windStep;
        p.sprite.scale = Vector2<float>(g.size, g.size);
        p.sprite.color = g.color;
        ++i;
    }
}

void ParticleSystemNode::BuildGradient()
{
    gradient.resize(256);
    for (int i = 0; i < 256; ++i)
    {
        // t runs backwards: entry 255 (full life left) has t = 0 and gives the start colour and
        // size, while entry 0 gives the end values.
        const float t = 1.0f - float(i) / 255.0f;
        gradient[size_t(i)].color = LerpColor(startColor, endColor, t);
        gradient[size_t(i)].size = startSize + (endSize - startSize) * t;
    }
    gradientDirty = false;
}

bool ParticleSystemNode::EmitParticle(Angle angle, float speed, const Vector2<float>& offset, float particleLifetime)
{
    if (count >= MaxLiveParticles)
        return false;
    // The node's direction is added here, so subclasses pass angles relative to it.
    AddParticle(Polar(angle + direction, speed), offset, particleLifetime);
    return true;
}

bool ParticleSystemNode::EmitWithVelocity(const Vector2<float>& velocity, const Vector2<float>& offset,
                                          float particleLifetime)
{
    if (count >= MaxLiveParticles)
        return false;
    AddParticle(velocity, offset, particleLifetime);
    return true;
}

void ParticleSystemNode::AddParticle(const Vector2<float>& velocity, const Vector2<float>& offset,
                                     float particleLifetime)
{
    // Growth is reached only through the two emit methods, which stop at MaxLiveParticles, so the
    // vector grows at most 32 times from 512 records.
    if (count >= capacity)
    {
        capacity += CapacityStep;
        particles.resize(size_t(capacity));
    }
    Particle& p = particles[size_t(count++)];
    if (particleLifetime == 0.0f)
        particleLifetime = lifetime;
    // The start point is fixed in world coordinates; moving the node later leaves emitted
    // particles where they are.
    p.sprite.position = GetWorldBounds().GetPosition() + offset;
    p.velocity = velocity;
    p.life = particleLifetime;
    p.inverseLifetime = 1.0f / particleLifetime;
    // Start values are written directly; the gradient takes over from the next UpdateParticles.
    p.sprite.color = startColor;
    p.sprite.scale = Vector2<float>(startSize, startSize);
}

void ParticleSystemNode::RemoveParticle(int index)
{
    --count;
    // Swap-remove in constant time; particle order is not kept, which also changes draw order.
    if (index != count)
        particles[size_t(index)] = particles[size_t(count)];
}

bool ParticleSystemNode::Emit()
{
    if (!IsWorldVisible())
        return false;
    // The base emitter gives each particle zero speed at the top-left of the node's world bounds.
    return EmitParticle(Angle(), 0.0f, Vector2<float>(), 0.0f);
}

void ParticleSystemNode::Draw(const Vector2<float>&)
{
    if (!IsWorldVisible() || count == 0)
        return;
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.SetAlphaBlending(true);
    // Only the alpha of the world colour applies; each particle's own colour comes from its sprite
    // record.
    settings.imageColor.a = GetWorldColor().a;
    // Passing the first sprite record with the Particle stride lets the batch skip the velocity
    // and life fields that follow each record.
    Graphics::DrawSprites(image, count, &particles[0].sprite, int(sizeof(Particle)), settings,
                          Graphics::GetCurrentCanvas());
}

#pragma once
#include "Base/Angle.h"
#include "Base/ColorF.h"
#include "Base/Vector2.h"
#include "Graphics/DrawSettings.h"
#include "Scene/Tree/SceneNode.h"

#include <vector>

namespace Tavrin {
class IImage;
}

// Emits, moves, fades and draws many copies of one image. Particles live in screen coordinates:
// once emitted they no longer follow the node. The simulation runs in OnUpdate (seconds); all
// live particles are drawn in one DrawSprites batch.
class ParticleSystemNode : public SceneNode
{
public:
    // 48 bytes; the leading sprite record (position = centre, colour, size) is what the drawing
    // batch reads with a stride of sizeof(Particle).
    struct Particle
    {
        Tavrin::Graphics::SpriteRecord sprite;
        Tavrin::Vector2<float> velocity;  // pixels per second
        float life;  // seconds left
        float inverseLifetime;
    };

    struct GradientEntry
    {
        Tavrin::ColorF color;
        float size;
    };

    static constexpr int MaxLiveParticles = 16384;
    static constexpr int CapacityStep = 512;
    // Physics steps are cut to this many seconds; emission counts the whole frame.
    static constexpr float MaxPhysicsStep = 0.1f;

    // image is not owned. Sizes scale the image (1 is its own size); rate is particles per second.
    ParticleSystemNode(Tavrin::IImage* image, const Tavrin::ColorF& startColor, const Tavrin::ColorF& endColor,
                       float startSize, float endSize, float emissionRate);
    ~ParticleSystemNode() override = default;

    void OnUpdate(float dt) override;
    void Draw(const Tavrin::Vector2<float>& offset) override;
    // Emits one particle; false when it did not (which ends the frame's emission).
    virtual bool Emit();

    // Seconds a particle lives when its emission gives no lifetime.
    void SetLifetime(float seconds);
    float GetLifetime() const { return lifetime; }
    void SetSizes(float start, float end);
    float GetStartSize() const { return startSize; }
    float GetEndSize() const { return endSize; }
    void SetEmissionRate(float perSecond) { emissionRate = perSecond; }
    float GetEmissionRate() const { return emissionRate; }
    // Added to the direction of every emitted particle.
    void SetDirection(Tavrin::Angle angle) { direction = angle; }
    Tavrin::Angle GetDirection() const { return direction; }
    // Seconds of emission from the first update; 0 or less emits for ever.
    void SetEmissionDuration(float seconds) { emissionDuration = seconds; }
    float GetEmissionDuration() const { return emissionDuration; }
    // (magnitude, 0) turned by angle; with y down a quarter turn points down.
    void SetAcceleration(Tavrin::Angle angle, float magnitude);
    void SetWind(Tavrin::Angle angle, float magnitude);
    const Tavrin::Vector2<float>& GetAcceleration() const { return acceleration; }
    const Tavrin::Vector2<float>& GetWind() const { return wind; }
    void SetImage(Tavrin::IImage* newImage) { image = newImage; }
    Tavrin::IImage* GetImage() const { return image; }

    // Velocity (speed, 0) turned by angle + the node's direction; offset from the top-left of the
    // node's world bounds; a lifetime of 0 means the node's. False at MaxLiveParticles.
    bool EmitParticle(Tavrin::Angle angle, float speed, const Tavrin::Vector2<float>& offset, float particleLifetime);
    bool EmitWithVelocity(const Tavrin::Vector2<float>& velocity, const Tavrin::Vector2<float>& offset,
                          float particleLifetime);

    // Ages and moves the live particles by dt (at most MaxPhysicsStep); dead ones are replaced
    // by the last live one.
    void UpdateParticles(float dt);

    int GetParticleCount() const { return count; }
    int GetCapacity() const { return capacity; }
    // The live particles are the first GetParticleCount() records.
    const Particle* GetParticles() const { return particles.data(); }
    const std::vector<GradientEntry>& GetGradient() const { return gradient; }
    float GetElapsed() const { return elapsed; }

protected:
    // min + u * (max - min), u uniform in [0, 1) from random stream 2 (0 when that stream is
    // missing).
    static float RandomParticleFloat(float minimum, float maximum);

private:
    void BuildGradient();
    void AddParticle(const Tavrin::Vector2<float>& velocity, const Tavrin::Vector2<float>& offset,
                     float particleLifetime);
    void RemoveParticle(int index);

    Tavrin::Angle direction;
    float emissionRate;
    std::vector<Particle> particles;
    std::vector<GradientEntry> gradient;
    Tavrin::Vector2<float> acceleration;
    Tavrin::Vector2<float> wind;
    float drag = 0.0f;
    int capacity = CapacityStep;
    int count = 0;
    Tavrin::ColorF startColor;
    Tavrin::ColorF endColor;
    float startSize;
    float endSize;
    float lifetime = 3.5f;
    Tavrin::IImage* image;
    bool gradientDirty = true;
    float emissionCarry = 0.0f;
    float elapsed = 0.0f;
    float emissionDuration = -1.0f;
};

#pragma once
#include "Scene/Particles/ParticleSystemNode.h"

#include <boost/signals2/connection.hpp>

// Emits at random points of a target node's shape (its tree bounds, filtered by the target's
// hit test), outside an optional exclusion node, with a random speed and a direction within the
// spread. Target and exclusion node are not owned; each is dropped when that node is removed.
class ConformingParticleSystemNode : public ParticleSystemNode
{
public:
    // Start-point redraws per emission while the point lies in the exclusion node.
    static constexpr int MaxExclusionRedraws = 16;

    // halfSpread is stored unchanged. The speed range starts at (0, 0).
    ConformingParticleSystemNode(SceneNode* target, Tavrin::IImage* image, const Tavrin::ColorF& startColor,
                                 const Tavrin::ColorF& endColor, float startSize, float endSize, float emissionRate,
                                 Tavrin::Angle halfSpread);
    ~ConformingParticleSystemNode() override = default;

    bool Emit() override;

    // The full spread; half of it is stored.
    void SetSpread(Tavrin::Angle spread) { halfSpread = spread * 0.5f; }
    Tavrin::Angle GetSpread() const { return halfSpread * 2.0f; }
    void SetMinSpeed(float speed) { minSpeed = speed; }
    void SetMaxSpeed(float speed) { maxSpeed = speed; }
    void SetSpeedRange(float minimum, float maximum)
    {
        minSpeed = minimum;
        maxSpeed = maximum;
    }
    float GetMinSpeed() const { return minSpeed; }
    float GetMaxSpeed() const { return maxSpeed; }

    // The node whose shape the emission follows; null stops emission.
    void SetTarget(SceneNode* node);
    SceneNode* GetTarget() const { return target; }
    // Points inside this node's world bounds are not used as start points; null for none.
    void SetExclusionNode(SceneNode* node);
    SceneNode* GetExclusionNode() const { return exclusionNode; }

private:
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    Tavrin::Angle halfSpread;
    SceneNode* target = nullptr;
    SceneNode* exclusionNode = nullptr;
    // Disconnected when replaced or when this node dies, so a removal never reaches a dead
    // emitter and a node no longer followed never clears the one that is.
    boost::signals2::scoped_connection targetWatch;
    boost::signals2::scoped_connection exclusionWatch;
};

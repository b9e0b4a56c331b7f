/*
 * Emits particles from random points of a target node's shape rather than from one spot. Emit
 * picks a point inside the target's tree bounds. It redraws the point while it falls in the
 * exclusion node's world bounds, then requires the target's hit test to accept it. Only then does
 * it pass a random angle within ±halfSpread and a speed within [minSpeed, maxSpeed] to
 * EmitParticle. SetTarget and SetExclusionNode each replace a removal-signal connection, which
 * clears the stored pointer when that node is removed.
 */
#include "Scene/Particles/ConformingParticleSystemNode.h"

using namespace Tavrin;

ConformingParticleSystemNode::ConformingParticleSystemNode(SceneNode* target, IImage* image, const ColorF& startColor,
                                                           const ColorF& endColor, float startSize, float endSize,
                                                           float emissionRate, Angle halfSpread)
    : ParticleSystemNode(image, startColor, endColor, startSize, endSize, emissionRate),
      halfSpread(halfSpread)
{
    // The target is watched from the start, so that its removal alone cannot leave a dangling
    // pointer behind.
    SetTarget(target);
}

void ConformingParticleSystemNode::SetTarget(SceneNode* node)
{
    // Cutting the old connection first means the previously watched node can no longer clear the
    // new pointer when it is removed.
    targetWatch.disconnect();
    target = node;
    if (node)
        targetWatch = node->ConnectRemoved([this](SceneNode*) {
            target = nullptr;
            targetWatch.release();
        });
}

void ConformingParticleSystemNode::SetExclusionNode(SceneNode* node)
{
    exclusionWatch.disconnect();
    exclusionNode = node;
    if (node)
        exclusionWatch = node->ConnectRemoved([this](SceneNode*) {
            exclusionNode = nullptr;
            exclusionWatch.release();
        });
}

bool ConformingParticleSystemNode::Emit()
{
    if (!target || !IsWorldVisible())
        return false;
    const Rect<float> bounds = target->GetTreeBounds();
    const float w = bounds.width, h = bounds.height;
    // When both extents are zero or less, no point is drawn and no hit test runs: the particle
    // starts at the top-left of this node's own world bounds.
    if (w > 0.0f || h > 0.0f)
    {
        Vector2<float> r;
        auto draw = [&] {
            // y is drawn before x from the shared particle stream, so swapping these lines changes
            // every seeded sequence.
            r.y = RandomParticleFloat(0.0f, h);
            r.x = RandomParticleFloat(0.0f, w);
        };
        auto excluded = [&] {
            if (!exclusionNode)
                return false;
            const Rect<float>& e = exclusionNode->GetWorldBounds();
            const float px = bounds.x + r.x, py = bounds.y + r.y;
            // Half-open test: with e.x = 10 and e.width = 5, x from 10 up to but not including 15
            // is excluded.
            return e.x <= px && px < e.x + e.width && e.y <= py && py < e.y + e.height;
        };
        draw();
        // An exclusion covering the whole target would never let go: give up after a few tries.
        for (int tries = 0; excluded(); ++tries)
        {
            // Sixteen redraws follow the first draw, so seventeen points are tried before giving
            // up, and false ends this frame's emission.
            if (tries == MaxExclusionRedraws)
                return false;
            draw();
        }
        // The hit test takes the absolute point; a miss drops this particle and, through the false
        // result, the rest of the frame's emission.
        if (!target->HitTest(Vector2<float>(bounds.x + r.x, bounds.y + r.y)))
            return false;
        const float speed = RandomParticleFloat(minSpeed, maxSpeed);
        const Angle angle(RandomParticleFloat(-halfSpread.radians, halfSpread.radians));
        return EmitParticle(angle, speed, r, 0.0f);
    }
    const float speed = RandomParticleFloat(minSpeed, maxSpeed);
    const Angle angle(RandomParticleFloat(-halfSpread.radians, halfSpread.radians));
    return EmitParticle(angle, speed, Vector2<float>(), 0.0f);
}

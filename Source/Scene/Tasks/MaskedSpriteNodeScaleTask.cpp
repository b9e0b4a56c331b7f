/*
 * Tweens a MaskedSpriteNode's own scale from its value at the first update to a generated target,
 * through the timed interpolating base. The public constructors choose duration and easing
 * (immediate, linear, smooth or a given interpolator) and end in one taking an interpolator; Clone
 * uses the private generator-based one.
 */
#include "Scene/Tasks/MaskedSpriteNodeScaleTask.h"

#include "Framework/Interpolator.h"
#include "Scene/Nodes/MaskedSpriteNode.h"

#include <stdexcept>

using namespace Tavrin;

namespace {

std::shared_ptr<Vector2Generator<float>> Constant(const Vector2<float>& value)
{
    // A fixed vector wrapped as a generator, so fixed and generated targets share one path.
    return std::make_shared<Vector2ToVector2Generator<float>>(value);
}

}

MaskedSpriteNodeScaleTask::MaskedSpriteNodeScaleTask(const Vector2<float>& target)
    : MaskedSpriteNodeScaleTask(target, 0.0f, SharedImmediateInterpolator())
{
}

MaskedSpriteNodeScaleTask::MaskedSpriteNodeScaleTask(const Vector2<float>& target, float seconds)
    : MaskedSpriteNodeScaleTask(target, seconds, SharedLinearInterpolator())
{
}

MaskedSpriteNodeScaleTask::MaskedSpriteNodeScaleTask(const Vector2<float>& target, float seconds, float power)
    : MaskedSpriteNodeScaleTask(target, seconds, std::make_shared<SmoothInterpolator>(power))
{
}

MaskedSpriteNodeScaleTask::MaskedSpriteNodeScaleTask(const Vector2<float>& target, float seconds,
                                                     std::shared_ptr<Interpolator> interpolator)
    : BetterInterpolatingTask(seconds, std::move(interpolator)),
      target(Constant(target))
{
}

MaskedSpriteNodeScaleTask::MaskedSpriteNodeScaleTask(std::shared_ptr<Vector2Generator<float>> target,
                                                     std::shared_ptr<NumberGenerator<float>> durationSource,
                                                     std::shared_ptr<Interpolator> interpolator)
    : BetterInterpolatingTask(std::move(durationSource), std::move(interpolator)),
      target(std::move(target))
{
}

Task* MaskedSpriteNodeScaleTask::Clone() const
{
    // The target generator is cloned; the duration source and interpolator are passed on as the
    // same objects.
    return new MaskedSpriteNodeScaleTask(target->Clone(), durationSource, interpolator);
}

TaskStatus MaskedSpriteNodeScaleTask::Update(Object* owner, float dt)
{
    auto* node = dynamic_cast<MaskedSpriteNode*>(owner);
    if (!node)
        throw std::runtime_error("MaskedSpriteNodeScaleTask must be applied to a MaskedSpriteNode");
    // Start and target are taken while elapsed is still zero, so later steps ease between fixed
    // ends.
    if (elapsed == 0.0f)
    {
        start = node->GetOwnScale();
        end = target->Generate();
    }
    // The base update runs before Interpolate, so the scale set reflects this step's time.
    const TaskStatus status = BetterTimedTask::Update(owner, dt);
    const float y = Interpolate(start.y, end.y);
    const float x = Interpolate(start.x, end.x);
    node->SetScale(x, y);
    return status;
}

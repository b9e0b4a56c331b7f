#pragma once
#include "Base/Vector2.h"
#include "Framework/InterpolatingTask.h"

#include <memory>

// Moves a MaskedSpriteNode's own scale to a target over a duration. Throws std::runtime_error
// when run on any other object.
class MaskedSpriteNodeScaleTask : public BetterInterpolatingTask
{
public:
    // Immediate: the scale is set at the first update.
    explicit MaskedSpriteNodeScaleTask(const Tavrin::Vector2<float>& target);
    MaskedSpriteNodeScaleTask(const Tavrin::Vector2<float>& target, float seconds);
    // Smooth easing of that power.
    MaskedSpriteNodeScaleTask(const Tavrin::Vector2<float>& target, float seconds, float power);
    MaskedSpriteNodeScaleTask(const Tavrin::Vector2<float>& target, float seconds,
                              std::shared_ptr<Tavrin::Interpolator> interpolator);
    ~MaskedSpriteNodeScaleTask() override = default;

    // The same target, duration source and interpolator, from the start.
    Tavrin::Task* Clone() const override;
    Tavrin::TaskStatus Update(Tavrin::Object* owner, float dt) override;

private:
    MaskedSpriteNodeScaleTask(std::shared_ptr<Vector2Generator<float>> target,
                              std::shared_ptr<NumberGenerator<float>> durationSource,
                              std::shared_ptr<Tavrin::Interpolator> interpolator);

    std::shared_ptr<Vector2Generator<float>> target;
    Tavrin::Vector2<float> start;
    Tavrin::Vector2<float> end;
};

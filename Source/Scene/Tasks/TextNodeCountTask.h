#pragma once
#include "Framework/InterpolatingTask.h"

#include <memory>

// Counts whole numbers from `from` to `to` into the text of the node it runs on, truncating
// toward zero. Run on a node without text it throws std::runtime_error.
class TextNodeCountTask : public BetterInterpolatingTask
{
public:
    // Shows `to` at the first update.
    TextNodeCountTask(int from, int to);
    TextNodeCountTask(int from, int to, float seconds);
    TextNodeCountTask(int from, int to, float seconds, float power);
    TextNodeCountTask(int from, int to, float seconds, std::shared_ptr<Tavrin::Interpolator> interpolator);

    // The same count with the same duration source and easing, from the start.
    Tavrin::Task* Clone() const override;
    Tavrin::TaskStatus Update(Tavrin::Object* owner, float dt) override;

private:
    TextNodeCountTask(int from, int to, std::shared_ptr<NumberGenerator<float>> seconds,
                      std::shared_ptr<Tavrin::Interpolator> interpolator);

    int from;
    int to;
};

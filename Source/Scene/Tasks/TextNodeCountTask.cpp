/*
 * Drives a counting text from the BetterInterpolatingTask timer. Each constructor picks a duration
 * source and an interpolator. Each Update advances the timer, then writes the interpolated count
 * into the owner's IText.
 */
#include "Scene/Tasks/TextNodeCountTask.h"

#include "Platform/System/TextFormat.h"
#include "Framework/Object.h"
#include "Scene/Nodes/IText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

using namespace Tavrin;

namespace {

// Renders an int as a wide string through TextFormat; every text this task writes goes through
// here.
std::wstring Decimal(int value)
{
    return TextFormat(L"%1:d%").operator%(value).str();
}

}

TextNodeCountTask::TextNodeCountTask(int from, int to)
    : BetterInterpolatingTask(0.0f, SharedImmediateInterpolator()),
      from(from),
      to(to)
{
}

TextNodeCountTask::TextNodeCountTask(int from, int to, float seconds)
    : BetterInterpolatingTask(seconds, SharedLinearInterpolator()),
      from(from),
      to(to)
{
}

TextNodeCountTask::TextNodeCountTask(int from, int to, float seconds, float power)
    : BetterInterpolatingTask(seconds, std::make_shared<SmoothInterpolator>(power)),
      from(from),
      to(to)
{
}

TextNodeCountTask::TextNodeCountTask(int from, int to, float seconds, std::shared_ptr<Interpolator> interpolator)
    : BetterInterpolatingTask(seconds, std::move(interpolator)),
      from(from),
      to(to)
{
}

TextNodeCountTask::TextNodeCountTask(int from, int to, std::shared_ptr<NumberGenerator<float>> seconds,
                                     std::shared_ptr<Interpolator> interpolator)
    : BetterInterpolatingTask(std::move(seconds), std::move(interpolator)),
      from(from),
      to(to)
{
}

Task* TextNodeCountTask::Clone() const
{
    // The duration source is cloned, so a clone draws its own duration, while the interpolator
    // object itself is shared with this task through the shared_ptr copy.
    return new TextNodeCountTask(from, to, durationSource->Clone(), interpolator);
}

TaskStatus TextNodeCountTask::Update(Object* owner, float dt)
{
    // Every styled text node is an IText; its SetText escapes the digits it is given.
    auto* text = dynamic_cast<IText*>(owner);
    if (!text)
        throw std::runtime_error("TextNodeCountTask must be applied to a StyledTextSpriteNode");
    if (elapsed == 0.0f)
        text->SetText(Decimal(from));
    const TaskStatus status = BetterTimedTask::Update(owner, dt);
    // float(INT_MAX) rounds up to 2^31, which no int holds.
    const double value = std::trunc(double(Interpolate(float(from), float(to))));
    // Clamped while still a double, because converting an out-of-range floating value to int is
    // undefined behaviour.
    text->SetText(Decimal(int(std::max(double(INT_MIN), std::min(double(INT_MAX), value)))));
    return status;
}

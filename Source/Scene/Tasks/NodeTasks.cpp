/*
 * Tasks that drive a SceneNode: visibility at once, and alpha, location, scale, orientation, a
 * cubic Bezier move and a Catmull-Rom path eased over a duration. Each timed task takes its start
 * from the node and its target from a generator on the first update, lets the timed base advance,
 * then sets the node to Interpolate's value for this step. Constructor overloads choose the easing
 * by their arguments: no seconds is immediate, seconds alone linear, a power smooth, or a given
 * interpolator. Every task throws when run on anything but a SceneNode.
 */
#include "Scene/Tasks/NodeTasks.h"

#include "Scene/Tree/SceneNode.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

using namespace Tavrin;

namespace {

// Casts the owner or throws std::runtime_error naming the task, e.g. "NodeAlphaTask must be
// applied to a SceneNode"; a null owner throws too.
SceneNode* NodeOf(Object* owner, const char* className)
{
    auto* node = dynamic_cast<SceneNode*>(owner);
    if (!node)
        throw std::runtime_error(std::string(className) + " must be applied to a SceneNode");
    return node;
}

}

SceneNode* OwnerNode::Get(Object* newOwner, const char* className)
{
    // Recasts only when the owner changes or nothing is cached. A throw happens before either
    // field is assigned, so the cached pair stays as it was.
    if (newOwner != owner || !node)
    {
        node = NodeOf(newOwner, className);
        owner = newOwner;
    }
    return node;
}

namespace {

// Easing presets for the overloads: the shared immediate interpolator when there is no duration,
// the shared linear one for seconds alone, a new smooth one per power.
InterpolatorPtr Immediate()
{
    return SharedImmediateInterpolator();
}

InterpolatorPtr Linear()
{
    return SharedLinearInterpolator();
}

InterpolatorPtr Smooth(float power)
{
    return std::make_shared<SmoothInterpolator>(power);
}

// Fixed values wrapped as generators, so constant and generated targets and durations reach one
// constructor.
FloatGeneratorPtr Constant(float value)
{
    return std::make_shared<ConstNumberGenerator<float>>(value);
}

VectorGeneratorPtr ConstantVector(float x, float y)
{
    return std::make_shared<Vector2ToVector2Generator<float>>(Vector2<float>(x, y));
}

}

// Visible.

NodeVisibleTask::NodeVisibleTask(bool visible) : value(std::make_shared<ConstNumberGenerator<bool>>(visible))
{
}

NodeVisibleTask::NodeVisibleTask(std::shared_ptr<NumberGenerator<bool>> value) : value(std::move(value))
{
}

Task* NodeVisibleTask::Clone() const
{
    // The generator is cloned so the copy draws its own value.
    return new NodeVisibleTask(value->Clone());
}

TaskStatus NodeVisibleTask::Update(Object* owner, float)
{
    // Generates the value and sets it on the first update, then finishes.
    NodeOf(owner, "NodeVisibleTask")->SetVisible(value->Generate());
    return TaskStatus::FinishedAfter(0.0f);
}

// Alpha.

NodeAlphaTask::NodeAlphaTask(float alpha) : NodeAlphaTask(Constant(alpha), Constant(0.0f), Immediate())
{
}
NodeAlphaTask::NodeAlphaTask(float alpha, float seconds) : NodeAlphaTask(Constant(alpha), Constant(seconds), Linear())
{
}
NodeAlphaTask::NodeAlphaTask(float alpha, float seconds, float power)
    : NodeAlphaTask(Constant(alpha), Constant(seconds), Smooth(power))
{
}
NodeAlphaTask::NodeAlphaTask(float alpha, float seconds, InterpolatorPtr interpolator)
    : NodeAlphaTask(Constant(alpha), Constant(seconds), std::move(interpolator))
{
}
// A generated target with no duration: the immediate interpolator sets it at the first update.
NodeAlphaTask::NodeAlphaTask(FloatGeneratorPtr target) : NodeAlphaTask(std::move(target), Constant(0.0f), Immediate())
{
}
NodeAlphaTask::NodeAlphaTask(FloatGeneratorPtr target, FloatGeneratorPtr seconds)
    : NodeAlphaTask(std::move(target), std::move(seconds), Linear())
{
}
NodeAlphaTask::NodeAlphaTask(FloatGeneratorPtr target, FloatGeneratorPtr seconds, float power)
    : NodeAlphaTask(std::move(target), std::move(seconds), Smooth(power))
{
}
NodeAlphaTask::NodeAlphaTask(FloatGeneratorPtr target, FloatGeneratorPtr seconds, InterpolatorPtr interpolator)
    : BetterInterpolatingTask(std::move(seconds), std::move(interpolator)),
      target(std::move(target))
{
}

Task* NodeAlphaTask::Clone() const
{
    // Target and duration generators are cloned; the interpolator is passed on as the same object.
    return new NodeAlphaTask(target->Clone(), durationSource->Clone(), interpolator);
}

TaskStatus NodeAlphaTask::Update(Object* owner, float dt)
{
    SceneNode* node = ownerNode.Get(owner, "NodeAlphaTask");
    // From and to are fixed while elapsed is still zero, so the alpha at the task's start is the
    // from value and the target is drawn once, not each step.
    if (elapsed == 0.0f)
    {
        from = node->GetAlpha();
        to = target->Generate();
    }
    // The base update runs first, so Interpolate sees this step's time; its status is returned
    // after the node is set.
    const TaskStatus status = BetterTimedTask::Update(owner, dt);
    node->SetAlpha(Interpolate(from, to));
    return status;
}

// Location and scale.

NodeVectorTask::NodeVectorTask(VectorGeneratorPtr target, FloatGeneratorPtr seconds, InterpolatorPtr interpolator)
    : BetterInterpolatingTask(std::move(seconds), std::move(interpolator)),
      target(std::move(target))
{
}

// Shared by NodeLocationTask and NodeScaleTask: scale picks which node property is read at the
// start and written each step, and className names the caller in the error.
TaskStatus NodeVectorTask::Run(Object* owner, float dt, const char* className, bool scale)
{
    SceneNode* node = ownerNode.Get(owner, className);
    if (elapsed == 0.0f)
    {
        from = scale ? node->GetScale() : node->GetPosition();
        to = target->Generate();
    }
    const TaskStatus status = BetterTimedTask::Update(owner, dt);
    // Each axis eases with the same progress; from (0,0) to (100,50) at a progress of 0.5 gives
    // (50,25).
    const Vector2<float> value(Interpolate(from.x, to.x), Interpolate(from.y, to.y));
    if (scale)
        node->SetScale(value);
    else
        node->SetPosition(value);
    return status;
}

// Defines sixteen constructors and Clone for each vector task: int, float, vector and generator
// targets, each with no duration (immediate), seconds (linear), seconds and power (smooth) or
// seconds and an interpolator. Int coordinates are converted to float.
#define TAVRIN_VECTOR_TASK_CONSTRUCTORS(Class)                                                                         \
    Class::Class(int x, int y) : NodeVectorTask(ConstantVector(float(x), float(y)), Constant(0.0f), Immediate())       \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(int x, int y, float seconds)                                                                          \
        : NodeVectorTask(ConstantVector(float(x), float(y)), Constant(seconds), Linear())                              \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(int x, int y, float seconds, float power)                                                             \
        : NodeVectorTask(ConstantVector(float(x), float(y)), Constant(seconds), Smooth(power))                         \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(int x, int y, float seconds, InterpolatorPtr interpolator)                                            \
        : NodeVectorTask(ConstantVector(float(x), float(y)), Constant(seconds), std::move(interpolator))               \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(float x, float y) : NodeVectorTask(ConstantVector(x, y), Constant(0.0f), Immediate())                 \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(float x, float y, float seconds) : NodeVectorTask(ConstantVector(x, y), Constant(seconds), Linear())  \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(float x, float y, float seconds, float power)                                                         \
        : NodeVectorTask(ConstantVector(x, y), Constant(seconds), Smooth(power))                                       \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(float x, float y, float seconds, InterpolatorPtr interpolator)                                        \
        : NodeVectorTask(ConstantVector(x, y), Constant(seconds), std::move(interpolator))                             \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(const Vector2<float>& v) : NodeVectorTask(ConstantVector(v.x, v.y), Constant(0.0f), Immediate())      \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(const Vector2<float>& v, float seconds)                                                               \
        : NodeVectorTask(ConstantVector(v.x, v.y), Constant(seconds), Linear())                                        \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(const Vector2<float>& v, float seconds, float power)                                                  \
        : NodeVectorTask(ConstantVector(v.x, v.y), Constant(seconds), Smooth(power))                                   \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(const Vector2<float>& v, float seconds, InterpolatorPtr interpolator)                                 \
        : NodeVectorTask(ConstantVector(v.x, v.y), Constant(seconds), std::move(interpolator))                         \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(VectorGeneratorPtr target) : NodeVectorTask(std::move(target), Constant(0.0f), Immediate())           \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(VectorGeneratorPtr target, FloatGeneratorPtr seconds)                                                 \
        : NodeVectorTask(std::move(target), std::move(seconds), Linear())                                              \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(VectorGeneratorPtr target, FloatGeneratorPtr seconds, float power)                                    \
        : NodeVectorTask(std::move(target), std::move(seconds), Smooth(power))                                         \
    {                                                                                                                  \
    }                                                                                                                  \
    Class::Class(VectorGeneratorPtr target, FloatGeneratorPtr seconds, InterpolatorPtr interpolator)                   \
        : NodeVectorTask(std::move(target), std::move(seconds), std::move(interpolator))                               \
    {                                                                                                                  \
    }                                                                                                                  \
    Task* Class::Clone() const                                                                                         \
    {                                                                                                                  \
        return new Class(target->Clone(), durationSource->Clone(), interpolator);                                      \
    }

// Location and scale differ only in their Update, which passes Run its class name and property.
TAVRIN_VECTOR_TASK_CONSTRUCTORS(NodeLocationTask)
TAVRIN_VECTOR_TASK_CONSTRUCTORS(NodeScaleTask)
#undef TAVRIN_VECTOR_TASK_CONSTRUCTORS

TaskStatus NodeLocationTask::Update(Object* owner, float dt)
{
    return Run(owner, dt, "NodeLocationTask", false);
}

TaskStatus NodeScaleTask::Update(Object* owner, float dt)
{
    return Run(owner, dt, "NodeScaleTask", true);
}

// Orientation.

namespace {

NodeOrientationTask::AngleGeneratorPtr ConstantAngle(Angle angle)
{
    return std::make_shared<ConstNumberGenerator<Angle>>(angle);
}

}

// Angle targets follow the same overload scheme, wrapped by ConstantAngle.
NodeOrientationTask::NodeOrientationTask(Angle angle)
    : NodeOrientationTask(ConstantAngle(angle), Constant(0.0f), Immediate())
{
}
NodeOrientationTask::NodeOrientationTask(Angle angle, float seconds)
    : NodeOrientationTask(ConstantAngle(angle), Constant(seconds), Linear())
{
}
NodeOrientationTask::NodeOrientationTask(Angle angle, float seconds, float power)
    : NodeOrientationTask(ConstantAngle(angle), Constant(seconds), Smooth(power))
{
}
NodeOrientationTask::NodeOrientationTask(Angle angle, float seconds, InterpolatorPtr interpolator)
    : NodeOrientationTask(ConstantAngle(angle), Constant(seconds), std::move(interpolator))
{
}
NodeOrientationTask::NodeOrientationTask(AngleGeneratorPtr target)
    : NodeOrientationTask(std::move(target), Constant(0.0f), Immediate())
{
}
NodeOrientationTask::NodeOrientationTask(AngleGeneratorPtr target, FloatGeneratorPtr seconds)
    : NodeOrientationTask(std::move(target), std::move(seconds), Linear())
{
}
NodeOrientationTask::NodeOrientationTask(AngleGeneratorPtr target, FloatGeneratorPtr seconds, float power)
    : NodeOrientationTask(std::move(target), std::move(seconds), Smooth(power))
{
}
NodeOrientationTask::NodeOrientationTask(AngleGeneratorPtr target, FloatGeneratorPtr seconds,
                                         InterpolatorPtr interpolator)
    : BetterInterpolatingTask(std::move(seconds), std::move(interpolator)),
      target(std::move(target))
{
}

Task* NodeOrientationTask::Clone() const
{
    return new NodeOrientationTask(target->Clone(), durationSource->Clone(), interpolator);
}

TaskStatus NodeOrientationTask::Update(Object* owner, float dt)
{
    SceneNode* node = ownerNode.Get(owner, "NodeOrientationTask");
    if (elapsed == 0.0f)
    {
        // Both ends are normalized, then the target is moved by a full turn when it lies more than
        // π from the start, so the node turns the short way.
        from = node->GetOrientation().Normalized();
        to = target->Generate().Normalized();
        // If to is 5 rad above from, it becomes 2π - 5, about 1.28 rad below from, and the node
        // turns 1.28 rad instead of 5.
        if (from.radians + Pi() < to.radians)
            to.radians -= TwoPi();
        else if (from.radians - Pi() > to.radians)
            to.radians += TwoPi();
    }
    const TaskStatus status = BetterTimedTask::Update(owner, dt);
    // The interpolated radians may lie outside the normalized range; they go to Angle as they are.
    node->SetOrientation(Angle(Interpolate(from.radians, to.radians)));
    return status;
}

// Bezier.

NodeBezierLocationTask::NodeBezierLocationTask(const Point& end, const Point& control1, const Point& control2,
                                               float seconds)
    : NodeBezierLocationTask(end, control1, control2, seconds, Linear())
{
}

NodeBezierLocationTask::NodeBezierLocationTask(const Point& end, const Point& control1, const Point& control2,
                                               float seconds, float power)
    : NodeBezierLocationTask(end, control1, control2, seconds, Smooth(power))
{
}

NodeBezierLocationTask::NodeBezierLocationTask(const Point& end, const Point& control1, const Point& control2,
                                               float seconds, InterpolatorPtr interpolator)
    : InterpolatingTask(seconds, std::move(interpolator)),
      end(end),
      control1(control1),
      control2(control2)
{
}

Task* NodeBezierLocationTask::Clone() const
{
    return new NodeBezierLocationTask(end, control1, control2, duration);
}

TaskStatus NodeBezierLocationTask::Update(Object* owner, float dt)
{
    SceneNode* node = ownerNode.Get(owner, "NodeBezierLocationTask");
    if (elapsed == 0.0f)
    {
        // Power-basis coefficients, so start + linear·t + square·t² + cubic·t³ is the Bezier
        // curve: t 0 gives start, t 1 gives end. With start (0,0), controls (0,30) and (30,30),
        // end (30,0): linear (0,90), square (90,-90), cubic (-60,0), and t 0.5 gives (15,22.5).
        start = node->GetPosition();
        linear = (control1 - start) * 3.0f;
        square = (control2 - control1) * 3.0f - linear;
        cubic = end - start - linear - square;
    }
    const TaskStatus status = TimedTask::Update(owner, dt);
    // Eased progress from 0 to 1 is the curve parameter, so the easing shapes speed along the
    // curve.
    const float t = Interpolate(0.0f, 1.0f);
    node->SetPosition(cubic * (t * t * t) + square * (t * t) + linear * t + start);
    return status;
}

// Catmull-Rom.

NodeCatmullRomPathTask::NodeCatmullRomPathTask(const std::vector<Point>& points, const Point& startControl,
                                               const Point& endControl, float seconds)
    : NodeCatmullRomPathTask(points, startControl, endControl, seconds, Linear())
{
}

NodeCatmullRomPathTask::NodeCatmullRomPathTask(const std::vector<Point>& points, const Point& startControl,
                                               const Point& endControl, float seconds, float power)
    : NodeCatmullRomPathTask(points, startControl, endControl, seconds, Smooth(power))
{
}

NodeCatmullRomPathTask::NodeCatmullRomPathTask(const std::vector<Point>& points, const Point& startControl,
                                               const Point& endControl, float seconds, InterpolatorPtr interpolator)
    : InterpolatingTask(seconds, std::move(interpolator)),
      points(points),
      startControl(startControl),
      endControl(endControl),
      automaticEnds(false)
{
}

// With no end controls, automaticEnds makes Update derive them from the start position and the
// last point.
NodeCatmullRomPathTask::NodeCatmullRomPathTask(const std::vector<Point>& points, float seconds)
    : NodeCatmullRomPathTask(points, seconds, Linear())
{
}

NodeCatmullRomPathTask::NodeCatmullRomPathTask(const std::vector<Point>& points, float seconds, float power)
    : NodeCatmullRomPathTask(points, seconds, Smooth(power))
{
}

NodeCatmullRomPathTask::NodeCatmullRomPathTask(const std::vector<Point>& points, float seconds,
                                               InterpolatorPtr interpolator)
    : InterpolatingTask(seconds, std::move(interpolator)),
      points(points),
      automaticEnds(true)
{
}

Task* NodeCatmullRomPathTask::Clone() const
{
    // Rebuilds through the constructor that matches automaticEnds, so the clone chooses its end
    // controls the same way.
    auto* clone = automaticEnds ? new NodeCatmullRomPathTask(points, duration, interpolator)
                                : new NodeCatmullRomPathTask(points, startControl, endControl, duration, interpolator);
    return clone;
}

TaskStatus NodeCatmullRomPathTask::Update(Object* owner, float dt)
{
    SceneNode* node = ownerNode.Get(owner, "NodeCatmullRomPathTask");
    // After the owner check, so a non-node still throws; with no points the node stays where it
    // is.
    if (points.empty())
        return TaskStatus::FinishedAfter(0.0f);
    const int n = int(points.size());
    if (elapsed == 0.0f)
    {
        const Point position = node->GetPosition();
        // Given end controls are used as set; with automatic ends the start position and the last
        // point each act as their own control.
        Point first = startControl, last = endControl;
        if (automaticEnds)
        {
            first = position;
            last = points.back();
        }
        // path is first control, start position, the n points and last control: n + 3 entries, so
        // each segment i from 0 to n - 1 has path[i] to path[i + 3].
        path.clear();
        path.reserve(size_t(n) + 3);
        path.push_back(first);
        path.push_back(position);
        path.insert(path.end(), points.begin(), points.end());
        path.push_back(last);
    }
    const TaskStatus status = TimedTask::Update(owner, dt);
    // u runs from 0 to n, one unit per segment. Segment 0 goes from the start position to
    // points[0], segment i from points[i - 1] to points[i].
    const float u = Interpolate(0.0f, float(n));
    // At u of n or more, including an easing that overshoots past the end, the node sits on the
    // last point.
    Point position = points.back();
    if (u < float(n))
    {
        // An easing that overshoots below 0 stays on the first segment.
        const int i = std::max(0, int(std::floor(u)));
        const float s = u - float(i);
        const Point& q0 = path[size_t(i)];
        const Point& q1 = path[size_t(i) + 1];
        const Point& q2 = path[size_t(i) + 2];
        const Point& q3 = path[size_t(i) + 3];
        // Catmull-Rom between q1 and q2: s 0 gives q1, s 1 gives q2. At s 0.5 the weights on q0 to
        // q3 are -0.0625, 0.5625, 0.5625 and -0.0625, so q0 (-10,0), q1 (0,0), q2 (10,0), q3
        // (20,0) give (5,0).
        position = (q1 * 2.0f + (q2 - q0) * s + (q0 * 2.0f - q1 * 5.0f + q2 * 4.0f - q3) * (s * s) +
                    (q1 * 3.0f - q0 - q2 * 3.0f + q3) * (s * s * s)) *
                   0.5f;
    }
    node->SetPosition(position);
    return status;
}

#pragma once
#include "Base/Angle.h"
#include "Base/Vector2.h"
#include "Framework/InterpolatingTask.h"
#include "Framework/NumberGenerator.h"

#include <memory>
#include <vector>

// Tasks that animate one property of the SceneNode they run on. Each captures its start value
// at its first update with time (elapsed still 0), draws its target then, and writes the
// interpolated value every update; a finishing update hands the overshoot to the next task.
// Trailing arguments pick the easing: none = immediate (duration 0), seconds = linear,
// seconds + power = smooth, seconds + interpolator = that one.
// Run on any other object they throw std::runtime_error "<Class> must be applied to a SceneNode".

class SceneNode;

// The owner as a scene node, cast once: a task runs for one owner all its life. A copy casts
// again for its own.
class OwnerNode
{
public:
    OwnerNode() = default;
    OwnerNode(const OwnerNode&) {}
    OwnerNode& operator=(const OwnerNode&) { return *this; }
    // Throws std::runtime_error "<className> must be applied to a SceneNode".
    SceneNode* Get(Tavrin::Object* owner, const char* className);

private:
    Tavrin::Object* owner = nullptr;
    SceneNode* node = nullptr;
};

using InterpolatorPtr = std::shared_ptr<Tavrin::Interpolator>;
using FloatGeneratorPtr = std::shared_ptr<NumberGenerator<float>>;
using VectorGeneratorPtr = std::shared_ptr<Vector2Generator<float>>;

// Sets the visibility and finishes at once, using no time.
class NodeVisibleTask : public Tavrin::Task
{
public:
    explicit NodeVisibleTask(bool visible);
    explicit NodeVisibleTask(std::shared_ptr<NumberGenerator<bool>> value);

    Tavrin::Task* Clone() const override;
    Tavrin::TaskStatus Update(Tavrin::Object* owner, float dt) override;

private:
    std::shared_ptr<NumberGenerator<bool>> value;
};

class NodeAlphaTask : public BetterInterpolatingTask
{
public:
    explicit NodeAlphaTask(float alpha);
    NodeAlphaTask(float alpha, float seconds);
    NodeAlphaTask(float alpha, float seconds, float power);
    NodeAlphaTask(float alpha, float seconds, InterpolatorPtr interpolator);
    explicit NodeAlphaTask(FloatGeneratorPtr target);
    NodeAlphaTask(FloatGeneratorPtr target, FloatGeneratorPtr seconds);
    NodeAlphaTask(FloatGeneratorPtr target, FloatGeneratorPtr seconds, float power);
    NodeAlphaTask(FloatGeneratorPtr target, FloatGeneratorPtr seconds, InterpolatorPtr interpolator);

    Tavrin::Task* Clone() const override;
    Tavrin::TaskStatus Update(Tavrin::Object* owner, float dt) override;

private:
    float from = 0.0f;
    float to = 0.0f;
    FloatGeneratorPtr target;
    OwnerNode ownerNode;
};

// Shared body of the location and scale tasks: a vector property.
class NodeVectorTask : public BetterInterpolatingTask
{
public:
    NodeVectorTask(VectorGeneratorPtr target, FloatGeneratorPtr seconds, InterpolatorPtr interpolator);

protected:
    Tavrin::TaskStatus Run(Tavrin::Object* owner, float dt, const char* className, bool scale);

    VectorGeneratorPtr target;
    Tavrin::Vector2<float> from;
    Tavrin::Vector2<float> to;
    OwnerNode ownerNode;
};

class NodeLocationTask : public NodeVectorTask
{
public:
    NodeLocationTask(int x, int y);
    NodeLocationTask(int x, int y, float seconds);
    NodeLocationTask(int x, int y, float seconds, float power);
    NodeLocationTask(int x, int y, float seconds, InterpolatorPtr interpolator);
    NodeLocationTask(float x, float y);
    NodeLocationTask(float x, float y, float seconds);
    NodeLocationTask(float x, float y, float seconds, float power);
    NodeLocationTask(float x, float y, float seconds, InterpolatorPtr interpolator);
    explicit NodeLocationTask(const Tavrin::Vector2<float>& position);
    NodeLocationTask(const Tavrin::Vector2<float>& position, float seconds);
    NodeLocationTask(const Tavrin::Vector2<float>& position, float seconds, float power);
    NodeLocationTask(const Tavrin::Vector2<float>& position, float seconds, InterpolatorPtr interpolator);
    explicit NodeLocationTask(VectorGeneratorPtr target);
    NodeLocationTask(VectorGeneratorPtr target, FloatGeneratorPtr seconds);
    NodeLocationTask(VectorGeneratorPtr target, FloatGeneratorPtr seconds, float power);
    NodeLocationTask(VectorGeneratorPtr target, FloatGeneratorPtr seconds, InterpolatorPtr interpolator);

    Tavrin::Task* Clone() const override;
    Tavrin::TaskStatus Update(Tavrin::Object* owner, float dt) override;
};

class NodeScaleTask : public NodeVectorTask
{
public:
    NodeScaleTask(int x, int y);
    NodeScaleTask(int x, int y, float seconds);
    NodeScaleTask(int x, int y, float seconds, float power);
    NodeScaleTask(int x, int y, float seconds, InterpolatorPtr interpolator);
    NodeScaleTask(float x, float y);
    NodeScaleTask(float x, float y, float seconds);
    NodeScaleTask(float x, float y, float seconds, float power);
    NodeScaleTask(float x, float y, float seconds, InterpolatorPtr interpolator);
    explicit NodeScaleTask(const Tavrin::Vector2<float>& scale);
    NodeScaleTask(const Tavrin::Vector2<float>& scale, float seconds);
    NodeScaleTask(const Tavrin::Vector2<float>& scale, float seconds, float power);
    NodeScaleTask(const Tavrin::Vector2<float>& scale, float seconds, InterpolatorPtr interpolator);
    explicit NodeScaleTask(VectorGeneratorPtr target);
    NodeScaleTask(VectorGeneratorPtr target, FloatGeneratorPtr seconds);
    NodeScaleTask(VectorGeneratorPtr target, FloatGeneratorPtr seconds, float power);
    NodeScaleTask(VectorGeneratorPtr target, FloatGeneratorPtr seconds, InterpolatorPtr interpolator);

    Tavrin::Task* Clone() const override;
    Tavrin::TaskStatus Update(Tavrin::Object* owner, float dt) override;
};

// Turns the shorter way: never more than half a circle.
class NodeOrientationTask : public BetterInterpolatingTask
{
public:
    using AngleGeneratorPtr = std::shared_ptr<NumberGenerator<Tavrin::Angle>>;

    explicit NodeOrientationTask(Tavrin::Angle angle);
    NodeOrientationTask(Tavrin::Angle angle, float seconds);
    NodeOrientationTask(Tavrin::Angle angle, float seconds, float power);
    NodeOrientationTask(Tavrin::Angle angle, float seconds, InterpolatorPtr interpolator);
    explicit NodeOrientationTask(AngleGeneratorPtr target);
    NodeOrientationTask(AngleGeneratorPtr target, FloatGeneratorPtr seconds);
    NodeOrientationTask(AngleGeneratorPtr target, FloatGeneratorPtr seconds, float power);
    NodeOrientationTask(AngleGeneratorPtr target, FloatGeneratorPtr seconds, InterpolatorPtr interpolator);

    Tavrin::Task* Clone() const override;
    Tavrin::TaskStatus Update(Tavrin::Object* owner, float dt) override;

private:
    Tavrin::Angle from;
    Tavrin::Angle to;
    AngleGeneratorPtr target;
    OwnerNode ownerNode;
};

// Cubic Bezier from the node's position through two control points to the end point.
// A clone always eases linearly.
class NodeBezierLocationTask : public Tavrin::InterpolatingTask
{
public:
    using Point = Tavrin::Vector2<float>;

    NodeBezierLocationTask(const Point& end, const Point& control1, const Point& control2, float seconds);
    NodeBezierLocationTask(const Point& end, const Point& control1, const Point& control2, float seconds, float power);
    NodeBezierLocationTask(const Point& end, const Point& control1, const Point& control2, float seconds,
                           InterpolatorPtr interpolator);

    Tavrin::Task* Clone() const override;
    Tavrin::TaskStatus Update(Tavrin::Object* owner, float dt) override;

private:
    Point start;
    Point end;
    Point control1;
    Point control2;
    Point cubic;
    Point square;
    Point linear;
    OwnerNode ownerNode;
};

// Uniform Catmull-Rom spline from the node's position through the points, one segment per
// point, ending exactly on the last. Automatic ends use the start position and the last point
// as outer control points. An empty point list finishes at once without moving the node.
class NodeCatmullRomPathTask : public Tavrin::InterpolatingTask
{
public:
    using Point = Tavrin::Vector2<float>;

    NodeCatmullRomPathTask(const std::vector<Point>& points, const Point& startControl, const Point& endControl,
                           float seconds);
    NodeCatmullRomPathTask(const std::vector<Point>& points, const Point& startControl, const Point& endControl,
                           float seconds, float power);
    NodeCatmullRomPathTask(const std::vector<Point>& points, const Point& startControl, const Point& endControl,
                           float seconds, InterpolatorPtr interpolator);
    NodeCatmullRomPathTask(const std::vector<Point>& points, float seconds);
    NodeCatmullRomPathTask(const std::vector<Point>& points, float seconds, float power);
    NodeCatmullRomPathTask(const std::vector<Point>& points, float seconds, InterpolatorPtr interpolator);

    Tavrin::Task* Clone() const override;
    Tavrin::TaskStatus Update(Tavrin::Object* owner, float dt) override;

private:
    std::vector<Point> points;
    Point startControl;
    Point endControl;
    bool automaticEnds;
    std::vector<Point> path;
    OwnerNode ownerNode;
};

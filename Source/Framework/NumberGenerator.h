#pragma once
#include <memory>

#include "Base/Angle.h"
#include "Base/Vector2.h"

// Value sources for durations, targets and particle parameters: constant or drawn afresh
// at each Generate. Held by shared ownership, so that clones of tasks can share them.

template <typename T>
class NumberGenerator
{
public:
    virtual ~NumberGenerator() = default;
    virtual T Generate() = 0;
    virtual std::shared_ptr<NumberGenerator<T>> Clone() const = 0;
};

template <typename T>
class ConstNumberGenerator : public NumberGenerator<T>
{
public:
    explicit ConstNumberGenerator(const T& value) : value(value) {}

    T Generate() override { return value; }
    std::shared_ptr<NumberGenerator<T>> Clone() const override
    {
        return std::make_shared<ConstNumberGenerator<T>>(value);
    }

private:
    T value;
};

template <typename T>
class RandomNumberGenerator;

// min + u (max - min), u uniform in [0, 1) from the current random stream; the bounds are
// generated at each draw (the maximum first).
template <>
class RandomNumberGenerator<float> : public NumberGenerator<float>
{
public:
    RandomNumberGenerator(float min, float max);
    RandomNumberGenerator(std::shared_ptr<NumberGenerator<float>> min, std::shared_ptr<NumberGenerator<float>> max);

    float Generate() override;
    // Shares the bound generators.
    std::shared_ptr<NumberGenerator<float>> Clone() const override;

private:
    std::shared_ptr<NumberGenerator<float>> min;
    std::shared_ptr<NumberGenerator<float>> max;
};

template <typename T>
class Vector2Generator;

template <>
class Vector2Generator<float>
{
public:
    virtual ~Vector2Generator() = default;
    virtual Tavrin::Vector2<float> Generate() = 0;
    virtual std::shared_ptr<Vector2Generator<float>> Clone() const = 0;
};

template <typename T>
class Vector2ToVector2Generator;

// A vector from two component generators (y is generated first).
template <>
class Vector2ToVector2Generator<float> : public Vector2Generator<float>
{
public:
    explicit Vector2ToVector2Generator(const Tavrin::Vector2<float>& value);
    Vector2ToVector2Generator(std::shared_ptr<NumberGenerator<float>> x, std::shared_ptr<NumberGenerator<float>> y);

    Tavrin::Vector2<float> Generate() override;
    // Clones both component generators.
    std::shared_ptr<Vector2Generator<float>> Clone() const override;

private:
    std::shared_ptr<NumberGenerator<float>> x;
    std::shared_ptr<NumberGenerator<float>> y;
};

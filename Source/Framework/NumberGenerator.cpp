/*
 * Builds values from generator trees. A random float is drawn between two bound generators that
 * are evaluated on each call, and a 2D vector takes one generator per component. Plain float
 * inputs are wrapped in ConstNumberGenerator, so the values are reached through Generate. The two
 * clones differ in depth: the random one shares its bound generators, while the vector one clones
 * its components.
 */
#include "Framework/NumberGenerator.h"

#include "Base/Random.h"

RandomNumberGenerator<float>::RandomNumberGenerator(float min, float max)
    : min(std::make_shared<ConstNumberGenerator<float>>(min)),
      max(std::make_shared<ConstNumberGenerator<float>>(max))
{
}

RandomNumberGenerator<float>::RandomNumberGenerator(std::shared_ptr<NumberGenerator<float>> min,
                                                    std::shared_ptr<NumberGenerator<float>> max)
    : min(std::move(min)),
      max(std::move(max))
{
}

float RandomNumberGenerator<float>::Generate()
{
    // The bounds are fresh on each call. With constant bounds 2 and 5, every draw lies between 2
    // and 5.
    const float high = max->Generate();
    const float low = min->Generate();
    return Tavrin::RandomFloat(low, high);
}

std::shared_ptr<NumberGenerator<float>> RandomNumberGenerator<float>::Clone() const
{
    return std::make_shared<RandomNumberGenerator<float>>(min, max);
}

Vector2ToVector2Generator<float>::Vector2ToVector2Generator(const Tavrin::Vector2<float>& value)
    : x(std::make_shared<ConstNumberGenerator<float>>(value.x)),
      y(std::make_shared<ConstNumberGenerator<float>>(value.y))
{
}

Vector2ToVector2Generator<float>::Vector2ToVector2Generator(std::shared_ptr<NumberGenerator<float>> x,
                                                            std::shared_ptr<NumberGenerator<float>> y)
    : x(std::move(x)),
      y(std::move(y))
{
}

Tavrin::Vector2<float> Vector2ToVector2Generator<float>::Generate()
{
    const float yValue = y->Generate();
    const float xValue = x->Generate();
    return Tavrin::Vector2<float>(xValue, yValue);
}

std::shared_ptr<Vector2Generator<float>> Vector2ToVector2Generator<float>::Clone() const
{
    return std::make_shared<Vector2ToVector2Generator<float>>(x->Clone(), y->Clone());
}

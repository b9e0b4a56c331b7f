/*
 * Builds quarter-circle outlines on demand and keeps them in separate int and float caches for the
 * run. Get maps a radius to slot twice its rounded value and builds that slot's list on first use.
 * Each list sits behind its own unique_ptr, so growing the slot vector leaves returned references
 * valid.
 */
#include "Graphics/CirclePoints.h"
#include <cmath>
#include <memory>

namespace Tavrin::Graphics {

namespace {

// Radii beyond this share the largest list (no canvas is that big).
constexpr float MaxRadius = 32768.0f;

template <class T>
class CircleCache
{
public:
    const std::vector<Vector2<T>>& Get(float radius)
    {
        if (!std::isfinite(radius))
            return empty;
        // Example: radius 3.3 rounds to 3.5, slot 7; radii below 0.25 round to 0 and get the empty
        // list.
        float quantised = std::floor(radius / 0.5f + 0.5f) * 0.5f;
        if (quantised <= 0.0f)
            return empty;
        if (quantised > MaxRadius)
            quantised = MaxRadius;
        const size_t slot = size_t(quantised * 2.0f);
        if (slot >= lists.size())
            lists.resize(slot + 256);
        if (!lists[slot])
            lists[slot] = Build(quantised);
        return *lists[slot];
    }

private:
    static std::unique_ptr<std::vector<Vector2<T>>> Build(float r)
    {
        auto points = std::make_unique<std::vector<Vector2<T>>>();
        const float pi = float(std::acos(-1.0));
        // About one sample per pixel of arc, angles 0 to pi/2 inclusive. A point equal to the
        // previous one, common after int truncation, is dropped.
        const int n = int(std::ceil(pi * r * 0.5f));
        Vector2<T> previous(0, 0);
        for (int i = 0; i <= n; ++i)
        {
            const float angle = (pi / 2.0f) * float(i) / float(n);
            const Vector2<T> point(T(r * std::cos(angle)), T(r * std::sin(angle)));
            if (point.x == previous.x && point.y == previous.y)
                continue;
            points->push_back(point);
            previous = point;
        }
        return points;
    }

    std::vector<std::unique_ptr<std::vector<Vector2<T>>>> lists;
    const std::vector<Vector2<T>> empty{};
};

}

const std::vector<Vector2<int>>& GetCirclePoints(float radius)
{
    static CircleCache<int> cache;
    return cache.Get(radius);
}

const std::vector<Vector2<float>>& GetCirclePointsF(float radius)
{
    static CircleCache<float> cache;
    return cache.Get(radius);
}

}

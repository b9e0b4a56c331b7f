#pragma once
#include "Base/Vector2.h"
#include <vector>

namespace Tavrin::Graphics {

// One quarter of a circle's outline for a radius quantised to the nearest 0.5, computed once per
// radius and kept for the run. The integer list serves the software canvases, the float list the
// hardware canvas. A radius of 0 (or not a number) gives the shared empty list.
const std::vector<Vector2<int>>& GetCirclePoints(float radius);
const std::vector<Vector2<float>>& GetCirclePointsF(float radius);

}

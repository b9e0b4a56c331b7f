#pragma once
#include "Framework/Object.h"
#include "Scene/UI/UIComponents.h"

namespace Tavrin {

// An object that only draws (depth 0, empty draw until a derived class says otherwise).
class DrawableObject : public Object, public DrawableComponent
{};

}

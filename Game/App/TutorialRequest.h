#pragma once
#include "App/GameConstants.h"
#include "Base/Vector2.h"

// A tutorial bubble and the screen point its requester chose for it.
struct TutorialRequest
{
    TutorialMessage message = TutorialBasics;
    Tavrin::Vector2<float> position;
};

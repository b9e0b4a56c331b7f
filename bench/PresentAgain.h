#pragma once
// The reference of the frames judged on an X display: a frame presented through the game's own
// graphics platform and window, as the game presents each of its frames, with nothing of the
// game stepped or drawn. The software platform shows again the picture it holds; the hardware
// one the picture target as its frame's start clears it. One pixel is drawn, as the software
// platform presents only a frame drawn into.
#include "Base/Rect.h"
#include "Graphics/DrawSettings.h"
#include "Graphics/Drawing.h"
#include "Graphics/IGraphicsPlatform.h"

namespace PresentAgain {

// One frame to the window; false when there is no platform or it skipped the frame.
inline bool Frame()
{
    Tavrin::IGraphicsPlatform* graphics = Tavrin::GetGraphicsPlatform();
    if (!graphics || graphics->BeginFrame() != 0)
        return false;
    Tavrin::Graphics::FillRect(Tavrin::Rect<int>(0, 0, 1, 1), Tavrin::Graphics::DrawSettings(), graphics->GetCanvas());
    return graphics->EndFrame() == 0;
}

}

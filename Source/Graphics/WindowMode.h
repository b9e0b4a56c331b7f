#pragma once

namespace Tavrin {

// A display mode: windowed or full screen at a size in pixels. Copied freely.
struct WindowMode
{
    int mode;  // 0 windowed, 1 full screen (-1: no graphics platform started yet)
    int sizingPolicy;  // how the application window constrains its client area while resized
    int width;
    int height;
};

}

#pragma once

namespace Tavrin {

class IImageList;

// Frames of a list played at fps; flags bit 0 ping-pong, bit 1 loop.
struct ImageListAnimation
{
    enum Flags : int
    {
        PingPong = 1,
        Loop = 2,
    };

    IImageList* frames = nullptr;  // not owned
    int flags = 0;
    float fps = 1.0f;
};

}

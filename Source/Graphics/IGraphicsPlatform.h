#pragma once
#include "Base/Label.h"
#include "Base/Vector2.h"
#include "Graphics/WindowMode.h"

namespace Tavrin {

class Image;
class IImage;
class ITexture;

namespace Graphics {
class ICanvas;
}

// A graphics back end: kind 1 the software platform, kind 2 the hardware one. Created by
// CreateGraphicsPlatform for the window-mode fallback, driven once per frame by the loop.
class IGraphicsPlatform
{
public:
    virtual ~IGraphicsPlatform() = default;
    virtual Label GetName() = 0;
    // Called by the fallback before the window is created.
    virtual void PrepareMode(const WindowMode& mode) = 0;
    virtual int GetKind() = 0;
    // Starts the display and the platform for the mode; throws on failure.
    virtual void Initialize(const WindowMode& mode) = 0;
    virtual void Shutdown() = 0;
    // 0: draw this frame; non-zero: skip it (no drawing, no EndFrame).
    virtual int BeginFrame() = 0;
    // Draws the cursor and presents; 0, 1 or -1 as BeginFrame.
    virtual int EndFrame() = 0;
    virtual Graphics::ICanvas* GetCanvas() = 0;
    // Owned by the caller; null when the platform has no textures.
    virtual ITexture* CreateTexture(Image* image) = 0;
    virtual bool IsCustomCursorEnabled() = 0;
    virtual void SetCustomCursorEnabled(bool enabled) = 0;
    // The image is not owned; the hot spot is in pixels from its top-left corner.
    virtual void SetCursorImage(IImage* image, const Vector2<int>& hotSpot) = 0;
    virtual IImage* GetCursorImage() = 0;
    virtual Vector2<int> GetCursorHotSpot() = 0;
};

bool HasGraphicsPlatform();
// Null when no graphics platform exists.
IGraphicsPlatform* GetGraphicsPlatform();

namespace Internal {
// Called by a graphics platform's constructor.
void SetGraphicsPlatform(IGraphicsPlatform* platform);
// Called by its destructor; clears the pointer only if it still points to it.
void ClearGraphicsPlatform(IGraphicsPlatform* platform);
}

}

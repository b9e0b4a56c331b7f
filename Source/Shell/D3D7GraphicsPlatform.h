#pragma once
#include "Graphics/IGraphicsPlatform.h"
#include "Shell/ScreenCanvasD3D.h"

namespace Tavrin {

// The hardware graphics back end (kind 2, "D3D7"): drawing becomes textured and coloured
// primitives on the display's device through its screen canvas. Every frame starts cleared to
// opaque blue and is presented. Frame errors become skipped frames. Main thread only.
class D3D7GraphicsPlatform : public IGraphicsPlatform
{
public:
    D3D7GraphicsPlatform();
    ~D3D7GraphicsPlatform() override;

    Label GetName() override;
    void PrepareMode(const WindowMode&) override {}
    int GetKind() override { return 2; }
    void Initialize(const WindowMode& mode) override;
    void Shutdown() override;
    int BeginFrame() override;
    int EndFrame() override;
    Graphics::ICanvas* GetCanvas() override { return &canvas; }
    // A new texture for the image with count 1, owned by the caller.
    ITexture* CreateTexture(Image* image) override;
    bool IsCustomCursorEnabled() override { return customCursor; }
    void SetCustomCursorEnabled(bool enabled) override;
    void SetCursorImage(IImage* image, const Vector2<int>& hotSpot) override;
    IImage* GetCursorImage() override { return cursorImage; }
    Vector2<int> GetCursorHotSpot() override { return cursorHotSpot; }

private:
    Graphics::cScreenCanvasD3D canvas;
    bool customCursor = true;
    IImage* cursorImage = nullptr;
    Vector2<int> cursorHotSpot = Vector2<int>(0, 0);
};

}

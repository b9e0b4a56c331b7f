#pragma once
// A graphics platform that draws nothing: for tests whose platform has no real window but
// whose start-up still sets a display mode.
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/Window.h"

namespace TestSupport {

class NullGraphicsPlatform : public Tavrin::IGraphicsPlatform
{
public:
    NullGraphicsPlatform() { Tavrin::Internal::SetGraphicsPlatform(this); }
    ~NullGraphicsPlatform() override { Tavrin::Internal::ClearGraphicsPlatform(this); }

    Tavrin::Label GetName() override { return "Null"; }
    void PrepareMode(const Tavrin::WindowMode&) override {}
    int GetKind() override { return 1; }
    void Initialize(const Tavrin::WindowMode&) override {}
    void Shutdown() override {}
    int BeginFrame() override { return 1; }  // every frame is skipped
    int EndFrame() override { return 0; }
    Tavrin::Graphics::ICanvas* GetCanvas() override { return nullptr; }
    Tavrin::ITexture* CreateTexture(Tavrin::Image*) override { return nullptr; }
    bool IsCustomCursorEnabled() override { return false; }
    void SetCustomCursorEnabled(bool) override {}
    void SetCursorImage(Tavrin::IImage*, const Tavrin::Vector2<int>&) override {}
    Tavrin::IImage* GetCursorImage() override { return nullptr; }
    Tavrin::Vector2<int> GetCursorHotSpot() override { return {}; }
};

// Makes every display-mode change create a NullGraphicsPlatform.
inline void UseNullGraphicsPlatform()
{
    Tavrin::Window::SetPlatformFactory(
        [](unsigned) -> Tavrin::IGraphicsPlatform* { return new NullGraphicsPlatform(); });
}

}

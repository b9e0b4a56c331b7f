// Strutvale: the executable's entry point.
#include "Framework/Application.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Platform/IPlatform.h"
#include "Platform/Win32/WinMain.h"

namespace {

// Stands in for the game's own application object until it exists: the game's names, and a
// window of the game's size. No graphics platform can open the window yet, so the stand-in
// opens it itself at start-up.
class StandInApplication : public Tavrin::BaseApplication
{
public:
    StandInApplication()
    {
        info.companyName = L"Dravenix";
        info.productName = L"Strutvale";
        info.userVersion = L"1.0";
        info.fullVersion = L"1.0.0.0";
        info.extra1 = 1;
        info.extra2 = 0;
    }

    const Tavrin::WindowMode& GetDisplayMode() override { return displayMode; }

    void Init() override
    {
        Tavrin::IPlatform* platform = Tavrin::GetPlatform();
        if (platform && !Tavrin::HasGraphicsPlatform())
        {
            platform->CheckScreenResolution(displayMode);
            platform->CreateWindow(displayMode);
        }
    }

private:
    Tavrin::WindowMode displayMode = {0, 2, 800, 600};
};

StandInApplication application;

}

int main(int argc, char* argv[])
{
    return Tavrin::wWinMain(argc, argv);
}

// Strutvale: the executable's entry point.
#include "Application/Application.h"
#include "Shell/WinMain.h"

namespace {

// Stands in for the game's own application object until it exists: the game's names, and a
// window of the game's size.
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

private:
    Tavrin::WindowMode displayMode = {0, 2, 800, 600};
};

StandInApplication application;

}

int main(int argc, char* argv[])
{
    return Tavrin::wWinMain(argc, argv);
}

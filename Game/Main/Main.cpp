// Strutvale: the executable's entry point.
#include "Main/Application.h"
#include "Shell/WinMain.h"

namespace {

// The one application object: made before main, it registers itself with the engine.
Application application;

}

int main(int argc, char* argv[])
{
    return Tavrin::wWinMain(argc, argv);
}

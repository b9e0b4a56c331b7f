// Strutvale: the executable's entry point.
#include "Main/Application.h"
#include "Framework/Account.h"
#include "Screens/SaveErrorMode.h"
#include "Shell/WinMain.h"

namespace {

// The one application object: made before main, it registers itself with the engine.
Application application;

}

int main(int argc, char* argv[])
{
    // Before the first profile is read: the start may already write it.
    Tavrin::SetAccountWriteFailureHandler(&SaveErrorMode::ReportProfileWriteFailure);
    return Tavrin::wWinMain(argc, argv);
}

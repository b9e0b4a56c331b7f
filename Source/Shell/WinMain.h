#pragma once
#include <exception>
#include <string>

namespace Tavrin {

class engine_error;
class IGraphicsPlatform;
class IPlatform;

// The program's entry: runs the application loop inside the top-level handler. An engine or
// standard exception that escapes is logged and shown in an error box; the loop's shut-down
// then does not run. Returns 0 in every case. The arguments are not used: the command line
// is read from the process itself.
int wWinMain(int argc, char* argv[]);

// Hands the shell's parts to the layers below it: the application platform to the loop, the
// scene's layout factory to the loop's start-up, CreateGraphicsPlatform and the command line
// to the window.
// wWinMain and the plug-in platform call it; calling it again does nothing new.
void InstallShell();

// The standard arrow as the system cursor of the platform's window (the loading screen's last
// step hands it to the game through its start-up); nothing without a platform of the shell.
void SetSystemArrowCursor();

// The stand-alone application platform (it registers itself), or null when none can be made.
IPlatform* CreateWin32ApplicationPlatform();

// Creates the display device if needed (throws engine_error "Could not create display" when it
// cannot), then a graphics platform of the kind: bit 1 the hardware platform (wins), bit 0 the
// software one; null for neither. The platform is not initialised.
IGraphicsPlatform* CreateGraphicsPlatform(unsigned kindFlags);

// The text of the error box for an exception that reached the top level.
std::wstring FormatUnhandledException(const engine_error& error);
std::wstring FormatUnhandledException(const std::exception& error);
// The product name of the application, or "Tavrin 2DEngine" when none exists.
std::wstring GetErrorBoxCaption();
// Writes the log lines and shows the error box.
void ReportUnhandledException(const engine_error& error);
void ReportUnhandledException(const std::exception& error);

}

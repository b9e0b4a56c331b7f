/*
 * Wires the shell into the layers below it and runs the stand-alone program. InstallShell passes
 * on the application-platform factory, the layout factory, the graphics-platform factory and the
 * command-line source. wWinMain runs the application inside handlers that log an escaped exception
 * and show it in an error box. The box's text holds the file, line and message of an engine_error,
 * but only what() for a standard exception. Its caption is the application's product name whenever
 * an application exists.
 */
#include "Shell/WinMain.h"

#include "Base/Errors.h"
#include "Platform/System/Log.h"
#include "Platform/System/System.h"
#include "Application/Application.h"
#include "Application/Looper.h"
#include "Shell/GraphicsPlatformFactory.h"
#include "Shell/Win32ApplicationPlatform.h"
#include "Shell/Win32PluginPlatform.h"
#include "Shell/Win32Platform.h"
#include "Graphics/Window.h"
#include "Scene/UI/Layout.h"

#include <sstream>

namespace Tavrin {

namespace {

// The message of an engine error: the wide one when set, else the narrow text.
std::wstring MessageOf(const engine_error& error)
{
    // An engine error may carry only a narrow message; in that case what() is widened.
    if (error.GetWideMessage().empty())
        return WidenBytes(error.what());
    return error.GetWideMessage();
}

}

std::wstring FormatUnhandledException(const engine_error& error)
{
    std::wostringstream text;
    text << L"Unhandled Exception" << L"\n\n"
         << L"File:\t" << WidenBytes(error.GetFile()) << L"\n"
         << L"Line:\t" << error.GetLine() << L"\n\n"
         << MessageOf(error);
    return text.str();
}

std::wstring FormatUnhandledException(const std::exception& error)
{
    std::wostringstream text;
    text << L"Unhandled Exception" << L"\n\n" << WidenBytes(error.what());
    return text.str();
}

std::wstring GetErrorBoxCaption()
{
    if (HasApplication())
    {
        // When an application exists but has a null product name, the caption is empty rather than
        // the engine's name.
        const wchar_t* product = GetApplication()->GetInfo().productName;
        return product ? product : L"";
    }
    return L"Tavrin 2DEngine";
}

void ReportUnhandledException(const engine_error& error)
{
    Log("Unhandled Exception!\n");
    Log("\tFile:\t%s\n", error.GetFile().c_str());
    Log("\tLine:\t%d\n", error.GetLine());
    // The wide message is logged with %ls and the narrow one with %s, so each is formatted as its
    // own character type.
    if (error.GetWideMessage().empty())
        Log("\tMessage:\t%s\n", error.what());
    else
        Log("\tMessage:\t%ls\n", error.GetWideMessage().c_str());
    ShowErrorMessage(FormatUnhandledException(error), GetErrorBoxCaption());
}

void ReportUnhandledException(const std::exception& error)
{
    Log("Unhandled Exception!\n");
    Log("\tMessage:\t%s\n", error.what());
    ShowErrorMessage(FormatUnhandledException(error), GetErrorBoxCaption());
}

void SetSystemArrowCursor()
{
    // The dynamic_cast makes this do nothing when there is no platform or it is not a
    // Win32Platform.
    if (auto* platform = dynamic_cast<Win32Platform*>(GetPlatform()))
        platform->SetCursor(Host::LoadCursor(nullptr, Host::IDC_ARROW));
}

void InstallShell()
{
    SetLoopPlatformFactory(CreateWin32ApplicationPlatform);
    AddStartupFactories(RegisterLayoutResourceFactory);
    Window::SetDefaultPlatformFactory(CreateGraphicsPlatform);
    Window::SetCommandLineSource(GetCommandLine);
}

int wWinMain(int, char*[])
{
    // Must run before RunApplication, so that the loop finds its platform factory when it starts.
    InstallShell();
    try
    {
        RunApplication();
    }
    catch (const engine_error& error)
    {
        ReportUnhandledException(error);
    }
    catch (const std::exception& error)
    {
        ReportUnhandledException(error);
    }
    // Even after a reported exception the program returns 0.
    return 0;
}

IPlatform* CreateWin32ApplicationPlatform()
{
    return new Win32ApplicationPlatform();
}

// No display device can be made in this build.
IGraphicsPlatform* CreateGraphicsPlatform(unsigned kindFlags)
{
    return CreateDisplayGraphicsPlatform(kindFlags);
}

}

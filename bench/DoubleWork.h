#pragma once
// TAVRIN_BENCH_DOUBLE names lines (comma separated) whose judged side does its work twice, the
// reference as before, so that on any machine one can see each gate fail when the work it
// judges doubles:
//   present     GraphicsPlatformBench: one more scaled copy of the picture to the window at each
//               present of the full-screen present line
//   sprites     GraphicsPlatformBench: the platforms draw their 500 sprites twice a frame
//   menu        StartupBench: the idle menu drawn twice a frame
//   level-draw  LevelBench: the level drawn twice a frame
//   level-step  LevelBench: the level stepped twice where one step is judged
//   mixer       MixerBench: every voice of the Ogg line mixed twice (a second voice playing the
//               same decoded sound beside each)
// Also the loop's modes drawn as the loop draws them, for drawing them again within a frame.
#include "Application/Application.h"
#include "Application/ApplicationMode.h"
#include "Application/Looper.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Platform/IPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>

namespace DoubleWork {

// Whether the line's judged work is doubled in this run.
inline bool Doubled(const char* line)
{
    const char* named = std::getenv("TAVRIN_BENCH_DOUBLE");
    if (!named)
        return false;
    std::istringstream lines(named);
    std::string name;
    while (std::getline(lines, name, ','))
        if (name == line)
            return true;
    return false;
}

// Says so on the output when the line's work is doubled; returns whether it is.
inline bool Announce(const char* line, const char* what)
{
    const bool doubled = Doubled(line);
    if (doubled)
        std::printf("TAVRIN_BENCH_DOUBLE=%s: %s; its gate should fail\n", line, what);
    return doubled;
}

// The loop's modes drawn into the frame begun, as Looper::Draw draws them between the frame's
// start and its end: the opaque mode nearest the top and those above it.
inline void DrawModes()
{
    const std::list<Tavrin::ApplicationMode*>& modes = Tavrin::GetLooper().GetModes();
    if (modes.empty())
        return;
    Tavrin::ApplicationMode* top = modes.back();
    auto stop = std::prev(modes.end());
    while (stop != modes.begin() && !(*stop)->IsOpaque())
        --stop;
    if (*stop != top)
    {
        for (auto it = stop; *it != top; ++it)
        {
            Tavrin::ScopedCurrentMode scope(*it);
            (*it)->Draw();
        }
        Tavrin::ScopedCurrentMode scope(top);
        top->DrawUnderlay();
    }
    Tavrin::ScopedCurrentMode scope(top);
    top->Draw();
}

// A frame as Looper::Draw makes it, with the modes drawn twice.
inline void DrawFrameTwice()
{
    if (Tavrin::IPlatform* platform = Tavrin::GetPlatform())
        platform->ClearRepaint();
    Tavrin::IGraphicsPlatform* graphics = Tavrin::GetGraphicsPlatform();
    if (!graphics || graphics->BeginFrame() != 0)
        return;
    if (graphics->GetCanvas())
    {
        DrawModes();
        DrawModes();
    }
    if (Tavrin::IApplication* application = Tavrin::GetApplication())
        application->Draw();
    graphics->EndFrame();
}

}

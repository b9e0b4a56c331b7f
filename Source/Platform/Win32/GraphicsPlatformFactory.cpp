/*
 * Makes sure a display object exists, throwing when none can be made, then builds the platform
 * picked by the flags: flag 2 gives Direct3D 7 and wins over flag 1's DirectDraw 7, so 3 gives
 * Direct3D 7, and 0 gives null.
 */
#include "Platform/Win32/GraphicsPlatformFactory.h"

#include "Base/Errors.h"
#include "Platform/Win32/D3D7GraphicsPlatform.h"
#include "Platform/Win32/DDraw7GraphicsPlatform.h"
#include "Platform/Win32/Display.h"

namespace Tavrin {

IGraphicsPlatform* CreateDisplayGraphicsPlatform(unsigned kindFlags)
{
    if (!CDisplay::Exists())
        new CDisplay();
    if (!CDisplay::Exists())
        throw TAVRIN_ERROR("Could not create display");
    if (kindFlags & 2)
        return new D3D7GraphicsPlatform();
    if (kindFlags & 1)
        return new DDraw7GraphicsPlatform();
    return nullptr;
}

}

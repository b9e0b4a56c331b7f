/*
 * Makes the display on first use, then picks the platform from kindFlags. Bit 1 is tested first,
 * so with both bits set the Direct3D 7 platform is returned.
 */
#include "Shell/GraphicsPlatformFactory.h"

#include "Base/Errors.h"
#include "Shell/D3D7GraphicsPlatform.h"
#include "Shell/DDraw7GraphicsPlatform.h"
#include "Shell/Display.h"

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

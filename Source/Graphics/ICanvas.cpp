/*
 * Defines the name each canvas capability interface is queried by; QueryCanvas passes these names
 * to ICanvas::QueryInterface. Each name is a function-local static built on the first call, so
 * repeated queries reuse the same Label.
 */
#include "Graphics/ICanvas.h"

namespace Tavrin::Graphics {

Label ICanvas::InterfaceName()
{
    // Since C++11, initialisation of a function-local static happens once, even when threads race
    // to make the first call.
    static const Label name("ICanvas");
    return name;
}

Label IQuadDrawingCanvas::InterfaceName()
{
    static const Label name("IQuadDrawingCanvas");
    return name;
}

Label ILineDrawingCanvas::InterfaceName()
{
    static const Label name("ILineDrawingCanvas");
    return name;
}

Label IPixelSettingCanvas::InterfaceName()
{
    static const Label name("IPixelSettingCanvas");
    return name;
}

Label IEllipseDrawingCanvas::InterfaceName()
{
    static const Label name("IEllipseDrawingCanvas");
    return name;
}

Label ITextDrawingCanvas::InterfaceName()
{
    static const Label name("ITextDrawingCanvas");
    return name;
}

Label ISpriteDrawingCanvas::InterfaceName()
{
    static const Label name("ISpriteDrawingCanvas");
    return name;
}

Label IScreen::InterfaceName()
{
    static const Label name("IScreen");
    return name;
}

}

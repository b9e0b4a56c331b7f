#pragma once

namespace Tavrin {

class IGraphicsPlatform;

// Makes the display device when none exists, then a graphics platform of the kind: bit 1 the
// hardware platform (wins), bit 0 the software one; null for neither. Not initialised.
// CreateGraphicsPlatform's work.
IGraphicsPlatform* CreateDisplayGraphicsPlatform(unsigned kindFlags);

}

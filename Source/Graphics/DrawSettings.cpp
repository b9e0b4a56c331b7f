/*
 * Holds the one default DrawSettings record, which each plain construction copies. PackColor turns
 * a float colour into a 0xAARRGGBB word.
 */
#include "Graphics/DrawSettings.h"

namespace Tavrin::Graphics {

DrawSettings::DrawSettings(DefaultTag)
    : font(nullptr),
      color(1, 1, 1, 1),
      effectColor(0, 0, 0, 1),
      imageColor(1, 1, 1, 1),
      clipRect(-1073741824, -1073741824, 2147483647, 2147483647),
      sourceRect(0, 0, 0, 0),
      flags(DrawAlphaBlending),
      textEffect(0),
      hAlign(0),
      vAlign(0)
{
}

const DrawSettings& DrawSettings::Default()
{
    static const DrawSettings record{DefaultTag()};
    return record;
}

DrawSettings::DrawSettings() : DrawSettings(Default())
{
}

uint32_t PackColor(const ColorF& color)
{
    // Each channel scales to 0..255 and truncates: 0.5 gives 127. NaN and non-positive values give
    // 0, and 1 or more gives 255.
    auto channel = [](float value) -> uint32_t {
        const float scaled = value * 255.0f;
        if (!(scaled > 0.0f))
            return 0;
        return scaled >= 255.0f ? 255u : uint32_t(scaled);
    };
    return (channel(color.a) << 24) | (channel(color.r) << 16) | (channel(color.g) << 8) | channel(color.b);
}

}

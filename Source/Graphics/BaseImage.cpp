/*
 * Hands out the image's texture, refreshing it first when the pixels changed.
 */
#include "Graphics/BaseImage.h"

namespace Tavrin {

ITexture* BaseImage::GetTexture()
{
    // With no texture, the dirty flag stays set, so a texture set later is refreshed on its first
    // fetch.
    if (!texture)
        return nullptr;
    if (dirty)
    {
        texture->Refresh();
        dirty = false;
    }
    return texture.get();
}

}

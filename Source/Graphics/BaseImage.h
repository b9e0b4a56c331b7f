#pragma once
#include "Graphics/IImage.h"

namespace Tavrin {

// Size, texture reference and the dirty flag shared by every image.
class BaseImage : public IImage
{
public:
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    void SetTexture(boost::intrusive_ptr<ITexture> value) override { texture = std::move(value); }
    ITexture* GetTexture() override;

    // Set whenever the pixels change; cleared only by GetTexture.
    bool IsDirty() const { return dirty; }
    // How often the pixels changed (never cleared).
    unsigned GetChanges() const { return changes; }
    void SetDirty()
    {
        dirty = true;
        ++changes;
    }

protected:
    BaseImage() = default;
    BaseImage(int width, int height) : width(width), height(height) {}

    boost::intrusive_ptr<ITexture> texture;
    int width = 0;
    int height = 0;
    bool dirty = true;
    // Counts the changes of the pixels; unlike the dirty flag nothing clears it, so caches built
    // from the pixels can tell whether they still hold on a platform without textures.
    unsigned changes = 0;
};

}

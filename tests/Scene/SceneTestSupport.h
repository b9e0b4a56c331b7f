#pragma once
// Shared by the scene tests and the scene benchmark: pictures made from their names, a block
// font, the scene factories and a scene mode made current for the life of an environment.
#include "Application/Looper.h"
#include "Framework/ResourceDescriptor.h"
#include "Framework/ResourceManager.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/Font.h"
#include "Graphics/Image.h"
#include "Graphics/ImageResourceFactories.h"
#include "Base/MemoryStream.h"
#include "Scene/Nodes/BackgroundNode.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Nodes/EllipseNode.h"
#include "Scene/Particles/RandomRange.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Tree/SceneFactories.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Tree/SceneNodeFactory.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/TextSpriteNode.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace SceneTest {

// "solid_RRGGBB_WxH": W x H opaque pixels of that colour; "hollow_RRGGBB_WxH": only a frame
// two pixels wide, transparent inside. Any other name does not load.
inline bool NamedPictureLoader(const std::wstring& name, Tavrin::Image& image)
{
    const std::string text(name.begin(), name.end());
    const bool hollow = text.rfind("hollow_", 0) == 0;
    if (!hollow && text.rfind("solid_", 0) != 0)
        return false;
    const size_t first = text.find('_');
    const size_t second = text.find('_', first + 1);
    const size_t cross = text.find('x', second + 1);
    if (second == std::string::npos || cross == std::string::npos)
        return false;
    const uint32_t rgb = uint32_t(std::strtoul(text.substr(first + 1, second - first - 1).c_str(), nullptr, 16));
    const int w = int(std::strtol(text.substr(second + 1, cross - second - 1).c_str(), nullptr, 10));
    const int h = int(std::strtol(text.substr(cross + 1).c_str(), nullptr, 10));
    if (w <= 0 || h <= 0)
        return false;
    auto* pixels = new uint32_t[size_t(w) * size_t(h)];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const bool edge = x <= 1 || y <= 1 || x >= w - 2 || y >= h - 2;
            pixels[size_t(y) * size_t(w) + size_t(x)] = (!hollow || edge) ? (0xFF000000u | rgb) : 0u;
        }
    image.Reset(pixels, w, h, true, false);
    return true;
}

// Every character from 33 to 255 is a white 4 x 6 block; advance 5, line height 8.
class BlockFont : public Tavrin::Font
{
public:
    BlockFont() : sheet(4, 6)
    {
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x)
                sheet.SetPixel(x, y, 0xFFFFFFFFu);
    }
    void GetGlyph(int code, Tavrin::Glyph& glyph) override
    {
        glyph.sheet = code >= 33 && code <= 255 ? &sheet : nullptr;
        glyph.rect = Tavrin::Rect<int>(0, 0, 4, 6);
    }
    int GetLineHeight() override { return 8; }
    int GetAdvance(int code, int) override { return code <= 255 ? 5 : 0; }

private:
    Tavrin::Image sheet;
};

// "blockfont": a BlockFont.
class BlockFontFactory : public Tavrin::IResourceFactory
{
public:
    Tavrin::IResourceDescriptor* Create(const std::wstring& fileName, const Tavrin::Label& name,
                                        const Tavrin::XMLElement& element, Tavrin::XMLElementReader&) override
    {
        return new Tavrin::ResourceWrapper<BlockFont>(fileName, name, element);
    }
};

// The application's scene factories plus the test font, values, pictures and the picture loader.
inline void RegisterTestFactories()
{
    ::RegisterSceneFactories();
    Tavrin::ResourceManager::Instance().RegisterFactory(L"blockfont", new BlockFontFactory);
    Tavrin::RegisterValueResourceFactories();
    Tavrin::RegisterImageResourceFactories();
    Tavrin::SetImageLoadFunction(&NamedPictureLoader);
}

// Loads resource-file text under name; throws what the factories throw.
inline void LoadResources(const std::string& text, const std::wstring& name)
{
    Tavrin::MemoryStream stream(name);
    stream.Write(text.data(), unsigned(text.size()));
    stream.Seek(Tavrin::SeekBegin, 0);
    Tavrin::ResourceManager::Instance().Load(&stream, name);
}

// A fresh loop with one scene mode entered and current, and the factories registered; undone
// (modes, resources, factories, picture loader) at the end.
class SceneEnvironment
{
public:
    SceneEnvironment()
    {
        Tavrin::GetLooper().Reset();
        RegisterTestFactories();
        mode = new SceneApplicationMode;
        Tavrin::PushMode(mode);
        Tavrin::GetLooper().ProcessModeOperations();
    }
    ~SceneEnvironment()
    {
        Tavrin::GetLooper().Reset();
        delete &Tavrin::ResourceManager::Instance();
        ClearNodeFactories();
        Tavrin::SetImageLoadFunction(nullptr);
    }
    SceneEnvironment(const SceneEnvironment&) = delete;
    SceneEnvironment& operator=(const SceneEnvironment&) = delete;

    SceneApplicationMode* mode;
};

}

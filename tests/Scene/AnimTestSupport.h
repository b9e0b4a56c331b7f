#pragma once
// Fixture shared by the animation tests: fake pictures, the sprite and layout factories, a
// resource file from tests/data/Scene and a scene mode made current through the loop.
#include "Application/Looper.h"
#include "Framework/ResourceManager.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Graphics/Image.h"
#include "Graphics/ImageResourceFactories.h"
#include "Base/MemoryStream.h"
#include "Scene/Nodes/AnimationNodeFactories.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Sprites/SpriteType.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace AnimTest {

// "frame<W>x<H>": a W x H picture whose left half is opaque and right half transparent.
inline bool FakePictureLoader(const std::wstring& name, Tavrin::Image& image)
{
    int w = 0, h = 0;
    if (std::swscanf(name.c_str(), L"frame%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)
        return false;
    auto* pixels = new uint32_t[size_t(w) * size_t(h)];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * size_t(w) + size_t(x)] = x < w / 2 ? 0xFF336699u : 0x00336699u;
    image.Reset(pixels, w, h, true, false);
    return true;
}

// Loads tests/data/Scene/<file> into the resource manager; throws what the factories throw.
inline void LoadSceneData(const std::string& file)
{
    const std::string text = TestSupport::ReadDataFile("Scene/" + file);
    EXPECT_FALSE(text.empty()) << file;
    Tavrin::MemoryStream stream(std::wstring(file.begin(), file.end()));
    stream.Write(text.data(), unsigned(text.size()));
    stream.Seek(Tavrin::SeekBegin, 0);
    Tavrin::ResourceManager::Instance().Load(&stream, std::wstring(file.begin(), file.end()));
}

class SceneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tavrin::SetImageLoadFunction(&FakePictureLoader);
        Tavrin::RegisterImageResourceFactories();
        RegisterSpriteResourceFactories();
        Tavrin::ResourceManager::Instance().RegisterFactory(L"scenelayout", new SceneLayoutResourceFactory);
        RegisterNodeFactory(L"scenenode", new BasicSceneNodeFactory);
        RegisterAnimationNodeFactories();
        Tavrin::GetLooper().Reset();
        mode = new SceneApplicationMode;
        Tavrin::PushMode(mode);
        Tavrin::GetLooper().ProcessModeOperations();
    }
    void TearDown() override
    {
        Tavrin::GetLooper().Reset();
        delete &Tavrin::ResourceManager::Instance();
        Tavrin::SetImageLoadFunction(nullptr);
    }

    // One fixed step of the mode: database (controllers, tasks), then the tree's world state.
    void Step(float dt = 0.02f) { mode->Update(dt); }
    SceneNode* Root() { return mode->GetRootNode(); }

    SceneApplicationMode* mode = nullptr;
};

}

/*
 * A gtest fixture for picture-node tests. SetUp seeds the random streams with a fixed seed and
 * installs a loader that makes one-colour pictures from their names. It then registers the image,
 * layout and node factories, pushes a scene mode, and processes the loop's mode operations so that
 * mode is current. Tests feed resource XML through LoadResources, hang nodes with Add, advance
 * with Step and render into an in-memory picture with DrawInto. TearDown resets the loop, deletes
 * the resource manager instance, and removes the loader, the node factories and the random
 * streams.
 */
#pragma once
// A scene mode made current through the loop, seeded random streams, resources read from a
// string, and pictures made in memory.
#include "Base/Random.h"
#include "Application/Looper.h"
#include "Framework/ResourceManager.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageCanvas.h"
#include "Graphics/ImageResourceFactories.h"
#include "Base/MemoryStream.h"
#include "Scene/Nodes/PictureNodeFactories.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace PictureTest {

// A w x h picture whose pixels come from f(x, y).
inline std::unique_ptr<Tavrin::Image> MakeImage(int w, int h, const std::function<uint32_t(int, int)>& f)
{
    // Pixels are set row by row, so f is called w*h times with x in [0, w) and y in [0, h).
    auto image = std::make_unique<Tavrin::Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image->SetPixel(x, y, f(x, y));
    return image;
}

// "solid_AARRGGBB_WxH": one colour. Anything else does not load.
inline bool NamedPictureLoader(const std::wstring& name, Tavrin::Image& image)
{
    unsigned color = 0;
    int w = 0, h = 0;
    // All three fields must match. For example, solid_FF0000FF_4x2 gives colour 0xFF0000FF, w 4
    // and h 2. A partial match or a size of zero or less returns false and leaves image untouched.
    if (std::swscanf(name.c_str(), L"solid_%8x_%dx%d", &color, &w, &h) != 3 || w <= 0 || h <= 0)
        return false;
    // The w*h pixel count is computed in size_t, and the filled buffer is handed to image through
    // Reset.
    auto* pixels = new uint32_t[size_t(w) * size_t(h)];
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i)
        pixels[i] = color;
    image.Reset(pixels, w, h, true, false);
    return true;
}

class PictureNodeFixture : public ::testing::Test
{
protected:
    static constexpr int Seed = 20240611;

    void SetUp() override
    {
        // A fixed seed makes every random stream produce the same values on each run.
        Tavrin::CreateRandomStreams(Seed);
        // The name-based loader must be in place before any loaded resource asks for a picture by
        // name.
        Tavrin::SetImageLoadFunction(&NamedPictureLoader);
        Tavrin::RegisterImageResourceFactories();
        Tavrin::ResourceManager::Instance().RegisterFactory(L"scenelayout", new SceneLayoutResourceFactory);
        RegisterNodeFactory(L"scenenode", new BasicSceneNodeFactory);
        RegisterNodeFactory(L"staticspritenode", new StaticSpriteNodeFactory);
        RegisterPictureNodeFactories();
        // The loop is reset before the push, so modes from an earlier test are not kept.
        Tavrin::GetLooper().Reset();
        mode = new SceneApplicationMode;
        Tavrin::PushMode(mode);
        // The push is only queued until the mode operations are processed; after this call mode is
        // current before the test body runs.
        Tavrin::GetLooper().ProcessModeOperations();
    }
    void TearDown() override
    {
        Tavrin::GetLooper().Reset();
        // Deleting the manager instance removes the resources and resource factories this test set
        // up, so they do not carry into the next test.
        delete &Tavrin::ResourceManager::Instance();
        Tavrin::SetImageLoadFunction(nullptr);
        ClearNodeFactories();
        Tavrin::DestroyRandomStreams();
    }

    void LoadResources(const std::string& xml)
    {
        Tavrin::MemoryStream stream(L"PictureNodes.xml");
        stream.Write(xml.data(), unsigned(xml.size()));
        // The stream is rewound after writing, so Load reads the text from its first byte.
        stream.Seek(Tavrin::SeekBegin, 0);
        Tavrin::ResourceManager::Instance().Load(&stream, L"PictureNodes.xml");
    }

    // Hangs node under the mode's root and registers its tree.
    template <typename T>
    T* Add(T* node, SceneNode* parent = nullptr)
    {
        (parent ? parent : Root())->AddChild(node);
        // RegisterTree is passed the mode, so the node and its subtree become known to the mode
        // and not only to their parent.
        node->RegisterTree(mode);
        return node;
    }

    // One call runs one mode update; the default step is 0.02 s.
    void Step(float dt = 0.02f) { mode->Update(dt); }
    SceneNode* Root() { return mode->GetRootNode(); }

    // Draws the mode's tree into target through the software canvas; blend is the context's.
    void DrawInto(Tavrin::Image& target, bool blend = true)
    {
        Tavrin::Graphics::cImageCanvas canvas(&target);
        Tavrin::Graphics::DrawSettings settings;
        settings.SetAlphaBlending(blend);
        // The context is pushed only for mode->Draw and popped right after, so all drawing goes to
        // the canvas over target with blending set by blend.
        Tavrin::Graphics::PushDrawContext(Tavrin::Graphics::DrawContext{&canvas, settings});
        mode->Draw();
        Tavrin::Graphics::PopDrawContext();
    }

    // Set in SetUp; Root, Step and DrawInto all act on this mode.
    SceneApplicationMode* mode = nullptr;
};

}

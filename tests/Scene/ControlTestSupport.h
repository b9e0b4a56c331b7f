/*
 * Shared setup for the control tests. ControlFixture makes a fresh SceneApplicationMode current
 * through the looper, adds an EventLog object to it and installs a FakeCanvas as the current
 * canvas. TearDown undoes this, and it deletes the resource manager singleton only when
 * LoadLayouts ran. Tests either build nodes directly and hang them with Add, or call LoadLayouts
 * and then Build to instantiate a layout by name. They drive the nodes with the Press, Release,
 * Move, Click and Key helpers. Calls filters the canvas's recorded draws by kind, and MakeList
 * keeps every list it builds alive for the fixture's lifetime.
 */
#pragma once
// Fixture of the control tests: a current scene mode, a recording canvas, a fixed-width font,
// image lists built in code and a log of the events broadcast to the mode.
#include "Application/Looper.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceDescriptor.h"
#include "Framework/ResourceManager.h"
#include "Base/XMLReader.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/Drawing.h"
#include "Graphics/FakeCanvas.h"
#include "Graphics/Font.h"
#include "Graphics/GraphicsTestUtil.h"
#include "Graphics/ImageList.h"
#include "Graphics/ImageResourceFactories.h"
#include "Platform/Host/HostKeyboard.h"
#include "Base/MemoryStream.h"
#include "Platform/Host/HostTestHooks.h"
#include "Scene/Controls/ControlNodeFactories.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Tree/SceneNode.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ControlTest {

// Every character 8 wide, lines 14 high; no glyph pictures.
class FixedFont : public Tavrin::Font
{
public:
    // Every glyph comes back empty; only the advance and the line height carry metrics.
    void GetGlyph(int, Tavrin::Glyph& glyph) override { glyph = Tavrin::Glyph(); }
    int GetLineHeight() override { return lineHeight; }
    // Codes from 256 up advance 0, so only codes below 256 take width; for example "abc" measures
    // 24.
    int GetAdvance(int code, int) override { return code < 256 ? 8 : 0; }

    // Public so a test can change the line height.
    int lineHeight = 14;
};

// "fixedfont": a FixedFont resource for layouts.
class FixedFontFactory : public Tavrin::IResourceFactory
{
public:
    Tavrin::IResourceDescriptor* Create(const std::wstring& fileName, const Tavrin::Label& name,
                                        const Tavrin::XMLElement& element, Tavrin::XMLElementReader&) override
    {
        // The wrapper receives the file, name and element; the XML reader argument is not used.
        return new Tavrin::ResourceWrapper<FixedFont>(fileName, name, element);
    }
};

// "box<W>x<H>": an opaque W x H picture; "clear<W>x<H>": a transparent one.
inline bool BoxPictureLoader(const std::wstring& name, Tavrin::Image& image)
{
    int w = 0, h = 0;
    uint32_t color = 0xFF808080u;
    // The box pattern is tried first, and the clear pattern only when box does not match; clear
    // switches the fill to color 0.
    if (std::swscanf(name.c_str(), L"box%dx%d", &w, &h) != 2)
    {
        if (std::swscanf(name.c_str(), L"clear%dx%d", &w, &h) != 2)
            return false;
        color = 0;
    }
    // Sizes of zero or less are refused for both patterns, so box0x5 returns false.
    if (w <= 0 || h <= 0)
        return false;
    // The size_t casts keep w times h from overflowing int before the allocation.
    auto* pixels = new uint32_t[size_t(w) * size_t(h)];
    std::fill(pixels, pixels + size_t(w) * size_t(h), color);
    image.Reset(pixels, w, h, true, false);
    return true;
}

struct Logged
{
    std::string name;
    Tavrin::ObjectKey subject;
};

// Keeps every event broadcast to the mode.
class EventLog : public Tavrin::Object
{
public:
    void OnEvent(const Tavrin::Event& event) override
    {
        // Add and remove notices from the database are dropped, so counts reflect only what is
        // broadcast to the mode and not the bookkeeping from mode->Add.
        if (event.name != Tavrin::ObjectDatabase::AddEventName && event.name != Tavrin::ObjectDatabase::RemoveEventName)
            events.push_back({event.name.GetText(), event.subject});
    }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const Logged& e : events)
            n += e.name == name;
        return n;
    }

    std::vector<Logged> events;
};

class ControlFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the push so no mode from an earlier test stays current;
        // ProcessModeOperations applies the push at once, so the mode is current before SetUp
        // returns.
        Tavrin::GetLooper().Reset();
        mode = new SceneApplicationMode;
        Tavrin::PushMode(mode);
        Tavrin::GetLooper().ProcessModeOperations();
        log = new EventLog;
        mode->Add(log);
        canvas.text = true;
        Tavrin::Graphics::SetCurrentCanvas(&canvas);
    }
    void TearDown() override
    {
        // The canvas is a fixture member destroyed with the fixture, so it is unset first to leave
        // no pointer to it behind.
        Tavrin::Graphics::SetCurrentCanvas(nullptr);
        // Clears any keyboard override a test installed.
        Host::SetKeyboardStateOverride(nullptr);
        Tavrin::GetLooper().Reset();
        // Only LoadLayouts uses the resource manager, so the singleton is deleted only when that
        // ran.
        if (resourcesUsed)
            delete &Tavrin::ResourceManager::Instance();
        Tavrin::SetImageLoadFunction(nullptr);
        // Removes the node factories LoadLayouts registered, so the next test starts without them.
        ClearNodeFactories();
    }

    // Hangs node under the root and registers it with its subtree.
    template <typename T>
    T* Add(T* node)
    {
        // AddChild places the node in the tree; RegisterTree then registers it and its subtree
        // with the mode.
        mode->GetRootNode()->AddChild(node);
        node->RegisterTree(mode);
        return node;
    }

    // Frames of the given sizes, each filled with color.
    Tavrin::ImageList* MakeList(const std::vector<std::pair<int, int>>& sizes, uint32_t color = 0xFFFFFFFFu)
    {
        auto list = std::make_unique<Tavrin::ImageList>();
        for (const auto& size : sizes)
            list->AdoptImage(GraphicsTest::FilledImage(size.first, size.second, color).release());
        // The fixture owns each list through lists, so the returned pointer stays valid until the
        // fixture is destroyed.
        lists.push_back(std::move(list));
        return lists.back().get();
    }
    Tavrin::ImageList* MakeList(int count, int w, int h, uint32_t color = 0xFFFFFFFFu)
    {
        // Repeats one size; for example MakeList(3, 10, 5) gives three 10x5 frames.
        return MakeList(std::vector<std::pair<int, int>>(size_t(count), {w, h}), color);
    }

    void Press(int x, int y) { mode->OnMouseButtonDown(Tavrin::MouseButtonLeft, x, y); }
    void Release(int x, int y) { mode->OnMouseButtonUp(Tavrin::MouseButtonLeft, x, y); }
    void Move(int x, int y) { mode->OnMouseMove(x, y); }
    void Click(int x, int y)
    {
        // The move comes first so hover is set before the press.
        Move(x, y);
        Press(x, y);
        Release(x, y);
    }
    Tavrin::MessageResult Key(int key) { return mode->OnKeyDown(key); }

    // Loads tests/data/Scene/<file> with the picture loader, the image, font and layout
    // factories and the control factories.
    void LoadLayouts(const std::string& file)
    {
        // Set before anything can fail, so TearDown still deletes the manager if the load stops
        // partway.
        resourcesUsed = true;
        Tavrin::SetImageLoadFunction(&BoxPictureLoader);
        Tavrin::RegisterImageResourceFactories();
        Tavrin::RegisterValueResourceFactories();
        auto& manager = Tavrin::ResourceManager::Instance();
        manager.RegisterFactory(L"fixedfont", new FixedFontFactory);
        manager.RegisterFactory(L"scenelayout", new SceneLayoutResourceFactory);
        RegisterNodeFactory(L"scenenode", new BasicSceneNodeFactory);
        RegisterControlNodeFactories();
        const std::string text = TestSupport::ReadDataFile("Scene/" + file);
        // An ASSERT inside this void helper returns only from LoadLayouts; the calling test
        // carries on.
        ASSERT_FALSE(text.empty()) << file;
        Tavrin::MemoryStream stream(std::wstring(file.begin(), file.end()));
        stream.Write(text.data(), unsigned(text.size()));
        // Rewinds after writing; otherwise Load would start reading at the end of the stream.
        stream.Seek(Tavrin::SeekBegin, 0);
        manager.Load(&stream, std::wstring(file.begin(), file.end()));
    }
    // The layout's tree under the root, registered in the mode.
    SceneNode* Build(const char* layoutName)
    {
        // dynamic_cast gives null when the name is missing or names another kind of resource;
        // EXPECT records the failure and Build returns null.
        auto* layout = dynamic_cast<SceneLayout*>(Tavrin::ResourceManager::Instance().Find(Tavrin::Label(layoutName)));
        EXPECT_NE(layout, nullptr) << layoutName;
        return layout ? InstantiateInMode(layout, mode, mode->GetRootNode()) : nullptr;
    }
    SceneNode* Named(const char* name) { return dynamic_cast<SceneNode*>(mode->FindByName(Tavrin::Label(name))); }

    // Matching calls are copied in the order the canvas recorded them.
    std::vector<GraphicsTest::DrawCall> Calls(const std::string& what) const
    {
        std::vector<GraphicsTest::DrawCall> out;
        for (const auto& call : canvas.calls)
            if (call.what == what)
                out.push_back(call);
        return out;
    }

    SceneApplicationMode* mode = nullptr;
    EventLog* log = nullptr;
    GraphicsTest::FakeCanvas canvas;
    FixedFont font;
    std::vector<std::unique_ptr<Tavrin::ImageList>> lists;
    bool resourcesUsed = false;
};

}

#pragma once
// Fixtures of the UI-object tests: solid-colour image lists, a fixed-width font, a canvas
// made current for drawing, a current mode and a recorder of broadcast events.
#include "Application/ApplicationMode.h"
#include "Application/Looper.h"
#include "Framework/Object.h"
#include "Graphics/Drawing.h"
#include "Graphics/Font.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"

#include <memory>
#include <string>
#include <vector>

namespace UITest {

// Frame i of a test list is filled with this opaque colour.
inline uint32_t FrameColor(int frame)
{
    return 0xFF000000u | uint32_t(0x10 + frame * 0x0B) << 16 | uint32_t(0x80 + frame) << 8 | 0x40u;
}

inline Tavrin::Image* SolidImage(int width, int height, uint32_t color)
{
    auto* image = new Tavrin::Image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->SetPixel(x, y, color);
    return image;
}

// count frames of width x height, frame i in FrameColor(i).
inline void FillList(Tavrin::ImageList& list, int count, int width, int height)
{
    for (int i = 0; i < count; ++i)
        list.AdoptImage(SolidImage(width, height, FrameColor(i)));
}

inline std::unique_ptr<Tavrin::ImageList> MakeList(int count, int width, int height)
{
    auto list = std::make_unique<Tavrin::ImageList>();
    FillList(*list, count, width, height);
    return list;
}

// Every character advances 10 pixels; lines are 14 high; glyphs are 8 x 12 opaque white.
class TestFont : public Tavrin::Font
{
public:
    TestFont() : sheet(SolidImage(8, 12, 0xFFFFFFFFu)) {}
    void GetGlyph(int code, Tavrin::Glyph& glyph) override
    {
        glyph.sheet = code < 256 && code != ' ' ? sheet.get() : nullptr;
        glyph.rect = Tavrin::Rect<int>(0, 0, 8, 12);
    }
    int GetLineHeight() override { return 14; }
    int GetAdvance(int code, int) override { return code < 256 ? 10 : 0; }

private:
    std::unique_ptr<Tavrin::Image> sheet;
};

// Draws into its own image while it lives.
class Canvas
{
public:
    Canvas(int width = 320, int height = 240) : target(width, height)
    {
        canvas = Tavrin::Graphics::CreateImageCanvas(&target);
        Tavrin::Graphics::PushDrawContext(Tavrin::Graphics::DrawContext{canvas, Tavrin::Graphics::DrawSettings()});
    }
    ~Canvas()
    {
        Tavrin::Graphics::PopDrawContext();
        Tavrin::Graphics::DestroyImageCanvas(canvas);
    }
    uint32_t At(int x, int y) const { return target.GetPixel(x, y); }
    bool IsBlank() const
    {
        for (int y = 0; y < target.GetHeight(); ++y)
            for (int x = 0; x < target.GetWidth(); ++x)
                if (target.GetPixel(x, y) != 0)
                    return false;
        return true;
    }
    void Clear()
    {
        for (int y = 0; y < target.GetHeight(); ++y)
            for (int x = 0; x < target.GetWidth(); ++x)
                target.SetPixel(x, y, 0);
    }

    Tavrin::Image target;
    Tavrin::Graphics::ICanvas* canvas;
};

// Records the names and subjects of the events broadcast in its mode.
class EventRecorder : public Tavrin::Object
{
public:
    void OnEvent(const Tavrin::Event& event) override
    {
        if (event.subject != Tavrin::NoObjectKey)
            events.push_back(std::string(event.name.GetText()));
    }
    int Count(const std::string& name) const
    {
        int count = 0;
        for (const std::string& e : events)
            count += e == name;
        return count;
    }
    std::vector<std::string> events;
};

// A mode made current for the test, with an event recorder in it.
class ModeScope
{
public:
    ModeScope() : current(&mode)
    {
        recorder = new EventRecorder();
        mode.Add(recorder);
    }
    Tavrin::ApplicationMode mode;
    Tavrin::ScopedCurrentMode current;
    EventRecorder* recorder;
};

}

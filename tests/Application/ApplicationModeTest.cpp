/*
 * Tests ApplicationMode's defaults with a counting object and the loop fakes. A mode passes Update
 * and Draw to objects added to it, is opaque, and is its own object database. Its underlay depends
 * on the graphics platform's kind, and on there being a platform at all. The underlay tests take
 * the draw settings and the context depth first, so they can check that DrawUnderlay leaves both
 * as they were.
 */
#include "LoopFakes.h"

#include "Application/ApplicationMode.h"
#include "Framework/IDrawable.h"
#include "Framework/Object.h"
#include "Graphics/Drawing.h"

#include <gtest/gtest.h>

using namespace LoopFakes;

namespace {

// Adds up every dt it is given and counts its draws, so one Update(0.02f) and one Draw show as
// 0.02 and 1.
class CountingObject : public Tavrin::Object, public Tavrin::IDrawable
{
public:
    void OnUpdate(float dt) override { updated += dt; }
    float GetDepth() override { return 0.0f; }
    void Draw() override { ++drawn; }

    float updated = 0.0f;
    int drawn = 0;
};

TEST(ApplicationModeTest, DefaultsRunTheModesOwnObjects)
{
    Tavrin::ApplicationMode mode;
    auto* object = new CountingObject;
    mode.Add(object);

    mode.Update(0.02f);
    mode.Draw();

    EXPECT_FLOAT_EQ(object->updated, 0.02f);
    EXPECT_EQ(object->drawn, 1);
    EXPECT_TRUE(mode.IsOpaque());
    EXPECT_EQ(mode.GetObjectDatabase(), &mode);
}

// With kind 1 nothing is filled. With kinds 2 and 3 there is exactly one fill.
TEST(ApplicationModeTest, UnderlayIsAHalfBlackScreenFillOnlyOnTheHardwarePlatform)
{
    // graphics platform kind / whether the underlay is drawn
    const struct
    {
        int kind;
        bool drawn;
    } cases[] = {{1, false}, {2, true}, {3, true}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Journal journal;
        FakeGraphicsPlatform graphics(journal, c.kind);
        const Tavrin::Graphics::DrawSettings before = Tavrin::Graphics::GetDrawSettings();
        const int depth = Tavrin::Graphics::GetDrawContextDepth();
        Tavrin::ApplicationMode mode;

        mode.DrawUnderlay();

        ASSERT_EQ(graphics.canvas.fills.size(), c.drawn ? 1u : 0u);
        if (c.drawn)
        {
            const FakeCanvas::Fill& fill = graphics.canvas.fills[0];
            // The fill covers the whole canvas, which is what FakeCanvas::GetBounds returns.
            EXPECT_EQ(fill.rect, Tavrin::Rect<int>(0, 0, 800, 600));
            EXPECT_EQ(fill.settings.color, Tavrin::ColorF(0.0f, 0.0f, 0.0f, 0.5f));
            EXPECT_NE(fill.settings.flags & Tavrin::Graphics::DrawAlphaBlending, 0);
        }
        EXPECT_EQ(Tavrin::Graphics::GetDrawSettings().color, before.color) << "the draw context is restored";
        EXPECT_EQ(Tavrin::Graphics::GetDrawSettings().flags, before.flags);
        EXPECT_EQ(Tavrin::Graphics::GetDrawContextDepth(), depth);
    }
}

TEST(ApplicationModeTest, NoUnderlayWithoutAGraphicsPlatform)
{
    // Precondition: no graphics platform is registered. FakeGraphicsPlatform clears its
    // registration in its destructor, so the earlier test leaves none behind.
    ASSERT_FALSE(Tavrin::HasGraphicsPlatform());
    FakeCanvas current;
    Tavrin::Graphics::ICanvas* before = Tavrin::Graphics::GetCurrentCanvas();
    Tavrin::Graphics::SetCurrentCanvas(&current);
    const int depth = Tavrin::Graphics::GetDrawContextDepth();
    Tavrin::ApplicationMode mode;

    mode.DrawUnderlay();

    EXPECT_TRUE(current.fills.empty()) << "no screen, so nothing is drawn, not even on the current canvas";
    EXPECT_EQ(Tavrin::Graphics::GetCurrentCanvas(), &current);
    EXPECT_EQ(Tavrin::Graphics::GetDrawContextDepth(), depth);
    // Puts back the canvas that was current before, so later tests see the same global state.
    Tavrin::Graphics::SetCurrentCanvas(before);
}

}

/*
 * Gives tests a scene mode of their own, on top of the screen test's figure, clothing and rack
 * groups, where the "modelLayout" figure can be built, stepped and drawn. SetUp pushes the mode
 * and processes it at once, so AddFigure and Step work on a live mode. Draw fills an ivory ground,
 * draws the mode's tree through a software canvas, and Matches compares that picture with a golden
 * one under "Game/Views/".
 */
#pragma once
// The built data set's figures, clothing and racks in a scene mode of their own, and pictures
// drawn from it through the software canvas.
#include "Game/ScreenTestSupport.h"

#include "App/ClothingItemData.h"
#include "App/ModelLookManager.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageCanvas.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "support/GoldenPicture.h"

#include <memory>
#include <string>

namespace GameTest {

class FigureTest : public ScreenTest
{
protected:
    std::vector<const char*> ScreenGroups() override
    {
        return {"Hanger_Clothing_assets",    "Model_Clothing_assets", "Model_Accessories_assets",
                "Hanger_Accessories_assets", "model_assets",          "clothing_racks"};
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        mode = new SceneApplicationMode;
        Tavrin::PushMode(mode);
        // Running the queued push now makes the mode live before any test adds a figure to it.
        Tavrin::GetLooper().ProcessModeOperations();
    }

    void TearDown() override
    {
        delete &ModelLookManager::Instance();
        ScreenTest::TearDown();
    }

    static const ClothingItemData* Item(const char* name)
    {
        Tavrin::ResourceHandle<ClothingItemData> item{Tavrin::Label(name)};
        // A missing item fails the test but still returns what the handle holds, so callers check
        // before use.
        EXPECT_TRUE(item) << name;
        return item.Get();
    }

    // An instance of "modelLayout" under the mode's root at (x, y), registered in the mode.
    SceneNode* AddFigure(float x, float y)
    {
        Tavrin::ResourceHandle<SceneLayout> layout{Tavrin::Label("modelLayout")};
        SceneNode* figure = InstantiateInMode(layout.Get(), mode, mode->GetRootNode());
        EXPECT_NE(nullptr, figure);
        // A failed instantiation is reported and returned as null, with no position set.
        if (figure)
            figure->SetPosition(x, y);
        return figure;
    }

    // Steps only this mode, not the looper; the default is one 0.02 s step.
    void Step(float dt = 0.02f) { mode->Update(dt); }

    // The mode's tree drawn over an ivory ground.
    std::unique_ptr<Tavrin::Image> Draw(int width, int height)
    {
        auto picture = std::make_unique<Tavrin::Image>(width, height);
        Tavrin::Image& target = *picture;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                target.SetPixel(x, y, 0xFFFDF3E7u);
        Tavrin::Graphics::cImageCanvas canvas(&target);
        Tavrin::Graphics::DrawSettings settings;
        // With blending on, translucent parts mix with the ivory ground instead of replacing it.
        settings.SetAlphaBlending(true);
        Tavrin::Graphics::PushDrawContext(Tavrin::Graphics::DrawContext{&canvas, settings});
        mode->Draw();
        Tavrin::Graphics::PopDrawContext();
        return picture;
    }

    static ::testing::AssertionResult Matches(const Tavrin::Image& picture, const std::string& name)
    {
        return TestSupport::MatchesGoldenPicture(picture.GetPixels(), picture.GetWidth(), picture.GetHeight(),
                                                 "Game/Views/" + name);
    }

    // Null until SetUp pushes a new mode.
    SceneApplicationMode* mode = nullptr;
};

}

// The sample level's screen as it stands a few seconds into play, drawn from the live views:
// every pixel covered, and the picture written where TAVRIN_PLAY_SCREEN_SNAPSHOT says.
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"

#include "GameScreenFixture.h"
#include "GoldenPicture.h"

#include <cstdlib>

using namespace Tavrin;

namespace {

class PlayScreenPictureTest : public GameTest::GameScreenFixture
{};

TEST_F(PlayScreenPictureTest, DrawsTheLevelInPlay)
{
    StepSeconds(2.0f);
    Image screen(800, 600);
    Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&screen);
    Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
    mode->Draw();
    Graphics::PopDrawContext();
    Graphics::DestroyImageCanvas(canvas);
    int bare = 0;
    for (int i = 0; i < 800 * 600; ++i)
        bare += (screen.GetPixels()[i] >> 24) == 0;
    EXPECT_EQ(bare, 0);
    if (const char* path = std::getenv("TAVRIN_PLAY_SCREEN_SNAPSHOT"))
        TestSupport::WritePng(path, screen.GetPixels(), screen.GetWidth(), screen.GetHeight());
}

}

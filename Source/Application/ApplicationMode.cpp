/*
 * Makes the loop's current mode the current object database for every database, and draws the
 * dimming fill that lies behind an overlay mode.
 */
#include "Application/ApplicationMode.h"

#include "Graphics/Drawing.h"
#include "Graphics/ICanvas.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Application/Looper.h"

namespace Tavrin {

namespace {

class ModeDatabaseContext : public IObjectDatabaseContext
{
public:
    ObjectDatabase* GetCurrentDatabase() override
    {
        ApplicationMode* mode = GetCurrentMode();
        return mode ? mode->GetObjectDatabase() : nullptr;
    }

    void RunAsCurrent(ObjectDatabase& database, void (*body)(ObjectDatabase&, const Event&),
                      const Event& event) override
    {
        // A database that is not a mode casts to null, and the scope then keeps whichever mode was
        // already current while body runs.
        ScopedCurrentMode scope(dynamic_cast<ApplicationMode*>(&database));
        body(database, event);
    }
};

ModeDatabaseContext modeDatabaseContext;

}

ApplicationMode::ApplicationMode()
{
    SetObjectDatabaseContext(&modeDatabaseContext);
}

void ApplicationMode::Update(float dt)
{
    UpdateAll(dt);
}

void ApplicationMode::Draw()
{
    DrawAll();
}

void ApplicationMode::DrawUnderlay()
{
    IGraphicsPlatform* graphics = GetGraphicsPlatform();
    // Without that kind bit or a screen canvas, nothing is drawn, and the overlay lies directly
    // over the modes below it.
    if (!graphics || (graphics->GetKind() & 2) == 0)
        return;
    Graphics::ICanvas* screen = graphics->GetCanvas();
    if (!screen)
        return;

    // The fill happens inside a pushed copy of the current draw context and is popped straight
    // after, so the settings change is confined to this fill.
    const Graphics::DrawContext saved = Graphics::GetDrawContext();
    Graphics::PushDrawContext(saved);
    Graphics::DrawSettings settings = Graphics::GetDrawSettings();
    settings.SetColorRGBA(0.0f, 0.0f, 0.0f, 0.5f).SetAlphaBlending(true);
    Graphics::SetDrawSettings(settings);
    Graphics::FillRect(screen->GetBounds(), settings, screen);
    Graphics::PopDrawContext();
}

}

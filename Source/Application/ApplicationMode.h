#pragma once
#include "Framework/ObjectDatabase.h"

namespace Tavrin {

// One screen or overlay: an object database with the hooks the loop calls. Created with new
// and handed to the loop (ChangeMode, PushMode, PopToMode), which enters, suspends, resumes,
// leaves and deletes it. Input operations are the database's routing unless overridden.
class ApplicationMode : public ObjectDatabase
{
public:
    // Hands the loop's running mode to the object databases (IObjectDatabaseContext).
    ApplicationMode();
    ~ApplicationMode() override = default;

    // dt in seconds; the database's UpdateAll.
    virtual void Update(float dt);
    // The database's DrawAll.
    virtual void Draw();
    // Runs with this mode as the current mode.
    virtual void Enter() {}
    virtual void Leave() {}
    virtual void Resume() {}
    virtual void Suspend() {}
    // False makes the mode an overlay: the modes below it are drawn first.
    virtual bool IsOpaque() { return true; }
    // A 50 % black fill of the whole screen behind an overlay; only the hardware platform
    // (kind bit 1) shows it.
    virtual void DrawUnderlay();
    virtual void OnActivate(bool active) { (void)active; }
    virtual ObjectDatabase* GetObjectDatabase() { return this; }
};

}

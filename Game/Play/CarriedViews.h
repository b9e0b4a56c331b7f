#pragma once
// The picture that follows the pointer while something is carried is a view: the drag input holds
// it as an object of the current database and has its ICarriedViews put it on the screen's
// effects layer, show and hide it. Without them the held object is only kept in the database and
// nothing is shown.

namespace Tavrin {
class Object;
}

class ICarriedViews
{
public:
    virtual ~ICarriedViews() = default;
    // Attaches the view (into the current database) under the effects layer of the game screen
    // or, when not gameScreen, of the dress-up screen, visible at (-999, -999) until its first
    // update. False when the object is no view of theirs; it is then left as it is.
    virtual bool Attach(Tavrin::Object* view, bool gameScreen) = 0;
    virtual void SetVisible(Tavrin::Object* view, bool visible) = 0;
};

// No carried pictures are shown.
class NullCarriedViews : public ICarriedViews
{
public:
    bool Attach(Tavrin::Object*, bool) override { return false; }
    void SetVisible(Tavrin::Object*, bool) override {}
};

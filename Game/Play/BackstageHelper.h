#pragma once
#include "Base/Vector2.h"
#include "Framework/Object.h"
#include "Framework/ObjectKey.h"

#include <deque>
#include <memory>

class ILevelViews;
class RackItem;

namespace Tavrin {
class CuePoint;
}

// The helper's figure on the playfield, made by the level's views (ILevelViews::CreateHelperFigure).
class IHelperFigure
{
public:
    virtual ~IHelperFigure() = default;
    // Walks along its line to x at the helper's speed; arrived is reached once it is there.
    virtual void WalkTo(float x, Tavrin::CuePoint* arrived) = 0;
    virtual Tavrin::Vector2<float> GetPosition() const = 0;
};

// What the helper walks to and unwraps: the view of a rack item on its spot.
class IUnwrapSpot
{
public:
    virtual ~IUnwrapSpot() = default;
    // The spot's left edge on screen, where the helper stops.
    virtual float GetUnwrapSpotX() = 0;
    virtual RackItem* GetItem() const = 0;
};

enum HelperAction
{
    HelperUnwrap = 0,
};

// The figure at the back of the playfield that opens garment bags ("BACKSTAGE_HELPER"): each
// request walks to a rack-item view, works there for a while, then unwraps its item. Requests
// are served one at a time in the order they came.
class BackstageHelper : public Tavrin::Object
{
public:
    // Has the views make the figure (none with the null views). The level makes the helper with
    // its own.
    explicit BackstageHelper(ILevelViews& views);
    ~BackstageHelper() override;

    Tavrin::Label GetName() const override;
    // Starts the next request once the previous one has finished.
    void OnUpdate(float dt) override;
    // Null without views.
    IHelperFigure* GetFigure() const { return figure.get(); }

    // view: the key of a rack-item view.
    void QueueUnwrap(Tavrin::ObjectKey view);
    int GetRequestCount() const { return static_cast<int>(requests.size()); }
    bool IsWorking() const;

private:
    struct Request
    {
        HelperAction action;
        Tavrin::ObjectKey view;
    };

    void StartRequest(const Request& request);
    static void RunAction(HelperAction action, Tavrin::ObjectKey view);

    std::unique_ptr<IHelperFigure> figure;
    std::deque<Request> requests;
};

// The current mode's helper; where no level made one, created and added on first use, with the
// null views (no figure).
BackstageHelper* GetBackstageHelper();

#pragma once
#include "Framework/Object.h"
#include "Framework/ObjectKey.h"

#include <deque>

class RackItem;
class SceneNode;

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
    // Instantiates the figure on the helper layer at its start point.
    BackstageHelper();
    ~BackstageHelper() override = default;

    Tavrin::Label GetName() const override;
    // Starts the next request once the previous one has finished.
    void OnUpdate(float dt) override;
    virtual SceneNode* GetRootNode() { return root; }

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

    SceneNode* root = nullptr;
    std::deque<Request> requests;
};

// The current mode's helper, created and added on first use.
BackstageHelper* GetBackstageHelper();

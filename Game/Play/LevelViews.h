#pragma once
// What a level asks of its views: the views of its objects, its screen's nodes and the runway.
// The screen the level is played on hands them (ILevelScreen::GetViews); a level without one has
// the null views, which make and show nothing (the runway answers as an idle one), so a level also
// runs headless. The views find the nodes they need in the current mode's scene; a missing node
// is skipped.
#include "Base/Rect.h"
#include "Framework/ObjectKey.h"

#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>
#include <string>
#include <vector>

class Customer;
class IHelperFigure;
class DressingRoom;
class GameLevel;
class Rack;
class ScoreManager;
class StyleBoard;
class ICarriedViews;
class IDragTargetViews;
class IPowerUpViews;

// The runway as the level's rules drive it; the runway view implements it.
class ILevelRunway
{
public:
    // A model walks or waits to walk.
    virtual bool IsBusy() const = 0;
    // A model walks or is being scored.
    virtual bool HasModelOnRunway() const = 0;
    virtual void QueueModel(Customer* customer) = 0;
    virtual void StartNextModel() = 0;
    virtual void StartHurryUp() = 0;
    virtual void StopHurryUp() = 0;
    virtual void StartDazzle() = 0;
    virtual void StopDazzle() = 0;

protected:
    ~ILevelRunway() = default;
};

class ILevelViews
{
public:
    virtual ~ILevelViews() = default;

    // The current mode's runway view; the game screen makes it on entry.
    virtual void CreateRunwayView() = 0;

    // Views the level and its objects create; each is added to the current database.
    // Under the playfield; a rack alone on the shelf spreads along it where the data allows.
    virtual void CreateRackView(Rack* rack, bool alone) = 0;
    // Connects the board to the score signal and shows the score once.
    virtual void CreatePointsView(GameLevel* level, ScoreManager* scores) = 0;
    virtual void CreateStyleBoardView(StyleBoard* board) = 0;
    // On the signature outfit poster; returns the poster's key, -1 when none was made.
    virtual int CreatePosterModel(int index) = 0;
    // One view a room, in the screen's layout for that many rooms.
    virtual void CreateDressingRoomViews(const std::vector<DressingRoom*>& rooms) = 0;
    // The figure, attached under the playfield.
    virtual void CreateCustomerView(Customer* customer) = 0;
    // The backstage helper's figure (the caller owns it), null when the screen has none.
    virtual IHelperFigure* CreateHelperFigure() = 0;

    // The level's name and clock (whole seconds) on the score panel.
    virtual void ShowLevelName(const std::wstring& name) = 0;
    virtual void ShowClock(float seconds) = 0;
    // Hides the signature outfit poster.
    virtual void HidePoster() = 0;
    // The masks over the playfield take the pointer; a press on the drop layer calls dropPressed.
    virtual std::vector<boost::signals2::connection> ConnectInputMasks(const boost::function<void()>& dropPressed) = 0;
    virtual void ShowDropLayer(bool show) = 0;
    virtual void ShowPowerUpMask(bool show) = 0;
    virtual void ShowNotificationMask(bool show) = 0;
    // The star message (frame 0-2 for three to five stars) flies in, holds and fades; at its end
    // it calls the current level's EndStarNotification. False when it has nowhere to show.
    virtual bool ShowStarNotification(int frame) = 0;

    // Tells the poster of that key, when it still exists, that a signature outfit was made.
    virtual void NotifyPoster(int posterKey, int index) = 0;
    // Where the room's placard (the sign with her style) stands on the screen; false when the
    // room has no booth there.
    virtual bool FindPlacardPlace(const DressingRoom* room, Tavrin::Rect<float>& place) = 0;
    // Nothing is on its way onto the screen: every new rack item has taken its slot and shows,
    // none glides or is being shuffled, and every placard's style has slid into place. The level
    // opens a tutorial only then, since the screen stands still beneath it.
    virtual bool IsSettled() = 0;

    // The current mode's runway; without one an idle runway that takes nobody.
    virtual ILevelRunway& GetRunway() = 0;
};

// No runway: idle, nothing queued.
class NullLevelRunway : public ILevelRunway
{
public:
    bool IsBusy() const override { return false; }
    bool HasModelOnRunway() const override { return false; }
    void QueueModel(Customer*) override {}
    void StartNextModel() override {}
    void StartHurryUp() override {}
    void StopHurryUp() override {}
    void StartDazzle() override {}
    void StopDazzle() override {}
};

// A level without views: nothing is made or shown.
class NullLevelViews : public ILevelViews
{
public:
    void CreateRunwayView() override {}
    void CreateRackView(Rack*, bool) override {}
    void CreatePointsView(GameLevel*, ScoreManager*) override {}
    void CreateStyleBoardView(StyleBoard*) override {}
    int CreatePosterModel(int) override { return Tavrin::NoObjectKey; }
    void CreateDressingRoomViews(const std::vector<DressingRoom*>&) override {}
    void CreateCustomerView(Customer*) override {}
    IHelperFigure* CreateHelperFigure() override { return nullptr; }
    void ShowLevelName(const std::wstring&) override {}
    void ShowClock(float) override {}
    void HidePoster() override {}
    std::vector<boost::signals2::connection> ConnectInputMasks(const boost::function<void()>&) override { return {}; }
    void ShowDropLayer(bool) override {}
    void ShowPowerUpMask(bool) override {}
    void ShowNotificationMask(bool) override {}
    bool ShowStarNotification(int) override { return false; }
    void NotifyPoster(int, int) override {}
    bool FindPlacardPlace(const DressingRoom*, Tavrin::Rect<float>&) override { return false; }
    bool IsSettled() override { return true; }
    ILevelRunway& GetRunway() override { return runway; }

private:
    NullLevelRunway runway;
};

// The views a level's rules drive, as its screen hands them (not owned).
struct LevelViewSet
{
    ILevelViews& level;
    IPowerUpViews& powerUps;
    IDragTargetViews& dragTargets;
    ICarriedViews& carried;
};

// The null views of every kind, for a level without a screen.
LevelViewSet NoLevelViews();

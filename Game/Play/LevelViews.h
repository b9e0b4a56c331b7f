#pragma once
// The level's one link to its views, its screen's nodes and the runway. The views' layer
// implements ILevelViews and installs it; without one every call does nothing (and the runway
// queries answer as an idle runway), so a level also runs headless. The views find the nodes
// they need in the current mode's scene; a missing node is skipped.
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

class ILevelViews
{
public:
    virtual ~ILevelViews() = default;

    // Views the level and its objects create; each is added to the current database.
    virtual void CreateRunwayView() = 0;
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

    // The runway view of the current mode; without one: idle, nothing queued.
    virtual bool RunwayExists() = 0;
    virtual bool RunwayIsBusy() = 0;
    virtual bool RunwayHasModelOnRunway() = 0;
    // False when there is no runway to take her.
    virtual bool RunwayQueueModel(Customer* customer) = 0;
    virtual void RunwayStartNextModel() = 0;
    virtual void RunwayStartHurryUp() = 0;
    virtual void RunwayStopHurryUp() = 0;
    virtual void RunwayStartDazzle() = 0;
    virtual void RunwayStopDazzle() = 0;
};

namespace LevelViews {

// The views in use (not owned); null runs levels headless.
void Install(ILevelViews* views);
ILevelViews* Installed();

// The installed views' functions, each a no-op (false, -1) without them.
void CreateRunwayView();
void CreateRackView(Rack* rack, bool alone);
void CreatePointsView(GameLevel* level, ScoreManager* scores);
void CreateStyleBoardView(StyleBoard* board);
int CreatePosterModel(int index);
void CreateDressingRoomViews(const std::vector<DressingRoom*>& rooms);
void CreateCustomerView(Customer* customer);
IHelperFigure* CreateHelperFigure();
void ShowLevelName(const std::wstring& name);
void ShowClock(float seconds);
void HidePoster();
std::vector<boost::signals2::connection> ConnectInputMasks(const boost::function<void()>& dropPressed);
void ShowDropLayer(bool show);
void ShowPowerUpMask(bool show);
void ShowNotificationMask(bool show);
bool ShowStarNotification(int frame);
void NotifyPoster(int posterKey, int index);
bool RunwayExists();
bool RunwayIsBusy();
bool RunwayHasModelOnRunway();
bool RunwayQueueModel(Customer* customer);
void RunwayStartNextModel();
void RunwayStartHurryUp();
void RunwayStopHurryUp();
void RunwayStartDazzle();
void RunwayStopDazzle();

}

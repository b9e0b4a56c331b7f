#include "Play/LevelViews.h"

#include "Framework/ObjectKey.h"

namespace {

ILevelViews* installedViews = nullptr;

}

namespace LevelViews {

void Install(ILevelViews* views)
{
    installedViews = views;
}

ILevelViews* Installed()
{
    return installedViews;
}

void CreateRunwayView()
{
    if (installedViews)
        installedViews->CreateRunwayView();
}

void CreateRackView(Rack* rack, bool alone)
{
    if (installedViews)
        installedViews->CreateRackView(rack, alone);
}

void CreatePointsView(GameLevel* level, ScoreManager* scores)
{
    if (installedViews)
        installedViews->CreatePointsView(level, scores);
}

void CreateStyleBoardView(StyleBoard* board)
{
    if (installedViews)
        installedViews->CreateStyleBoardView(board);
}

int CreatePosterModel(int index)
{
    return installedViews ? installedViews->CreatePosterModel(index) : Tavrin::NoObjectKey;
}

void CreateDressingRoomViews(const std::vector<DressingRoom*>& rooms)
{
    if (installedViews)
        installedViews->CreateDressingRoomViews(rooms);
}

void CreateCustomerView(Customer* customer)
{
    if (installedViews)
        installedViews->CreateCustomerView(customer);
}

IHelperFigure* CreateHelperFigure()
{
    return installedViews ? installedViews->CreateHelperFigure() : nullptr;
}

void ShowLevelName(const std::wstring& name)
{
    if (installedViews)
        installedViews->ShowLevelName(name);
}

void ShowClock(float seconds)
{
    if (installedViews)
        installedViews->ShowClock(seconds);
}

void HidePoster()
{
    if (installedViews)
        installedViews->HidePoster();
}

std::vector<boost::signals2::connection> ConnectInputMasks(const boost::function<void()>& dropPressed)
{
    return installedViews ? installedViews->ConnectInputMasks(dropPressed) : std::vector<boost::signals2::connection>();
}

void ShowDropLayer(bool show)
{
    if (installedViews)
        installedViews->ShowDropLayer(show);
}

void ShowPowerUpMask(bool show)
{
    if (installedViews)
        installedViews->ShowPowerUpMask(show);
}

void ShowNotificationMask(bool show)
{
    if (installedViews)
        installedViews->ShowNotificationMask(show);
}

bool ShowStarNotification(int frame)
{
    return installedViews && installedViews->ShowStarNotification(frame);
}

void NotifyPoster(int posterKey, int index)
{
    if (installedViews)
        installedViews->NotifyPoster(posterKey, index);
}

bool RunwayExists()
{
    return installedViews && installedViews->RunwayExists();
}

bool RunwayIsBusy()
{
    return installedViews && installedViews->RunwayIsBusy();
}

bool RunwayHasModelOnRunway()
{
    return installedViews && installedViews->RunwayHasModelOnRunway();
}

bool RunwayQueueModel(Customer* customer)
{
    return installedViews && installedViews->RunwayQueueModel(customer);
}

void RunwayStartNextModel()
{
    if (installedViews)
        installedViews->RunwayStartNextModel();
}

void RunwayStartHurryUp()
{
    if (installedViews)
        installedViews->RunwayStartHurryUp();
}

void RunwayStopHurryUp()
{
    if (installedViews)
        installedViews->RunwayStopHurryUp();
}

void RunwayStartDazzle()
{
    if (installedViews)
        installedViews->RunwayStartDazzle();
}

void RunwayStopDazzle()
{
    if (installedViews)
        installedViews->RunwayStopDazzle();
}

}

#pragma once
#include "Play/LevelViews.h"

// The level's views as the game makes them: each function makes or drives one view, or one node,
// of the current mode.
class GameLevelViews : public ILevelViews
{
public:
    void CreateRunwayView() override;
    void CreateRackView(Rack* rack, bool alone) override;
    void CreatePointsView(GameLevel* level, ScoreManager* scores) override;
    void CreateStyleBoardView(StyleBoard* board) override;
    int CreatePosterModel(int index) override;
    void CreateDressingRoomViews(const std::vector<DressingRoom*>& rooms) override;
    void CreateCustomerView(Customer* customer) override;
    IHelperFigure* CreateHelperFigure() override;
    void ShowLevelName(const std::wstring& name) override;
    void ShowClock(float seconds) override;
    void HidePoster() override;
    std::vector<boost::signals2::connection> ConnectInputMasks(const boost::function<void()>& dropPressed) override;
    void ShowDropLayer(bool show) override;
    void ShowPowerUpMask(bool show) override;
    void ShowNotificationMask(bool show) override;
    bool ShowStarNotification(int frame) override;
    void NotifyPoster(int posterKey, int index) override;
    bool RunwayExists() override;
    bool RunwayIsBusy() override;
    bool RunwayHasModelOnRunway() override;
    bool RunwayQueueModel(Customer* customer) override;
    void RunwayStartNextModel() override;
    void RunwayStartHurryUp() override;
    void RunwayStopHurryUp() override;
    void RunwayStartDazzle() override;
    void RunwayStopDazzle() override;
};

// Hands the level's rules the game's views, the drag targets' switch, the power-ups' views and
// the carried pictures' layer (LevelViews, DragTargetViews, PowerUpViews, CarriedViews). The
// start-up calls it; so does any test that plays a level with views.
void InstallGameViews();

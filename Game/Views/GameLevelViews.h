#pragma once
#include "Play/LevelViews.h"

class SceneNode;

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
    bool FindPlacardPlace(const DressingRoom* room, Tavrin::Rect<float>& place) override;
    bool IsSettled() override;
    ILevelRunway& GetRunway() override;

private:
    NullLevelRunway noRunway;
};

// Where room index (from 0) of a level with count rooms stands on the game screen: its node in
// the playfield's layout for that many rooms; null when the screen has none.
SceneNode* FindDressingRoomPlace(int count, int index);

// The game's views of a level: the level's, the power-ups' bar, the drag targets' switch and the
// carried pictures' layer. The game screen hands them to its level; a screen without a level hands
// the last two to its drag.
LevelViewSet GameViews();

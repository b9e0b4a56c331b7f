#pragma once
// The level's one link to its views and to the runway. Each function makes or drives one view
// and is the single place its class plugs in; until a view's class exists its function does
// nothing (and the runway queries answer as an idle runway), so a level also runs headless.
// Every function tolerates a null node.

class Customer;
class DressingRoom;
class GameLevel;
class Rack;
class SceneNode;
class ScoreManager;
class StyleBoard;

namespace LevelViews {

// Views the level and its objects create; each is added to the current database.
void CreateRunwayView();
void CreateRackView(Rack* rack, SceneNode* playfield, bool alone);
// Connects the board to the score signal and shows the score once.
void CreatePointsView(SceneNode* uiNode, GameLevel* level, ScoreManager* scores);
void CreateStyleBoardView(StyleBoard* board);
// Returns the poster's key, -1 when none was made.
int CreatePosterModel(int index, SceneNode* posterBackground);
void CreateDressingRoomView(DressingRoom* room, SceneNode* roomNode);
// The figure, attached under parent (the playfield).
void CreateCustomerView(Customer* customer, SceneNode* parent);

// Tells the poster of that key, when it still exists, that a signature outfit was made.
void NotifyPoster(int posterKey, int index);

// The runway view of the current mode; without one: idle, nothing queued.
bool RunwayExists();
bool RunwayIsBusy();
bool RunwayHasModelOnRunway();
// False when there is no runway to take her.
bool RunwayQueueModel(Customer* customer);
void RunwayStartNextModel();
void RunwayStartHurryUp();
void RunwayStopHurryUp();
void RunwayStartDazzle();
void RunwayStopDazzle();

}

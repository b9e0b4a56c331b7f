/*
 * Makes and drives the level's views on the game screen. Each method finds its node by a fixed
 * path of IDs from the scene root, then makes a view registered in the current mode's object
 * database, or sets a node's text, visibility or input. When the node or the database is missing,
 * a method does nothing, or returns false, NoObjectKey or an empty list. Views made here are not
 * kept; later calls find them again by key, through their instances or through GetRunwayView.
 * GameViews hands out one set of four view objects that every call shares.
 */
#include "Views/GameLevelViews.h"

#include "Views/GameLevelViewsNames.h"
#include "Views/RunwayNames.h"

#include "App/LayerNames.h"
#include "Views/GamePlayfieldNames.h"

#include "App/GlobalValues.h"
#include "App/GameConstants.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ParallelTask.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SelfDestructTask.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Platform/System/Log.h"
#include "Play/GameLevel.h"
#include "Play/ScoreManager.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tasks/FunctionTask.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/PointsView.h"
#include "Views/PosterModel.h"
#include "Views/RackView.h"
#include "Views/CustomerView.h"
#include "Views/DressingRoomView.h"
#include "Views/DressingRoomViewNames.h"
#include "Views/StyleBoardView.h"
#include "Views/RunwayView.h"
#include "Views/DragTargetSwitch.h"
#include "Views/BackstageHelperFigure.h"
#include "Views/GameCarriedViews.h"
#include "Views/PowerUpBar.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

using Tavrin::ObjectID;

namespace {

// Each path lists node IDs from the scene root downward and is closed by a default ObjectID that
// ends the path.
const ObjectID LevelPlayfieldPath[] = {LayerNames::GameRoot, LayerNames::Playfield, GamePlayfieldNames::Root,
                                       ObjectID()};
const ObjectID LevelRoomsPath[] = {LayerNames::GameRoot, LayerNames::Playfield, GamePlayfieldNames::Root,
                                   GamePlayfieldNames::Rooms, ObjectID()};
const ObjectID LevelPosterPath[] = {LayerNames::GameRoot, LayerNames::Playfield, GamePlayfieldNames::Root,
                                    GamePlayfieldNames::Poster, ObjectID()};
const ObjectID LevelPosterBackgroundPath[] = {LayerNames::GameRoot,
                                              LayerNames::Playfield,
                                              GamePlayfieldNames::Root,
                                              GamePlayfieldNames::Poster,
                                              GamePlayfieldNames::PosterBackground,
                                              ObjectID()};
const ObjectID LevelDropLayerPath[] = {LayerNames::GameRoot, LayerNames::Playfield, GamePlayfieldNames::Root,
                                       GamePlayfieldNames::DropLayer, ObjectID()};
const ObjectID LevelNotificationMaskPath[] = {LayerNames::GameRoot, LayerNames::Playfield, GamePlayfieldNames::Root,
                                              GamePlayfieldNames::NotificationMask, ObjectID()};
const ObjectID LevelNameTextPath[] = {LayerNames::GameRoot,   LayerNames::UIAttach,     LayerNames::UI,
                                      LayerNames::ScoreBoard, LayerNames::CurrentLevel, ObjectID()};
const ObjectID LevelTimerTextPath[] = {LayerNames::GameRoot, LayerNames::UIAttach,  LayerNames::UI,
                                       LayerNames::Timer,    LayerNames::TimerText, ObjectID()};
const ObjectID LevelPowerUpMaskPath[] = {LayerNames::GameRoot, LayerNames::PowerUpAttach, LayerNames::PowerUpMask,
                                         ObjectID()};

// Empty handler for the mask layers' enter and leave signals in ConnectInputMasks.
void IgnoreMaskNode(SceneNode*)
{
}

// Empty handler for the mask layers' button signals; the drop layer's mouse-down gets a real
// handler instead.
void IgnoreMaskButton(SceneNode*, Tavrin::MouseButton, int, int)
{
}

// The clock panel's number: whole seconds, truncated.
std::wstring LevelClockText(float seconds)
{
    // The min caps the value at 1e9 so the cast to long long stays in range. For example, 59.9
    // gives "59", 1e12 gives "1000000000" and -2.7 gives "-2".
    return std::to_wstring(static_cast<long long>(std::trunc(std::min(seconds, 1e9f))));
}

}

void GameLevelViews::CreateRunwayView()
{
    // A level run on data without the runway's files (tests) has no runway.
    if (!Tavrin::ResourceHandle<SceneLayout>(RunwayNames::Layout))
    {
        Tavrin::Log("LevelViews: no \"%s\", the level runs without its runway\n", RunwayNames::Layout.name);
        return;
    }
    // The view is not stored here; GetRunway reaches it again through GetRunwayView.
    auto* runway = new RunwayView;
    runway->Attach(nullptr);
}

void GameLevelViews::CreateRackView(Rack* rack, bool alone)
{
    SceneNode* playfield = Tavrin::FindNode(LevelPlayfieldPath);
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    // A missing rack, playfield node or database skips the view without logging.
    if (rack && playfield && database)
        database->Add(new RackView(rack, playfield, alone));
}

void GameLevelViews::CreatePointsView(GameLevel* level, ScoreManager* scores)
{
    SceneNode* uiNode = Tavrin::FindNode(GameUIPath);
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database || !scores)
        return;
    // uiNode is passed even when the path finds nothing.
    auto* view = new PointsView(uiNode, level);
    database->Add(view);
    const Tavrin::ObjectKey key = view->GetKey();
    // The view goes with the mode's database; the score manager may outlive it there.
    scores->ConnectScoreChanged([key] {
        if (Tavrin::ObjectDatabase* current = Tavrin::GetObjectDatabase())
            if (auto* shown = dynamic_cast<PointsView*>(current->Find(key)))
                shown->OnScoreChanged();
    });
    // This first call fills the view with the present score before any change signal arrives.
    view->OnScoreChanged();
}

void GameLevelViews::CreateStyleBoardView(StyleBoard* board)
{
    if (Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase())
        database->Add(new StyleBoardView(board));
}

int GameLevelViews::CreatePosterModel(int index)
{
    SceneNode* posterBackground = Tavrin::FindNode(LevelPosterBackgroundPath);
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!posterBackground || !database)
        return Tavrin::NoObjectKey;
    // The returned key is what NotifyPoster later expects as posterKey.
    return database->Add(new PosterModel(index, posterBackground));
}

namespace {

SceneNode* FindRoomLayout(int count)
{
    SceneNode* roomsNode = Tavrin::FindNode(LevelRoomsPath);
    // The layout is chosen by room count: three rooms look for the child named from RoomLayout
    // numbered with 3.
    return roomsNode ? roomsNode->GetChild(Tavrin::Label(NumberedName(GamePlayfieldNames::RoomLayout, count).c_str()))
                     : nullptr;
}

}

SceneNode* FindDressingRoomPlace(int count, int index)
{
    SceneNode* variant = FindRoomLayout(count);
    // Room indexes run from 0 but the nodes are numbered from 1, so index 0 finds the Room node
    // numbered 1.
    return variant ? variant->GetChild(Tavrin::Label(NumberedName(GamePlayfieldNames::Room, index + 1).c_str()))
                   : nullptr;
}

void GameLevelViews::CreateDressingRoomViews(const std::vector<DressingRoom*>& rooms)
{
    const int count = static_cast<int>(rooms.size());
    // The log is written only when a scene and its rooms node exist but lack a layout for this
    // count, so screens with no rooms node stay silent.
    if (!FindRoomLayout(count) && Tavrin::GetCurrentSceneRoot() && Tavrin::FindNode(LevelRoomsPath))
        Tavrin::Log("The game screen has no layout for %d dressing rooms\n", count);
    for (int i = 0; i < count; ++i)
    {
        SceneNode* roomNode = FindDressingRoomPlace(count, i);
        // A room without a node gets no view; the other rooms are still made.
        if (!roomNode)
            continue;
        if (Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase())
            database->Add(new DressingRoomView(rooms[i], roomNode));
    }
}

void GameLevelViews::CreateCustomerView(Customer* customer)
{
    if (Tavrin::GetObjectDatabase())
        (new CustomerView(customer))->Attach(Tavrin::FindNode(PlayfieldPath));
}

IHelperFigure* GameLevelViews::CreateHelperFigure()
{
    return BackstageHelperFigure::Create();
}

void GameLevelViews::ShowLevelName(const std::wstring& name)
{
    if (auto* text = Tavrin::FindNode<StyledTextSpriteNode>(LevelNameTextPath))
        text->SetText(name);
}

void GameLevelViews::ShowClock(float seconds)
{
    if (auto* timer = Tavrin::FindNode<StyledTextSpriteNode>(LevelTimerTextPath))
        timer->SetText(LevelClockText(seconds));
}

void GameLevelViews::HidePoster()
{
    if (SceneNode* poster = Tavrin::FindNode(LevelPosterPath))
        poster->SetVisible(false);
}

// Returns every connection made so that the caller can disconnect them. A missing layer adds none,
// so the list may be empty. Each found layer also gets hit testing turned on.
std::vector<boost::signals2::connection> GameLevelViews::ConnectInputMasks(const boost::function<void()>& dropPressed)
{
    std::vector<boost::signals2::connection> connections;
    if (SceneNode* dropLayer = Tavrin::FindNode(LevelDropLayerPath))
    {
        connections.push_back(dropLayer->ConnectMouseEnter(&IgnoreMaskNode));
        connections.push_back(dropLayer->ConnectMouseLeave(&IgnoreMaskNode));
        connections.push_back(dropLayer->ConnectMouseUp(&IgnoreMaskButton));
        connections.push_back(
            dropLayer->ConnectMouseDown([dropPressed](SceneNode*, Tavrin::MouseButton, int, int) { dropPressed(); }));
        dropLayer->SetHitTest(true);
    }
    if (SceneNode* notificationMask = Tavrin::FindNode(LevelNotificationMaskPath))
    {
        connections.push_back(notificationMask->ConnectMouseEnter(&IgnoreMaskNode));
        connections.push_back(notificationMask->ConnectMouseLeave(&IgnoreMaskNode));
        connections.push_back(notificationMask->ConnectMouseUp(&IgnoreMaskButton));
        connections.push_back(notificationMask->ConnectMouseDown(&IgnoreMaskButton));
        notificationMask->SetHitTest(true);
    }
    // The power-up mask takes only enter and mouse-down, not leave or mouse-up.
    if (SceneNode* powerUpMask = Tavrin::FindNode(LevelPowerUpMaskPath))
    {
        connections.push_back(powerUpMask->ConnectMouseEnter(&IgnoreMaskNode));
        connections.push_back(powerUpMask->ConnectMouseDown(&IgnoreMaskButton));
        powerUpMask->SetHitTest(true);
    }
    return connections;
}

void GameLevelViews::ShowDropLayer(bool show)
{
    if (SceneNode* dropLayer = Tavrin::FindNode(LevelDropLayerPath))
        dropLayer->SetVisible(show);
}

void GameLevelViews::ShowPowerUpMask(bool show)
{
    if (SceneNode* powerUpMask = Tavrin::FindNode(LevelPowerUpMaskPath))
        powerUpMask->SetVisible(show);
}

void GameLevelViews::ShowNotificationMask(bool show)
{
    if (SceneNode* mask = Tavrin::FindNode(LevelNotificationMaskPath))
        mask->SetVisible(show);
}

// Returns false without a database or an effects layer; in that case nothing is shown and
// EndStarNotification is not called from here.
bool GameLevelViews::ShowStarNotification(int frame)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    SceneNode* effects = Tavrin::FindNode(GameFXLayerPath);
    if (!database || !effects)
        return false;
    // The frame picks the picture from the Messages image list.
    auto* message = new StaticSpriteNode(Tavrin::Label(GameLevelViewsNames::Messages), frame);
    // Without a star meter, the message starts at the node's default position.
    if (SceneNode* meter = Tavrin::FindNode(StarMeterPath))
    {
        const Tavrin::Rect<float>& bounds = meter->GetWorldBounds();
        message->SetPosition(Tavrin::Vector2<float>(bounds.x, bounds.y));
    }
    message->SetScaleAlign(1, 1);
    message->SetScale(Tavrin::Vector2<float>(0.5f, 0.5f));
    // The message is registered in the database before it joins the effects layer.
    database->Add(message);
    effects->AddChild(message);

    const float moveTime = TuningValue<float>(GameLevelViewsNames::MessageMoveTime, 0.5f);
    // The tasks are queued in the order added. First the message moves and grows from scale 0.5 to
    // 1 together, then it holds, fades to alpha 0.4, ends the notification and removes itself.
    // With the default tuning this is 0.5 s to reach (400, 300), 1 s held and 0.5 s of fade.
    message->AddTask(new Tavrin::ParallelTask(
        false,
        new NodeLocationTask(TuningValue(GameLevelViewsNames::MessageLocation, Tavrin::Vector2<float>(400, 300)),
                             moveTime),
        new NodeScaleTask(Tavrin::Vector2<float>(1.0f, 1.0f), moveTime)));
    message->AddTask(new Tavrin::TimedTask(TuningValue<float>(GameLevelViewsNames::MessageDisplayTime, 1.0f)));
    message->AddTask(new NodeAlphaTask(0.4f, TuningValue<float>(GameLevelViewsNames::MessageFadeTime, 0.5f)));
    // The level is looked up when the task runs, so a level gone by then is skipped.
    message->AddTask(new SimpleFunctionTask<SceneNode>([](SceneNode*, float) {
        if (GameLevel* level = GetGameLevel())
            level->EndStarNotification();
    }));
    message->AddTask(new Tavrin::SelfDestructTask);
    return true;
}

void GameLevelViews::NotifyPoster(int posterKey, int index)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    // A key that finds nothing, or finds something other than a PosterModel, does nothing.
    if (auto* poster = database ? dynamic_cast<PosterModel*>(database->Find(posterKey)) : nullptr)
        poster->OnSignatureOutfitAchieved(index);
}

bool GameLevelViews::FindPlacardPlace(const DressingRoom* room, Tavrin::Rect<float>& place)
{
    // Of the rooms' views, the first one showing this room and having an InfoBox child gives the
    // place. When nothing matches, place is left untouched and the method returns false.
    for (HeldObject<DressingRoomView>* held : HeldObject<DressingRoomView>::GetInstances())
    {
        DressingRoomView* view = held->GetHeld();
        SceneNode* booth = view->GetRoom() == room ? view->GetRootNode() : nullptr;
        if (SceneNode* placard = booth ? booth->GetChild(Tavrin::ObjectID(DressingRoomViewNames::InfoBox)) : nullptr)
        {
            place = placard->GetWorldBounds();
            return true;
        }
    }
    return false;
}

// Settled means every rack view and every dressing-room view reports settled; with no views at
// all, the method returns true.
bool GameLevelViews::IsSettled()
{
    for (HeldObject<RackView>* rack : HeldObject<RackView>::GetInstances())
        if (!rack->GetHeld()->IsSettled())
            return false;
    for (HeldObject<DressingRoomView>* room : HeldObject<DressingRoomView>::GetInstances())
        if (!room->GetHeld()->IsSettled())
            return false;
    return true;
}

ILevelRunway& GameLevelViews::GetRunway()
{
    if (RunwayView* runway = GetRunwayView())
        return *runway;
    // Without a runway view, callers get the member NullLevelRunway, so a reference is always
    // returned.
    return noRunway;
}

LevelViewSet GameViews()
{
    // They keep no state of a screen: one set serves every screen. Never destroyed, so a mode that
    // goes at exit still reaches them.
    static GameLevelViews& levelViews = *new GameLevelViews;
    // The first call makes each object; later calls return the same four.
    static GamePowerUpViews& powerUps = *new GamePowerUpViews;
    static DragTargetSwitch& dragTargets = *new DragTargetSwitch;
    static GameCarriedViews& carried = *new GameCarriedViews;
    return {levelViews, powerUps, dragTargets, carried};
}

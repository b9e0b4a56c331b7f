#include "Play/PowerUpManager.h"

#include "App/GameAudioManager.h"
#include "App/GameConstants.h"
#include "App/LevelData.h"
#include "App/LocalizedTextManager.h"
#include "App/TutorialManager.h"
#include "App/TutorialPoints.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Graphics/IImageList.h"
#include "Play/DragContainer.h"
#include "Play/DragInputManager.h"
#include "Play/DragSource.h"
#include "Play/DraggedPowerUpItem.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/RackItem.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tasks/FunctionTask.h"
#include "Scene/Tree/SceneLookup.h"

#include <iterator>

using Tavrin::Label;
using Tavrin::ObjectID;
using Tavrin::Vector2;

namespace {

const ObjectID ButtonContainerPath[] = {"GameScreenRoot", "powerUpAttach", "powerUpButtons", ObjectID()};
const ObjectID ButtonMaskPath[] = {"GameScreenRoot", "powerUpAttach", "mask", ObjectID()};
const ObjectID ToolTipParentPath[] = {"GameScreenRoot", "UI_attach", "UI", "powerUpToolTips", ObjectID()};
const ObjectID ToolTipTextPath[] = {"bubble_bg", "text", ObjectID()};
const ObjectID PickRoomMaskPath[] = {"GameScreenRoot", "Playfield", "gamePlayfield", "pickDressingRoomMaskLayer",
                                     ObjectID()};
const ObjectID PowerUpNotificationMaskPath[] = {"GameScreenRoot", "Playfield", "gamePlayfield", "notificationMaskLayer",
                                                ObjectID()};
const char* const ToolTipLayoutName = "powerUpToolTipLayout";
const char* const ChooseModelLayoutName = "powerUpChooseModelLayout";
const char* const AttachPointsName = "powerUpButtonAttachPoints";
const char* const DazzleTimeName = "DazzleAudienceTime";
const char* const HighlightTimeName = "HighlightPowerUpActiveTime";
const char* const HighlightChannel = "scoreHighlightActive";

const TutorialMessage ButtonTutorials[PowerUpTypeCount] = {
    TutorialPowerUpDazzle,    TutorialPowerUpShuffle,    TutorialPowerUpShuffle,
    TutorialPowerUpShuffle,   TutorialPowerUpShuffle,    TutorialPowerUpMatching,
    TutorialPowerUpSwapStyle, TutorialPowerUpSuperModel, TutorialPowerUpHighlight};

bool IsValidType(int type)
{
    return type >= 0 && type < PowerUpTypeCount;
}

bool IsAimed(int type)
{
    return type == PowerUpGetMatching || type == PowerUpSwapStyle || type == PowerUpSuperModel;
}

// The clothing types a shuffle power-up renews, in order.
std::vector<ClothingType> ShuffledTypes(int type)
{
    switch (type)
    {
    case PowerUpShuffleAll: return {ClothingTop, ClothingBottom, ClothingShoes, ClothingSuit};
    case PowerUpShuffleTops: return {ClothingTop, ClothingSuit};
    case PowerUpShuffleBottoms: return {ClothingBottom, ClothingSuit};
    case PowerUpShuffleShoes: return {ClothingShoes};
    default: return {};
    }
}

// The attach points, or none when the data lacks them.
std::vector<Vector2<float>> AttachPoints()
{
    Tavrin::ValueHandle<std::vector<Vector2<float>>> points(AttachPointsName);
    return points ? *points.Get() : std::vector<Vector2<float>>();
}

// A bubble's point at button i of the container, in the place the next update gives it; none
// (0, 0) without that place or button.
Vector2<float> ButtonTutorialPoint(SceneNode* container, int i)
{
    const std::vector<Vector2<float>> points = AttachPoints();
    if (i < 0 || i >= int(points.size()) || i >= container->GetChildCount())
        return Vector2<float>();
    const SceneNode* button = *std::next(container->GetChildren().begin(), i);
    const Vector2<float> corner = container->GetWorldBounds().GetPosition() + points[std::size_t(i)];
    return TutorialPointAt(Tavrin::Rect<float>(corner.x, corner.y, button->GetWidth(), button->GetHeight()));
}

float ValueOrZero(const char* name)
{
    Tavrin::ValueHandle<float> value(name);
    return value ? *value.Get() : 0.0f;
}

SceneNode* InstantiateLayout(const char* name, SceneNode* parent)
{
    const SceneLayout* layout = Tavrin::ResourceHandle<SceneLayout>(name).Get();
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!layout || !database || !parent)
        return nullptr;
    return InstantiateInMode(layout, database, parent);
}

void SetNodeVisible(Tavrin::NodePath path, bool visible)
{
    if (SceneNode* node = Tavrin::FindNode(path))
        node->SetVisible(visible);
}

template <typename T>
T* FindObject(Tavrin::ObjectKey key)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    return database ? dynamic_cast<T*>(database->Find(key)) : nullptr;
}

}

PowerUpManager::PowerUpManager()
{
    toolTip = InstantiateLayout(ToolTipLayoutName, Tavrin::FindNode(ToolTipParentPath));
    if (toolTip)
        toolTip->SetVisible(false);
}

PowerUpManager::~PowerUpManager() = default;

Label PowerUpManager::GetName() const
{
    return Label(PowerUpManagerName);
}

void PowerUpManager::OnUpdate(float)
{
    const std::vector<Vector2<float>> points = AttachPoints();
    size_t i = 0;
    for (ButtonNode* button : buttons)
    {
        if (i >= points.size())
            break;
        button->SetPosition(points[i++]);
    }
}

void PowerUpManager::QueueAward(int type)
{
    if (type != -1)
        awardQueue.push_back(type);
}

void PowerUpManager::GrantQueuedAwards()
{
    while (!awardQueue.empty())
    {
        const int type = awardQueue.front();
        awardQueue.pop_front();
        AddPowerUpButton(type);
    }
}

void PowerUpManager::AddPowerUpButton(int type)
{
    if (!IsValidType(type))
        return;
    SceneNode* container = Tavrin::FindNode(ButtonContainerPath);
    if (!container)
        return;
    if (container->GetChildCount() >= MaxButtons)
    {
        // Pointing at the newest of the buttons that fill the column.
        TutorialManager::Instance().ForceShowTutorial(TutorialTooManyPowerUps,
                                                      ButtonTutorialPoint(container, container->GetChildCount() - 1));
        return;
    }

    Tavrin::IImageList* pictures = Tavrin::ResourceHandle<Tavrin::IImageList>(PowerUpButtonNames[type]).Get();
    auto* button = new ButtonNode(Label(), pictures, 0.0f, nullptr, nullptr, Tavrin::ColorF(0, 0, 0, 1));
    buttons.push_back(button);
    Tavrin::GetObjectDatabase()->Add(button);
    container->AddChild(button);

    const Tavrin::ObjectKey key = button->GetKey();
    // The shuffle's start point is where the button stands now, before any update has moved it
    // to its attach point; the click only records it.
    const Vector2<float> start = button->GetWorldBounds().GetPosition();
    button->ConnectClicked([this, start](ButtonNode*) { lastButtonPosition = start; });
    if (IsAimed(type))
        button->ConnectClicked([this, type, key](ButtonNode*) { BeginPowerUpDrag(type, key); });
    else
        button->ConnectClicked([this, type](ButtonNode* clicked) {
            ApplyPowerUp(type);
            RemoveButton(clicked);
            clicked->RemoveSelf();
        });
    button->ConnectMouseEnter([this, type, key](SceneNode*) { SetToolTipVisible(true, type, key); });
    button->ConnectMouseLeave([this, type, key](SceneNode*) { SetToolTipVisible(false, type, key); });
    // A button that leaves the screen by any way leaves the list too, so no update touches it.
    button->ConnectRemoved([this, type, key, button](SceneNode*) {
        RemoveButton(button);
        SetToolTipVisible(false, type, key);
    });

    // The tutorial points at the new button; without its place in the data it is left out.
    const Vector2<float> point = ButtonTutorialPoint(container, container->GetChildCount() - 1);
    if (point.x > 0.0f)
        TutorialManager::Instance().QueueTutorial(ButtonTutorials[type], point);
}

void PowerUpManager::SetToolTipVisible(bool visible, int type, Tavrin::ObjectKey button)
{
    if (!toolTip)
        return;
    toolTip->SetVisible(visible);
    if (ButtonNode* node = FindObject<ButtonNode>(button))
        toolTip->SetPosition(node->GetWorldBounds().GetPosition());
    if (auto* text = dynamic_cast<StyledTextSpriteNode*>(toolTip->GetDescendant(ToolTipTextPath)))
        text->SetMarkup(LocalizedTextManager::Instance().GetPowerUpText(type));
}

void PowerUpManager::RemoveButton(ButtonNode* button)
{
    buttons.remove(button);
}

void PowerUpManager::ApplyPowerUp(int type)
{
    if (!IsValidType(type))
        return;
    GameAudioManager::Instance().PlayPowerUpSound(static_cast<PowerUpType>(type));
    GameLevel* level = GetGameLevel();
    switch (type)
    {
    case PowerUpDazzle:
        if (level)
            level->AddDazzleTime(ValueOrZero(DazzleTimeName));
        break;
    case PowerUpShuffleAll:
    case PowerUpShuffleTops:
    case PowerUpShuffleBottoms:
    case PowerUpShuffleShoes:
        if (level)
            for (ClothingType shuffled : ShuffledTypes(type))
                level->ShuffleRacks(shuffled, lastButtonPosition, true);
        break;
    case PowerUpHighlight:
        SetHighlightActive(true);
        SetChannelTask(Label(HighlightChannel),
                       new Tavrin::SerialTask(new Tavrin::TimedTask(ValueOrZero(HighlightTimeName)),
                                              new SimpleFunctionTask<PowerUpManager>([](PowerUpManager* self, float) {
                                                  self->SetHighlightActive(false);
                                              })));
        break;
    default: break;
    }
}

void PowerUpManager::BeginPowerUpDrag(int type, Tavrin::ObjectKey button)
{
    if (DragSource<RackItem*>* carried = GetCurrentDragSource<RackItem*>())
        if (RackItem* item = carried->GetItem())
            item->EndDrag();
    DragInputManager* drag = GetDragInputManager();
    drag->SetDragMode(DragModePowerUp);
    drag->SetDraggedController(new DraggedPowerUpItem(type));
    pendingType = type;
    draggedButton = button;
    SetChooseModelPopupVisible(type, true);
}

void PowerUpManager::HookMaskLayers()
{
    if (maskLayersHooked)
        return;
    maskLayersHooked = true;
    if (SceneNode* pick = Tavrin::FindNode(PickRoomMaskPath))
    {
        pick->SetHitTest(true);
        maskConnections.emplace_back(pick->ConnectMouseDown(
            [](SceneNode*, Tavrin::MouseButton, int, int) { GetDragInputManager()->SetDragMode(DragModeIdle); }));
        maskConnections.emplace_back(pick->ConnectMouseDown(
            [](SceneNode*, Tavrin::MouseButton, int, int) { GetDragInputManager()->SetDraggedController(nullptr); }));
    }
    if (SceneNode* mask = Tavrin::FindNode(ButtonMaskPath))
    {
        mask->SetHitTest(true);
        maskConnections.emplace_back(mask->ConnectMouseDown([](SceneNode*, Tavrin::MouseButton, int, int) {}));
        maskConnections.emplace_back(mask->ConnectMouseEnter([](SceneNode*) {}));
    }
}

void PowerUpManager::SetChooseModelPopupVisible(int, bool visible)
{
    HookMaskLayers();
    if (visible)
    {
        // A second open replaces the first rather than leaving it on screen.
        if (SceneNode* old = FindObject<SceneNode>(chooseModelPopup))
            old->RemoveSelf();
        SceneNode* popup = InstantiateLayout(ChooseModelLayoutName, Tavrin::FindNode(GameFXLayerPath));
        chooseModelPopup = popup ? popup->GetKey() : Tavrin::NoObjectKey;
        SetNodeVisible(PickRoomMaskPath, true);
        if (!popup)
            return;
        GameLevel* level = GetGameLevel();
        const int rooms = level && level->GetLevelData() ? level->GetLevelData()->numDressingRooms : 0;
        auto hide = [popup](const char* name) {
            if (SceneNode* arrow = popup->GetChild(ObjectID(name)))
                arrow->SetVisible(false);
        };
        if (rooms == 1)
        {
            hide("arrow_right");
            hide("arrow_left");
        }
        else if (rooms == 2)
            hide("arrow_mid");
        if (auto* text = dynamic_cast<StyledTextSpriteNode*>(popup->GetChild(ObjectID("chooseText"))))
        {
            if (pendingType == PowerUpGetMatching || pendingType == PowerUpSuperModel)
                text->SetMarkup(LocalizedTextManager::Instance().GetTextById(TextChooseModel));
            else if (pendingType == PowerUpSwapStyle)
                text->SetMarkup(LocalizedTextManager::Instance().GetTextById(TextChooseStyle));
        }
    }
    else
    {
        if (SceneNode* popup = FindObject<SceneNode>(chooseModelPopup))
            popup->RemoveSelf();
        chooseModelPopup = Tavrin::NoObjectKey;
        SetNodeVisible(PickRoomMaskPath, false);
    }
}

void PowerUpManager::ApplyToDressingRoom(Tavrin::ObjectKey roomKey)
{
    if (IsValidType(pendingType))
        GameAudioManager::Instance().PlayPowerUpSound(static_cast<PowerUpType>(pendingType));
    DressingRoom* room = FindObject<DressingRoom>(roomKey);
    switch (pendingType)
    {
    case PowerUpGetMatching:
        if (room)
            if (GameLevel* level = GetGameLevel())
            {
                // The model's figure makes itself the drop target for each item it takes; the
                // target under the pointer before is current again afterwards.
                DragTargetContainer* targets = GetDragTargetContainer();
                const Tavrin::ObjectKey hovered = targets->GetCurrentID();
                level->DressWithMatchingItems(room);
                targets->SetCurrentID(hovered);
            }
        break;
    case PowerUpSwapStyle:
        if (room)
        {
            SetNodeVisible(PowerUpNotificationMaskPath, true);
            SetNodeVisible(ButtonMaskPath, true);
            if (GameLevel* level = GetGameLevel())
                level->AdjustTimerHold(+1);
            room->BeginStyleChoice();
        }
        break;
    case PowerUpSuperModel:
        if (room)
            room->MakeOccupantSuperModel();
        break;
    default: break;
    }
    DragInputManager* drag = GetDragInputManager();
    drag->SetDragMode(DragModeIdle);
    drag->SetDraggedController(nullptr);
    pendingType = -1;
    if (ButtonNode* button = FindObject<ButtonNode>(draggedButton))
    {
        RemoveButton(button);
        button->RemoveSelf();
    }
    draggedButton = Tavrin::NoObjectKey;
}

void PowerUpManager::CompleteSwapStyle(Tavrin::ObjectKey roomKey, const Label& style)
{
    SetNodeVisible(PowerUpNotificationMaskPath, false);
    SetNodeVisible(ButtonMaskPath, false);
    if (GameLevel* level = GetGameLevel())
        level->AdjustTimerHold(-1);
    if (DressingRoom* room = FindObject<DressingRoom>(roomKey))
        room->SetStyle(style);
}

PowerUpManager* GetPowerUpManager()
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database)
        return nullptr;
    if (auto* found = dynamic_cast<PowerUpManager*>(database->FindByName(Label(PowerUpManagerName))))
        return found;
    auto* created = new PowerUpManager;
    database->Add(created);
    return created;
}

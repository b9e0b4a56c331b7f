/*
 * Turns awarded power-up types into bar buttons and carries out a press on one. Awards wait in a
 * queue until GrantQueuedAwards passes each, oldest first, to AddPowerUpButton, which asks the
 * views for a button and keeps its key. A press on an immediate kind applies it and drops the
 * button at once. A press on an aimed kind starts a drag and stores pendingType and draggedButton;
 * ApplyToDressingRoom then uses them on the chosen room and clears them. SwapStyle raises the
 * masks and a timer hold there, and CompleteSwapStyle lowers them again, so those two calls must
 * come in pairs.
 */
#include "Play/PowerUpManager.h"

#include "App/GameAudioManager.h"
#include "App/GameConstants.h"
#include "App/LevelData.h"
#include "App/TutorialManager.h"
#include "App/TutorialPoints.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Play/DragContainer.h"
#include "Play/DragInputManager.h"
#include "Play/DragSource.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/LevelViews.h"
#include "Play/PowerUpManagerNames.h"
#include "Play/PowerUpViews.h"
#include "Play/RackItem.h"
#include "Scene/Tasks/FunctionTask.h"

using Tavrin::Label;
using Tavrin::Vector2;

namespace {

// The channel the Highlight power-up's timer runs on, so that timer stays tied to this manager.
const char* const HighlightChannel = "scoreHighlightActive";

// Indexed by PowerUpType value, with one entry per type; all four shuffle kinds share one tutorial
// message.
const TutorialMessage ButtonTutorials[PowerUpTypeCount] = {
    TutorialPowerUpDazzle,    TutorialPowerUpShuffle,    TutorialPowerUpShuffle,
    TutorialPowerUpShuffle,   TutorialPowerUpShuffle,    TutorialPowerUpMatching,
    TutorialPowerUpSwapStyle, TutorialPowerUpSuperModel, TutorialPowerUpHighlight};

bool IsValidType(int type)
{
    return type >= 0 && type < PowerUpTypeCount;
}

// These kinds start a drag on a press and only act once a dressing room is chosen.
bool IsAimed(int type)
{
    return type == PowerUpGetMatching || type == PowerUpSwapStyle || type == PowerUpSuperModel;
}

// The clothing types a shuffle power-up renews, in order.
std::vector<ClothingType> ShuffledTypes(int type)
{
    // A suit counts as a top and as a bottom, so shuffling tops, bottoms or all of them also
    // renews suits, while shoes renew alone. Any other type yields an empty list and nothing is
    // shuffled.
    switch (type)
    {
    case PowerUpShuffleAll: return {ClothingTop, ClothingBottom, ClothingShoes, ClothingSuit};
    case PowerUpShuffleTops: return {ClothingTop, ClothingSuit};
    case PowerUpShuffleBottoms: return {ClothingBottom, ClothingSuit};
    case PowerUpShuffleShoes: return {ClothingShoes};
    default: return {};
    }
}

// A bubble's point at button i of the bar, in the place the next update gives it; none (0, 0)
// without that place or button.
Vector2<float> ButtonTutorialPoint(IPowerUpViews& views, int i)
{
    Tavrin::Rect<float> place;
    return views.FindButtonPlace(i, place) ? TutorialPointAt(place) : Vector2<float>();
}

// A missing data value reads as 0, so Dazzle then adds no time and the highlight's timed step has
// a length of zero.
float ValueOrZero(const char* name)
{
    Tavrin::ValueHandle<float> value(name);
    return value ? *value.Get() : 0.0f;
}

// Null without a database, and also when the key's object is not a T.
template <typename T>
T* FindObject(Tavrin::ObjectKey key)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    return database ? dynamic_cast<T*>(database->Find(key)) : nullptr;
}

}

Label PowerUpManager::GetName() const
{
    return Label(PowerUpManagerName);
}

PowerUpManager::PowerUpManager(ILevelViews& levelViews, IPowerUpViews& views) : levelViews(levelViews), views(views)
{
    // The bar is made once, as the manager is built.
    views.CreateBar();
}

void PowerUpManager::QueueAward(int type)
{
    // Only -1 is dropped here; a queued value outside the PowerUpType range is discarded later by
    // AddPowerUpButton.
    if (type != -1)
        awardQueue.push_back(type);
}

void PowerUpManager::GrantQueuedAwards()
{
    // Each award runs through AddPowerUpButton in turn. Once the bar is full, every further award
    // forces the too-many tutorial again and is lost.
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
    const int shown = views.CountButtons();
    // A count of -1 means the screen has no bar, so the award is lost without a tutorial.
    if (shown < 0)
        return;
    // With five buttons shown, shown is 5 and the tutorial points at button index 4, the newest.
    if (shown >= MaxButtons)
    {
        // Pointing at the newest of the buttons that fill the column.
        TutorialManager::Instance().ForceShowTutorial(TutorialTooManyPowerUps, ButtonTutorialPoint(views, shown - 1));
        return;
    }
    const Tavrin::ObjectKey button = views.AddButton(type);
    if (button == Tavrin::NoObjectKey)
        return;
    buttons.push_back(button);

    // The tutorial points at the new button; without its place in the data it is left out.
    const Vector2<float> point = ButtonTutorialPoint(views, shown);
    if (point.x > 0.0f)
        TutorialManager::Instance().QueueTutorial(ButtonTutorials[type], point);
}

void PowerUpManager::PressButton(Tavrin::ObjectKey button, int type, Vector2<float> grantedAt)
{
    // Stored before either path; a shuffle applied from this press reads it as its start point.
    lastButtonPosition = grantedAt;
    if (IsAimed(type))
        BeginPowerUpDrag(type, button);
    else
    {
        ApplyPowerUp(type);
        RemoveButton(button);
        views.RemoveButton(button);
    }
}

void PowerUpManager::RemoveButton(Tavrin::ObjectKey button)
{
    buttons.remove(button);
}

void PowerUpManager::ApplyPowerUp(int type)
{
    // An invalid type returns before any sound plays.
    if (!IsValidType(type))
        return;
    GameAudioManager::Instance().PlayPowerUpSound(static_cast<PowerUpType>(type));
    GameLevel* level = GetGameLevel();
    switch (type)
    {
    case PowerUpDazzle:
        if (level)
            level->AddDazzleTime(ValueOrZero(PowerUpManagerNames::DazzleTime));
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
        // The flag turns on now; the serial task waits HighlightTime seconds and then turns it
        // off.
        SetHighlightActive(true);
        SetChannelTask(Label(HighlightChannel),
                       new Tavrin::SerialTask(new Tavrin::TimedTask(ValueOrZero(PowerUpManagerNames::HighlightTime)),
                                              new SimpleFunctionTask<PowerUpManager>([](PowerUpManager* self, float) {
                                                  self->SetHighlightActive(false);
                                              })));
        break;
    default: break;
    }
}

void PowerUpManager::BeginPowerUpDrag(int type, Tavrin::ObjectKey button)
{
    // A rack item still being carried ends its drag first, so that only the power-up picture is on
    // the pointer.
    if (DragSource<RackItem*>* carried = GetCurrentDragSource<RackItem*>())
        if (RackItem* item = carried->GetItem())
            item->EndDrag();
    DragInputManager* drag = GetDragInputManager();
    drag->SetDragMode(DragModePowerUp);
    drag->SetDraggedController(views.CreateCarriedPicture(type));
    // Both stay set until ApplyToDressingRoom uses them and resets them.
    pendingType = type;
    draggedButton = button;
    SetChooseModelPopupVisible(type, true);
}

void PowerUpManager::SetChooseModelPopupVisible(int, bool visible)
{
    if (!visible)
    {
        views.HideChooseModelPopup();
        return;
    }
    GameLevel* level = GetGameLevel();
    // With no level or no level data the pop-up gets 0 rooms. The type shown is pendingType, which
    // BeginPowerUpDrag sets just before this call.
    const int rooms = level && level->GetLevelData() ? level->GetLevelData()->numDressingRooms : 0;
    views.ShowChooseModelPopup(pendingType, rooms);
}

void PowerUpManager::ApplyToDressingRoom(Tavrin::ObjectKey roomKey)
{
    if (IsValidType(pendingType))
        GameAudioManager::Instance().PlayPowerUpSound(static_cast<PowerUpType>(pendingType));
    // With no room found, no effect applies, but the cleanup below still ends the drag and uses up
    // the button.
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
            // Each of these three is undone by CompleteSwapStyle, which is the second step of this
            // power-up.
            levelViews.ShowNotificationMask(true);
            views.ShowButtonMask(true);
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
    // This runs for every pending type, including an invalid one: the drag goes idle, no picture
    // is carried, and the button leaves the list and the screen.
    DragInputManager* drag = GetDragInputManager();
    drag->SetDragMode(DragModeIdle);
    drag->SetDraggedController(nullptr);
    pendingType = -1;
    RemoveButton(draggedButton);
    views.RemoveButton(draggedButton);
    draggedButton = Tavrin::NoObjectKey;
}

void PowerUpManager::CompleteSwapStyle(Tavrin::ObjectKey roomKey, const Label& style)
{
    levelViews.ShowNotificationMask(false);
    views.ShowButtonMask(false);
    if (GameLevel* level = GetGameLevel())
        level->AdjustTimerHold(-1);
    // The masks and the timer hold are released even when the room has gone; the style is set only
    // on a room that was found.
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
    // With no manager found by name, a new one with the null views is made, so it has no bar.
    // Adding it to the database lets later calls find it by name.
    const LevelViewSet none = NoLevelViews();
    auto* created = new PowerUpManager(none.level, none.powerUps);
    database->Add(created);
    return created;
}

/*
 * Runs one level of play: the constructor builds rooms, racks, board, queue and the mode's
 * managers from the level data and hands each its screen's views, and LayOutDressingRooms must run
 * once before customers are seated and the clock starts. Each Update step then redraws the current
 * room when it is empty, queues tutorials, tests for the level's end, shows pending star
 * notifications, hands the next model to the runway and steps the clock. The clock is driven by
 * three shared values: dazzleTime freezes it, clockHold pauses it while above zero, and levelClock
 * counts down. Scoring feeds the accessory refills, the outfit star ratings and the style and
 * model chains, whose changes go out through signals.
 */
#include "Play/GameLevel.h"

#include "Play/GameLevelNames.h"

#include "App/GlobalValues.h"
#include "App/GameAudioManager.h"
#include "App/LevelStats.h"
#include "App/StyleManager.h"
#include "App/TutorialManager.h"
#include "App/TutorialPoints.h"
#include "Base/Random.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Platform/System/Log.h"
#include "Play/BackstageHelper.h"
#include "Play/Customer.h"
#include "Play/CustomerQueue.h"
#include "Play/DragInputManager.h"
#include "Play/DragSource.h"
#include "Play/DressingRoom.h"
#include "Play/PowerUpManager.h"
#include "Play/Rack.h"
#include "Play/RackItem.h"
#include "Play/ScoreManager.h"
#include "Play/StyleBoard.h"
#include "Scene/Tasks/FunctionTask.h"

#include <algorithm>
#include <cmath>
#include <string>

using Tavrin::ObjectID;

namespace {

// data points here when the constructor gets a null pointer, so every later data-> read has an
// object to read.
const LevelData emptyLevel;

// A chain bonus: entry index of the list, the last entry past its end, 0 for an empty list.
int BonusAt(const std::vector<int>& bonuses, int index)
{
    // For example, with {10, 20, 30}: index 1 gives 20, index 5 gives 30 and index -1 gives 0.
    if (bonuses.empty() || index < 0)
        return 0;
    return index >= static_cast<int>(bonuses.size()) ? bonuses.back() : bonuses[index];
}

// The point of the new style's bubble: the placard of the first room whose model wants a style
// the level opens with its card (one met here first). False when no room on the screen does.
bool FindNewStylePlacard(const LevelData& level, const std::vector<DressingRoom*>& rooms, ILevelViews& views,
                         Tavrin::Vector2<float>& point)
{
    for (const DressingRoom* room : rooms)
    {
        const Tavrin::Label& style = room->GetStyleEntry().style;
        // A style counts as the level's new one when any of its style cards carries the same
        // label.
        const bool fresh = std::any_of(level.styleCards.begin(), level.styleCards.end(),
                                       [&style](const StyleEntry& card) { return card.style == style; });
        Tavrin::Rect<float> place;
        // The occupant test comes first, so an empty room is never matched even if its entry's
        // style is on a card.
        if (room->GetOccupant() && fresh && views.FindPlacardPlace(room, place))
        {
            point = TutorialPointAt(place);
            return true;
        }
    }
    return false;
}

}

// Without a screen the level drives the null views, and mode stays null, so FinishLevel opens no
// outro.
GameLevel::GameLevel(const LevelData* levelData, ILevelScreen* screen)
    : data(levelData ? levelData : &emptyLevel),
      views(screen ? screen->GetViews() : NoLevelViews()),
      mode(screen)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();

    // The mode's parts found by name, made first so that everything after finds them with these
    // views.
    if (database)
    {
        database->Add(new DragInputManager(views.dragTargets, views.carried));
        database->Add(new PowerUpManager(views.level, views.powerUps));
        database->Add(new BackstageHelper(views.level));
    }

    // A level always has at least one room (the reader refuses fewer).
    const int roomCount = std::max(1, data->numDressingRooms);
    for (int i = 0; i < roomCount; ++i)
    {
        auto* room = new DressingRoom(views.level);
        if (database)
            database->Add(room);
        rooms.push_back(room);
    }
    // The first current room is drawn only after every room exists, so the draw covers all of
    // them.
    DrawCurrentRoom();

    for (const RackData& rackData : data->racks)
    {
        auto* rack = new Rack(rackData);
        if (database)
            database->Add(rack);
        racks.push_back(rack);
        // Only main racks report added items; OnMainRackItemAdded counts them to decide when suits
        // are added.
        if (rack->GetKind() == RackShapeMain)
            rack->ConnectItemAdded([this](RackItem* item) { OnMainRackItemAdded(item); });
    }

    // A rack alone on the shelf (the only one with stock) is hung spread along it.
    const auto stocked = std::count_if(racks.begin(), racks.end(), [](const Rack* r) { return r->HasDistribution(); });
    // For example, with two stocked racks neither is spread; with one, only that rack is.
    for (Rack* rack : racks)
        Views().CreateRackView(rack, stocked == 1 && rack->HasDistribution());

    // The score manager may be missing; the points view is made in either case and is handed a
    // null manager then.
    ScoreManager* scores = GetScoreManager();
    if (scores)
        scores->SetStarPoints(data->levelStarPoints);
    Views().CreatePointsView(this, scores);

    Views().ShowLevelName(data->name);
    // Under the overlays before play the panel shows the time the level starts with; the clock
    // itself is set, and runs, only once play starts.
    Views().ShowClock(data->startTime);

    auto* board = new StyleBoard(data->styleBoard);
    if (database)
        database->Add(board);
    Views().CreateStyleBoardView(board);

    // The queue is sized by the board's entries; without a screen it gets the empty level name.
    auto* queue = new CustomerQueue(static_cast<int>(data->styleBoard.size()),
                                    mode ? mode->GetLevelName() : Tavrin::Label(), views.level);
    // The key is kept only when a database exists; otherwise it stays NoObjectKey.
    if (database)
        customerQueue = database->Add(queue);

    ConnectInputMasks();
    CreateSignatureOutfitPosters();
    GrantInitialPowerUps();

    // The racks steer their draws by the styles still in play.
    StyleManager::Instance().SetActiveStylesProvider([]() {
        std::set<Tavrin::Label> styles;
        if (StyleBoard* styleBoard = GetStyleBoard())
            styles = styleBoard->GetStyles();
        if (GameLevel* level = GetGameLevel())
        {
            std::set<Tavrin::Label> inRooms = level->GetDressingRoomStyles();
            styles.insert(inRooms.begin(), inRooms.end());
        }
        // Rooms holding the empty entry would add the empty label; it is removed so it is never
        // treated as a style in play.
        styles.erase(Tavrin::Label());
        return styles;
    });
}

GameLevel::~GameLevel() = default;

Tavrin::Label GameLevel::GetName() const
{
    return Tavrin::Label(GameManagerName);
}

CustomerQueue* GameLevel::GetCustomerQueue() const
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    // dynamic_cast yields null if the key now finds an object of another class.
    return database ? dynamic_cast<CustomerQueue*>(database->Find(customerQueue)) : nullptr;
}

DressingRoom* GameLevel::GetRoom(int index) const
{
    return index >= 0 && index < static_cast<int>(rooms.size()) ? rooms[index] : nullptr;
}

void GameLevel::DrawCurrentRoom()
{
    currentRoom = rooms.empty() ? 0 : Tavrin::RandomInt(static_cast<int>(rooms.size()) - 1);
    // Clamps the draw into 0..size-1, so currentRoom is always a valid index, whatever value
    // RandomInt returns.
    currentRoom = std::min(std::max(currentRoom, 0), std::max(0, static_cast<int>(rooms.size()) - 1));
}

void GameLevel::ConnectInputMasks()
{
    // Held as scoped connections, so every mask connection is cut when the level is destroyed.
    for (const boost::signals2::connection& connection : Views().ConnectInputMasks([this] { OnDropLayerMouseDown(); }))
        maskConnections.emplace_back(connection);
}

void GameLevel::CreateSignatureOutfitPosters()
{
    for (int i = 0; i < static_cast<int>(data->specialOutfits.size()); ++i)
    {
        const int key = Views().CreatePosterModel(i);
        // Outfits whose poster model could not be made add no key, so posters may hold fewer keys
        // than there are outfits.
        if (key != Tavrin::NoObjectKey)
            posters.push_back(key);
    }
    // With fewer than three signature outfits the poster is hidden.
    if (data->specialOutfits.size() < 3)
        Views().HidePoster();
}

void GameLevel::GrantInitialPowerUps()
{
    if (data->initialPowerUps.empty())
        return;
    PowerUpManager* manager = GetPowerUpManager();
    if (!manager)
        return;
    // All awards are queued first and then granted in one call.
    for (int type : data->initialPowerUps)
        manager->QueueAward(type);
    manager->GrantQueuedAwards();
}

void GameLevel::LayOutDressingRooms()
{
    // Only the first call does anything; the flag is set last, after the room views exist, the
    // clock is reset and the empty rooms are filled.
    if (roomsLaidOut)
        return;
    Views().CreateDressingRoomViews(rooms);
    ResetLevelClock();
    FillEmptyDressingRooms();
    roomsLaidOut = true;
}

void GameLevel::Update(float dt)
{
    DressingRoom* current = GetRoom(currentRoom);
    // A room left empty, for example after its model went to the runway, makes the level draw a
    // new current room.
    if (!current || !current->GetOccupant())
        DrawCurrentRoom();

    // Asked for every step until shown, but never queued twice.
    TutorialManager& tutorials = TutorialManager::Instance();
    const auto queueOnce = [&tutorials](TutorialMessage message, Tavrin::Vector2<float> point) {
        // A message already pending is not queued again, even though Update asks for it every
        // step.
        for (const TutorialRequest& request : tutorials.GetPending())
            if (request.message == message)
                return;
        tutorials.QueueTutorial(message, point);
    };
    Tavrin::Vector2<float> newStyle;
    if (tutorials.IsTutorialAllowed(TutorialStyleCards) && !tutorials.IsViewed(TutorialStyleCards) &&
        FindNewStylePlacard(*data, rooms, Views(), newStyle))
        queueOnce(TutorialStyleCards, newStyle);
    // This tutorial is asked for on every step, guarded only by queueOnce.
    queueOnce(TutorialSignatureOutfits, TutorialPointAt(SignaturePosterPlace));

    CheckLevelEnd();
    GameAudioManager::Instance().PlayAudienceLoop(false);

    const bool modelOnRunway = Runway().HasModelOnRunway();
    // Power-ups are masked while a model walks or a star notification is up.
    Views().ShowPowerUpMask(modelOnRunway || notificationOn);
    if (!modelOnRunway)
    {
        // The level stands still under a tutorial: a bubble opens only over a settled screen
        // (what it points at may still be on its way in) and its step ends there, so no walk
        // stands half begun beneath it, the booths hidden and her scoring not yet shown.
        const bool tutorialOpened =
            !tutorials.GetPending().empty() && Views().IsSettled() && tutorials.ShowNextTutorial();
        // Readiness is refreshed before the early return, so rooms still update while a tutorial
        // opens.
        RefreshDressingRooms(true);
        // An opened tutorial skips the star notification, the runway hand-over and the clock for
        // this step.
        if (tutorialOpened)
            return;
        ShowStarNotification();
    }
    // A showing notification holds the next model back.
    if (!notificationOn)
        Runway().StartNextModel();
    if (levelOver)
        return;

    StepClock(dt);
    ShowClock();
}

void GameLevel::StepClock(float dt)
{
    // Dazzle takes priority: while it lasts, the level clock never moves. For example, 0.5 s left
    // with dt 0.6 reaches -0.1, stops the dazzle, and the clock resumes next step.
    if (dazzleTime > 0.0f)
    {
        dazzleTime -= dt;
        if (dazzleTime <= 0.0f)
            Runway().StopDazzle();
    }
    else if (levelClock <= 0.0f)
    {
        // At zero the model chain breaks and the current occupant is sent out; this repeats each
        // step while the clock stays at zero.
        BreakModelChain();
        DressingRoom* current = GetRoom(currentRoom);
        if (current && current->GetOccupant())
            current->GetOccupant()->LeaveForRunway();
    }
    else if (clockHold <= 0)
        levelClock -= dt;
}

void GameLevel::ShowClock()
{
    Views().ShowClock(levelClock);

    // At or below the warn level (0 if untuned) only the current room warns; above it, every
    // room's warning is cleared on each step.
    if (levelClock <= TuningValue<float>(GameLevelNames::PatienceWarnLevel, 0.0f))
    {
        Runway().StartHurryUp();
        if (DressingRoom* current = GetRoom(currentRoom))
            current->SetWarning(true);
    }
    else
        ClearRoomWarnings();
}

void GameLevel::ResetLevelClock()
{
    levelClock = data->startTime;
    Runway().StopHurryUp();
}

void GameLevel::CreditModelTime()
{
    // Capped at maxTime: a clock at 50 with a bonus of 20 and a maximum of 60 becomes 60.
    levelClock = std::min(data->maxTime, levelClock + data->modelTimeBonus);
    // The clock stands still until AdjustTimerHold brings the hold back to zero.
    ++clockHold;
    Runway().StopHurryUp();
}

void GameLevel::AddDazzleTime(float seconds)
{
    dazzleTime += seconds;
    Runway().StartDazzle();
}

void GameLevel::FillEmptyDressingRooms()
{
    if (CustomerQueue* queue = GetCustomerQueue())
        for (DressingRoom* room : rooms)
            if (!room->GetOccupant())
                queue->AddCustomer(room);
    // The current chain style is announced again even when unchanged, so listeners refresh after
    // new customers are seated.
    styleChainChanged(chainStyle);
}

void GameLevel::RefreshDressingRooms(bool allowReady)
{
    for (DressingRoom* room : rooms)
        room->UpdateReadyState(allowReady);
}

void GameLevel::ClearRoomWarnings()
{
    for (DressingRoom* room : rooms)
        room->SetWarning(false);
}

std::set<Tavrin::Label> GameLevel::GetDressingRoomStyles() const
{
    std::set<Tavrin::Label> styles;
    // A set, so rooms sharing a style give it once; empty rooms contribute the empty label.
    for (DressingRoom* room : rooms)
        styles.insert(room->GetStyleEntry().style);
    return styles;
}

std::vector<Tavrin::Label> GameLevel::GetDressingRoomStyleList() const
{
    std::vector<Tavrin::Label> styles;
    // One entry per room, in room order, duplicates kept.
    for (DressingRoom* room : rooms)
        styles.push_back(room->GetStyleEntry().style);
    return styles;
}

bool GameLevel::IsPlayHintStyle(const Tavrin::Label& style) const
{
    return std::any_of(data->playHints.begin(), data->playHints.end(),
                       [&style](const StyleEntry& entry) { return entry.style == style; });
}

void GameLevel::OnMainRackItemAdded(RackItem*)
{
    ++mainRackItems;
    // The count is compared with the first rack's bagged garments. For example, with 4 bagged, the
    // fourth addition adds suits to every rack and restarts the count.
    if (!racks.empty() && mainRackItems >= racks[0]->CountBaggedGarments())
    {
        AddSuitsToRacks();
        mainRackItems = 0;
    }
}

void GameLevel::AddSuitsToRacks()
{
    for (Rack* rack : racks)
        rack->AddSuitIfRoom();
}

void GameLevel::AddAccessoriesToRacks()
{
    for (Rack* rack : racks)
        rack->AddAccessoryIfRoom();
}

void GameLevel::RemoveItemFromRacks(ClothingItem* item)
{
    for (Rack* rack : racks)
        rack->RemoveItem(item);
}

void GameLevel::ShuffleRacks(ClothingType type, Tavrin::Vector2<float> start, bool animated)
{
    for (Rack* rack : racks)
    {
        // Animated shuffles start from start; the other branch reorders at once.
        if (animated)
            rack->EmitShuffle(type, start);
        else
            rack->ShuffleType(type);
    }
}

void GameLevel::OnDropLayerMouseDown()
{
    DragSource<RackItem*>* source = GetCurrentDragSource<RackItem*>();
    // A click on the drop layer ends the drag of the rack item currently held, if there is one.
    if (source && source->GetItem())
        source->GetItem()->EndDrag();
}

void GameLevel::ShowDropLayer(bool show)
{
    Views().ShowDropLayer(show);
}

void GameLevel::SetPendingStars(int stars)
{
    // Keeps the highest award: 3 then 2 leaves 3.
    pendingStars = std::max(pendingStars, stars);
}

void GameLevel::ShowStarNotification()
{
    // The sound plays for any nonzero value, but only 3 or more stars open a notification.
    if (pendingStars != 0)
        GameAudioManager::Instance().PlayGetStar(pendingStars);
    if (pendingStars <= 0)
        return;
    if (pendingStars < 3)
    {
        pendingStars = 0;
        return;
    }
    // Stars beyond five announce as five.
    const int frame = std::min(pendingStars, 5) - 3;
    pendingStars = 0;

    notificationOn = true;
    Views().ShowNotificationMask(true);
    // This hold and notificationOn last until EndStarNotification releases them.
    AdjustTimerHold(+1);
    // Headless, the message has nowhere to show, so it ends at once; else its animation ends it.
    if (!Views().ShowStarNotification(frame))
        EndStarNotification();
}

void GameLevel::EndStarNotification()
{
    Views().ShowNotificationMask(false);
    // Releases the hold taken in ShowStarNotification, so it must run once per shown notification.
    AdjustTimerHold(-1);
    notificationOn = false;
}

void GameLevel::AddScore(int points)
{
    // Nonpositive points skip the accessory tally and go straight to the score manager.
    if (points > 0)
    {
        // Counted wide, so that no gain can overflow the tally.
        long long gathered = static_cast<long long>(accessoryPoints) + points;
        if (data->accessoryAppearPt > 0)
        {
            // For example, tally 30 plus 50 points with an appear threshold of 40: gathered 80
            // gives 2 refills and leaves 0.
            long long refills = gathered / data->accessoryAppearPt;
            gathered %= data->accessoryAppearPt;
            // Past the racks' slots a refill hangs nothing, so a huge gain stops there.
            long long slots = 0;
            for (const RackData& rack : data->racks)
                slots += std::max(0, rack.numSlots);
            refills = std::min(refills, slots);
            for (long long i = 0; i < refills; ++i)
                AddAccessoriesToRacks();
        }
        // With no threshold the tally only grows, clamped to the largest int.
        accessoryPoints = static_cast<int>(std::min<long long>(gathered, 0x7FFFFFFF));
    }
    if (ScoreManager* scores = GetScoreManager())
        scores->AddScore(points);
}

bool GameLevel::IsLowOutfitScore(int score) const
{
    const std::vector<int>& t = data->outfitStarPoints;
    // Needs at least two thresholds; below the second one counts as low.
    return t.size() > 1 && score < t[1];
}

bool GameLevel::IsTopOutfitScore(int score) const
{
    const std::vector<int>& t = data->outfitStarPoints;
    // Needs at least five thresholds; above the fifth counts as top.
    return t.size() > 4 && score > t[4];
}

int GameLevel::GetOutfitStarRating(int score) const
{
    const std::vector<int>& t = data->outfitStarPoints;
    if (t.empty())
        return 0;
    if (score >= t.back())
        return 5;
    // Expects ascending thresholds. With {0,100,200,300,400,500}, a score of 250 gives 3, a score
    // of 500 gives 5 through the test above, and -5 gives 0.
    const int index = static_cast<int>(std::upper_bound(t.begin(), t.end(), score) - t.begin());
    return std::min(index, 5);
}

void GameLevel::AdvanceStyleChain(const Tavrin::Label& style)
{
    // An empty style or a change of style ends the chain: its count goes to the stats (even 0) and
    // resets. For example, chain A at 2 and style B give a recorded 2 and a new count of 1.
    if (style.IsEmpty() || style != chainStyle)
    {
        LevelStats::Instance().AddStyleChain(styleChainCount);
        GameAudioManager::Instance().PlayStyleChainBroken();
        styleChainCount = 0;
    }
    if (!style.IsEmpty())
        ++styleChainCount;
    chainStyle = style;
    ClearRoomWarnings();
    styleChainChanged(style);
}

int GameLevel::GetStyleChainBonus() const
{
    // The count is used directly as the index, so a count of 0 reads the first bonus.
    return BonusAt(TuningValue(GameLevelNames::StyleChainBonus, std::vector<int>()), styleChainCount);
}

void GameLevel::IncrementModelChain()
{
    ++modelChainCount;
    modelChainChanged();
}

int GameLevel::GetModelChainBonus() const
{
    const std::vector<int> bonuses = TuningValue(GameLevelNames::ModelChainBonus, std::vector<int>());
    if (!bonuses.empty() && modelChainCount >= static_cast<int>(bonuses.size()))
        return bonuses.back();
    // Count n reads entry n-1. With {5,10,20}: 1 gives 5, 3 or more give 20, and 0 gives 0.
    return modelChainCount <= 0 ? 0 : BonusAt(bonuses, modelChainCount - 1);
}

void GameLevel::BreakModelChain()
{
    // Only a chain that existed is recorded and sounded; listeners are told in either case.
    if (modelChainCount != 0)
    {
        GameAudioManager::Instance().PlayModelChainBroken();
        LevelStats::Instance().AddModelChain(modelChainCount);
    }
    modelChainCount = 0;
    modelChainChanged();
}

void GameLevel::UpdateSignatureOutfitPosters()
{
    // -1 means no outfit is pending; each one is sent to every poster once, then cleared.
    if (pendingSignatureOutfit == -1)
        return;
    for (Tavrin::ObjectKey poster : posters)
        Views().NotifyPoster(poster, pendingSignatureOutfit);
    pendingSignatureOutfit = -1;
}

void GameLevel::DressWithMatchingItems(DressingRoom* room)
{
    Customer* occupant = room ? room->GetOccupant() : nullptr;
    if (!occupant || occupant->GetState() == Customer::OnRunway)
        return;
    // First strips every worn slot from ClothingTop through ClothingSuit, ending each item's drag.
    for (int slot = ClothingTop; slot <= ClothingSuit; ++slot)
        if (RackItem* worn = occupant->GetWornRackItem(static_cast<ClothingType>(slot)))
        {
            occupant->RemoveItem(static_cast<ClothingType>(slot));
            worn->EndDrag();
        }

    const Tavrin::Label style = room->GetStyleEntry().style;
    RackItem* top = nullptr;
    RackItem* bottom = nullptr;
    RackItem* shoes = nullptr;
    RackItem* suit = nullptr;
    int topPoints = 0, bottomPoints = 0, shoesPoints = 0, suitPoints = 0;
    for (Rack* rack : racks)
    {
        if (rack->GetKind() == RackShapeMain)
        {
            // With more than one main rack, the last one's picks stand.
            top = rack->FindBestItem(ClothingTop, style, topPoints);
            bottom = rack->FindBestItem(ClothingBottom, style, bottomPoints);
            shoes = rack->FindBestItem(ClothingShoes, style, shoesPoints);
        }
        else if (rack->GetKind() == RackShapeSuit)
            suit = rack->FindBestItem(ClothingSuit, style, suitPoints);
    }
    (void)shoesPoints;

    // Each chosen item is picked up and handed to her figure, as a drop would be; a missing one
    // is skipped.
    const auto putOn = [occupant](RackItem* item) {
        if (!item || occupant->GetState() == Customer::OnRunway)
            return;
        item->BeginDrag();
        // If a figure takes the dragged item, the drag ends; if it is still dragged, nothing took
        // it.
        occupant->EmitTakeDraggedItem();
        // No figure took it (a level without views): she takes it as a drop on her would.
        if (item->IsBeingDragged())
        {
            occupant->AddItem(item);
            item->AnnounceDroppedOff();
            item->PutBack();
        }
    };
    // A suit wins when top or bottom is missing or it outscores both. For example, suit 50 beats
    // top 20 plus bottom 25.
    if (suit && (!top || !bottom || suitPoints > topPoints + bottomPoints))
        putOn(suit);
    else
    {
        putOn(top);
        putOn(bottom);
    }
    // Shoes are tried whichever outfit was chosen.
    putOn(shoes);
}

void GameLevel::CheckLevelEnd()
{
    CustomerQueue* queue = GetCustomerQueue();
    // The level ends only when the queue is exhausted (or missing) and every room is empty.
    if (levelOver || (queue && !queue->IsExhausted()))
        return;
    for (DressingRoom* room : rooms)
        if (room->GetOccupant())
            return;
    // From now on the clock stands for good; one hold is enough (not one more every step).
    if (!endHoldTaken)
    {
        AdjustTimerHold(+1);
        endHoldTaken = true;
    }
    // A model still walking delays the end; the check repeats on later steps.
    if (Runway().IsBusy())
        return;
    // Set first, so every later call returns at once and the stats are recorded only once.
    levelOver = true;
    LevelStats::Instance().AddStyleChain(styleChainCount);
    if (modelChainCount != 0)
        LevelStats::Instance().AddModelChain(modelChainCount);
    ResetLevelClock();
    // FinishLevel runs after LevelEndDelay seconds (2 if untuned) on the "endlevel" channel.
    SetChannelTask(Tavrin::Label("endlevel"),
                   new Tavrin::SerialTask(
                       new Tavrin::TimedTask(TuningValue<float>(GameLevelNames::LevelEndDelay, 2.0f)),
                       new SimpleFunctionTask<GameLevel>([](GameLevel* level, float) { level->FinishLevel(); })));
}

void GameLevel::FinishLevel()
{
    if (!mode)
        return;
    ScoreManager* scores = GetScoreManager();
    mode->OpenLevelOutro(scores ? scores->GetScore() : 0, true);
}

GameLevel* GetGameLevel()
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    // Found by the same name GetName returns, so the registered level is the one found.
    return database ? dynamic_cast<GameLevel*>(database->FindByName(Tavrin::Label(GameManagerName))) : nullptr;
}

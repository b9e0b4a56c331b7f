#pragma once
#include "App/GameConstants.h"
#include "App/LevelData.h"
#include "Base/Label.h"
#include "Base/Vector2.h"
#include "Framework/Object.h"
#include "Framework/ObjectKey.h"
#include "Play/LevelViews.h"

#include <boost/function.hpp>
#include <boost/signals2.hpp>
#include <set>
#include <vector>

class ClothingItem;
class CustomerQueue;
class DressingRoom;
class Rack;
class RackItem;
class SceneNode;

// What the level needs of the screen it is played on; the game screen implements it.
class ILevelScreen
{
public:
    virtual Tavrin::Label GetLevelName() const = 0;
    // The level is over: its outro, with the score.
    virtual void OpenLevelOutro(int score, bool played) = 0;
    // The views the level's rules drive on this screen; they outlive the level. The level asks
    // once, as it is made, and hands each of its parts the views it drives.
    virtual LevelViewSet GetViews() = 0;

protected:
    ~ILevelScreen() = default;
};

// The controller of one level while it is played, registered as "GAME_MANAGER". Builds the
// level's rooms, racks, score board, style board and customer queue from the level data, and the
// mode's drag input, power-up manager and backstage helper, each with its screen's views; each
// step runs the audience's patience clock, the hand-over to the runway, the star notifications,
// the tutorials that wait for a quiet moment and the level-end test. Also the level's points,
// outfit ratings, style and model chains, signature outfits and the GetMatching power-up.
class GameLevel : public Tavrin::Object
{
public:
    using StyleChainHandler = void(Tavrin::Label);
    using ModelChainHandler = void();
    using StyleCardHandler = void(Tavrin::Label);

    // screen may be null (a level run without its screen); the level then has the null views and
    // opens no outro.
    GameLevel(const LevelData* data, ILevelScreen* screen);
    ~GameLevel() override;

    Tavrin::Label GetName() const override;
    void OnUpdate(float dt) override { Update(dt); }

    // First call only: room views, first customers, the clock.
    void LayOutDressingRooms();
    void Update(float dt);

    // Clock.
    void ResetLevelClock();
    void CreditModelTime();
    void AdjustTimerHold(int delta) { clockHold += delta; }
    void AddDazzleTime(float seconds);
    float GetTimeLeft() const { return levelClock; }
    int GetTimerHold() const { return clockHold; }
    float GetDazzleTime() const { return dazzleTime; }

    // Dressing rooms.
    void FillEmptyDressingRooms();
    void RefreshDressingRooms(bool allowReady);
    void ClearRoomWarnings();
    std::set<Tavrin::Label> GetDressingRoomStyles() const;
    std::vector<Tavrin::Label> GetDressingRoomStyleList() const;
    bool IsPlayHintStyle(const Tavrin::Label& style) const;
    const std::vector<DressingRoom*>& GetDressingRooms() const { return rooms; }
    int GetCurrentRoom() const { return currentRoom; }
    bool AreRoomsLaidOut() const { return roomsLaidOut; }

    // Racks.
    void OnMainRackItemAdded(RackItem* item);
    void AddSuitsToRacks();
    void AddAccessoriesToRacks();
    void RemoveItemFromRacks(ClothingItem* item);
    void ShuffleRacks(ClothingType type, Tavrin::Vector2<float> start, bool animated);
    void OnDropLayerMouseDown();
    void ShowDropLayer(bool show);
    const std::vector<Rack*>& GetRacks() const { return racks; }

    // Stars.
    void SetPendingStars(int stars);
    int GetPendingStars() const { return pendingStars; }
    void ShowStarNotification();
    void EndStarNotification();
    bool IsNotificationOn() const { return notificationOn; }

    // Points and outfit ratings.
    void AddScore(int points);
    bool IsLowOutfitScore(int score) const;
    bool IsTopOutfitScore(int score) const;
    int GetOutfitStarRating(int score) const;
    int GetAccessoryPoints() const { return accessoryPoints; }

    // Style chain.
    void AdvanceStyleChain(const Tavrin::Label& style);
    int GetStyleChainBonus() const;
    Tavrin::Label GetStyleChainStyle() const { return chainStyle; }
    int GetStyleChainCount() const { return styleChainCount; }

    // Model chain.
    void IncrementModelChain();
    int GetModelChainBonus() const;
    int GetModelChainCount() const { return modelChainCount; }
    void BreakModelChain();

    // Signature outfits.
    void SetAchievedSignatureOutfit(int index) { pendingSignatureOutfit = index; }
    void UpdateSignatureOutfitPosters();
    int GetPendingSignatureOutfit() const { return pendingSignatureOutfit; }

    // Power-ups.
    void DressWithMatchingItems(DressingRoom* room);

    // Level end.
    void CheckLevelEnd();
    void FinishLevel();
    bool IsLevelOver() const { return levelOver; }

    const LevelData* GetLevelData() const { return data; }
    ILevelScreen* GetScreen() const { return mode; }
    // Its screen's views; the null ones without a screen.
    LevelViewSet GetViews() const { return views; }
    CustomerQueue* GetCustomerQueue() const;

    boost::signals2::connection ConnectStyleChainChanged(const boost::function<StyleChainHandler>& slot)
    {
        return styleChainChanged.connect(slot);
    }
    boost::signals2::connection ConnectModelChainChanged(const boost::function<ModelChainHandler>& slot)
    {
        return modelChainChanged.connect(slot);
    }
    // A room's placard asks for its style's card; the screen shows it.
    boost::signals2::connection ConnectStyleCardRequested(const boost::function<StyleCardHandler>& slot)
    {
        return styleCardRequested.connect(slot);
    }
    void RequestStyleCard(const Tavrin::Label& style) { styleCardRequested(style); }

private:
    void CreateSignatureOutfitPosters();
    void GrantInitialPowerUps();
    void ConnectInputMasks();
    void DrawCurrentRoom();
    DressingRoom* GetRoom(int index) const;
    void StepClock(float dt);
    void ShowClock();
    ILevelViews& Views() const { return views.level; }
    ILevelRunway& Runway() const { return Views().GetRunway(); }

    boost::signals2::signal<StyleChainHandler> styleChainChanged;
    boost::signals2::signal<ModelChainHandler> modelChainChanged;
    boost::signals2::signal<StyleCardHandler> styleCardRequested;
    const LevelData* data;
    LevelViewSet views;
    std::vector<Rack*> racks;
    std::vector<DressingRoom*> rooms;
    std::vector<Tavrin::ObjectKey> posters;
    Tavrin::ObjectKey customerQueue = Tavrin::NoObjectKey;
    bool roomsLaidOut = false;
    bool levelOver = false;
    bool endHoldTaken = false;
    bool notificationOn = false;
    int pendingStars = 0;
    Tavrin::Label chainStyle;
    int styleChainCount = 0;
    int modelChainCount = 0;
    float levelClock = 0.0f;
    float dazzleTime = 0.0f;
    int clockHold = 0;
    int mainRackItems = 0;
    int accessoryPoints = 0;
    int pendingSignatureOutfit = -1;
    int currentRoom = 0;
    ILevelScreen* mode;
    std::vector<boost::signals2::scoped_connection> maskConnections;
};

// The current mode's level, or null.
GameLevel* GetGameLevel();

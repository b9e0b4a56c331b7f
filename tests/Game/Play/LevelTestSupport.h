#pragma once
// A level run without its screen: the fixture wardrobe and levels of tests/data/Game/Play, a
// scene mode of its own as the current mode, stepped 20 ms at a time. No view and no runway
// exist, so the tests play the runway's part where a level needs it.
#include "App/GameAudioManager.h"
#include "App/LevelData.h"
#include "Application/Looper.h"
#include "Framework/ResourceHandle.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Play/CustomerQueue.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/Rack.h"
#include "Play/RackItem.h"
#include "Play/ScoreManager.h"
#include "Play/StyleBoard.h"
#include "Scene/Tree/SceneApplicationMode.h"

#include "../GameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace LevelTest {

constexpr float Step = 0.02f;

class LevelFixture : public GameTest::GameDataTest
{
protected:
    LevelFixture() : GameTest::GameDataTest("Play")
    {
        GameTest::LoadFixture("Play/LevelPlay.xml");
        mode = std::make_unique<SceneApplicationMode>();
        current = std::make_unique<Tavrin::ScopedCurrentMode>(mode.get());
        mode->Enter();
    }

    ~LevelFixture() override
    {
        // The objects go while their mode is still current.
        mode.reset();
        current.reset();
        delete &GameAudioManager::Instance();
    }

    static const LevelData* FindLevel(const char* name) { return Tavrin::ResourceHandle<LevelData>(name).Get(); }

    // The level, registered as the screen would; the rooms are laid out (play starts) when
    // start is true, then racks fill on the first step. The screen must outlive the mode.
    GameLevel* Start(const char* name, bool start = true, ILevelScreen* screen = GameTest::GameViewsScreen())
    {
        const LevelData* data = FindLevel(name);
        EXPECT_NE(nullptr, data) << name;
        level = new GameLevel(data, screen);
        mode->Add(level);
        if (start)
            level->LayOutDressingRooms();
        StepFor(1);
        return level;
    }

    void StepFor(int steps)
    {
        for (int i = 0; i < steps; ++i)
            mode->Update(Step);
    }

    DressingRoom* Room(int index) const { return level->GetDressingRooms().at(index); }
    Customer* Occupant(int index) const { return Room(index)->GetOccupant(); }

    // An available item of the type on any rack, null for none.
    RackItem* Available(int type, const char* name = nullptr) const
    {
        for (Rack* rack : level->GetRacks())
            for (RackItem* item : rack->GetItems())
                if (item->IsAvailable() && item->GetClothingItem() &&
                    item->GetClothingItem()->GetClothingType() == type &&
                    (!name || item->GetClothingItem()->GetItemName() == Tavrin::Label(name)))
                    return item;
        return nullptr;
    }

    // What a press on her figure does with a carried item: picked up, dropped on her.
    static void Dress(Customer* customer, RackItem* item)
    {
        ASSERT_NE(nullptr, item);
        item->BeginDrag();
        customer->AddItem(item);
        item->AnnounceDroppedOff();
        item->PutBack();
    }

    // The runway's part after her walk: chains and points, then the rooms refill and she goes.
    void FinishWalk(Customer* customer, int outfitScore)
    {
        level->AdvanceStyleChain(customer->IsOutfitComplete() ? customer->GetOutfitStyle() : Tavrin::Label());
        const int styleBonus = level->GetStyleChainBonus();
        level->IncrementModelChain();
        const int modelBonus = level->GetModelChainBonus();
        level->AddScore(outfitScore);
        level->AddScore(modelBonus);
        level->AddScore(styleBonus);
        level->ShowStarNotification();
        level->FillEmptyDressingRooms();
        customer->Remove();
        level->AdjustTimerHold(-1);
    }

    std::unique_ptr<SceneApplicationMode> mode;
    std::unique_ptr<Tavrin::ScopedCurrentMode> current;
    GameLevel* level = nullptr;
};

}

#pragma once
// A level run without its screen, over the wardrobe and levels of tests/data/Game/PowerUps, with
// the game screen's power-up nodes built by hand: a scene mode of its own as the current mode,
// stepped 20 ms at a time, tutorials caught instead of shown.
#include "App/GameAudioManager.h"
#include "App/TutorialManager.h"
#include "Application/Looper.h"
#include "Framework/ResourceHandle.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/PowerUpManager.h"
#include "Play/Rack.h"
#include "Play/RackItem.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneFactories.h"
#include "Scene/Tree/SceneLookup.h"
#include "Scene/Tree/SceneNodeFactory.h"

#include "Game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace HandsTest {

using namespace Tavrin;

// Uses the name as both the node's label and its node name and attaches the node under that name,
// so tests can find it by path. It returns the node so calls can nest: AddNode(AddNode(screen,
// "UI_attach"), "UI") builds screen/UI_attach/UI.
inline SceneNode* AddNode(SceneNode* parent, const char* name, const Rect<float>& box = Rect<float>(0, 0, 800, 600))
{
    auto* node = new SceneNode(Label(name));
    node->SetNodeName(Label(name));
    node->SetLocalBounds(box);
    parent->AddChildNamed(node, Label(name));
    return node;
}

class LevelScreenFixture : public GameTest::GameDataTest
{
protected:
    LevelScreenFixture() : GameTest::GameDataTest("PowerUps")
    {
        ::RegisterSceneFactories();
        GameTest::LoadFixture("PowerUps/PowerUpLevels.xml");
        mode = std::make_unique<SceneApplicationMode>();
        current = std::make_unique<ScopedCurrentMode>(mode.get());
        // The mode is made current before Enter and before any node is added to its root.
        mode->Enter();
        // The game screen's power-up nodes.
        SceneNode* screen = AddNode(mode->GetRootNode(), "GameScreenRoot");
        SceneNode* attach = AddNode(screen, "powerUpAttach", Rect<float>(700, 100, 60, 400));
        buttons = AddNode(attach, "powerUpButtons", Rect<float>(10, 20, 60, 400));
        // The mask and three of the playfield layers start hidden; every other node built here
        // stays visible.
        AddNode(attach, "mask")->SetVisible(false);
        AddNode(AddNode(AddNode(screen, "UI_attach"), "UI"), "powerUpToolTips");
        SceneNode* playfield = AddNode(AddNode(screen, "Playfield"), "gamePlayfield");
        AddNode(playfield, "pickDressingRoomMaskLayer")->SetVisible(false);
        AddNode(playfield, "notificationMaskLayer")->SetVisible(false);
        AddNode(playfield, "dropAllClothingLayer")->SetVisible(false);
        AddNode(playfield, "backStageHelperLayer");
        AddNode(screen, "FX_Layer");
        // Runs once, over the finished tree; nodes added after this line are not part of that
        // call.
        mode->GetRootNode()->RegisterTree(mode.get());
        // Tutorials are caught, not shown: each one is appended to `forced` with its message and
        // position, in opening order.
        TutorialManager::Instance().SetOpener([this](TutorialMessage message, Vector2<float> at) {
            forced.push_back({message, at});
        });
    }
    ~LevelScreenFixture() override
    {
        // The mode goes first, while its scope still makes it current; then the scope ends.
        mode.reset();
        current.reset();
        // Undoes RegisterSceneFactories from the constructor.
        ClearNodeFactories();
        delete &GameAudioManager::Instance();
    }

    // The screen must outlive the mode.
    GameLevel* Start(const char* name, ILevelScreen* screen = GameTest::GameViewsScreen())
    {
        const LevelData* data = ResourceHandle<LevelData>(name).Get();
        // EXPECT_NE records the failure but does not stop the test, so the level is still built
        // with whatever Get returned.
        EXPECT_NE(data, nullptr) << name;
        level = new GameLevel(data, screen);
        mode->Add(level);
        level->LayOutDressingRooms();
        // One 20 ms step after the layout, before the level is returned.
        Step();
        return level;
    }
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            mode->Update(0.02f);
    }
    ButtonNode* Button(int index)
    {
        // Counts from the front of the key list, so index must be from 0 to size - 1. With three
        // buttons, index 2 is the last. dynamic_cast gives null if the found object is not a
        // ButtonNode.
        const std::list<ObjectKey>& list = GetPowerUpManager()->GetButtons();
        auto it = list.begin();
        std::advance(it, index);
        return dynamic_cast<ButtonNode*>(mode->Find(*it));
    }
    // Grants one button of the type and clicks it.
    void Use(int type)
    {
        Grant(type);
        ClickNewest();
    }
    void Grant(int type)
    {
        // The award is queued and granted at once. The following step lets the mode update before
        // a test clicks.
        GetPowerUpManager()->QueueAward(type);
        GetPowerUpManager()->GrantQueuedAwards();
        Step();
    }
    // Takes the last key in the list: with 3 buttons, size 3 gives index 2.
    void ClickNewest() { Button(int(GetPowerUpManager()->GetButtons().size()) - 1)->Click(); }
    // Clothing of every rack item, by rack item.
    std::map<RackItem*, ClothingItem*> Wardrobe() const
    {
        // Keyed by rack item pointer, covering every item on every rack of `level`, so Start must
        // have run.
        std::map<RackItem*, ClothingItem*> clothes;
        for (Rack* rack : level->GetRacks())
            for (RackItem* item : rack->GetItems())
                clothes[item] = item->GetClothingItem();
        return clothes;
    }
    static bool Visible(const char* path0, const char* path1, const char* path2, const char* path3 = nullptr)
    {
        // Three names, plus an optional fourth, searched from the current scene root. A missing
        // node records a failure and returns false.
        std::vector<ObjectID> path = {path0, path1, path2};
        if (path3)
            path.push_back(path3);
        SceneNode* node = FindNode(GetCurrentSceneRoot(), path);
        EXPECT_NE(node, nullptr);
        return node && node->IsVisible();
    }

    std::unique_ptr<SceneApplicationMode> mode;
    std::unique_ptr<ScopedCurrentMode> current;
    // The powerUpButtons node, set at (10, 20) inside powerUpAttach.
    SceneNode* buttons = nullptr;
    GameLevel* level = nullptr;
    std::vector<std::pair<TutorialMessage, Vector2<float>>> forced;
};

}

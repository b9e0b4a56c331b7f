#pragma once
// The game screen of the sample level on the built data set, laid out as the game mode lays it
// out (layers, boards, playfield), with its level started: three rooms, each with a model, and
// the style board's remaining entries. A plain scene mode stands in for the game mode, so the
// overlays and the runway stay out; posted mouse messages reach the screen at once.
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "App/TutorialManager.h"
#include "Framework/ResourceHandle.h"
#include "Play/Customer.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/Rack.h"
#include "Play/RackItem.h"
#include "Play/ClothingItem.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Screens/ScreenLinks.h"
#include "Views/CustomerView.h"
#include "Views/DressingRoomView.h"

#include "Game/ScreenTestSupport.h"

#include <string>
#include <vector>

namespace GameTest {

class GameScreenFixture : public ScreenTest
{
protected:
    // The level laid out; the sample level unless a test needs another.
    virtual const char* Level() const { return "level_sample"; }

    std::vector<const char*> ScreenGroups() override
    {
        return {"MainMenuMode",
                "Hanger_Clothing_assets",
                "Model_Clothing_assets",
                "Model_Accessories_assets",
                "Hanger_Accessories_assets",
                "model_assets",
                "clothing_racks",
                "gamePlayfield"};
    }

    void LoadGroups() override
    {
        ScreenTest::LoadGroups();
        Tavrin::ResourceManager::Instance().LoadFile(Widen(Level()));
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        UseProfile(L"Ada");
        mode = new SceneApplicationMode;
        Tavrin::PushMode(mode);
        Tavrin::GetLooper().ProcessModeOperations();
        SceneNode* root = mode->GetRootNode();
        layers = Build("GameScreenLayersLayout", root);
        ASSERT_NE(layers, nullptr);
        Build("UILayout", layers->GetChild(Tavrin::ObjectID("UI_attach")));
        Build("gamePlayfieldLayout", layers->GetChild(Tavrin::ObjectID("Playfield")));
        GameProgress::Instance().SetCurrentLevel(Tavrin::Label(Level()));
        const LevelData* data = Tavrin::ResourceHandle<LevelData>(Level()).Get();
        ASSERT_NE(data, nullptr);
        level = new GameLevel(data, GameTest::GameViewsScreen());
        mode->Add(level);
        // As the game screen does: a placard's request opens the style card.
        level->ConnectStyleCardRequested([](const Tavrin::Label& style) { ScreenLinks::OpenStyleCard(style, true); });
        level->LayOutDressingRooms();
        Step();
    }

    SceneNode* Build(const char* layout, SceneNode* parent)
    {
        return InstantiateInMode(Tavrin::ResourceHandle<SceneLayout>(layout).Get(), mode, parent);
    }

    static void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
        {
            Tavrin::GetLooper().ProcessModeOperations();
            Tavrin::GetLooper().Update(0.02f);
        }
    }

    static void StepSeconds(float seconds) { Step(int(seconds / 0.02f + 0.5f)); }

    DressingRoom* Room(int index) const { return level->GetDressingRooms().at(std::size_t(index)); }

    DressingRoomView* RoomView(int index) const
    {
        for (HeldObject<DressingRoomView>* held : HeldObject<DressingRoomView>::GetInstances(mode))
            if (held->GetHeld()->GetRoom() == Room(index))
                return held->GetHeld();
        return nullptr;
    }

    // Her figure: the controller of the figure under her room's attach node.
    static CustomerView* FigureOf(Customer* customer)
    {
        DressingRoom* room = customer ? customer->GetDressingRoom() : nullptr;
        SceneNode* attach = room ? room->GetCharacterAttachNode() : nullptr;
        if (!attach)
            return nullptr;
        for (SceneNode* child : attach->GetChildren())
            if (auto* view = dynamic_cast<CustomerView*>(child->GetController()))
                if (view->GetCustomer() == customer)
                    return view;
        return nullptr;
    }

    // An available item of the type on the racks, null for none.
    RackItem* Available(int type) const
    {
        for (Rack* rack : level->GetRacks())
            for (RackItem* item : rack->GetItems())
                if (item->IsAvailable() && item->GetClothingItem() &&
                    item->GetClothingItem()->GetClothingType() == type)
                    return item;
        return nullptr;
    }

    // The screen point in the middle of a node's world bounds.
    static Tavrin::Vector2<int> Centre(SceneNode* node)
    {
        node->UpdateWorldTree();
        const Tavrin::Rect<float>& box = node->GetWorldBounds();
        return Tavrin::Vector2<int>(int(box.x + box.width / 2), int(box.y + box.height / 2));
    }

    void Press(Tavrin::Vector2<int> at)
    {
        Post(Host::WM_LBUTTONDOWN, Host::MK_LBUTTON, Host::MAKELPARAM(at.x, at.y));
        Post(Host::WM_LBUTTONUP, 0, Host::MAKELPARAM(at.x, at.y));
        Drain();
    }

    void MoveTo(Tavrin::Vector2<int> at)
    {
        Post(Host::WM_MOUSEMOVE, 0, Host::MAKELPARAM(at.x, at.y));
        Drain();
    }

    static bool Pending(TutorialMessage message)
    {
        for (const TutorialRequest& request : TutorialManager::Instance().GetPending())
            if (request.message == message)
                return true;
        return false;
    }

    SceneApplicationMode* mode = nullptr;
    SceneNode* layers = nullptr;
    GameLevel* level = nullptr;
};

}

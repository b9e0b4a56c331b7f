#pragma once
// Gameplay objects without a window: a scene mode made current (its database holds the objects)
// over a small clothing and style set written for the case at hand.
#include "App/GameAudioManager.h"
#include "App/StyleManager.h"
#include "Application/Looper.h"
#include "Framework/ResourceManager.h"
#include "Game/GameTestSupport.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneFactories.h"
#include "Scene/Tree/SceneNodeFactory.h"

#include <set>
#include <string>

namespace PlayTest {

// Tops T1..T3, bottoms B1..B2, shoes S1..S2, suit U1, glasses G1..G2. Style "Punk" wants
// Leather (weight 3) and Studded; "Preppy" wants Silk. T1, B1, S1, U1 are punk; T2, B2 preppy;
// T3 and S2 share nothing with either style.
inline const char* ClothingText()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<resources>
  <shirt name="T1" index="1"><attribute id="Leather"/></shirt>
  <shirt name="T2" index="2"><attribute id="Silk"/></shirt>
  <shirt name="T3" index="3"><attribute id="Plain"/></shirt>
  <pants name="B1" index="1"><attribute id="Studded"/></pants>
  <pants name="B2" index="2"><attribute id="Silk"/></pants>
  <shoes name="S1" index="1"><attribute id="Leather"/><attribute id="Studded"/></shoes>
  <shoes name="S2" index="2"><attribute id="Plain"/></shoes>
  <suit name="U1" index="1"><topAtt id="Leather"/><bottomAtt id="Studded"/><attribute id="Leather"/></suit>
  <acc_glasses name="G1"><attribute id="Leather"/></acc_glasses>
  <acc_glasses name="G2"><attribute id="Plain"/></acc_glasses>
  <intarray name="attributeWeightScoreValue"><v value="10"/><v value="20"/><v value="40"/></intarray>
  <intarray name="accessoryAttributeWeightScoreValue"><v value="5"/><v value="10"/><v value="20"/></intarray>
  <Style name="Punk"><attribute id="Leather" weight="3"/><attribute id="Studded"/></Style>
  <Style name="Preppy"><attribute id="Silk" weight="2"/></Style>
</resources>)";
}

// The data above, a scene mode current for the whole test, active styles as the test sets them.
class PlayFixture : public GameTest::GameDataTest
{
protected:
    PlayFixture()
    {
        Tavrin::GetLooper().Reset();
        ::RegisterSceneFactories();
        GameTest::LoadText(ClothingText(), L"PlayClothing");
        StyleManager::Instance().SetActiveStylesProvider([this] { return activeStyles; });
        mode = new SceneApplicationMode;
        Tavrin::PushMode(mode);
        Tavrin::GetLooper().ProcessModeOperations();
    }
    ~PlayFixture() override
    {
        Tavrin::GetLooper().Reset();
        ClearNodeFactories();
        delete &GameAudioManager::Instance();
    }

    // One step of the mode: every object's tasks and OnUpdate, then deferred removals.
    void Step(float dt = 0.02f) { mode->Update(dt); }

    std::set<Tavrin::Label> activeStyles;
    SceneApplicationMode* mode = nullptr;
};

}

/*
 * Runs the screen one level is played on. Enter loads the two screen groups and records the
 * current level. It places the layers layout under the root, and the UI and playfield layouts
 * under two of that layout's children. It then creates the GameLevel and the runway and opens the
 * style cards, the tutorial, the level intro and, when a stage begins with this level, its
 * interstitial. Input goes to the pause menu, a cheat rebuild or the outro. The pointer is applied
 * once per Update instead of on each move event.
 */
#include "Screens/GameMode.h"

#include "App/LayerNames.h"
#include "App/SharedNames.h"
#include "Views/GamePlayfieldNames.h"

#include "App/GameAudioManager.h"
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "App/TutorialManager.h"
#include "Application/Looper.h"
#include "Base/KeyCodes.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"
#include "Platform/System/Log.h"
#include "Play/GameLevel.h"
#include "Play/ScoreManager.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Screens/InGameMenuMode.h"
#include "Screens/ScreenFrame.h"
#include "Screens/ScreenLinks.h"
#include "Views/GameLevelViews.h"

namespace {

using namespace Tavrin::KeyCodes;

constexpr int KeyU = 'U';
constexpr int KeyW = 'W';
// The score given to the outro by the W cheat.
constexpr int CheatScore = 99000;

// The layout instantiated under parent (registered in mode); null when either is missing.
SceneNode* AddLayout(GameMode* mode, const char* name, SceneNode* parent)
{
    const Tavrin::ResourceHandle<SceneLayout> layout(name);
    // A null parent comes from a missing layers layout or child, so that one failure is also
    // logged for each layout that needed the parent.
    if (!layout.Get() || !parent)
    {
        Tavrin::Log("The game screen has no layout \"%s\" or no place for it\n", name);
        return nullptr;
    }
    return InstantiateInMode(layout.Get(), mode, parent);
}

}

GameMode::GameMode(const Tavrin::Label& levelName) : levelName(levelName)
{
}

bool GameMode::LoadScreenFiles()
{
    // Short-circuits: RunwayWindow is not loaded when ScoringSequence fails.
    return LoadScreenGroup(L"ScoringSequence") && LoadScreenGroup(L"RunwayWindow");
}

void GameMode::Enter()
{
    // This is not a FrontEndScreen, so the base entry and the group loads are done here directly.
    SceneApplicationMode::Enter();
    if (!LoadScreenFiles())
        return;
    GameProgress::Instance().SetCurrentLevel(levelName);

    SceneNode* layers = AddLayout(this, LayerNames::GameLayersLayout, GetRootNode());
    // If the layers layout is missing, both of these calls log and add nothing.
    AddLayout(this, LayerNames::UILayout, layers ? layers->GetChild(LayerNames::UIAttach) : nullptr);
    AddLayout(this, GamePlayfieldNames::Layout, layers ? layers->GetChild(LayerNames::Playfield) : nullptr);

    levelData = GameProgress::Instance().GetLevelData(levelName);
    if (!levelData)
    {
        Tavrin::Log("GameMode: no level named \"%s\"\n", levelName.GetText());
        // Without level data no GameLevel is made and level stays null, which Resume checks.
        return;
    }
    level = new GameLevel(levelData, this);
    Add(level);
    // Cards asked for during play open with true; those listed in the level's data, below, open
    // with false.
    level->ConnectStyleCardRequested([](const Tavrin::Label& style) { ScreenLinks::OpenStyleCard(style, true); });
    GetViews().level.CreateRunwayView();

    for (const StyleEntry& card : levelData->styleCards)
        ScreenLinks::OpenStyleCard(card.style, false);
    TutorialManager::Instance().ShowTutorial(TutorialBasics, Tavrin::Vector2<float>(-1.0f, -1.0f));
    ScreenLinks::OpenLevelIntro(levelName);
    const int stage = GameProgress::Instance().GetStageStartingWith(levelName);
    // -1 means no stage starts with this level, so no interstitial is opened.
    if (stage != -1)
        ScreenLinks::OpenInterstitial(stage, false);
}

void GameMode::Resume()
{
    GameAudioManager::Instance().SetMusic(MusicGame, false);
    if (level)
        level->LayOutDressingRooms();
}

void GameMode::Update(float dt)
{
    SceneApplicationMode::Update(dt);
    const Tavrin::Vector2<int> pointer = Tavrin::GetMousePosition();
    SceneApplicationMode::OnMouseMove(pointer.x, pointer.y);
}

Tavrin::MessageResult GameMode::OnMouseMove(int, int)
{
    return Tavrin::MessageHandled;
}

Tavrin::MessageResult GameMode::OnMouseLeave()
{
    return Tavrin::MessageHandled;
}

// Called on activation and deactivation alike; either one opens the pause menu.
void GameMode::OnActivate(bool)
{
    OpenPauseMenu();
}

void GameMode::HandleEvent(const Tavrin::Event& event)
{
    // The click name is matched here directly rather than through FrontEndScreen's helpers, and
    // only the pause button is acted on.
    static const Tavrin::Label buttonClick("ButtonClick");
    static const Tavrin::Label pauseButton(LayerNames::PauseButton);
    if (event.name != buttonClick)
        return;
    if (Tavrin::Object* subject = Find(event.subject))
        if (subject->GetName() == pauseButton)
            OpenPauseMenu();
}

Tavrin::MessageResult GameMode::OnKeyDown(int key)
{
    const Tavrin::ValueHandle<bool> cheatsValue(SharedNames::EnableCheats);
    const bool cheats = cheatsValue && *cheatsValue.Get();
    if (key == VK_ESCAPE || key == PAD_START)
    {
        OpenPauseMenu();
        return Tavrin::MessageHandled;
    }
    if (cheats && key == VK_F5)
    {
        Tavrin::ChangeMode(new GameMode(levelName));
        return Tavrin::MessageHandled;
    }
    if (cheats && (key == KeyU || key == KeyW))
    {
        int score = CheatScore;
        // U sends the current score (0 without a score manager) and W sends 99000; both report the
        // level as not played.
        if (key == KeyU)
        {
            ScoreManager* scores = GetScoreManager();
            score = scores ? scores->GetScore() : 0;
        }
        OpenLevelOutro(score, false);
        return Tavrin::MessageHandled;
    }
    return SceneApplicationMode::OnKeyDown(key);
}

void GameMode::OpenPauseMenu()
{
    Tavrin::PushMode(new InGameMenuMode);
}

LevelViewSet GameMode::GetViews()
{
    return GameViews();
}

void GameMode::OpenLevelOutro(int score, bool played)
{
    ScreenLinks::OpenLevelOutro(levelName, score, played);
}

#pragma once
#include "Base/Label.h"
#include "Play/GameLevel.h"
#include "Scene/Tree/SceneApplicationMode.h"

struct LevelData;

// The screen one level is played on, and the database owning every object of the level. On
// entry it loads the game screen, creates the level and the runway, and pushes the overlays
// that come before play; play starts at the first resume. Escape, Start (256), the pause button
// and any activation change open the pause menu; with "EnableCheats" F5 rebuilds the level and
// U / W open the outro unplayed.
class GameMode : public SceneApplicationMode, public ILevelScreen
{
public:
    explicit GameMode(const Tavrin::Label& levelName);

    void HandleEvent(const Tavrin::Event& event) override;
    Tavrin::MessageResult OnKeyDown(int key) override;
    // The pointer is applied once per update instead.
    Tavrin::MessageResult OnMouseMove(int x, int y) override;
    Tavrin::MessageResult OnMouseLeave() override;
    void Update(float dt) override;
    void Enter() override;
    void Resume() override;
    void OnActivate(bool active) override;

    void OpenPauseMenu();
    void OpenLevelOutro(int score, bool played) override;
    Tavrin::Label GetLevelName() const override { return levelName; }
    // The game's views.
    LevelViewSet GetViews() override;
    GameLevel* GetLevel() const { return level; }
    const LevelData* GetLevelData() const { return levelData; }

private:
    // False (after the error box) when a resource file does not load.
    bool LoadScreenFiles();

    const LevelData* levelData = nullptr;
    Tavrin::Label levelName;
    GameLevel* level = nullptr;  // owned by the database
};

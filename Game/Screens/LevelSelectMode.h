#pragma once
#include "Base/Label.h"
#include "Screens/FrontEndScreen.h"

#include <map>

// The level select: a city button per stage (shown once one of its levels is unlocked), a board
// of level panels for the chosen stage (headline, best score, stars, signature outfits), a play
// button that starts the selected level, the player's name, a sparkle burst over a newly
// reached city, and, with "EnableCheats", the sample level's button and the 'U' key that
// unlocks every stage.
class LevelSelectMode : public FrontEndScreen
{
public:
    LevelSelectMode();

    void Enter() override;
    // The menu music goes on, or starts when none plays.
    void Resume() override;
    Tavrin::MessageResult OnKeyDown(int key) override;

    void UnlockReachedStages();
    void UnlockStage(int stage);
    void SelectStage(int stage);
    void ShowStageLevels(bool showLocked);
    void SelectLevel(const Tavrin::Label& level);
    void PlayStageUnlockBurst(int stage);

    int GetSelectedStage() const { return selectedStage; }
    const Tavrin::Label& GetSelectedLevel() const { return selectedLevel; }
    // The board's panel of a listed level, null when the board does not list it.
    SceneNode* GetLevelPanel(const Tavrin::Label& level) const;

    // The city buttons' names by stage number (1-6).
    static Tavrin::Label CityName(int stage);
    static const Tavrin::Label& PlayButton();
    static const Tavrin::Label& MainMenuButton();
    static const Tavrin::Label& SampleButton();
    static const Tavrin::Label& SampleLevel();

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    static bool CheatsEnabled();
    void ShowPlayerName();
    void StartPlayButtonFlash();

    int selectedStage = -1;
    Tavrin::Label selectedLevel;
    std::map<Tavrin::Label, SceneNode*> highlights;  // the panels' "Selected" nodes
    std::map<Tavrin::Label, SceneNode*> panels;
};

#pragma once
#include "Base/Label.h"
#include "Screens/FrontEndScreen.h"

struct LevelData;

// The overlay before a level: its name and headline, the five stars of the star bar (the third
// wins the show) with thresholds 3 to 5 and the best score marked, the level's two characters
// with their speech bubbles, a random combination tip and the stage's background. "playButton"
// closes it. Its group is loaded at start-up.
class LevelIntroMode : public FrontEndScreen
{
public:
    explicit LevelIntroMode(const Tavrin::Label& level);

    void Enter() override;
    bool IsOpaque() override { return false; }

    void SetUpCharacters(const LevelData& data);

    // The character layouts by the level data's character index (0-5); empty outside.
    static const char* CharacterLayout(int index);
    // Bar widths for stars 1 to 5, the middles of their marks.
    static constexpr int BarWidths[5] = {141, 219, 297, 375, 470};

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    void ShowThresholds(const LevelData& data);

    Tavrin::Label level;
};

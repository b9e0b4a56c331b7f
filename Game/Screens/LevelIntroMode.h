#pragma once
#include "Base/Label.h"
#include "Screens/FrontEndScreen.h"

struct LevelData;

// The overlay before a level: its headline, thresholds 3 to 5 with the best score marked on the
// star bar, the level's two characters with their speech bubbles, a random combination tip and
// the stage's background. "playButton" closes it. Its group is loaded at start-up.
class LevelIntroMode : public FrontEndScreen
{
public:
    explicit LevelIntroMode(const Tavrin::Label& level);

    void Enter() override;
    bool IsOpaque() override { return false; }

    void SetUpCharacters(const LevelData& data);

    // The character layouts by the level data's character index (0-5); empty outside.
    static const char* CharacterLayout(int index);
    // Bar widths for thresholds 3, 4 and 5.
    static constexpr int BarWidths[3] = {297, 375, 470};

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    void ShowThresholds(const LevelData& data);

    Tavrin::Label level;
};

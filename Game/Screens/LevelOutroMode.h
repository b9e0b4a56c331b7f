#pragma once
#include "Base/ColorF.h"
#include "Base/Label.h"
#include "Screens/FrontEndScreen.h"

#include <string>

// The overlay at a level's end: decides pass or fail, records the result in the progress, and
// shows two pages: the signature outfits found (win or lose title, the dress-up notice) and the
// run's three best outfits on figures with the stars, the score and a review. Its buttons
// replace the whole stack: replay, the next level (the level select, or the main menu with the
// ending page after the last level) or the dress-up screen. It never pops itself.
class LevelOutroMode : public FrontEndScreen
{
public:
    // played: the level was played to its end (the level statistics take the score).
    LevelOutroMode(const Tavrin::Label& level, int score, bool played);

    void Enter() override;
    // The win or lose sound.
    void Resume() override;
    bool IsOpaque() override { return false; }

    bool IsPassed() const { return passed; }
    bool IsFirstCompletion() const { return firstCompletion; }
    SceneNode* GetSignaturePage() const { return signaturePage; }
    SceneNode* GetHighScorePage() const { return highScorePage; }

    void ShowSignaturePage();
    void ShowHighScorePage();

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    void BuildHighScorePage();
    void BuildSignaturePage();
    void StartFlash(SceneNode* flash, SceneNode* button);

    Tavrin::Label level;
    int score;
    bool passed = false;
    bool firstCompletion = false;
    SceneNode* signaturePage = nullptr;
    SceneNode* highScorePage = nullptr;
};

// "#rrggbbaa", lower case, each component times 255 truncated.
std::wstring ColorToHexString(const Tavrin::ColorF& color);
// The styled text's inline colour around text.
std::wstring MakeColorMarkup(const Tavrin::ColorF& color, const std::wstring& text);
wchar_t HexDigit(unsigned n);

#pragma once
#include "Screens/FrontEndScreen.h"

// A story page between stages: the article page of a stage (index 1-6) or of the game's end
// (7), or the quote card of a stage (1-6) with its flashing next highlight. A stage's article
// page pushes its quote card, so the card shows first. "NextButton" closes either.
class InterstitialMode : public FrontEndScreen
{
public:
    static constexpr int EndingIndex = 7;

    InterstitialMode(int index, bool quoteCard);

    void Enter() override;
    bool IsOpaque() override { return false; }

    int GetIndex() const { return index; }
    bool IsQuoteCard() const { return quoteCard; }

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    int index;
    bool quoteCard;
};

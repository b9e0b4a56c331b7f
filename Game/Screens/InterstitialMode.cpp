/*
 * Shows one story page, built from the quote-card or the cutscene layout as the constructor
 * chooses. Enter sets the page image from its image list. An article page below EndingIndex then
 * pushes the quote card of the same index, so the card shows first and the article appears once
 * the card is closed. Clicking NextButton pops whichever page is on top.
 */
#include "Screens/InterstitialMode.h"

#include "Screens/InterstitialNames.h"

#include "Application/Looper.h"
#include "Framework/RepeatingTask.h"
#include "Framework/ValueHandle.h"
#include "Platform/System/Log.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Screens/ScreenPaths.h"

using namespace Tavrin;

constexpr int InterstitialMode::EndingIndex;

InterstitialMode::InterstitialMode(int index, bool quoteCard)
    : FrontEndScreen(Frame{L"",
                           quoteCard ? InterstitialNames::QuoteCardLayout.name : InterstitialNames::CutsceneLayout.name,
                           "", false, false, true}),
      index(index),
      quoteCard(quoteCard)
{
}

void InterstitialMode::Enter()
{
    if (!EnterFrame())
        return;
    SceneNode* root = GetRootNode();
    if (!quoteCard)
    {
        if (auto* article =
                FindNode<StaticSpriteNode>(root, {InterstitialNames::Cutscene, InterstitialNames::ArticleImage}))
            article->SetImageFromListResource(Label(InterstitialNames::Articles), index - 1);
        // The ending page, index 7, gets no quote card.
        if (index < EndingIndex)
            PushMode(new InterstitialMode(index, true));
        return;
    }
    if (auto* card =
            FindNode<StaticSpriteNode>(root, {InterstitialNames::QuoteCard, InterstitialNames::QuoteCardImage}))
        card->SetImageFromListResource(Label(InterstitialNames::QuoteCards), index - 1);
    StartButtonFlash(FindNode(root, {InterstitialNames::QuoteCard, InterstitialNames::Rollover}),
                     FindNode(root, {InterstitialNames::QuoteCard, InterstitialNames::NextButton}),
                     InterstitialNames::FlashTime);
}

void InterstitialMode::OnNodeEvent(const Label& event, const Label& subject)
{
    static const Label next(InterstitialNames::NextButton);
    if (event == ButtonClickEvent() && subject == next)
        PopMode();
}

#include "Screens/InterstitialMode.h"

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
    : FrontEndScreen(Frame{L"", quoteCard ? "QuoteCardLayout" : "CutsceneLayout", "", false, false, true}),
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
        if (auto* article = FindNode<StaticSpriteNode>(root, {"Cutscene", "articleImage"}))
            article->SetImageFromListResource(Label("CutsceneArticles"), index - 1);
        if (index < EndingIndex)
            PushMode(new InterstitialMode(index, true));
        return;
    }
    if (auto* card = FindNode<StaticSpriteNode>(root, {"QuoteCard", "quoteCard"}))
        card->SetImageFromListResource(Label("QuoteCardImage"), index - 1);
    StartButtonFlash(FindNode(root, {"QuoteCard", "rollover"}), FindNode(root, {"QuoteCard", "NextButton"}),
                     "QuoteNextButtonFlashTime");
}

void InterstitialMode::OnNodeEvent(const Label& event, const Label& subject)
{
    static const Label next("NextButton");
    if (event == ButtonClickEvent() && subject == next)
        PopMode();
}

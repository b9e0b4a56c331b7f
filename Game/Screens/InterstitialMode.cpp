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
    : FrontEndScreen(Frame{L"", quoteCard ? "QuoteCardLayout" : "CutsceneLayout", "", false, false}),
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
        if (auto* article = NodeAt<StaticSpriteNode>(root, {"Cutscene", "articleImage"}))
            article->SetImageFromListResource(Label("CutsceneArticles"), index - 1);
        if (index < EndingIndex)
            PushMode(new InterstitialMode(index, true));
        return;
    }
    if (auto* card = NodeAt<StaticSpriteNode>(root, {"QuoteCard", "quoteCard"}))
        card->SetImageFromListResource(Label("QuoteCardImage"), index - 1);
    SceneNode* rollover = NodeAt(root, {"QuoteCard", "rollover"});
    SceneNode* next = NodeAt(root, {"QuoteCard", "NextButton"});
    if (!rollover)
        return;
    ValueHandle<float> flashTime("QuoteNextButtonFlashTime");
    const float seconds = flashTime ? flashTime.GetValue() : 0.0f;
    if (seconds > 0.0f)  // a fade of no time would repeat for ever inside one update
        rollover->AddTask(new RepeatingTask(new NodeAlphaTask(0.0f, seconds), new NodeAlphaTask(1.0f, seconds)));
    else
        Log("QuoteNextButtonFlashTime is missing or not above 0; the next button does not flash\n");
    if (next)
    {
        const ObjectKey key = rollover->GetKey();
        next->ConnectMouseEnter([this, key](SceneNode*) {
            if (auto* node = dynamic_cast<SceneNode*>(Find(key)))
                node->SetVisible(false);
        });
        next->ConnectMouseLeave([this, key](SceneNode*) {
            if (auto* node = dynamic_cast<SceneNode*>(Find(key)))
                node->SetVisible(true);
        });
    }
}

void InterstitialMode::OnNodeEvent(const Label& event, const Label& subject)
{
    static const Label next("NextButton");
    if (event == ButtonClickEvent() && subject == next)
        PopMode();
}

#pragma once
#include "App/GameConstants.h"
#include "Base/Vector2.h"
#include "Screens/FrontEndScreen.h"

namespace Tavrin {
class CuePoint;
}

// A tutorial overlay over a running level. Message 0 is the basics: three tips whose circle
// and bubble fade in one after another. Any other message is one bubble sized to its text,
// beside the given point with an arrow towards it, or in the middle of the screen when the
// point has an x or y not above 0. "OKButton" closes it; the pop-up sound plays whenever it
// comes to the top. Its group "TutorialBasics" loads when it is made.
class TutorialMode : public FrontEndScreen
{
public:
    TutorialMode(TutorialMessage message, Tavrin::Vector2<float> position);

    void Enter() override;
    void Resume() override;
    bool IsOpaque() override { return false; }

    void QueueTip(int tip, Tavrin::CuePoint* waitFor, Tavrin::CuePoint* signal);
    void PlaceArrow(float bubbleWidth);

    TutorialMessage GetMessage() const { return message; }
    // The pop-up's root as the layout made it; null for the basics.
    SceneNode* GetPopupRoot() const { return popupRoot; }

    static constexpr int MinBubbleHeight = 84;
    static constexpr int BubblePadding = 46;

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    void EnterPopup();

    TutorialMessage message;
    Tavrin::Vector2<float> position;
    SceneNode* popupRoot = nullptr;
};

/*
 * Runs the yes/no overlay shown before quitting or leaving a level. Enter fills the question text
 * under the Quit node with a localized string chosen by the two flags. A Yes click quits, opens
 * the level select or opens the main menu, in that priority. No pops the overlay.
 */
#include "Screens/QuitConfirmMode.h"

#include "Screens/QuitConfirmNames.h"

#include "App/LocalizedTextManager.h"
#include "Application/Looper.h"
#include "Base/ObjectID.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/ScreenFrame.h"
#include "Screens/ScreenLinks.h"

using namespace Tavrin;

namespace {

NodePath QuestionPath()
{
    // From the Quit node down to the question text, closed by a default ObjectID.
    static const ObjectID path[] = {Label(QuitConfirmNames::Quit), Label(QuitConfirmNames::Question), ObjectID()};
    return path;
}

}

const Label& QuitConfirmMode::YesButton()
{
    static const Label name(QuitConfirmNames::YesButton);
    return name;
}
const Label& QuitConfirmMode::NoButton()
{
    static const Label name(QuitConfirmNames::NoButton);
    return name;
}

QuitConfirmMode::QuitConfirmMode(bool quitGame, bool toLevelSelect)
    : FrontEndScreen(Frame{L"", QuitConfirmNames::Layout.name, QuitConfirmNames::Quit, false, false}),
      quitGame(quitGame),
      toLevelSelect(toLevelSelect)
{
}

std::string QuitConfirmMode::QuestionKey() const
{
    // quitGame is tested first: with both flags true, the quit-game question is asked, matching
    // the Yes branch in OnNodeEvent.
    return quitGame        ? QuitConfirmNames::QuitGame.name
           : toLevelSelect ? QuitConfirmNames::QuitToLevelSelect.name
                           : QuitConfirmNames::QuitToMain.name;
}

void QuitConfirmMode::Enter()
{
    // If the frame cannot be entered, the question text is left unset.
    if (!EnterFrame())
        return;
    SetScreenMarkup(FindNode<StyledTextSpriteNode>(QuestionPath()),
                    LocalizedTextManager::Instance().GetText(QuestionKey()));
}

void QuitConfirmMode::OnNodeEvent(const Label& event, const Label& subject)
{
    if (event != ButtonClickEvent())
        return;
    if (subject == YesButton())
    {
        if (quitGame)
            RequestQuit();
        else if (toLevelSelect)
            ScreenLinks::OpenLevelSelect();
        else
            ScreenLinks::OpenMainMenu();
    }
    else if (subject == NoButton())
        PopMode();
}

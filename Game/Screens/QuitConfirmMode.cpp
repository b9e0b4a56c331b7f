#include "Screens/QuitConfirmMode.h"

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
    static const ObjectID path[] = {Label("Quit"), Label("QuitConfirmMsg"), ObjectID()};
    return path;
}

}

const Label& QuitConfirmMode::YesButton()
{
    static const Label name("YesButton");
    return name;
}
const Label& QuitConfirmMode::NoButton()
{
    static const Label name("NoButton");
    return name;
}

QuitConfirmMode::QuitConfirmMode(bool quitGame, bool toLevelSelect)
    : FrontEndScreen(Frame{L"", "QuitLayout", "Quit", false, false}),
      quitGame(quitGame),
      toLevelSelect(toLevelSelect)
{
}

std::string QuitConfirmMode::QuestionKey() const
{
    return std::string("QuitConfirm.") + (quitGame ? "QuitGame" : toLevelSelect ? "QuitToLevelSelect" : "QuitToMain");
}

void QuitConfirmMode::Enter()
{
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

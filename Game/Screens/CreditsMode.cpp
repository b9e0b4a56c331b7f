/*
 * Shows the credits one picture at a time. The page index picks the image from the "CreditsPage"
 * list, and each page change redraws through DisplayPage, which also disables the button that
 * would step past either end.
 */
#include "Screens/CreditsMode.h"

#include "Screens/CreditsNames.h"

#include "Application/Looper.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Screens/ScreenPaths.h"

using namespace Tavrin;

constexpr int CreditsMode::LastPage;

CreditsMode::CreditsMode()
    : FrontEndScreen(Frame{L"CreditsMode", CreditsNames::Layout.name, CreditsNames::Credits, true, false})
{
}

void CreditsMode::Enter()
{
    if (!EnterFrame())
        return;
    DisplayPage();
}

void CreditsMode::DisplayPage()
{
    SceneNode* credits = FindNode(GetRootNode(), {CreditsNames::Credits});
    // A missing picture or button node is skipped, so a partial layout still shows what it has.
    // Page 0 disables previous, and LastPage (2) disables next.
    if (auto* picture = FindNode<StaticSpriteNode>(credits, {CreditsNames::Page}))
        picture->SetImageFromListResource(Label(CreditsNames::Pages), page);
    auto* prev = FindNode<ButtonNode>(credits, {CreditsNames::PrevButton});
    auto* next = FindNode<ButtonNode>(credits, {CreditsNames::NextButton});
    if (prev)
        prev->SetEnabled(page != 0);
    if (next)
        next->SetEnabled(page != LastPage);
}

// The disabled button at either end keeps the page in range; a click that gets through anyway
// (a posted event) changes nothing.
void CreditsMode::NextPage()
{
    if (page < LastPage)
        ++page;
    DisplayPage();
}

void CreditsMode::PrevPage()
{
    if (page > 0)
        --page;
    DisplayPage();
}

void CreditsMode::OnNodeEvent(const Label& event, const Label& subject)
{
    // Built once, on the first call, and compared against the clicked node's name; anything but a
    // button click is ignored.
    static const Label menu(CreditsNames::MainMenuButton), next(CreditsNames::NextButton),
        prev(CreditsNames::PrevButton);
    if (event != ButtonClickEvent())
        return;
    if (subject == menu)
        PopMode();
    else if (subject == next)
        NextPage();
    else if (subject == prev)
        PrevPage();
}

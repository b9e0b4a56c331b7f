/*
 * Shows a tutorial overlay over a level, and Enter chooses between two paths. For the basics it
 * instantiates the basics layout and chains its three tips with cue points: each circle fades in,
 * then its bubble after a pause, and only then does the next tip start. Any other message
 * instantiates the pop-up, writes its localized text and sizes the bubble to fit. It then places
 * the bubble and its arrow by the band of the screen that holds the given point. PlaceArrow relies
 * on the position stored at construction and the width EnterPopup measured.
 */
#include "Screens/TutorialMode.h"

#include "Screens/TutorialNames.h"

#include "App/GameAudioManager.h"
#include "App/LocalizedTextManager.h"
#include "Application/Looper.h"
#include "Framework/CuePoint.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Framework/ResourceHandle.h"
#include "Platform/System/Log.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/BackgroundNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Screens/ScreenFrame.h"
#include "Screens/ScreenPaths.h"

#include <algorithm>

using namespace Tavrin;

namespace {

// The screen's bands: rows split at y 200 and 400, columns at x 200 and 600 (400 in the
// middle row); the boundaries belong to the middle.
enum Row
{
    TopRow,
    MiddleRow,
    BottomRow
};
enum Column
{
    LeftColumn,
    CentreColumn,
    RightColumn
};

// Examples: y 199 gives TopRow, y 200 and y 400 give MiddleRow, and y 401 gives BottomRow.
Row RowOf(float y)
{
    return y < 200.0f ? TopRow : y > 400.0f ? BottomRow : MiddleRow;
}

// In the middle row x 400 counts as RightColumn. In the other rows x 150 gives LeftColumn, x 600
// gives CentreColumn and x 601 gives RightColumn.
Column ColumnOf(Row row, float x)
{
    if (row == MiddleRow)
        return x < 400.0f ? LeftColumn : RightColumn;
    return x > 600.0f ? RightColumn : x < 200.0f ? LeftColumn : CentreColumn;
}

// A side arrow's distance in from the bubble's left or right edge, and the arrow's y inside the
// background for the top and bottom rows.
constexpr float ArrowInset = 30.0f;
constexpr float TopArrowY = 4.0f;
constexpr float BottomArrowY = -10.0f;

// A missing value is logged and read as 0, so that wait or fade takes no time at all.
float Seconds(const char* name)
{
    ValueHandle<float> value(name);
    if (!value)
        Log("Tutorial value \"%s\" is missing\n", name);
    return value ? value.GetValue() : 0.0f;
}

}

constexpr int TutorialMode::MinBubbleHeight;
constexpr int TutorialMode::BubblePadding;

TutorialMode::TutorialMode(TutorialMessage message, Vector2<float> position)
    : FrontEndScreen(Frame{L"", "", "", false, false, true}),
      message(message),
      position(position)
{
    LoadScreenGroup(L"TutorialBasics");
}

void TutorialMode::Enter()
{
    if (!EnterFrame())
        return;
    if (message != TutorialBasics)
    {
        EnterPopup();
        return;
    }
    ResourceHandle<SceneLayout> layout(TutorialNames::BasicsLayout);
    if (!layout)
    {
        Log("Screen layout \"%s\" is missing.\n", TutorialNames::BasicsLayout.name);
        return;
    }
    InstantiateInMode(layout.Get(), this, GetRootNode());
    // Tip 0 signals first when its bubble is done, tip 1 waits at first and signals second, and
    // tip 2 waits at second and signals nothing.
    CuePoint* first = CuePoint::Create();
    CuePoint* second = CuePoint::Create();
    // Held while the tips queue their tasks: a point that no tip waits at (its nodes missing)
    // frees itself when the holds go.
    const CuePointTask holdFirst(first);
    const CuePointTask holdSecond(second);
    QueueTip(0, nullptr, first);
    QueueTip(1, first, second);
    QueueTip(2, second, nullptr);
}

void TutorialMode::QueueTip(int tip, CuePoint* waitFor, CuePoint* signal)
{
    const float fade = Seconds(TutorialNames::FadeTime);
    const float before = Seconds(TutorialNames::BeforeTextTime);
    const float after = Seconds(TutorialNames::AfterTextTime);
    SceneNode* node = FindNode(GetRootNode(), {TutorialNames::Basics, TutorialNames::Tips[tip]});
    SceneNode* circle = FindNode(node, {TutorialNames::Circle});
    SceneNode* bubble = FindNode(node, {TutorialNames::Bubble});
    if (!circle || !bubble)
        return;
    // Reached by the circle only after its fade. The bubble's first task waits at it, so the
    // bubble starts only once the circle is fully shown.
    CuePoint* shown = CuePoint::Create();
    // Hidden before any task runs, so a tip that is still waiting at its cue point stays
    // invisible.
    circle->SetAlpha(0.0f);
    bubble->SetAlpha(0.0f);
    if (waitFor)
        circle->AddTask(new CuePointTask(waitFor));
    circle->AddTask(new NodeAlphaTask(1.0f, fade));
    circle->AddTask(new CuePointTask(shown));
    bubble->AddTask(new CuePointTask(shown));
    bubble->AddTask(new TimedTask(before));
    bubble->AddTask(new NodeAlphaTask(1.0f, fade));
    bubble->AddTask(new TimedTask(after));
    if (signal)
        bubble->AddTask(new CuePointTask(signal));
}

void TutorialMode::EnterPopup()
{
    ResourceHandle<SceneLayout> layout(TutorialNames::PopupLayout);
    if (!layout)
    {
        Log("Screen layout \"%s\" is missing.\n", TutorialNames::PopupLayout.name);
        return;
    }
    popupRoot = InstantiateInMode(layout.Get(), this, GetRootNode());
    auto* background = FindNode<BackgroundNode>(GetRootNode(), {TutorialNames::Popup, TutorialNames::Background});
    auto* text = FindNode<StyledTextSpriteNode>(background, {TutorialNames::Text});
    const int index = int(message);
    // Index 0 is the basics and never reaches here. An index outside the table leaves the text the
    // layout had.
    if (index > 0 && index < TutorialMessageCount)
        SetScreenMarkup(text, LocalizedTextManager::Instance().GetText(TutorialTextKeys[index]));
    if (!popupRoot || !background)
        return;
    const float textHeight = text ? text->GetHeight() : 0.0f;
    // Example: text 20 high gives max(66, 84) = 84, and text 60 high gives 106.
    background->SetHeight(int(std::max(textHeight + float(BubblePadding), float(MinBubbleHeight))));
    const float w = background->GetWidth();
    const float h = background->GetHeight();
    // Written as negations so that a NaN coordinate also counts as not above 0. A point such as
    // (0, 250) centres the bubble at (400, 300).
    if (!(position.x > 0.0f) || !(position.y > 0.0f))
    {
        popupRoot->SetPosition(400.0f, 300.0f);
        return;
    }
    PlaceArrow(w);
    const Row row = RowOf(position.y);
    const Column column = ColumnOf(row, position.x);
    Vector2<float> offset;
    // Example: point (100, 300) with w 300 falls in the middle row, left column, so the offset is
    // (+150, 0) and the root goes to (250, 300).
    if (row == MiddleRow)
        offset = Vector2<float>(column == LeftColumn ? w / 2.0f : -w / 2.0f, 0.0f);
    else
    {
        const float x = column == RightColumn ? -w / 2.0f : column == LeftColumn ? w / 2.0f : 0.0f;
        // Example: point (700, 100), w 300, h 84 falls in the top row, right column, so the offset
        // is (-150, 42) and the root goes to (550, 142).
        offset = Vector2<float>(x, row == TopRow ? h / 2.0f : -h / 2.0f);
    }
    popupRoot->SetPosition(position + offset);
}

void TutorialMode::PlaceArrow(float w)
{
    SceneNode* background = FindNode(GetRootNode(), {TutorialNames::Popup, TutorialNames::Background});
    if (!background)
        return;
    const Row row = RowOf(position.y);
    const Column column = ColumnOf(row, position.x);
    if (row == MiddleRow)
    {
        ShowNode(FindNode(background, {column == LeftColumn ? TutorialNames::ArrowLeft : TutorialNames::ArrowRight}),
                 true);
        return;
    }
    SceneNode* arrow = FindNode(background, {row == TopRow ? TutorialNames::ArrowTop : TutorialNames::ArrowBottom});
    if (!arrow)
        return;
    // Example: w 300 puts the arrow at 270 in the right column, 30 in the left and 150 in the
    // centre.
    const float x = column == RightColumn ? w - ArrowInset : column == LeftColumn ? ArrowInset : w / 2.0f;
    arrow->SetPosition(x, row == TopRow ? TopArrowY : BottomArrowY);
    arrow->SetVisible(true);
}

void TutorialMode::Resume()
{
    // The sound plays before the base class resumes, on every return to the top.
    GameAudioManager::Instance().PlayTutorialPopup();
    FrontEndScreen::Resume();
}

void TutorialMode::OnNodeEvent(const Label& event, const Label& subject)
{
    // The label is built once, on the first event, and compared against every click.
    static const Label ok(TutorialNames::OKButton);
    if (event == ButtonClickEvent() && subject == ok)
        PopMode();
}

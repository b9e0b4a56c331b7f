/*
 * Holds the frame shared by the front-end screens. EnterFrame runs the entry steps a Frame asks
 * for and sets built only when all of them succeed. HandleEvent then forwards the four control
 * events to the screen's OnNodeEvent, by the subject's name. Update moves the cursor sparkle and,
 * from the top screen alone, shows a pending save error. Resume and Suspend show and hide the
 * sparkle when the frame asks for it.
 */
#include "Screens/FrontEndScreen.h"

#include "Application/Looper.h"
#include "Framework/Event.h"
#include "Framework/Object.h"
#include "Framework/RepeatingTask.h"
#include "Framework/ValueHandle.h"
#include "Framework/ResourceHandle.h"
#include "Platform/System/Log.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Scene/Tree/KeyboardFocusController.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/SaveErrorMode.h"
#include "Screens/ScreenFrame.h"

#include <list>
#include <utility>

using namespace Tavrin;

FrontEndScreen::FrontEndScreen(Frame frame) : frame(std::move(frame))
{
}

// Made once, on the first call; each of the four getters returns the same Label every time.
const Label& FrontEndScreen::ButtonClickEvent()
{
    static const Label name("ButtonClick");
    return name;
}

const Label& FrontEndScreen::RadioButtonClickEvent()
{
    static const Label name("RadioButtonClick");
    return name;
}

const Label& FrontEndScreen::SliderValueChangeEvent()
{
    static const Label name("SliderValueChange");
    return name;
}

const Label& FrontEndScreen::CheckBoxClickEvent()
{
    static const Label name("CheckBoxClick");
    return name;
}

bool FrontEndScreen::EnterFrame()
{
    // The base Enter runs before anything is added to the mode.
    SceneApplicationMode::Enter();
    if (frame.keyboardFocus)
        Add(new KeyboardFocusController);
    // An empty group is skipped; a failed load stops entry with built still false.
    if (!frame.group.empty() && !LoadScreenGroup(frame.group))
        return false;

    if (!frame.layout.empty())
    {
        ResourceHandle<SceneLayout> layout(frame.layout.c_str());
        if (!layout)
        {
            // Required data; without it the screen stays as after a failed load.
            Log("Screen layout \"%s\" is missing.\n", frame.layout.c_str());
            // A missing layout also returns false with built unset, so derived Enter methods stop
            // here as well.
            return false;
        }
        InstantiateInMode(layout.Get(), this, GetRootNode());
    }
    if (!frame.sparkleUnder.empty())
    {
        // The sparkle is made only when the named top node exists; otherwise sparkleRoot stays
        // null, and Resume and Suspend leave it alone.
        if (SceneNode* top = FindRootChild(ObjectID(frame.sparkleUnder.c_str())))
        {
            sparkleRoot = AddCursorSparkle();
            top->AddChild(sparkleRoot);
        }
    }
    built = true;
    return true;
}

void FrontEndScreen::Draw()
{
    if (frame.onlyOnTop)
    {
        const std::list<ApplicationMode*>& modes = GetLooper().GetModes();
        // The back of the looper's list is the top screen; with no modes listed, the screen draws.
        if (!modes.empty() && modes.back() != this)
            return;
    }
    SceneApplicationMode::Draw();
}

void FrontEndScreen::Update(float dt)
{
    SceneApplicationMode::Update(dt);
    MoveCursorSparkle(sparkleRoot);
    // A failed profile save is told over the screen on top.
    if (!GetLooper().GetModes().empty() && GetLooper().GetModes().back() == this)
        SaveErrorMode::ShowPending();
}

void FrontEndScreen::Resume()
{
    if (sparkleRoot && frame.hidesSparkle)
        sparkleRoot->SetVisible(true);
}

void FrontEndScreen::Suspend()
{
    if (sparkleRoot && frame.hidesSparkle)
        sparkleRoot->SetVisible(false);
}

void FrontEndScreen::HandleEvent(const Event& event)
{
    if (!built)
        return;
    if (event.name != ButtonClickEvent() && event.name != RadioButtonClickEvent() &&
        event.name != SliderValueChangeEvent() && event.name != CheckBoxClickEvent())
        return;
    // Subjects are looked up by key; a subject already removed drops the event.
    Object* subject = Find(event.subject);
    if (!subject)
        return;
    OnNodeEvent(event.name, subject->GetName());
}

void FrontEndScreen::StartButtonFlash(SceneNode* flash, SceneNode* button, const char* timeName)
{
    if (!flash)
        return;
    Tavrin::ValueHandle<float> flashTime(timeName);
    const float seconds = flashTime ? flashTime.GetValue() : 0.0f;
    if (seconds > 0.0f)  // a fade of no time would repeat for ever inside one update
        flash->AddTask(new RepeatingTask(new NodeAlphaTask(0.0f, seconds), new NodeAlphaTask(1.0f, seconds)));
    else
        Tavrin::Log("%s is missing or not above 0; the button does not flash\n", timeName);
    if (!button)
        return;
    // The lambdas keep the key, not the pointer, and look the node up on each enter and leave, so
    // a flash node removed later is simply skipped.
    const Tavrin::ObjectKey key = flash->GetKey();
    button->ConnectMouseEnter([this, key](SceneNode*) {
        if (auto* node = dynamic_cast<SceneNode*>(Find(key)))
            node->SetVisible(false);
    });
    button->ConnectMouseLeave([this, key](SceneNode*) {
        if (auto* node = dynamic_cast<SceneNode*>(Find(key)))
            node->SetVisible(true);
    });
}

/*
 * Runs the options screen. Enter shows the current effects and music volumes, their mute states
 * and the window's full-screen state in the layout's controls, then records these as Cancel's
 * restore point. Slider moves and mute clicks go straight to the audio services while the screen
 * is open. The full-screen box changes the window only on OK, and Cancel writes the recorded
 * values back before leaving. Between Enter and Leave the mode is on the window's mode-change
 * list, so the full-screen box follows changes made elsewhere.
 */
#include "Screens/OptionsMode.h"

#include "Screens/OptionsNames.h"

#include "Application/Looper.h"
#include "Audio/Audio.h"
#include "Audio/IAudioControls.h"
#include "Graphics/Window.h"
#include "Scene/Controls/CheckBoxNode.h"
#include "Scene/Controls/SliderNode.h"

using namespace Tavrin;

namespace {

// The audio groups this screen sets: effects and music. The master and ambience stay as they are.
constexpr int SoundKind = 0;
constexpr int MusicKind = 2;

bool IsFullScreen()
{
    return GetWindowMode() == 1;
}

}

const Label& OptionsMode::SoundSlider()
{
    static const Label name(OptionsNames::SoundSlider);
    return name;
}
const Label& OptionsMode::MusicSlider()
{
    static const Label name(OptionsNames::MusicSlider);
    return name;
}
const Label& OptionsMode::MuteSound()
{
    static const Label name(OptionsNames::MuteSound);
    return name;
}
const Label& OptionsMode::MuteMusic()
{
    static const Label name(OptionsNames::MuteMusic);
    return name;
}
const Label& OptionsMode::FullScreenButton()
{
    static const Label name(OptionsNames::FullScreenButton);
    return name;
}
const Label& OptionsMode::OKButton()
{
    static const Label name(OptionsNames::OKButton);
    return name;
}
const Label& OptionsMode::CancelButton()
{
    static const Label name(OptionsNames::CancelButton);
    return name;
}

OptionsMode::OptionsMode() : FrontEndScreen(Frame{L"", OptionsNames::Layout.name, OptionsNames::Options, true, false})
{
}

OptionsMode::~OptionsMode()
{
    // Normally done by Leave; a mode deleted without leaving must not stay on the list.
    if (registered)
        Window::RemoveModeChangeHandler(this);
}

// Returns null when the layout has no such node or it is not a slider, and callers then skip that
// control.
SliderNode* OptionsMode::Slider(const Label& name)
{
    return dynamic_cast<SliderNode*>(FindByName(name));
}

CheckBoxNode* OptionsMode::Box(const Label& name)
{
    return dynamic_cast<CheckBoxNode*>(FindByName(name));
}

void OptionsMode::Enter()
{
    if (!EnterFrame())
        return;

    // The controls from the services, silently; a control the layout lacks is skipped.
    IAudioControls* sound = Audio::GetControls(SoundKind);
    IAudioControls* music = Audio::GetControls(MusicKind);
    // A missing audio service shows as unmuted and at full volume 1.0.
    if (CheckBoxNode* box = Box(FullScreenButton()))
        box->SetChecked(IsFullScreen());
    if (CheckBoxNode* box = Box(MuteSound()))
        box->SetChecked(sound && sound->IsOwnMuted());
    if (CheckBoxNode* box = Box(MuteMusic()))
        box->SetChecked(music && music->IsOwnMuted());
    if (SliderNode* slider = Slider(SoundSlider()))
        slider->SetValue(sound ? sound->GetOwnVolume() : 1.0f);
    if (SliderNode* slider = Slider(MusicSlider()))
        slider->SetValue(music ? music->GetOwnVolume() : 1.0f);

    // registered lets Leave and the destructor each remove the handler only while it is on the
    // list.
    Window::AddModeChangeHandler(this);
    registered = true;

    // What Cancel restores, as the controls show it (a snapping slider rounds).
    if (SliderNode* slider = Slider(SoundSlider()))
        initialSoundVolume = slider->GetValue();
    if (SliderNode* slider = Slider(MusicSlider()))
        initialMusicVolume = slider->GetValue();
    if (CheckBoxNode* box = Box(MuteSound()))
        initialSoundMuted = box->IsChecked();
    if (CheckBoxNode* box = Box(MuteMusic()))
        initialMusicMuted = box->IsChecked();
    if (CheckBoxNode* box = Box(FullScreenButton()))
        initialFullScreen = box->IsChecked();
}

void OptionsMode::Leave()
{
    if (registered)
        Window::RemoveModeChangeHandler(this);
    registered = false;
}

// This keeps the box matching the window when its mode changes elsewhere, and it also overwrites a
// tick not yet applied with OK.
void OptionsMode::OnWindowModeChanged()
{
    if (CheckBoxNode* box = Box(FullScreenButton()))
        box->SetChecked(IsFullScreen());
}

void OptionsMode::OnNodeEvent(const Label& event, const Label& subject)
{
    if (event == SliderValueChangeEvent())
    {
        // Example: the music slider gives MusicKind. Any other slider gives -1, and nothing is
        // then looked up or set.
        const int kind = subject == SoundSlider() ? SoundKind : subject == MusicSlider() ? MusicKind : -1;
        SliderNode* slider = kind < 0 ? nullptr : Slider(subject);
        IAudioControls* controls = kind < 0 ? nullptr : Audio::GetControls(kind);
        // Volume changes apply at once; Cancel can undo them from the recorded values.
        if (slider && controls)
            controls->SetVolume(slider->GetValue());
    }
    else if (event == CheckBoxClickEvent())
    {
        const int kind = subject == MuteSound() ? SoundKind : subject == MuteMusic() ? MusicKind : -1;
        CheckBoxNode* box = kind < 0 ? nullptr : Box(subject);
        IAudioControls* controls = kind < 0 ? nullptr : Audio::GetControls(kind);
        if (box && controls)
            controls->SetMuted(box->IsChecked());
        // The full-screen box only changes itself until OK.
    }
    else if (event == ButtonClickEvent())
    {
        if (subject == OKButton())
        {
            CheckBoxNode* box = Box(FullScreenButton());
            // The window changes only when the box differs from its current mode, so an unchanged
            // box leaves the window alone.
            if (box && box->IsChecked() != IsFullScreen())
                Window::SetFullScreen(box->IsChecked() ? 1 : 0);
            PopMode();
        }
        else if (subject == CancelButton())
        {
            // The values are restored before PopMode, so the services hold the old values when the
            // screen goes.
            Cancel();
            PopMode();
        }
    }
}

void OptionsMode::Cancel()
{
    if (IAudioControls* sound = Audio::GetControls(SoundKind))
        sound->SetVolume(initialSoundVolume);
    if (IAudioControls* music = Audio::GetControls(MusicKind))
        music->SetVolume(initialMusicVolume);
    if (IAudioControls* sound = Audio::GetControls(SoundKind))
        sound->SetMuted(initialSoundMuted);
    if (IAudioControls* music = Audio::GetControls(MusicKind))
        music->SetMuted(initialMusicMuted);
    // Only the box is reset here, because the window is never changed before OK and so needs no
    // restore.
    if (CheckBoxNode* box = Box(FullScreenButton()))
        box->SetChecked(initialFullScreen);
}

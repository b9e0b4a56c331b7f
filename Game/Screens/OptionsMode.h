#pragma once
#include "Graphics/IWindowModeChangeHandler.h"
#include "Screens/FrontEndScreen.h"

class CheckBoxNode;
class SliderNode;

// The options overlay: effects and music volume sliders and mute boxes, which act at once, and
// a full-screen box applied only by OK. Cancel puts back the audio values found on entry. It
// stores nothing: the audio and window services keep the settings and the application writes
// them into the profile. The groups' own values are read and restored, never the combined ones.
class OptionsMode : public FrontEndScreen, public Tavrin::IWindowModeChangeHandler
{
public:
    OptionsMode();
    ~OptionsMode() override;

    void Enter() override;
    // An overlay: the screen below stays drawn.
    bool IsOpaque() override { return false; }
    void Leave() override;
    // The full-screen box follows the window mode, silently.
    void OnWindowModeChanged() override;

    // The layout's names.
    static const Tavrin::Label& SoundSlider();
    static const Tavrin::Label& MusicSlider();
    static const Tavrin::Label& MuteSound();
    static const Tavrin::Label& MuteMusic();
    static const Tavrin::Label& FullScreenButton();
    static const Tavrin::Label& OKButton();
    static const Tavrin::Label& CancelButton();

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    SliderNode* Slider(const Tavrin::Label& name);
    CheckBoxNode* Box(const Tavrin::Label& name);
    void Cancel();

    float initialSoundVolume = 1.0f;
    float initialMusicVolume = 1.0f;
    bool initialSoundMuted = false;
    bool initialMusicMuted = false;
    bool initialFullScreen = false;
    bool registered = false;
};

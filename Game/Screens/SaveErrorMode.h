#pragma once
#include "Screens/FrontEndScreen.h"

#include <string>

// The box that tells the player the profile could not be saved, with the reason (a full disk, a
// folder that cannot be written, a profile grown too large to read back, or another refusal); OK
// closes it. The game reports every failed profile write; the first of a run is shown once, over
// the next front-end screen on top.
class SaveErrorMode : public FrontEndScreen
{
public:
    explicit SaveErrorMode(int error);

    void Enter() override;
    bool IsOpaque() override { return false; }

    static const Tavrin::Label& OKButton();
    // The reason's text key for a system error number.
    static const char* ReasonKey(int error);

    // The profile's write-failure handler (Tavrin::SetAccountWriteFailureHandler).
    static void ReportProfileWriteFailure(const std::wstring& file, int error);
    // Pushes the box for a reported failure not shown yet; true when it did.
    static bool ShowPending();
    // Forgets what was reported and shown, as at the start of a run.
    static void Reset();

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    int error;
};

/*
 * Shows a failed-save notice and keeps file-scope state about failures reported during the run.
 * ReportProfileWriteFailure records only the first error number and marks it pending. ShowPending
 * pushes one notice for it and marks it shown, so later failures are ignored until Reset clears
 * both values. Enter fills the title and a reason text chosen from the error number; OK pops the
 * box.
 */
#include "Screens/SaveErrorMode.h"

#include "Screens/SaveErrorNames.h"

#include "App/LocalizedTextManager.h"
#include "Application/Looper.h"
#include "Base/ObjectID.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/ScreenFrame.h"

#include <cerrno>

using namespace Tavrin;

namespace {

// None until the first failure, Pending until ShowPending pushes the box, then Shown; only Reset
// returns to None.
enum class NoticeState
{
    None,
    Pending,
    Shown
};

NoticeState notice = NoticeState::None;
// The error number of the first reported failure; 0 when none is pending.
int pendingError = 0;

void ShowSaveErrorText(const char* node, const char* key)
{
    const ObjectID path[] = {Label(SaveErrorNames::Notice), Label(node), ObjectID()};
    SetScreenMarkup(FindNode<StyledTextSpriteNode>(path), LocalizedTextManager::Instance().GetText(key));
}

}

const Label& SaveErrorMode::OKButton()
{
    static const Label name(SaveErrorNames::OKButton);
    return name;
}

SaveErrorMode::SaveErrorMode(int error)
    : FrontEndScreen(Frame{L"", SaveErrorNames::Layout.name, SaveErrorNames::Notice, false, false}),
      error(error)
{
}

const char* SaveErrorMode::ReasonKey(int error)
{
    switch (error)
    {
    // ENOSPC and EDQUOT share the disk-full text. Any unlisted number, 0 included, falls to Other.
    case ENOSPC:
    case EDQUOT: return SaveErrorNames::DiskFull.name;
    case EACCES:
    case EPERM:
    case EROFS: return SaveErrorNames::ReadOnly.name;
    case EFBIG: return SaveErrorNames::TooLarge.name;
    default: return SaveErrorNames::Other.name;
    }
}

void SaveErrorMode::Enter()
{
    if (!EnterFrame())
        return;
    ShowSaveErrorText(SaveErrorNames::Title, SaveErrorNames::TitleText);
    ShowSaveErrorText(SaveErrorNames::Reason, ReasonKey(error));
}

void SaveErrorMode::OnNodeEvent(const Label& event, const Label& subject)
{
    if (event == ButtonClickEvent() && subject == OKButton())
        PopMode();
}

void SaveErrorMode::ReportProfileWriteFailure(const std::wstring&, int error)
{
    // The log names the file; the player hears of the first failure only.
    if (notice != NoticeState::None)
        return;
    notice = NoticeState::Pending;
    pendingError = error;
}

bool SaveErrorMode::ShowPending()
{
    if (notice != NoticeState::Pending)
        return false;
    // Marked shown before pushing, so a second call pushes nothing.
    notice = NoticeState::Shown;
    PushMode(new SaveErrorMode(pendingError));
    return true;
}

void SaveErrorMode::Reset()
{
    notice = NoticeState::None;
    pendingError = 0;
}

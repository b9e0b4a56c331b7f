#include "Screens/SaveErrorMode.h"

#include "App/LocalizedTextManager.h"
#include "Application/Looper.h"
#include "Base/ObjectID.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/ScreenFrame.h"

#include <cerrno>

using namespace Tavrin;

namespace {

enum class NoticeState
{
    None,
    Pending,
    Shown
};

NoticeState notice = NoticeState::None;
int pendingError = 0;

void ShowSaveErrorText(const char* node, const char* key)
{
    const ObjectID path[] = {Label("SaveError"), Label(node), ObjectID()};
    SetScreenMarkup(FindNode<StyledTextSpriteNode>(path), LocalizedTextManager::Instance().GetText(key));
}

}

const Label& SaveErrorMode::OKButton()
{
    static const Label name("OKButton");
    return name;
}

SaveErrorMode::SaveErrorMode(int error)
    : FrontEndScreen(Frame{L"", "SaveErrorLayout", "SaveError", false, false}),
      error(error)
{
}

const char* SaveErrorMode::ReasonKey(int error)
{
    switch (error)
    {
    case ENOSPC:
    case EDQUOT: return "SaveError.DiskFull";
    case EACCES:
    case EPERM:
    case EROFS: return "SaveError.ReadOnly";
    default: return "SaveError.Other";
    }
}

void SaveErrorMode::Enter()
{
    if (!EnterFrame())
        return;
    ShowSaveErrorText("Title", "SaveError.Title");
    ShowSaveErrorText("Reason", ReasonKey(error));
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
    notice = NoticeState::Shown;
    PushMode(new SaveErrorMode(pendingError));
    return true;
}

void SaveErrorMode::Reset()
{
    notice = NoticeState::None;
    pendingError = 0;
}

#include "Screens/AccountMode.h"

#include "Screens/AccountNames.h"

#include "App/GameProgress.h"
#include "App/LocalizedTextManager.h"
#include "App/TutorialManager.h"
#include "Application/Looper.h"
#include "Base/ObjectID.h"
#include "Base/XMLWriter.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Graphics/Font.h"
#include "Platform/System/Log.h"
#include "Platform/System/TextFormat.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Controls/FixedListNode.h"
#include "Scene/Controls/TextEditNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/ScreenFrame.h"

#include <utility>
#include <vector>

using namespace Tavrin;

namespace {

const Label& AccountListName()
{
    static const Label name(AccountNames::AccountList);
    return name;
}
const Label& AccountNameName()
{
    static const Label name(AccountNames::NameField);
    return name;
}
const Label& YesButton()
{
    static const Label name(AccountNames::YesButton);
    return name;
}
const Label& NoButton()
{
    static const Label name(AccountNames::NoButton);
    return name;
}

StyledTextSpriteNode* TextNode(SceneApplicationMode* mode, const char* top, const char* child)
{
    const std::vector<ObjectID> path = {ObjectID(top), ObjectID(child)};
    return FindNode<StyledTextSpriteNode>(mode->GetRootNode(), path);
}

void SetLocalizedText(SceneApplicationMode* mode, const char* top, const char* child, const char* key)
{
    SetScreenMarkup(TextNode(mode, top, child), LocalizedTextManager::Instance().GetText(key));
}

std::wstring CurrentProfileName()
{
    const Account* account = AccountManager::Instance().GetCurrentAccount();
    return account ? account->GetName() : std::wstring();
}

// A profile's name on its row, which it is drawn on (centred in the layout) and clipped to: cut
// short with an ellipsis when too wide, so that a name of any length is measured and drawn in
// bounded work.
std::wstring RowText(FixedListNode& list, const std::wstring& name)
{
    Font* font = list.GetFont();
    const int width = int(list.GetWidth());
    if (!font || width <= 0)
        return name;
    return FitTextToLine(name, std::size_t(width),
                         [font, width](const std::wstring& text) { return font->GetTextWidth(text) <= width; });
}

// The name pop-ups' title and instruction, then the focus for typing.
void ShowNameForm(SceneApplicationMode* mode)
{
    SetLocalizedText(mode, AccountNames::NamePopup, AccountNames::PopupTitle, AccountNames::NewTitle);
    SetLocalizedText(mode, AccountNames::NamePopup, AccountNames::NameInstruction, AccountNames::NewProfile);
}

void FocusNameField(SceneApplicationMode* mode)
{
    if (auto* field = dynamic_cast<TextEditNode*>(mode->FindByName(AccountNameName())))
        field->SetFocus();
}

// The name rules of both name pop-ups: the typed name as it stands (blanks count), not empty
// and not an exact match of a profile. A valid name becomes a new, current profile and true is
// returned; otherwise the instruction shows why and the pop-up stays.
bool CreateProfileFromField(SceneApplicationMode* mode)
{
    auto* field = dynamic_cast<TextEditNode*>(mode->FindByName(AccountNameName()));
    if (!field)
    {
        Log("The name pop-up has no \"%s\" field.\n", AccountNames::NameField);
        return false;
    }
    const std::wstring name = field->GetText();
    AccountManager& accounts = AccountManager::Instance();
    if (name.empty())
    {
        SetLocalizedText(mode, AccountNames::NamePopup, AccountNames::NameInstruction, AccountNames::CharMinimum);
        return false;
    }
    if (accounts.HasAccount(name))
    {
        SetLocalizedText(mode, AccountNames::NamePopup, AccountNames::NameInstruction, AccountNames::ProfileExists);
        return false;
    }
    if (!accounts.CreateAccount(name))
        return false;
    accounts.SetCurrentAccount(name);
    return true;
}

// A pop-up over the profile screen answered with its Yes and No buttons.
class YesNoPopup : public FrontEndScreen
{
public:
    using FrontEndScreen::FrontEndScreen;

    bool IsOpaque() override { return false; }
    virtual void Confirm() = 0;
    virtual void Cancel() { PopMode(); }

protected:
    void OnNodeEvent(const Label& event, const Label& subject) override
    {
        if (event != ButtonClickEvent())
            return;
        if (subject == YesButton())
            Confirm();
        else if (subject == NoButton())
            Cancel();
    }
};

// The new-profile pop-up over the profile screen.
class EditAccountMode : public YesNoPopup
{
public:
    EditAccountMode() : YesNoPopup(Frame{L"", AccountNames::NamePopupLayout.name, AccountNames::NamePopup, false, true})
    {
    }

    void Enter() override
    {
        if (!EnterFrame())
            return;
        ShowNameForm(this);
        FocusNameField(this);
    }

    void Confirm() override
    {
        if (CreateProfileFromField(this))
            PopMode();
    }
};

// The delete confirmation for one profile, named in its question.
class DeleteAccountMode : public YesNoPopup
{
public:
    explicit DeleteAccountMode(std::wstring profile)
        : YesNoPopup(Frame{L"", AccountNames::DeletePopupLayout.name, AccountNames::DeletePopup, false, true}),
          profile(std::move(profile))
    {
    }

    void Enter() override
    {
        if (!EnterFrame())
            return;
        ShowAboutProfile(AccountNames::DeleteQuestion.name);
        SetLocalizedText(this, AccountNames::DeletePopup, AccountNames::PopupTitle, AccountNames::DeleteTitle);
    }

    // The account manager removes the file and, for the current profile, makes the first
    // remaining one current. A folder that keeps the file keeps the profile: the question gives
    // way to that, and the pop-up stays for another try or No.
    void Confirm() override
    {
        if (AccountManager::Instance().DeleteAccount(profile))
            PopMode();
        else
            ShowAboutProfile(AccountNames::DeleteFailed.name);
    }

private:
    // A text of the pop-up that names the profile, the name no longer than one line of the text,
    // which wraps around it.
    void ShowAboutProfile(const char* key)
    {
        const std::wstring format = LocalizedTextManager::Instance().GetText(key);
        StyledTextSpriteNode* text = TextNode(this, AccountNames::DeletePopup, AccountNames::DeleteConfirmText);
        const std::wstring name = SetScreenLineText(text, profile);
        SetScreenMarkup(text, (TextFormat(format) % XMLWriter::Escape(name)).str());
    }

    std::wstring profile;  // by name: the account manager owns the account
};

}

const Label& AccountMode::NewButton()
{
    static const Label name(AccountNames::NewButton);
    return name;
}
const Label& AccountMode::DeleteButton()
{
    static const Label name(AccountNames::DeleteButton);
    return name;
}
const Label& AccountMode::OKButton()
{
    static const Label name(AccountNames::OKButton);
    return name;
}
const Label& AccountMode::CancelButton()
{
    static const Label name(AccountNames::CancelButton);
    return name;
}

AccountMode::AccountMode()
    : FrontEndScreen(Frame{L"ProfileMode", AccountNames::Layout.name, AccountNames::Profiles, true, true})
{
}

void AccountMode::Enter()
{
    if (!EnterFrame())
        return;
    SetLocalizedText(this, AccountNames::Profiles, AccountNames::Title, AccountNames::ProfilesTitle);
    SetLocalizedText(this, AccountNames::Profiles, AccountNames::Instruction, AccountNames::Instructions);
    profileAtEntry = CurrentProfileName();
}

void AccountMode::Resume()
{
    FrontEndScreen::Resume();
    if (!IsBuilt())
        return;
    auto* list = dynamic_cast<FixedListNode*>(FindByName(AccountListName()));
    if (list)
    {
        list->Clear();
        rowProfiles.clear();
        for (const Account* account : AccountManager::Instance().GetAccounts())
        {
            const int row = list->AddItem(RowText(*list, account->GetName()), int(rowProfiles.size()));
            rowProfiles.push_back(account->GetName());
            if (account->IsCurrent())
                list->Select(row);
        }
    }
    auto* newButton = dynamic_cast<ButtonNode*>(FindByName(NewButton()));
    auto* deleteButton = dynamic_cast<ButtonNode*>(FindByName(DeleteButton()));
    if (newButton)
        newButton->SetEnabled(true);
    if (deleteButton)
        deleteButton->SetEnabled(true);
    if (list && list->GetItemCount() <= 1 && deleteButton)
        deleteButton->SetEnabled(false);  // the last profile stays
    if (list && list->GetItemCount() >= list->GetNumEntries() && newButton)
        newButton->SetEnabled(false);
}

bool AccountMode::GetSelectedProfile(std::wstring& name) const
{
    auto* list = dynamic_cast<FixedListNode*>(FindByName(AccountListName()));
    if (!list || !list->HasSelection())
        return false;
    const int row = list->GetItemData(list->GetSelected());
    if (row < 0 || size_t(row) >= rowProfiles.size())
        return false;
    name = rowProfiles[size_t(row)];
    return true;
}

void AccountMode::OnNodeEvent(const Label& event, const Label& subject)
{
    if (event != ButtonClickEvent())
        return;
    std::wstring selected;
    if (subject == NewButton())
    {
        profileAtEntry.clear();
        PushMode(new EditAccountMode);
    }
    else if (subject == DeleteButton())
    {
        // Never the last profile, whatever the button's state.
        if (GetSelectedProfile(selected) && AccountManager::Instance().GetAccounts().size() > 1)
        {
            profileAtEntry.clear();
            PushMode(new DeleteAccountMode(selected));
        }
    }
    else if (subject == OKButton())
    {
        if (GetSelectedProfile(selected))
            AccountManager::Instance().SetCurrentAccount(selected);
        ReloadIfProfileChanged();
        PopMode();
    }
    else if (subject == CancelButton())
    {
        ReloadIfProfileChanged();
        PopMode();
    }
}

void AccountMode::ReloadIfProfileChanged()
{
    if (CurrentProfileName() == profileAtEntry)
        return;
    GameProgress::Instance().Reload();
    TutorialManager::Instance().LoadViewed();
}

FirstAccountMode::FirstAccountMode() : FrontEndScreen(Frame{L"", AccountNames::NamePopupLayout.name, "", false, false})
{
}

void FirstAccountMode::Enter()
{
    if (!EnterFrame())
        return;
    ShowNameForm(this);
    // The lone Yes moves to the middle of the panel, where No's gap would leave it off-centre.
    auto* yes = dynamic_cast<SceneNode*>(FindByName(YesButton()));
    auto* no = dynamic_cast<SceneNode*>(FindByName(NoButton()));
    if (no)
        no->SetVisible(false);
    // Disabled too, so that its key (Escape) does not click it.
    if (auto* noButton = dynamic_cast<ButtonNode*>(no))
        noButton->SetEnabled(false);
    if (yes && no)
        yes->SetPosition((yes->GetPosition().x + no->GetPosition().x) / 2.0f, yes->GetPosition().y);
    FocusNameField(this);
}

void FirstAccountMode::OnNodeEvent(const Label& event, const Label& subject)
{
    if (event != ButtonClickEvent() || subject != YesButton())
        return;
    if (!CreateProfileFromField(this))
        return;
    AccountManager& accounts = AccountManager::Instance();
    if (accounts.HasAccount(std::wstring()))
        accounts.DeleteAccount(std::wstring());
    PopMode();
}

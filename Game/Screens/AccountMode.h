#pragma once
#include "Screens/FrontEndScreen.h"

#include <string>
#include <vector>

// The profile screen, an overlay over the main menu: every profile in a list, the current one
// selected; New and Remove open their pop-ups, OK makes the chosen row's profile current,
// Cancel switches nothing. On closing, progress and tutorials are read again when the current
// profile is not the one of entry (or a profile was created or removed meanwhile).
class AccountMode : public FrontEndScreen
{
public:
    AccountMode();
    ~AccountMode() override = default;

    void Enter() override;
    // Refills the list and sets which of New and Remove can be pressed.
    void Resume() override;
    bool IsOpaque() override { return false; }

    // The profile names of the list's rows, by row data.
    const std::vector<std::wstring>& GetRowProfiles() const { return rowProfiles; }

    static const Tavrin::Label& NewButton();
    static const Tavrin::Label& DeleteButton();
    static const Tavrin::Label& OKButton();
    static const Tavrin::Label& CancelButton();

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    // The profile name of the selected row; false without a selection.
    bool GetSelectedProfile(std::wstring& name) const;
    void ReloadIfProfileChanged();

    std::wstring profileAtEntry;
    // Each row's data word is its index here: the list's word cannot hold a pointer.
    std::vector<std::wstring> rowProfiles;
};

// The first-run pop-up: pushed by the main menu while an unnamed profile exists. The only way
// on is a valid new name, which becomes current; the unnamed profile is then removed.
class FirstAccountMode : public FrontEndScreen
{
public:
    FirstAccountMode();
    ~FirstAccountMode() override = default;

    void Enter() override;
    bool IsOpaque() override { return false; }

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;
};

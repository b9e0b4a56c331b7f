#pragma once
#include <string>
#include <vector>

namespace Tavrin {

class Account;
class IAccountChangeHandler;

// The player accounts: one ".act" file each in the user data partition. Created on first use;
// deletes the temporary files of saves cut off in an earlier run, lists the account files, hides
// those of another distribution ("DownloadSrc" differing from the "DownloadSource" value
// resource), skips (and keeps) files that do not parse, and makes sure one account exists and is
// current. Main thread only.
class AccountManager
{
public:
    static AccountManager& Instance();
    // Deletes the account objects (files stay) and clears the instance.
    ~AccountManager();
    AccountManager(const AccountManager&) = delete;
    AccountManager& operator=(const AccountManager&) = delete;

    // In the order the files were listed, new accounts last. The manager owns them.
    std::vector<Account*> GetAccounts() const { return accounts; }
    bool HasAccount(const std::wstring& name) const { return FindAccount(name) != nullptr; }
    Account* FindAccount(const std::wstring& name) const;
    // The first account flagged current, or null.
    Account* GetCurrentAccount() const;

    // Null when the name is taken. The new account is not made current.
    Account* CreateAccount(const std::wstring& name);
    // Nothing happens when oldName is unknown or newName is taken.
    void RenameAccount(const std::wstring& oldName, const std::wstring& newName);
    // Deletes the file too; the first remaining account becomes current if this one was. False
    // when the folder would not let the file go: the account stays, listed and current as it was.
    bool DeleteAccount(const std::wstring& name);
    void SetCurrentAccount(const std::wstring& name);
    // Gives the records of every account still waiting for a write the folder refused one more
    // try (one write an account); at shut-down, while the file system stands.
    void WriteUnsaved();

    // Handlers are not owned; each is told before and after the current account changes.
    void AddChangeHandler(IAccountChangeHandler* handler);
    void RemoveChangeHandler(IAccountChangeHandler* handler);

private:
    AccountManager();

    std::vector<Account*> accounts;
    std::vector<IAccountChangeHandler*> handlers;
};

bool HasAccountManager();

}

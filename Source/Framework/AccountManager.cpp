#include "Framework/AccountManager.h"

#include "Platform/System/Log.h"
#include "Base/Singleton.h"
#include "Framework/Account.h"
#include "Framework/IAccountChangeHandler.h"
#include "Framework/ValueHandle.h"
#include "Platform/IFileSystem.h"

#include <algorithm>

namespace Tavrin {

namespace {

AccountManager* accountManagerInstance = nullptr;

const std::wstring distributionKey = L"DownloadSrc";
const std::wstring noDistribution = L"NONE";

ValueHandle<std::wstring> DownloadSource()
{
    return ValueHandle<std::wstring>("DownloadSource");
}

}

class AccountManagerSingletonDestructor : public Internal::SingletonDestructor
{
public:
    AccountManagerSingletonDestructor() : SingletonDestructor(SingletonOrderAccountManager) {}
    void DestroySingleton() override { delete accountManagerInstance; }
};

static AccountManagerSingletonDestructor accountManagerSingletonDestructor;

AccountManager& AccountManager::Instance()
{
    if (!accountManagerInstance)
        new AccountManager();
    return *accountManagerInstance;
}

bool HasAccountManager()
{
    return accountManagerInstance != nullptr;
}

AccountManager::AccountManager()
{
    accountManagerInstance = this;

    std::vector<FilePath> files;
    if (HasFileSystem())
    {
        // What saves cut off by a kill left: <profile>.act.tmp, or a unique name beside it when
        // something else held that (Account::WriteFile), of a profile named as the game names
        // them (CreateAccount): what else stands there may be the player's. None is being written
        // now: this process saves on its main thread only, and the single-instance lock, taken
        // before the manager is made, keeps another copy of the game out of the folder.
        DeleteTemporaryLeftovers(GetFileSystem(), FilePath(2, L".", L"*.act", L".tmp"), IsDrawnFileName);
        GetFileSystem().Find(FilePath(2, L".", L"*", L".act"), files);
    }
    for (const FilePath& file : files)
    {
        try
        {
            accounts.push_back(new Account(file));
        }
        catch (const engine_error& error)
        {
            Log("Skipping account file %ls%ls: %s\n", file.name.c_str(), file.extension.c_str(), error.what());
        }
    }

    ValueHandle<std::wstring> source = DownloadSource();
    if (source)
    {
        std::wstring wanted = source.GetValue();
        for (auto account = accounts.begin(); account != accounts.end();)
        {
            bool other = true;
            try
            {
                other = (*account)->GetString(distributionKey, noDistribution) != wanted;
            }
            catch (const engine_error&)
            {
            }
            if (other)
            {
                delete *account;
                account = accounts.erase(account);
            }
            else
            {
                ++account;
            }
        }
    }

    if (accounts.empty())
        CreateAccount(std::wstring());
    if (!GetCurrentAccount() && !accounts.empty())
        SetCurrentAccount(accounts.front()->GetName());
}

AccountManager::~AccountManager()
{
    for (Account* account : accounts)
        delete account;
    accounts.clear();
    if (accountManagerInstance == this)
        accountManagerInstance = nullptr;
}

void AccountManager::WriteUnsaved()
{
    for (Account* account : accounts)
    {
        try
        {
            account->WriteUnsaved();
        }
        catch (const engine_error& error)
        {
            Log("Could not save account file %ls%ls: %s\n", account->GetPath().name.c_str(),
                account->GetPath().extension.c_str(), error.what());
        }
    }
}

Account* AccountManager::FindAccount(const std::wstring& name) const
{
    for (Account* account : accounts)
    {
        if (account->GetName() == name)
            return account;
    }
    return nullptr;
}

Account* AccountManager::GetCurrentAccount() const
{
    for (Account* account : accounts)
    {
        if (account->IsCurrent())
            return account;
    }
    return nullptr;
}

Account* AccountManager::CreateAccount(const std::wstring& name)
{
    if (HasAccount(name))
        return nullptr;

    // A number no file and no account of this run has: an account whose file could not be
    // written yet keeps its number too.
    FilePath path(2, L".", L"", L".act");
    do
        MakeUniqueFileName(path);
    while (std::any_of(accounts.begin(), accounts.end(),
                       [&path](const Account* account) { return account->GetPath().name == path.name; }));

    // The whole file in one write: name, current flag and distribution tag. When the folder
    // cannot be written, the account keeps them and its first write that succeeds puts them down.
    ValueHandle<std::wstring> source = DownloadSource();
    Account* account = new Account(path, name, {{distributionKey, source ? source.GetValue() : noDistribution}});
    accounts.push_back(account);
    return account;
}

void AccountManager::RenameAccount(const std::wstring& oldName, const std::wstring& newName)
{
    Account* account = FindAccount(oldName);
    if (!account || HasAccount(newName))
        return;
    account->SetNameField(newName);
    account->SetString(Account::NameKey, newName);
}

bool AccountManager::DeleteAccount(const std::wstring& name)
{
    auto found = std::find_if(accounts.begin(), accounts.end(),
                              [&name](Account* account) { return account->GetName() == name; });
    if (found == accounts.end())
        return true;
    Account* account = *found;
    // The file is moved out of the profiles' reach first: a folder that refuses that keeps the
    // profile, listed as it stays on disk, instead of losing it only until the next start. A
    // file that is not there holds nothing. What stands at the name it is moved to is never
    // replaced nor deleted: the file then goes to a unique name beside it.
    FilePath path = account->GetPath();
    FilePath aside = path;
    aside.extension = L".removed";
    const bool moved = HasFileSystem() && RenameAside(GetFileSystem(), path, aside);
    if (HasFileSystem() && !moved && GetFileSystem().Exists(path))
    {
        Log("The profile file %ls could not be removed: its folder refused.\n",
            account->GetPath().GetFileName().c_str());
        return false;
    }
    accounts.erase(found);
    if (account->IsCurrent() && !accounts.empty())
        SetCurrentAccount(accounts.front()->GetName());
    if (moved)
    {
        GetFileSystem().Delete(aside);
        if (GetFileSystem().Exists(aside))
            Log("The removed profile's file %ls could not be deleted: its folder refused.\n",
                aside.GetFileName().c_str());
    }
    delete account;
    return true;
}

void AccountManager::SetCurrentAccount(const std::wstring& name)
{
    {
        // What the handlers save into the account being left and its cleared flag: one write.
        AccountWriteBatch batch(GetCurrentAccount());
        if (GetCurrentAccount())
        {
            for (IAccountChangeHandler* handler : std::vector<IAccountChangeHandler*>(handlers))
                handler->OnAccountChanging();
        }
        for (Account* account : accounts)
        {
            if (account->IsCurrent() && account->GetName() != name)
            {
                account->SetCurrentField(false);
                account->SetBool(Account::CurrentKey, false);
            }
            else if (!account->IsCurrent() && account->GetName() == name)
            {
                account->SetCurrentField(true);
                account->SetBool(Account::CurrentKey, true);
            }
        }
    }
    if (!GetCurrentAccount())
        return;
    for (IAccountChangeHandler* handler : std::vector<IAccountChangeHandler*>(handlers))
        handler->OnAccountChanged();
}

void AccountManager::AddChangeHandler(IAccountChangeHandler* handler)
{
    handlers.push_back(handler);
}

void AccountManager::RemoveChangeHandler(IAccountChangeHandler* handler)
{
    handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
}

}

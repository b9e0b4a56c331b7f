#include "Framework/AccountManager.h"

#include "Platform/System/Log.h"
#include "Base/Singleton.h"
#include "Base/XMLWriter.h"
#include "Framework/Account.h"
#include "Framework/IAccountChangeHandler.h"
#include "Framework/ValueHandle.h"
#include "Platform/IFileSystem.h"
#include "Base/MemoryStream.h"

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
        GetFileSystem().Find(FilePath(2, L".", L"*", L".act"), files);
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

    FilePath path(2, L".", L"", L".act");
    MakeUniqueFileName(path);
    {
        MemoryStream empty(L"Temporary");
        {
            XMLWriter writer(empty);
            writer.StartElement(L"account");
        }
        Account::WriteFile(path, empty);
    }

    Account* account = new Account(path, name);
    ValueHandle<std::wstring> source = DownloadSource();
    account->SetString(distributionKey, source ? source.GetValue() : noDistribution);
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

void AccountManager::DeleteAccount(const std::wstring& name)
{
    auto found = std::find_if(accounts.begin(), accounts.end(),
                              [&name](Account* account) { return account->GetName() == name; });
    if (found == accounts.end())
        return;
    Account* account = *found;
    accounts.erase(found);
    if (account->IsCurrent() && !accounts.empty())
        SetCurrentAccount(accounts.front()->GetName());
    if (HasFileSystem())
        GetFileSystem().Delete(account->GetPath());
    delete account;
}

void AccountManager::SetCurrentAccount(const std::wstring& name)
{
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

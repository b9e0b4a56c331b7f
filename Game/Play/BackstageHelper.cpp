#include "Play/BackstageHelper.h"

#include "App/GameConstants.h"
#include "Framework/ObjectDatabase.h"

BackstageHelper::BackstageHelper() = default;
Tavrin::Label BackstageHelper::GetName() const
{
    return Tavrin::Label(BackstageHelperName);
}
void BackstageHelper::OnUpdate(float)
{
}
void BackstageHelper::QueueUnwrap(Tavrin::ObjectKey view)
{
    requests.push_back(Request{HelperUnwrap, view});
}
bool BackstageHelper::IsWorking() const
{
    return false;
}
void BackstageHelper::StartRequest(const Request&)
{
}
void BackstageHelper::RunAction(HelperAction, Tavrin::ObjectKey)
{
}

BackstageHelper* GetBackstageHelper()
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database)
        return nullptr;
    if (BackstageHelper* found =
            dynamic_cast<BackstageHelper*>(database->FindByName(Tavrin::Label(BackstageHelperName))))
        return found;
    BackstageHelper* created = new BackstageHelper;
    database->Add(created);
    return created;
}

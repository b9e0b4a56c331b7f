#include "Play/PowerUpManager.h"

#include "App/GameConstants.h"
#include "Framework/ObjectDatabase.h"

PowerUpManager::PowerUpManager() = default;
PowerUpManager::~PowerUpManager() = default;
Tavrin::Label PowerUpManager::GetName() const
{
    return Tavrin::Label(PowerUpManagerName);
}
void PowerUpManager::OnUpdate(float)
{
}
void PowerUpManager::QueueAward(int type)
{
    if (type >= 0)
        awardQueue.push_back(type);
}
void PowerUpManager::GrantQueuedAwards()
{
}
void PowerUpManager::AddPowerUpButton(int)
{
}
void PowerUpManager::SetToolTipVisible(bool, int, Tavrin::ObjectKey)
{
}
void PowerUpManager::RemoveButton(ButtonNode* button)
{
    buttons.remove(button);
}
void PowerUpManager::ApplyPowerUp(int)
{
}
void PowerUpManager::BeginPowerUpDrag(int, Tavrin::ObjectKey)
{
}
void PowerUpManager::SetChooseModelPopupVisible(int, bool)
{
}
void PowerUpManager::ApplyToDressingRoom(Tavrin::ObjectKey)
{
}
void PowerUpManager::CompleteSwapStyle(Tavrin::ObjectKey, const Tavrin::Label&)
{
}
void PowerUpManager::HookMaskLayers()
{
}

PowerUpManager* GetPowerUpManager()
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database)
        return nullptr;
    if (PowerUpManager* found = dynamic_cast<PowerUpManager*>(database->FindByName(Tavrin::Label(PowerUpManagerName))))
        return found;
    PowerUpManager* created = new PowerUpManager;
    database->Add(created);
    return created;
}

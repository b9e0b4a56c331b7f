#include "Play/CustomerQueue.h"

#include "App/GameConstants.h"
#include "App/ModelLookManager.h"
#include "Framework/ObjectDatabase.h"
#include "Play/Customer.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"

CustomerQueue::CustomerQueue(int count, const Tavrin::Label& levelName) : remaining(count), levelName(levelName)
{
}

Customer* CustomerQueue::AddCustomer(DressingRoom* room)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (IsExhausted() || !room || !database)
        return nullptr;
    --remaining;
    auto* customer = new Customer(ModelLookManager::Instance().GetRandomLook());
    database->Add(customer);
    GetLevelViews().level.CreateCustomerView(customer);
    room->SetOccupant(customer);
    return customer;
}

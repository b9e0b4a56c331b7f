/*
 * Hands out a fixed number of customers: each AddCustomer spends one, builds a customer with a
 * random look, adds her to the current database, makes her view and seats her in the given room.
 */
#include "Play/CustomerQueue.h"

#include "App/GameConstants.h"
#include "App/ModelLookManager.h"
#include "Framework/ObjectDatabase.h"
#include "Play/Customer.h"
#include "Play/DressingRoom.h"
#include "Play/LevelViews.h"

CustomerQueue::CustomerQueue(int count, const Tavrin::Label& levelName, ILevelViews& views)
    : remaining(count),
      levelName(levelName),
      views(views)
{
}

Customer* CustomerQueue::AddCustomer(DressingRoom* room)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (IsExhausted() || !room || !database)
        return nullptr;
    // Decremented only after the checks pass, so a null room or missing database spends nothing.
    --remaining;
    auto* customer = new Customer(ModelLookManager::Instance().GetRandomLook(), views);
    database->Add(customer);
    views.CreateCustomerView(customer);
    room->SetOccupant(customer);
    return customer;
}

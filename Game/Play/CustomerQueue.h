#pragma once
#include "Base/Label.h"
#include "Framework/Object.h"

class Customer;
class DressingRoom;
class ILevelViews;

// The level's source of models: one per style-board entry, each made with a random look and the
// level's views, given her figure and seated in the empty room the level offers.
class CustomerQueue : public Tavrin::Object
{
public:
    // views: the level's (not owned).
    CustomerQueue(int count, const Tavrin::Label& levelName, ILevelViews& views);

    bool IsExhausted() const { return remaining <= 0; }
    int GetRemaining() const { return remaining; }
    // Seats the next customer in the room; nothing when exhausted or the room is null. Returns
    // the new customer, or null.
    Customer* AddCustomer(DressingRoom* room);

private:
    int remaining;
    Tavrin::Label levelName;
    ILevelViews& views;
};

/*
 * Holds one occupant and her style entry and reports changes through signals: seating a customer
 * takes the next style-board entry, clearing resets it, and readiness needs a complete outfit and
 * a free runway.
 */
#include "Play/DressingRoom.h"

#include "Play/Customer.h"
#include "Play/LevelViews.h"
#include "Play/StyleBoard.h"

void DressingRoom::SetOccupant(Customer* customer)
{
    occupant = customer;
    // She enters before AssignStyle, so the room's previous entry is still set while her state
    // changes.
    if (occupant)
        occupant->EnterDressingRoom(this);
    occupancyChanged(true);
    AssignStyle();
}

void DressingRoom::AssignStyle()
{
    StyleBoard* board = GetStyleBoard();
    // Read and announced before it is popped; without a board the room gets an empty entry.
    entry = board ? board->GetNextEntry() : StyleEntry();
    styleChanged();
    if (board)
        board->PopEntry();
}

void DressingRoom::ClearOccupant()
{
    occupant = nullptr;
    entry = StyleEntry();
    styleChanged();
    occupancyChanged(false);
}

void DressingRoom::SetStyle(const Tavrin::Label& style)
{
    entry = StyleEntry{style, -1};
    choosingStyle = false;
    styleChanged();
}

void DressingRoom::BeginStyleChoice()
{
    styleChoiceRequested();
    choosingStyle = true;
}

void DressingRoom::UpdateReadyState(bool allowReady)
{
    bool ready = false;
    // While a model is on the runway the room reports not ready even with a complete outfit.
    if (occupant && !views.GetRunway().HasModelOnRunway())
        ready = allowReady && occupant->IsOutfitComplete();
    readyChanged(ready);
}

void DressingRoom::SetWarning(bool on)
{
    warningChanged(on);
}

void DressingRoom::SendOccupantToRunway()
{
    // Nothing happens while a style choice is open.
    if (!choosingStyle && occupant)
        occupant->LeaveForRunway();
}

void DressingRoom::MakeOccupantSuperModel()
{
    if (occupant)
        occupant->SetSuperModel(true);
}

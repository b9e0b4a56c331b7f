#include "Play/DressingRoom.h"

void DressingRoom::SetOccupant(Customer* customer)
{
    occupant = customer;
}
void DressingRoom::AssignStyle()
{
}
void DressingRoom::ClearOccupant()
{
    occupant = nullptr;
}
void DressingRoom::SetStyle(const Tavrin::Label&)
{
}
void DressingRoom::BeginStyleChoice()
{
}
void DressingRoom::UpdateReadyState(bool)
{
}
void DressingRoom::SetWarning(bool on)
{
    warningChanged(on);
}
void DressingRoom::SendOccupantToRunway()
{
}
void DressingRoom::MakeOccupantSuperModel()
{
}

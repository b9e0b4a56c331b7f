#pragma once
#include "Base/Label.h"
#include "Framework/ObjectKey.h"

namespace Tavrin {

// An event sent to objects: its name and the object concerned (-1 for none). Engine events:
// "Add", "Remove", "LostFocus", "ReceivedFocus" (to one object, subject -1) and
// "ControlEnter", "ControlLeave" (broadcast, subject = the hovered object).
struct Event
{
    Event() = default;
    Event(ObjectKey subject, Label name) : subject(subject), name(name) {}
    explicit Event(Label name, ObjectKey subject = NoObjectKey) : subject(subject), name(name) {}

    ObjectKey subject = NoObjectKey;
    Label name;
};

}

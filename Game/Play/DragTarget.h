#pragma once
#include "Framework/Object.h"
#include "Framework/ObjectDatabase.h"
#include "Play/DragContainer.h"

#include <boost/function.hpp>
#include <boost/signals2.hpp>

// Something a carried payload can be put on. The owner connects its drop handler, which takes
// the payload with TakeDroppedItem; a payload left untaken counts as not received.
template <typename T>
class DragTarget : public Tavrin::Object
{
public:
    DragTarget() = default;
    ~DragTarget() override = default;

    // This target is the one under the pointer.
    void MakeCurrent() { GetDragTargetContainer()->SetCurrentID(GetKey()); }
    void ReleaseTarget() { GetDragTargetContainer()->ClearCurrent(GetKey()); }
    bool IsCurrentTarget() const { return GetDragTargetContainer()->IsCurrent(GetKey()); }

    // Stores the payload, then fires the dropped signal.
    void Drop(T item)
    {
        dropped = item;
        droppedSignal();
    }
    T TakeDroppedItem()
    {
        T item = dropped;
        dropped = T();
        return item;
    }
    bool HoldsDroppedItem() const { return dropped != T(); }

    boost::signals2::connection ConnectDropped(const boost::function<void()>& slot)
    {
        return droppedSignal.connect(slot);
    }

private:
    T dropped = T();
    boost::signals2::signal<void()> droppedSignal;
};

// The current target of this payload type, or null (none, gone, or of another type).
template <typename T>
DragTarget<T>* GetCurrentDragTarget()
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database)
        return nullptr;
    return dynamic_cast<DragTarget<T>*>(database->Find(GetDragTargetContainer()->GetCurrentID()));
}

#pragma once
#include "Framework/Object.h"
#include "Framework/ObjectDatabase.h"
#include "Play/DragContainer.h"
#include "Play/DragInputManager.h"
#include "Play/DragTarget.h"

// Something the player can carry; T is the payload that travels to the target.
template <typename T>
class DragSource : public Tavrin::Object
{
public:
    DragSource() = default;
    ~DragSource() override = default;

    // Run first by BeginDrag: the place to make the dragged view.
    virtual void OnDragStart() {}

    // Starts a drag of this source; callers end a running drag first.
    void BeginDrag()
    {
        OnDragStart();
        GetDragInputManager()->SetDragMode(DragModeClothing);
        GetDragSourceContainer()->SetCurrentID(GetKey());
    }

    // Ends this source's drag and delivers the payload to the current target. Does nothing
    // unless this source is the current one. A payload no target takes is put back
    // (OnDropUndelivered).
    void Drop() { Finish(true); }

    // Ends this source's drag without delivering (a put-back).
    void PutBack() { Finish(false); }

    bool IsBeingDragged() const
    {
        return GetKey() != Tavrin::NoObjectKey && GetDragSourceContainer()->IsCurrent(GetKey());
    }

    T GetItem() const { return item; }
    void SetItem(T newItem) { item = newItem; }

protected:
    // The drag ended and nothing took the payload.
    virtual void OnDropUndelivered() {}

private:
    void Finish(bool deliver)
    {
        Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
        DragSourceContainer* sources = GetDragSourceContainer();
        if (!database || !database->Find(sources->GetCurrentID()) || !sources->IsCurrent(GetKey()))
            return;
        bool delivered = false;
        if (deliver)
        {
            if (DragTarget<T>* target = GetCurrentDragTarget<T>())
            {
                target->Drop(item);
                // The handler runs inside Drop; an untaken payload was not received.
                delivered = !target->HoldsDroppedItem();
                if (!delivered)
                    target->TakeDroppedItem();
            }
        }
        sources->ClearCurrent(GetKey());
        DragInputManager* manager = GetDragInputManager();
        manager->SetDragMode(DragModeIdle);
        manager->SetDraggedController(nullptr);
        if (deliver && !delivered)
            OnDropUndelivered();
    }

    T item = T();
};

// The source being dragged, when it carries this payload type; else null.
template <typename T>
DragSource<T>* GetCurrentDragSource()
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database)
        return nullptr;
    return dynamic_cast<DragSource<T>*>(database->Find(GetDragSourceContainer()->GetCurrentID()));
}

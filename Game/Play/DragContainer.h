#pragma once
#include "Framework/Object.h"
#include "Framework/ObjectKey.h"

// Holds the key of the one current drag source or drop target of a mode. A key, not a
// pointer: an object that has left the database is simply not found any more.
class DragContainer : public Tavrin::Object
{
public:
    DragContainer() = default;
    ~DragContainer() override = default;

    void SetCurrentID(Tavrin::ObjectKey key) { current = key; }
    Tavrin::ObjectKey GetCurrentID() const { return current; }
    bool IsCurrent(Tavrin::ObjectKey key) const { return key == current; }
    // Clears only when key is the current one, so a late clear never removes a newer one.
    void ClearCurrent(Tavrin::ObjectKey key)
    {
        if (IsCurrent(key))
            current = Tavrin::NoObjectKey;
    }

private:
    Tavrin::ObjectKey current = Tavrin::NoObjectKey;
};

// "DRAG_SOURCE_CONTAINER": the source being dragged.
class DragSourceContainer : public DragContainer
{
public:
    Tavrin::Label GetName() const override;
};

// "DRAG_TARGET_CONTAINER": the target under the pointer.
class DragTargetContainer : public DragContainer
{
public:
    Tavrin::Label GetName() const override;
};

// The current mode's containers, created and added on first use.
DragSourceContainer* GetDragSourceContainer();
DragTargetContainer* GetDragTargetContainer();

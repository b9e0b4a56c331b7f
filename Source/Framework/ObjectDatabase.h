#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <typeinfo>
#include <vector>

#include "Base/Label.h"
#include "Framework/Event.h"
#include "Framework/IInputHandler.h"
#include "Framework/ObjectKey.h"

namespace Tavrin {

class Object;
class IDrawable;
class IBounds;
class IEnable;
class IVisible;

// Owns the live objects of one mode: gives each a key, finds them by key, name or group,
// updates them every step, draws the drawable ones in depth order, routes input (focus,
// capture, hover) and broadcasts events. Removal is deferred to the end of the next
// UpdateAll, so code in the middle of a pass never meets a freed object. Main thread only.
// ApplicationMode derives from it: a mode and its database are one object.
class ObjectDatabase
{
public:
    // At most this many slots exist, so that every key is unique and none equals -1.
    static constexpr int MaxSlots = 0xFFFF;

    // Event names the database sends; compare an incoming event's name with them.
    static const Label AddEventName;  // "Add", to the object alone
    static const Label RemoveEventName;  // "Remove", to the object alone
    static const Label LostFocusEventName;  // "LostFocus", to the object alone
    static const Label ReceivedFocusEventName;  // "ReceivedFocus", to the object alone
    static const Label ControlEnterEventName;  // "ControlEnter", broadcast, subject hovered
    static const Label ControlLeaveEventName;  // "ControlLeave", broadcast, subject left

    ObjectDatabase();
    // Deletes every object, in slot order.
    virtual ~ObjectDatabase();
    ObjectDatabase(const ObjectDatabase&) = delete;
    ObjectDatabase& operator=(const ObjectDatabase&) = delete;

    // Takes ownership and sends the object "Add". An object already live here keeps its key.
    // Throws engine_error (and takes nothing) when MaxSlots objects are live or pending.
    ObjectKey Add(Object* object);
    // The live object of that key, or null (stale key, removed object, -1).
    Object* Find(ObjectKey key) const;
    // Sends "Remove" at once; the object is deleted at the end of the next UpdateAll.
    // Erases the name the object was filed under, even if it now names a newer object.
    // Does nothing for a key that Find does not resolve.
    void Remove(ObjectKey key);
    // The last object added under the name, or null.
    Object* FindByName(Label name) const;
    void RemoveByName(Label name);
    // Keys of the objects added under the group (created empty when missing).
    const std::vector<ObjectKey>& GetGroup(Label group);
    void RemoveGroup(Label group);

    // Updates every live object in slot order (objects added meanwhile in higher slots too),
    // then deletes removed objects and re-sorts the draw list by depth (stable). An object
    // whose last update said it had nothing more to do is passed over until it is woken.
    void UpdateAll(float dt);
    // Updates the object of that key again from the next pass on (or from later in the
    // current pass). Objects call it when their task lists change.
    void Wake(ObjectKey key);
    // Draws the drawables front to back of the draw list (higher depth on top).
    void DrawAll();
    // HandleEvent of this database, then every live object in slot order. Runs with this
    // database's mode current when it is not.
    void Broadcast(const Event& event);

    Object* GetFocus() const;
    // Sends "LostFocus" to the old and "ReceivedFocus" to the new focus object.
    void SetFocus(Object* object);
    // Next (or previous) object that accepts focus in draw order, wrapping; no events.
    void MoveFocus(bool backwards);
    Object* GetCapture() const;
    // Also captures (or releases) the platform's mouse.
    void SetCapture(Object* object);
    Object* GetHover() const;
    // Broadcasts "ControlLeave" for the old hover, then "ControlEnter" for the new; null
    // only clears.
    void SetHover(Object* object);

    ObjectKey GetFocusKey() const { return focus; }
    ObjectKey GetCaptureKey() const { return capture; }
    ObjectKey GetHoverKey() const { return hover; }
    int GetSlotCount() const { return static_cast<int>(slots.size()); }
    // Keys of the drawables in drawing order.
    const std::vector<ObjectKey>& GetDrawList() const { return drawList; }

    // Sees every broadcast before the objects. Nothing here.
    virtual void HandleEvent(const Event& event);
    // Keys go to the focus object first, then to the others (topmost drawable first, then
    // the objects that do not draw) until one handles them.
    virtual MessageResult OnKeyDown(int key);
    virtual MessageResult OnKeyUp(int key);
    // Updates the hover, then routes like the buttons.
    virtual MessageResult OnMouseMove(int x, int y);
    // The capture object swallows buttons, handled or not; without one they are routed
    // like keys.
    virtual MessageResult OnMouseButtonDown(MouseButton button, int x, int y);
    virtual MessageResult OnMouseButtonUp(MouseButton button, int x, int y);
    // Clears the hover ("ControlLeave"). Returns not handled.
    virtual MessageResult OnMouseLeave();

private:
    enum SlotState
    {
        SlotUnused = 0,
        SlotLive = 1,
        SlotPending = 2,
        SlotFreed = 3,
    };

    struct Slot
    {
        int state = SlotUnused;
        bool quiet = false;  // its last update had nothing to do and nothing woke it since
        Object* object = nullptr;
        IDrawable* drawable = nullptr;
        IBounds* bounds = nullptr;
        IInputHandler* input = nullptr;
        IEnable* enable = nullptr;
        IVisible* visible = nullptr;
        ObjectKey key = NoObjectKey;
        Label name;  // as filed at Add
        Label group;
    };
    // Beside each slot: set whenever it may be live and not quiet (never while it is quiet), so
    // that the update pass reads one byte per quiet slot instead of the whole slot.
    std::vector<std::uint8_t> due;
    // Beside each slot: its object while the slot is live, else null. The update pass reads this
    // and due, not the slots.
    std::vector<Object*> liveObjects;

    // The slot of a key that is live or pending removal, else null.
    const Slot* SlotOf(ObjectKey key) const;
    bool AcceptsInput(ObjectKey key) const;
    bool AcceptsFocus(ObjectKey key) const;
    template <typename Operation>
    MessageResult Dispatch(ObjectKey target, bool exclusive, Operation operation);
    void BroadcastHere(const Event& event);
    void Release(int index);
    void ReleasePending();
    void SortDrawList();
    void NoteType() { dynamicType = &typeid(*this); }

    std::vector<Slot> slots;
    std::vector<ObjectKey> drawList;
    std::map<Label, ObjectKey> names;
    std::map<Label, std::vector<ObjectKey>> groups;
    std::deque<int> freeSlots;
    ObjectKey focus = NoObjectKey;
    ObjectKey capture = NoObjectKey;
    ObjectKey hover = NoObjectKey;
    int pendingCount = 0;
    // The class of the mode, remembered while it is complete, for the destructor's log line.
    const std::type_info* dynamicType = nullptr;
};

// How a database reaches the running mode. The modes and the loop sit above this layer, so
// they hand this in (the first mode made does); without it there is no running mode.
class IObjectDatabaseContext
{
public:
    virtual ~IObjectDatabaseContext() = default;
    // The running mode's database, or null.
    virtual ObjectDatabase* GetCurrentDatabase() = 0;
    // Calls body(database, event) with database's mode as the running mode while it runs
    // (when database is a mode).
    virtual void RunAsCurrent(ObjectDatabase& database, void (*body)(ObjectDatabase&, const Event&),
                              const Event& event) = 0;
};
void SetObjectDatabaseContext(IObjectDatabaseContext* context);

// The current mode's database (null with no mode). Objects register through it.
ObjectDatabase* GetObjectDatabase();

}

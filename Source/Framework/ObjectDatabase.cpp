/*
 * Keeps objects in a slot array whose keys carry a slot index and a generation, so a stale key
 * stops matching once its slot is reused (until the generation wraps). Two side arrays, due and
 * liveObjects, mirror the slots for the update pass, which skips quiet objects until Wake marks
 * them again. Remove only marks a slot pending and lets go of the focus, capture, hover and name.
 * Release runs after UpdateAll's pass or in the destructor; it drops the draw-list and group
 * entries, frees the slot and deletes the object. Input goes to a target key first, then down the
 * draw list, then to objects that do not draw.
 */
#include "Framework/ObjectDatabase.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "Base/Errors.h"
#include "Platform/System/Log.h"
#include "Framework/IBounds.h"
#include "Framework/IDrawable.h"
#include "Framework/IEnable.h"
#include "Framework/IVisible.h"
#include "Framework/Object.h"
#include "Framework/TypeName.h"
#include "Platform/IPlatform.h"

namespace Tavrin {

const Label ObjectDatabase::AddEventName("Add");
const Label ObjectDatabase::RemoveEventName("Remove");
const Label ObjectDatabase::LostFocusEventName("LostFocus");
const Label ObjectDatabase::ReceivedFocusEventName("ReceivedFocus");
const Label ObjectDatabase::ControlEnterEventName("ControlEnter");
const Label ObjectDatabase::ControlLeaveEventName("ControlLeave");

namespace {

// Null until SetObjectDatabaseContext is called; after that, Broadcast can switch the running mode
// and GetObjectDatabase can find it.
IObjectDatabaseContext* databaseContext = nullptr;

// The index of the first set mark at or after from (marks.size() when none), eight marks at a
// time.
std::size_t NextMarked(const std::vector<std::uint8_t>& marks, std::size_t from)
{
    // The word is loaded from the byte array by memcpy, so its lowest set bit belongs to the first
    // nonzero mark only on little-endian targets.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "marks are read in memory order");
    for (std::uint64_t word = 0; from + sizeof word <= marks.size(); from += sizeof word)
    {
        std::memcpy(&word, marks.data() + from, sizeof word);
        if (word != 0)
            return from + std::size_t(__builtin_ctzll(word)) / 8;
    }
    // The last marks (fewer than eight) are scanned one at a time.
    while (from < marks.size() && marks[from] == 0)
        ++from;
    return from;
}

}

void SetObjectDatabaseContext(IObjectDatabaseContext* context)
{
    databaseContext = context;
}

ObjectDatabase* GetObjectDatabase()
{
    return databaseContext ? databaseContext->GetCurrentDatabase() : nullptr;
}

ObjectDatabase::ObjectDatabase()
{
    // Add doubles the capacity from here when the array fills.
    slots.reserve(256);
}

ObjectDatabase::~ObjectDatabase()
{
    // dynamicType is used because typeid(*this) inside a destructor gives ObjectDatabase; the
    // derived part is already destroyed.
    Log("Destroying ObjectDatabase (%s): Final Size = %d\n",
        GetTypeName(dynamicType ? *dynamicType : typeid(ObjectDatabase)).c_str(), static_cast<int>(slots.size()));
    if (capture != NoObjectKey && HasPlatform())
        GetPlatform()->ReleaseCapture();
    // Cleared directly, so no LostFocus or ControlLeave is sent during destruction.
    focus = capture = hover = NoObjectKey;
    // Destructors may remove (or even add) further objects: repeat until nothing is left.
    bool released = true;
    while (released)
    {
        released = false;
        for (std::size_t i = 0; i < slots.size(); ++i)
        {
            if (slots[i].state == SlotLive || slots[i].state == SlotPending)
            {
                // A live slot is counted as pending so that Release's decrement keeps pendingCount
                // balanced; a pending slot is counted already.
                if (slots[i].state == SlotLive)
                    ++pendingCount;
                slots[i].state = SlotPending;
                // Keeps liveObjects null for every slot that is no longer live, as the update pass
                // expects.
                liveObjects[i] = nullptr;
                Release(static_cast<int>(i));
                released = true;
            }
        }
    }
}

ObjectKey ObjectDatabase::Add(Object* object)
{
    if (!object)
        return NoObjectKey;
    NoteType();
    // Adding an object that is already live here changes nothing and sends no second Add.
    if (Find(object->GetKey()) == object)
        return object->GetKey();

    // The arrays grow by one only when no freed slot waits. freeSlots is first in, first out, so
    // the slot freed longest ago is reused first.
    if (freeSlots.empty())
    {
        if (slots.size() >= static_cast<std::size_t>(MaxSlots))
            throw TAVRIN_ERROR("The object database is full (65,535 objects).");
        if (slots.size() == slots.capacity())
            slots.reserve(slots.capacity() * 2);
        slots.emplace_back();
        // due and liveObjects grow with slots so that the three keep the same length, which the
        // update pass indexes by.
        due.push_back(0);
        liveObjects.push_back(nullptr);
        freeSlots.push_back(static_cast<int>(slots.size() - 1));
    }
    const int index = freeSlots.front();
    freeSlots.pop_front();

    Slot& slot = slots[index];
    slot.state = SlotLive;
    slot.quiet = false;
    // Due at once: the new object is updated on the next pass, or later in the current pass if its
    // slot lies ahead.
    due[std::size_t(index)] = 1;
    slot.object = object;
    liveObjects[std::size_t(index)] = object;
    // The interface pointers are cast once here, so dispatch and drawing need no dynamic_cast per
    // call.
    slot.drawable = dynamic_cast<IDrawable*>(object);
    slot.bounds = dynamic_cast<IBounds*>(object);
    slot.input = dynamic_cast<IInputHandler*>(object);
    slot.enable = dynamic_cast<IEnable*>(object);
    slot.visible = dynamic_cast<IVisible*>(object);
    slot.name = object->GetName();
    slot.group = object->GetGroup();

    // A slot's first object gets generation 0; later ones 1 ... 0xFFFF, then 1 again. The
    // generation is read unsigned here, so that 0xFFFF (a negative key) wraps to 1, not 0.
    int generation = 0;
    if (slot.key != NoObjectKey)
    {
        // Example: if the slot's last key had generation 4, this object gets 5.
        generation = static_cast<int>(static_cast<std::uint32_t>(slot.key) >> 16) + 1;
        if (generation >= 0x10000)
            generation = 1;
    }
    const ObjectKey key = MakeObjectKey(generation, index);
    slot.key = key;
    object->SetKey(key, this);

    // Appended at the end; SortDrawList puts it in depth order after the next UpdateAll.
    if (slot.drawable)
        drawList.push_back(key);
    // A later object filed under the same name replaces this entry.
    if (!slot.name.IsEmpty())
        names[slot.name] = key;
    if (!slot.group.IsEmpty())
        groups[slot.group].push_back(key);

    // Sent after the key, the lists and the name are in place, so the handler can find its own
    // object.
    object->HandleEvent(Event(NoObjectKey, AddEventName));
    return key;
}

Object* ObjectDatabase::Find(ObjectKey key) const
{
    const int index = GetKeySlot(key);
    // A negative index becomes a huge size_t, so this one test rejects it too.
    if (static_cast<std::size_t>(index) >= slots.size())
        return nullptr;
    const Slot& slot = slots[index];
    // The key must match as well: a slot reused since holds a newer generation.
    return slot.key == key && slot.state == SlotLive ? slot.object : nullptr;
}

const ObjectDatabase::Slot* ObjectDatabase::SlotOf(ObjectKey key) const
{
    const int index = GetKeySlot(key);
    if (key == NoObjectKey || static_cast<std::size_t>(index) >= slots.size())
        return nullptr;
    const Slot& slot = slots[index];
    // Pending slots count here, so focus and input code can still reach an object that has been
    // sent Remove.
    if (slot.key != key || (slot.state != SlotLive && slot.state != SlotPending))
        return nullptr;
    return &slot;
}

void ObjectDatabase::Remove(ObjectKey key)
{
    Object* object = Find(key);
    if (!object)
        return;
    const int index = GetKeySlot(key);
    // The object stays in its slot, the draw list and its group until Release; only Find and
    // liveObjects stop seeing it.
    slots[index].state = SlotPending;
    liveObjects[std::size_t(index)] = nullptr;
    ++pendingCount;

    // SetFocus sends LostFocus to this object, which SlotOf still finds while the object is
    // pending.
    if (focus == key)
        SetFocus(nullptr);
    if (capture == key)
        SetCapture(nullptr);
    if (hover == key)
        hover = NoObjectKey;
    const Label name = slots[index].name;
    if (!name.IsEmpty())
        names.erase(name);

    // Sent last, after the focus, capture, hover and name have been let go.
    object->HandleEvent(Event(NoObjectKey, RemoveEventName));
}

Object* ObjectDatabase::FindByName(Label name) const
{
    auto found = names.find(name);
    return found != names.end() ? Find(found->second) : nullptr;
}

void ObjectDatabase::RemoveByName(Label name)
{
    auto found = names.find(name);
    if (found != names.end())
        Remove(found->second);
}

const std::vector<ObjectKey>& ObjectDatabase::GetGroup(Label group)
{
    // operator[] creates an empty list for an unknown group. std::map nodes do not move, so the
    // returned reference stays valid while the group exists.
    return groups[group];
}

void ObjectDatabase::RemoveGroup(Label group)
{
    auto found = groups.find(group);
    if (found == groups.end())
        return;
    // A copy: "Remove" handlers may add to the group.
    const std::vector<ObjectKey> keys = found->second;
    for (ObjectKey key : keys)
        Remove(key);
}

void ObjectDatabase::UpdateAll(float dt)
{
    NoteType();
    // Index walk: objects may be added (and the arrays grown) during the pass. The marks are
    // as many as the slots.
    for (std::size_t i = 0; i < due.size(); ++i)
    {
        // Example: eight quiet slots in a row form one zero word and are skipped with one
        // comparison.
        if (!due[i])
        {
            // Runs of quiet objects are passed over eight marks at a time.
            i = NextMarked(due, i);
            if (i >= due.size())
                break;
        }
        // A due slot is never quiet; one no longer live is passed over from now on.
        Object* object = liveObjects[i];
        // A pending or freed slot is dropped from due here, once, and is not read again unless
        // Wake marks it.
        if (object == nullptr)
        {
            due[i] = 0;
            continue;
        }
        // Index the arrays again afterwards: the update may add objects and move them. The
        // slot is written only when the object falls quiet: a busy object's slot is not read.
        if (!object->Update(dt))
        {
            // quiet and due are written here only when the object falls quiet; Wake sets both
            // back.
            slots[i].quiet = true;
            due[i] = 0;
        }
    }
    // Removals made during the pass, including those made by the objects just updated, are deleted
    // only now.
    if (pendingCount > 0)
        ReleasePending();
    // Sorted after the releases, so every key in the draw list belongs to a slot that still has
    // its drawable.
    SortDrawList();
}

void ObjectDatabase::Wake(ObjectKey key)
{
    const int index = GetKeySlot(key);
    // The state is not checked: a pending slot may be marked due, and the pass clears the mark
    // when it meets the null object.
    if (key != NoObjectKey && static_cast<std::size_t>(index) < slots.size() && slots[index].key == key)
    {
        slots[index].quiet = false;
        due[std::size_t(index)] = 1;
    }
}

void ObjectDatabase::ReleasePending()
{
    // Stops at the last pending slot instead of scanning the rest.
    for (std::size_t i = 0; i < slots.size() && pendingCount > 0; ++i)
        if (slots[i].state == SlotPending)
            Release(static_cast<int>(i));
}

void ObjectDatabase::Release(int index)
{
    Slot& slot = slots[index];
    const ObjectKey key = slot.key;
    // Each removed drawable costs one pass over the draw list.
    if (slot.drawable)
        drawList.erase(std::remove(drawList.begin(), drawList.end(), key), drawList.end());
    if (!slot.group.IsEmpty())
    {
        auto found = groups.find(slot.group);
        if (found != groups.end())
            found->second.erase(std::remove(found->second.begin(), found->second.end(), key), found->second.end());
    }
    Object* object = slot.object;
    // slot.key is kept so that the next Add can derive the following generation from it.
    slot.object = nullptr;
    slot.drawable = nullptr;
    slot.bounds = nullptr;
    slot.input = nullptr;
    slot.enable = nullptr;
    slot.visible = nullptr;
    slot.name = Label();
    slot.group = Label();
    slot.state = SlotFreed;
    --pendingCount;
    // The slot is consistent before the object's destructor runs: it may call back in.
    delete object;
    // Pushed only after the delete, so an Add made from the destructor cannot take this slot.
    freeSlots.push_back(index);
}

void ObjectDatabase::SortDrawList()
{
    if (drawList.size() < 2)
        return;
    std::vector<std::pair<float, ObjectKey>> order;
    order.reserve(drawList.size());
    bool sorted = true;
    // GetDepth is called once per key. A list already in order returns without sorting.
    for (ObjectKey key : drawList)
    {
        const float depth = slots[GetKeySlot(key)].drawable->GetDepth();
        if (!order.empty() && depth < order.back().first)
            sorted = false;
        order.emplace_back(depth, key);
    }
    if (sorted)
        return;
    // Stable, so equal depths keep their current relative order. Example: depths 1, 3, 2 become 1,
    // 2, 3.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < order.size(); ++i)
        drawList[i] = order[i].second;
}

void ObjectDatabase::DrawAll()
{
    for (std::size_t i = 0; i < drawList.size(); ++i)
    {
        // Pending objects stay in the list until Release and are passed over here.
        const Slot* slot = SlotOf(drawList[i]);
        if (slot && slot->state == SlotLive)
            slot->drawable->Draw();
    }
}

void ObjectDatabase::Broadcast(const Event& event)
{
    NoteType();
    if (!databaseContext || databaseContext->GetCurrentDatabase() == this)
    {
        BroadcastHere(event);
        return;
    }
    // Objects that look things up while handling the event must find them in this mode.
    databaseContext->RunAsCurrent(
        *this, [](ObjectDatabase& database, const Event& e) { database.BroadcastHere(e); }, event);
}

void ObjectDatabase::BroadcastHere(const Event& event)
{
    HandleEvent(event);
    // slots.size() is re-read at each step, so objects added by handlers are reached when their
    // slots lie ahead.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].state == SlotLive)
            slots[i].object->HandleEvent(event);
}

void ObjectDatabase::HandleEvent(const Event&)
{
}

Object* ObjectDatabase::GetFocus() const
{
    return Find(focus);
}

void ObjectDatabase::SetFocus(Object* object)
{
    const ObjectKey key = object ? object->GetKey() : NoObjectKey;
    // Setting the current focus again sends no events.
    if (key == focus)
        return;
    // The old focus may be pending removal: it still hears that it lost the focus.
    if (const Slot* old = SlotOf(focus))
        old->object->HandleEvent(Event(NoObjectKey, LostFocusEventName));
    if (object)
        object->HandleEvent(Event(NoObjectKey, ReceivedFocusEventName));
    // Assigned after both events, so their handlers still read the old focus key.
    focus = key;
}

void ObjectDatabase::MoveFocus(bool backwards)
{
    // A copy, reversed when going backwards, so the walk below reads in one direction either way.
    std::vector<ObjectKey> order = drawList;
    if (backwards)
        std::reverse(order.begin(), order.end());
    if (order.empty())
        return;
    std::size_t start = 0;
    auto current = std::find(order.begin(), order.end(), focus);
    if (focus != NoObjectKey && current != order.end())
        start = static_cast<std::size_t>(current - order.begin()) + 1;
    // If no key accepts focus, the focus is left as it was.
    for (std::size_t step = 0; step < order.size(); ++step)
    {
        const ObjectKey key = order[(start + step) % order.size()];
        if (AcceptsFocus(key))
        {
            focus = key;
            return;
        }
    }
}

Object* ObjectDatabase::GetCapture() const
{
    return Find(capture);
}

void ObjectDatabase::SetCapture(Object* object)
{
    // The key is stored before the platform call, and it is kept even when there is no platform.
    capture = object ? object->GetKey() : NoObjectKey;
    if (!HasPlatform())
        return;
    if (capture != NoObjectKey)
        GetPlatform()->SetCapture();
    else
        GetPlatform()->ReleaseCapture();
}

Object* ObjectDatabase::GetHover() const
{
    return Find(hover);
}

void ObjectDatabase::SetHover(Object* object)
{
    if (hover != NoObjectKey)
    {
        // hover is cleared only after the broadcast, so ControlLeave handlers still see the old
        // hover.
        const ObjectKey old = hover;
        Broadcast(Event(old, ControlLeaveEventName));
        hover = NoObjectKey;
    }
    if (object)
    {
        // Set before ControlEnter goes out, so its handlers see the new hover.
        hover = object->GetKey();
        Broadcast(Event(hover, ControlEnterEventName));
    }
}

bool ObjectDatabase::AcceptsInput(ObjectKey key) const
{
    const Slot* slot = SlotOf(key);
    // An object without IEnable or IVisible counts as enabled or visible.
    return slot && slot->state == SlotLive && slot->input && (!slot->enable || slot->enable->IsEnabled()) &&
           (!slot->visible || slot->visible->IsVisible());
}

bool ObjectDatabase::AcceptsFocus(ObjectKey key) const
{
    return AcceptsInput(key) && SlotOf(key)->input->AcceptsFocus();
}

template <typename Operation>
MessageResult ObjectDatabase::Dispatch(ObjectKey target, bool exclusive, Operation operation)
{
    // Handlers may add objects (growing both arrays): walk by index, re-read sizes, and copy
    // each handler pointer before calling it.
    if (target != NoObjectKey && AcceptsInput(target))
    {
        if (operation(SlotOf(target)->input) == MessageHandled)
            return MessageHandled;
        // With exclusive set, the target swallows the message even when it is unhandled, unless
        // handling it left the target unable to take input.
        if (exclusive && AcceptsInput(target))
            return MessageHandled;
    }
    // Back to front: the last keys in the draw list have the highest depth and are drawn on top.
    for (std::size_t i = drawList.size(); i-- > 0;)
    {
        // Skips indices beyond a list that handlers have shrunk.
        if (i >= drawList.size())
            continue;
        const ObjectKey key = drawList[i];
        if (key != target && AcceptsInput(key) && operation(SlotOf(key)->input) == MessageHandled)
            return MessageHandled;
    }
    // Then the objects that do not draw, in slot order; the target is not asked twice.
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const ObjectKey key = slots[i].key;
        if (slots[i].state == SlotLive && !slots[i].drawable && key != target && AcceptsInput(key) &&
            operation(slots[i].input) == MessageHandled)
            return MessageHandled;
    }
    return MessageNotHandled;
}

MessageResult ObjectDatabase::OnKeyDown(int key)
{
    // Keys target the focus object but are not exclusive: the others get what it does not handle.
    return Dispatch(focus, false, [key](IInputHandler* handler) { return handler->OnKeyDown(key); });
}

MessageResult ObjectDatabase::OnKeyUp(int key)
{
    return Dispatch(focus, false, [key](IInputHandler* handler) { return handler->OnKeyUp(key); });
}

MessageResult ObjectDatabase::OnMouseMove(int x, int y)
{
    // The topmost drawable whose bounds hold the point becomes the hover, and the scan stops
    // there.
    for (std::size_t i = drawList.size(); i-- > 0;)
    {
        if (i >= drawList.size())
            continue;
        const ObjectKey key = drawList[i];
        if (!AcceptsInput(key))
            continue;
        IBounds* bounds = SlotOf(key)->bounds;
        if (!bounds)
            continue;
        if (bounds->Contains(static_cast<float>(x), static_cast<float>(y)))
        {
            if (hover != key)
                SetHover(SlotOf(key)->object);
            break;
        }
        // A hovered drawable that the scan passes without it holding the point, because it lies
        // above the hit or nothing is hit, gets ControlLeave here.
        if (hover == key)
        {
            Broadcast(Event(key, ControlLeaveEventName));
            hover = NoObjectKey;
        }
    }
    // Moves then go to the capture, or are routed like keys when there is no capture.
    return Dispatch(capture, true, [x, y](IInputHandler* handler) { return handler->OnMouseMove(x, y); });
}

MessageResult ObjectDatabase::OnMouseButtonDown(MouseButton button, int x, int y)
{
    return Dispatch(capture, true,
                    [button, x, y](IInputHandler* handler) { return handler->OnMouseButtonDown(button, x, y); });
}

MessageResult ObjectDatabase::OnMouseButtonUp(MouseButton button, int x, int y)
{
    return Dispatch(capture, true,
                    [button, x, y](IInputHandler* handler) { return handler->OnMouseButtonUp(button, x, y); });
}

MessageResult ObjectDatabase::OnMouseLeave()
{
    if (hover != NoObjectKey)
    {
        Broadcast(Event(hover, ControlLeaveEventName));
        hover = NoObjectKey;
    }
    return MessageNotHandled;
}

}

/*
 * Tests the object database through ApplicationMode. It covers keys that pack a slot with a
 * generation, deferred removal, names and groups, draw order by depth, and the routing of keys,
 * capture and hover. It also covers broadcasts, destruction, and skipping objects that have no
 * tasks. Probe logs its events, updates and deletion into the global journal as "tag:what", and
 * Widget adds drawing, bounds and input handlers whose handles flag decides whether dispatch stops
 * there. Each test makes the fixture's mode current. Settle runs one update pass and clears the
 * journal, so the draw list is sorted and Add events are dropped before the checks.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/Errors.h"
#include "Application/ApplicationMode.h"
#include "Framework/IBounds.h"
#include "Framework/IDrawable.h"
#include "Framework/IEnable.h"
#include "Framework/IVisible.h"
#include "Framework/InputHandlerComponent.h"
#include "Application/Looper.h"
#include "Framework/Object.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/Task.h"
#include "Platform/IPlatform.h"

using namespace Tavrin;

namespace {

// Shared log that every probe writes to, cleared in SetUp so each test starts empty.
std::vector<std::string> journal;

// Records its events, updates and deletion in the journal as "<tag>:<what>".
class Probe : public Object
{
public:
    explicit Probe(std::string tag, Label name = Label(), Label group = Label())
        : tag(std::move(tag)),
          name(name),
          group(group)
    {
    }
    // Logging here shows exactly when the database deletes an object.
    ~Probe() override { journal.push_back(tag + ":deleted"); }

    // These overrides feed the database's name and group lookups.
    Label GetName() const override { return name; }
    Label GetGroup() const override { return group; }
    void OnUpdate(float) override
    {
        journal.push_back(tag + ":update");
        if (onUpdate)
            onUpdate();
    }
    void OnEvent(const Event& event) override
    {
        std::string line = tag + ":" + event.name.GetText();
        // The subject is appended only when the event names an object, e.g. "b:ControlEnter(0)".
        if (event.subject != NoObjectKey)
            line += "(" + std::to_string(event.subject) + ")";
        journal.push_back(line);
        if (onEvent)
            onEvent(event);
    }

    std::string tag;
    Label name;
    Label group;
    std::function<void()> onUpdate;
    std::function<void(const Event&)> onEvent;
};

// A drawable input object with bounds, switchable on, off and invisible.
class Widget : public Probe,
               public IDrawable,
               public IBounds,
               public InputHandlerComponent,
               public IEnable,
               public IVisible
{
public:
    Widget(std::string tag, float depth, Rect<float> area = Rect<float>())
        : Probe(std::move(tag)),
          depth(depth),
          area(area)
    {
    }

    float GetDepth() override { return depth; }
    void Draw() override { journal.push_back(tag + ":draw"); }

    const Vector2<float>& GetLocation() override { return location; }
    void SetLocation(const Vector2<float>& value) override { location = value; }
    const Rect<float>& GetBounds() override { return area; }
    void SetBounds(const Rect<float>& value) override { area = value; }
    bool Contains(float x, float y) override
    {
        // Half-open rectangle, so a point at x + width or y + height is outside; this decides
        // hover.
        return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
    }

    MessageResult OnKeyDown(int key) override { return Note("key", key); }
    MessageResult OnMouseMove(int x, int) override { return Note("move", x); }
    MessageResult OnMouseButtonDown(MouseButton, int x, int) override { return Note("down", x); }
    // MoveFocus skips widgets that return false here.
    bool AcceptsFocus() override { return takesFocus; }

    bool IsEnabled() override { return enabled; }
    void SetEnabled(bool value) override { enabled = value; }
    bool IsVisible() override { return visible; }
    void SetVisible(bool value) override { visible = value; }

    float depth;
    Rect<float> area;
    Vector2<float> location;
    bool handles = false;
    bool takesFocus = true;
    bool enabled = true;
    bool visible = true;

private:
    // Logs the call and reports it handled only when handles is set, which lets tests stop or
    // continue dispatch.
    MessageResult Note(const char* what, int value)
    {
        journal.push_back(tag + ":" + what + std::to_string(value));
        return handles ? MessageHandled : MessageNotHandled;
    }
};

// An input object that does not draw.
class Listener : public Probe, public InputHandlerComponent
{
public:
    using Probe::Probe;
    MessageResult OnKeyDown(int key) override
    {
        journal.push_back(tag + ":key" + std::to_string(key));
        return MessageNotHandled;
    }
};

class CountingPlatform : public IPlatform
{
public:
    // Registers itself as the platform for its own lifetime, so capture calls made meanwhile are
    // counted.
    CountingPlatform() { Internal::SetPlatform(this); }
    ~CountingPlatform() override { Internal::ClearPlatform(this); }
    void Initialize() override {}
    void Shutdown() override {}
    bool ActivateOtherInstance() override { return false; }
    void CreateWindow(const WindowMode&) override {}
    void DestroyWindow() override {}
    void Restore() override {}
    void OpenDocument(const std::wstring&) override {}
    void CheckScreenResolution(const WindowMode&) override {}
    bool IsActive() override { return true; }
    bool IsQuitRequested() override { return false; }
    bool HasMessage() override { return false; }
    bool NeedsRepaint() override { return false; }
    void ClearRepaint() override {}
    void ProcessMessage(IInputEventSink*) override {}
    void WaitMessage() override {}
    void SetCapture() override { ++captures; }
    void ReleaseCapture() override { ++releases; }
    int captures = 0;
    int releases = 0;
};

class ObjectDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override { journal.clear(); }
    void TearDown() override { journal.clear(); }

    // The mode takes the object; the database deletes it on release or when the mode is destroyed.
    template <typename T, typename... Args>
    T* Make(Args&&... args)
    {
        T* object = new T(std::forward<Args>(args)...);
        mode.Add(object);
        return object;
    }

    void Settle()
    {
        mode.UpdateAll(0.02f);
        journal.clear();
    }

    ApplicationMode mode;
    // Declared after mode, so it is constructed after the mode and destroyed before it.
    ScopedCurrentMode current{&mode};
};

TEST_F(ObjectDatabaseTest, KeysCarryGenerationsAndStaleKeysFindNothing)
{
    Probe* a = Make<Probe>("a");
    // The first object gets slot 0 with generation 0, which is key 0.
    EXPECT_EQ(0, a->GetKey());
    EXPECT_EQ(a->GetKey(), mode.Add(a)) << "adding twice keeps the key";
    mode.Remove(a->GetKey());
    // Removal takes effect for lookups at once, but the slot is freed only by the next UpdateAll.
    EXPECT_EQ(nullptr, mode.Find(0)) << "removal pending: no longer found";
    mode.UpdateAll(0.02f);

    Probe* b = Make<Probe>("b");
    // Slot 0 reused with generation 1 gives key 0x10000, so the old key 0 no longer matches.
    EXPECT_EQ(0x10000, b->GetKey());
    EXPECT_EQ(nullptr, mode.Find(0));
    EXPECT_EQ(b, mode.Find(0x10000));
    EXPECT_EQ(nullptr, mode.Find(NoObjectKey));
    // The generation of key 0 is stale, so this removal does not touch b.
    mode.Remove(0);  // stale: nothing happens
    EXPECT_EQ(b, mode.Find(0x10000));
}

TEST_F(ObjectDatabaseTest, FreedSlotsAreReusedFirstInFirstOut)
{
    Probe* a = Make<Probe>("a");
    Probe* b = Make<Probe>("b");
    Make<Probe>("c");
    mode.Remove(b->GetKey());
    mode.Remove(a->GetKey());
    mode.UpdateAll(0.02f);  // released in slot order: 0, then 1
    // The freed slots are handed out in release order with their generation raised, and only after
    // they run out does f take the fresh slot 3.
    EXPECT_EQ(MakeObjectKey(1, 0), Make<Probe>("d")->GetKey());
    EXPECT_EQ(MakeObjectKey(1, 1), Make<Probe>("e")->GetKey());
    EXPECT_EQ(3, Make<Probe>("f")->GetKey());
}

TEST_F(ObjectDatabaseTest, GenerationWrapsFromFFFFToOne)
{
    // Each of the 0x10000 rounds reuses slot 0 and raises its generation; after 0xFFFF the
    // generation goes to 1, not 0.
    for (int generation = 0; generation <= 0xFFFF; ++generation)
    {
        Probe* probe = Make<Probe>("p");
        ASSERT_EQ(MakeObjectKey(generation, 0), probe->GetKey());
        mode.Remove(probe->GetKey());
        mode.UpdateAll(0.0f);
    }
    Probe* wrapped = Make<Probe>("w");
    EXPECT_EQ(MakeObjectKey(1, 0), wrapped->GetKey());
    EXPECT_EQ(1, GetKeyGeneration(wrapped->GetKey()));
    EXPECT_EQ(nullptr, mode.Find(MakeObjectKey(0xFFFF, 0)));
    journal.clear();
}

TEST_F(ObjectDatabaseTest, FullTableThrowsInsteadOfAliasingKeys)
{
    std::vector<Object*> objects;
    // Filling every slot ends at key 0xFFFE with generation 0, i.e. slot 0xFFFE.
    for (int i = 0; i < ObjectDatabase::MaxSlots; ++i)
    {
        Object* object = new Object;
        mode.Add(object);
        objects.push_back(object);
    }
    EXPECT_EQ(0xFFFE, objects.back()->GetKey());
    auto extra = std::make_unique<Object>();
    // The failed Add leaves extra unkeyed, and the unique_ptr still owns it.
    EXPECT_THROW(mode.Add(extra.get()), engine_error);
    EXPECT_EQ(NoObjectKey, extra->GetKey()) << "nothing was taken";
    EXPECT_EQ(nullptr, mode.Find(NoObjectKey));

    mode.Remove(objects[7]->GetKey());
    mode.UpdateAll(0.0f);
    // Once slot 7 is released, ownership passes to the mode and extra gets generation 1 of slot 7.
    EXPECT_EQ(MakeObjectKey(1, 7), mode.Add(extra.release()));
}

TEST_F(ObjectDatabaseTest, NamesAndGroups)
{
    const Label name("VIEW");
    const Label group("Racks");
    Probe* older = Make<Probe>("older", name, group);
    Probe* newer = Make<Probe>("newer", name, group);
    Make<Probe>("other", Label("OTHER"));
    // Name lookup ignores case, and the name maps to the most recently added holder.
    EXPECT_EQ(newer, mode.FindByName(Label("view"))) << "the last added wins, any case";
    EXPECT_EQ((std::vector<ObjectKey>{older->GetKey(), newer->GetKey()}), mode.GetGroup(group));
    EXPECT_TRUE(mode.GetGroup(Label("Nobody")).empty());

    // Removing the older object erases the name although it now names the newer one.
    mode.Remove(older->GetKey());
    EXPECT_EQ(nullptr, mode.FindByName(name));
    EXPECT_EQ(2u, mode.GetGroup(group).size()) << "group lists shrink at release";
    mode.UpdateAll(0.02f);
    EXPECT_EQ((std::vector<ObjectKey>{newer->GetKey()}), mode.GetGroup(group));

    // Both removals act on lookups at once; RemoveGroup drops the remaining member.
    mode.RemoveByName(Label("OTHER"));
    EXPECT_EQ(nullptr, mode.FindByName(Label("OTHER")));
    mode.RemoveGroup(group);
    EXPECT_EQ(nullptr, mode.Find(newer->GetKey()));
}

TEST_F(ObjectDatabaseTest, DrawOrderIsStableByDepthAfterUpdate)
{
    // The Probe is not drawable, so it never draws. Until an update the list keeps insertion
    // order; afterwards it runs by rising depth, and the equal-depth pair keeps its order.
    Make<Widget>("first", 2.0f);
    Make<Widget>("second", 1.0f);
    Make<Widget>("third", 1.0f);
    Make<Probe>("plain");
    journal.clear();
    mode.DrawAll();
    EXPECT_EQ((std::vector<std::string>{"first:draw", "second:draw", "third:draw"}), journal)
        << "insertion order until the next update";
    Settle();
    mode.DrawAll();
    EXPECT_EQ((std::vector<std::string>{"second:draw", "third:draw", "first:draw"}), journal);
}

TEST_F(ObjectDatabaseTest, RemovalDuringUpdateIsDeferredToTheEndOfThePass)
{
    Probe* first = Make<Probe>("first");
    Probe* second = Make<Probe>("second");
    // During first's update, second is removed and a new probe added, then the hook clears itself.
    // The journal shows the Remove and Add events at once, late updated in the same pass, second
    // skipped, and second deleted only at the pass's end.
    first->onUpdate = [&] {
        mode.Remove(second->GetKey());
        Make<Probe>("late");
        first->onUpdate = nullptr;
    };
    journal.clear();
    mode.UpdateAll(0.02f);
    EXPECT_EQ((std::vector<std::string>{"first:update", "second:Remove", "late:Add", "late:update", "second:deleted"}),
              journal);
}

TEST_F(ObjectDatabaseTest, RemovingTheFocusSendsLostFocusBeforeRemove)
{
    Widget* widget = Make<Widget>("w", 0.0f);
    mode.SetFocus(widget);
    EXPECT_EQ(widget, mode.GetFocus());
    // The journal begins with the Add from Make and the ReceivedFocus from SetFocus.
    mode.Remove(widget->GetKey());
    EXPECT_EQ((std::vector<std::string>{"w:Add", "w:ReceivedFocus", "w:LostFocus", "w:Remove"}), journal);
    EXPECT_EQ(nullptr, mode.GetFocus());
}

TEST_F(ObjectDatabaseTest, KeysGoToTheFocusThenTopmostThenNonDrawables)
{
    Widget* low = Make<Widget>("low", 1.0f);
    Widget* high = Make<Widget>("high", 2.0f);
    Make<Listener>("listener");
    // The hidden widget is on top but gets no key because it is invisible.
    Widget* hidden = Make<Widget>("hidden", 3.0f);
    hidden->visible = false;
    Settle();

    mode.SetFocus(low);
    journal.clear();
    // The key goes first to the focus, then to the other visible drawables from top depth down,
    // then to the non-drawable listener; low is not asked twice.
    EXPECT_EQ(MessageNotHandled, mode.OnKeyDown(13));
    EXPECT_EQ((std::vector<std::string>{"low:key13", "high:key13", "listener:key13"}), journal);

    high->handles = true;
    journal.clear();
    EXPECT_EQ(MessageHandled, mode.OnKeyDown(9));
    // high handles the key, so dispatch stops before the listener.
    EXPECT_EQ((std::vector<std::string>{"low:key9", "high:key9"}), journal);
}

TEST_F(ObjectDatabaseTest, CaptureSwallowsButtonsUnlessDisabledOrHidden)
{
    CountingPlatform platform;
    Widget* holder = Make<Widget>("holder", 1.0f);
    Widget* top = Make<Widget>("top", 2.0f);
    top->handles = true;
    Settle();

    mode.SetCapture(holder);
    EXPECT_EQ(1, platform.captures);
    // While captured, the button goes only to the holder and counts as handled even though the
    // holder does not handle it.
    EXPECT_EQ(MessageHandled, mode.OnMouseButtonDown(MouseButtonLeft, 5, 5));
    EXPECT_EQ((std::vector<std::string>{"holder:down5"}), journal) << "nobody else hears it";

    // The first pass disables the visible holder, the second hides the enabled one; either way
    // capture is bypassed and top takes the click.
    for (bool disable : {true, false})
    {
        holder->enabled = !disable;
        holder->visible = disable;
        journal.clear();
        EXPECT_EQ(MessageHandled, mode.OnMouseButtonDown(MouseButtonRight, 6, 6));
        EXPECT_EQ((std::vector<std::string>{"top:down6"}), journal);
    }

    mode.SetCapture(nullptr);
    EXPECT_EQ(1, platform.releases);
    holder->enabled = holder->visible = true;
    mode.SetCapture(holder);
    // Removing the captured holder clears capture and releases it on the platform a second time.
    mode.Remove(holder->GetKey());
    EXPECT_EQ(nullptr, mode.GetCapture());
    EXPECT_EQ(2, platform.releases) << "removing the holder releases the capture";
}

TEST_F(ObjectDatabaseTest, HoverFollowsTheTopmostObjectUnderThePointer)
{
    // a covers 0 to 100 and b covers 50 to 150, with b above because of its greater depth.
    Widget* a = Make<Widget>("a", 1.0f, Rect<float>(0, 0, 100, 100));
    Widget* b = Make<Widget>("b", 2.0f, Rect<float>(50, 50, 100, 100));
    Settle();
    const std::string ka = std::to_string(a->GetKey());
    const std::string kb = std::to_string(b->GetKey());

    // Only a contains (10, 10). ControlEnter with a's key goes to every object in slot order, then
    // the move goes to the drawables top down, reaching both since neither handles it.
    mode.OnMouseMove(10, 10);
    EXPECT_EQ(a, mode.GetHover());
    EXPECT_EQ(
        (std::vector<std::string>{"a:ControlEnter(" + ka + ")", "b:ControlEnter(" + ka + ")", "b:move10", "a:move10"}),
        journal);

    journal.clear();
    mode.OnMouseMove(60, 60);  // onto b, which lies above a
    EXPECT_EQ(b, mode.GetHover());
    EXPECT_EQ(
        (std::vector<std::string>{"a:ControlLeave(" + ka + ")", "b:ControlLeave(" + ka + ")",
                                  "a:ControlEnter(" + kb + ")", "b:ControlEnter(" + kb + ")", "b:move60", "a:move60"}),
        journal);

    journal.clear();
    mode.OnMouseMove(300, 300);  // off both: the hover is cleared once
    EXPECT_EQ(nullptr, mode.GetHover());
    // The hover is already clear, so this move sends no further ControlLeave.
    mode.OnMouseMove(301, 301);
    EXPECT_EQ((std::vector<std::string>{"a:ControlLeave(" + kb + ")", "b:ControlLeave(" + kb + ")", "b:move300",
                                        "a:move300", "b:move301", "a:move301"}),
              journal);

    mode.OnMouseMove(10, 10);
    journal.clear();
    // Leaving the window clears the hover with a ControlLeave broadcast and reports the message as
    // not handled.
    EXPECT_EQ(MessageNotHandled, mode.OnMouseLeave());
    EXPECT_EQ((std::vector<std::string>{"a:ControlLeave(" + ka + ")", "b:ControlLeave(" + ka + ")"}), journal);
    EXPECT_EQ(NoObjectKey, mode.GetHoverKey());
}

TEST_F(ObjectDatabaseTest, MoveFocusWalksTheDrawListAndWraps)
{
    Widget* a = Make<Widget>("a", 1.0f);
    Widget* b = Make<Widget>("b", 2.0f);
    Widget* c = Make<Widget>("c", 3.0f);
    b->takesFocus = false;
    Settle();

    // With no focus, the first widget in draw order (lowest depth, a) is taken.
    mode.MoveFocus(false);
    EXPECT_EQ(a, mode.GetFocus());
    mode.MoveFocus(false);
    EXPECT_EQ(c, mode.GetFocus()) << "b declines focus";
    mode.MoveFocus(false);
    EXPECT_EQ(a, mode.GetFocus()) << "wraps to the front";
    mode.MoveFocus(true);
    EXPECT_EQ(c, mode.GetFocus()) << "backwards wraps to the back";
    EXPECT_TRUE(journal.empty()) << "no focus events";

    // No widget accepts focus any more, so focus stays on c even though c is now disabled.
    a->enabled = c->enabled = false;
    mode.MoveFocus(false);
    EXPECT_EQ(c->GetKey(), mode.GetFocusKey()) << "none accepts: unchanged";
}

// A mode that records the events it sees before its objects.
class HookMode : public ApplicationMode
{
public:
    // Records each broadcast the mode itself handles; the journal shows this runs before the
    // mode's objects hear it.
    void HandleEvent(const Event& event) override { journal.push_back(std::string("mode:") + event.name.GetText()); }
};

TEST_F(ObjectDatabaseTest, BroadcastToAModeThatIsNotCurrentRunsInThatMode)
{
    HookMode other;
    Probe* probe = new Probe("p");
    {
        // other is current only for the Add, and the previous mode is restored when the scope
        // ends.
        ScopedCurrentMode entering(&other);
        other.Add(probe);
    }
    ObjectDatabase* seen = nullptr;
    probe->onEvent = [&](const Event&) { seen = GetObjectDatabase(); };
    journal.clear();

    // Broadcasting on other makes it current while its objects handle the event, which is why seen
    // is other.
    other.Broadcast(Event(Label("ButtonClick")));
    EXPECT_EQ(&other, seen);
    EXPECT_EQ((std::vector<std::string>{"mode:ButtonClick", "p:ButtonClick"}), journal);
    EXPECT_EQ(&mode, GetObjectDatabase()) << "the current mode is restored";

    // The probe belongs to other, and the fixture's plain mode logs nothing itself, so the journal
    // is unchanged.
    mode.Broadcast(Event(Label("Ping")));
    EXPECT_EQ((std::vector<std::string>{"mode:ButtonClick", "p:ButtonClick"}), journal)
        << "other modes' objects do not hear it";
}

TEST_F(ObjectDatabaseTest, DestructionDeletesEveryObjectInSlotOrder)
{
    {
        ApplicationMode doomed;
        ScopedCurrentMode entering(&doomed);
        for (const char* tag : {"x", "y", "z"})
            doomed.Add(new Probe(tag));
        // This removal is still pending when the mode is destroyed, yet y is deleted exactly once,
        // in its slot turn.
        doomed.Remove(1);
        journal.clear();
    }
    EXPECT_EQ((std::vector<std::string>{"x:deleted", "y:deleted", "z:deleted"}), journal);
}

TEST_F(ObjectDatabaseTest, RemoveSelfUsesTheCurrentDatabase)
{
    Probe* probe = Make<Probe>("p");
    // RemoveSelf finds the database through the current mode; the Remove event and the deletion
    // both happen in the same pass.
    probe->onUpdate = [&] { probe->RemoveSelf(); };
    journal.clear();
    mode.UpdateAll(0.02f);
    EXPECT_EQ((std::vector<std::string>{"p:update", "p:Remove", "p:deleted"}), journal);
}

// Runs for a number of updates, noting each as "<tag>:step" and its deletion.
class Steps : public Task
{
public:
    Steps(std::string tag, int count) : tag(std::move(tag)), count(count) {}
    ~Steps() override { journal.push_back(tag + ":task deleted"); }
    TaskStatus Update(Object*, float) override
    {
        journal.push_back(tag + ":step");
        // With count 2 the task logs two steps and finishes on the second.
        return --count > 0 ? TaskStatus::Running : TaskStatus::Finished;
    }

private:
    std::string tag;
    int count;
};

// No per-step hook of its own: the database passes it over while its task lists are idle.
class Quiet : public Object
{};

TEST_F(ObjectDatabaseTest, AnObjectWithNothingToDoIsPassedOverUntilItsTasksChange)
{
    Quiet* quiet = Make<Quiet>();
    Probe* later = Make<Probe>("later");
    Settle();  // the quiet object's first update finds nothing to do

    // Added between passes, the task runs in each of the next two passes, and the third pass
    // passes quiet over again; the finished task is not deleted here, since its deletion shows
    // only after ClearTasks.
    quiet->AddTask(new Steps("main", 2));
    mode.UpdateAll(0.02f);
    mode.UpdateAll(0.02f);
    mode.UpdateAll(0.02f);
    EXPECT_EQ((std::vector<std::string>{"main:step", "later:update", "main:step", "later:update", "later:update"}),
              journal)
        << "a task added from outside runs at the next pass, and only while it lasts";

    journal.clear();
    // later (slot 1) gives quiet a channel task during a pass, and first (slot 2) adds a task;
    // quiet's slot-0 turn is already over, so both run in the next pass, early before channel.
    later->onUpdate = [&] {
        quiet->SetChannelTask(Label("fade"), new Steps("channel", 1));
        later->onUpdate = nullptr;
    };
    Probe* first = new Probe("first");
    mode.Add(first);  // a later slot than the quiet object
    journal.clear();
    first->onUpdate = [&] {
        quiet->AddTask(new Steps("early", 1));
        first->onUpdate = nullptr;
    };
    mode.UpdateAll(0.02f);
    mode.UpdateAll(0.02f);
    EXPECT_EQ((std::vector<std::string>{"later:update", "first:update", "early:step", "channel:step", "later:update",
                                        "first:update"}),
              journal)
        << "tasks given during a pass by objects after it run in the next pass";

    journal.clear();
    // Clearing deletes nothing at once; main and early are deleted at the next pass, in quiet's
    // slot-0 turn before the others update.
    quiet->ClearTasks();
    EXPECT_TRUE(journal.empty());
    mode.UpdateAll(0.02f);
    EXPECT_EQ((std::vector<std::string>{"main:task deleted", "early:task deleted", "later:update", "first:update"}),
              journal)
        << "cleared tasks are deleted at the next pass, as for any object";
}

}

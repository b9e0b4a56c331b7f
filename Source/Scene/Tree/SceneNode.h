#pragma once
#include "Base/Label.h"
#include "Base/ObjectID.h"
#include "Framework/IInputHandler.h"
#include "Framework/Object.h"
#include "Scene/Tree/NodeState.h"

#include <boost/function.hpp>
#include <boost/signals2.hpp>

#include <cstdint>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace Tavrin {
class IImage;
class ObjectDatabase;
}

class SceneLayoutController;
class SceneNode;

// What a node needs of the files that hold it, which include the node and so cannot be
// included by it: its layout controller (SceneLayoutController) and the running scene mode
// (SceneApplicationMode).
class ISceneNodeController
{
public:
    // The node is being removed: forget it and remove the controller too.
    virtual void OnNodeRemoved() = 0;

protected:
    ~ISceneNodeController() = default;
};

class ISceneNodeHolder
{
public:
    // The nodes are kept by key; the getters return null once the node is gone.
    virtual SceneNode* GetCapturedNode() = 0;
    virtual void SetCapturedNode(SceneNode* node) = 0;
    virtual SceneNode* GetFocusedNode() = 0;
    virtual void SetFocusedNode(SceneNode* node) = 0;

protected:
    ~ISceneNodeHolder() = default;
};

// Node signals are fired on the main thread only, so they take no lock.
template <typename Signature>
using NodeSignal =
    typename boost::signals2::signal_type<Signature,
                                          boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;

// The node of every scene tree: ordered children (the list is the draw order, first child at
// the bottom), a child-name map, local state relative to the parent and a cached world state
// recomputed on demand from the topmost dirty ancestor. Nodes live in the mode's object
// database; a parent holds plain pointers to its children and never deletes them.
class SceneNode : public Tavrin::Object, public Tavrin::IInputHandler
{
public:
    using NodeHandler = void(SceneNode*);
    using ButtonHandler = void(SceneNode*, Tavrin::MouseButton, int, int);
    using KeyHandler = void(SceneNode*, int);

    // Dirty bits of the world state.
    enum DirtyFlags : std::uint32_t
    {
        DirtyBounds = 0x01,
        DirtyVisible = 0x02,
        DirtyColor = 0x04,
        DirtyScale = 0x08,
        DirtyOrientation = 0x10,
        DirtyAll = 0x1F,
    };

    explicit SceneNode(Tavrin::Label name = Tavrin::Label());
    // Unlinks from the parent and orphans the children, so that the database may delete a
    // tree in any order.
    ~SceneNode() override;

    Tavrin::Label GetName() const override { return name; }
    void SetName(Tavrin::Label newName) { name = newName; }
    Tavrin::Label GetNodeName() const { return nodeName; }
    // Takes effect in the parent's name map only when the node is next added to a parent.
    void SetNodeName(Tavrin::Label newName) { nodeName = newName; }

    // "Remove" runs OnRemoveEvent, then the object's own handling.
    void OnEvent(const Tavrin::Event& event) override;
    // Leaves the parent, orphans the children and removes them from the current database,
    // releases the controller, then OnRemoved and the Removed signal.
    void OnRemoveEvent();

    // Mouse-enter and leave are offered only to nodes that want hover.
    virtual bool WantsHover();
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    virtual bool IsMirrored() { return false; }
    // Screen point; the base answers whether it lies in the world bounds.
    virtual bool HitTest(const Tavrin::Vector2<float>& point);
    // Draws the node itself (not its children) moved by offset; nothing here.
    virtual void Draw(const Tavrin::Vector2<float>& offset);
    virtual void OnRemoved() {}
    virtual void OnChildAdded(SceneNode* child) { (void)child; }
    virtual void OnChildRemoved(SceneNode* child) { (void)child; }
    virtual void OnParentChanged(SceneNode* newParent) { (void)newParent; }

    Tavrin::MessageResult OnKeyDown(int key) override;
    Tavrin::MessageResult OnKeyUp(int key) override;
    Tavrin::MessageResult OnMouseMove(int x, int y) override;
    Tavrin::MessageResult OnMouseButtonDown(Tavrin::MouseButton button, int x, int y) override;
    Tavrin::MessageResult OnMouseButtonUp(Tavrin::MouseButton button, int x, int y) override;
    bool AcceptsFocus() override { return true; }

    // Tree.
    void AddChild(SceneNode* child);
    void AddChildNamed(SceneNode* child, Tavrin::Label childNodeName);
    void AddChildAligned(SceneNode* child, const NodeAlignment& childAlignment);
    void AddChildAligned(SceneNode* child, Tavrin::Label childNodeName, const NodeAlignment& childAlignment);
    void RemoveChild(SceneNode* child);
    void RemoveFromParent();
    // Stores the pointer and flags the whole world state; touches no list.
    void SetParent(SceneNode* newParent);
    SceneNode* GetParent() const { return parent; }
    const std::list<SceneNode*>& GetChildren() const { return children; }
    int GetChildCount() const { return int(children.size()); }
    void BringToFront();
    void SendToBack();
    // One step towards the end of the list (drawn later) or the front.
    void MoveForward();
    void MoveBackward();
    void PlaceBefore(SceneNode* sibling);
    void PlaceAfter(SceneNode* sibling);
    // An int picks by position from the front, a name kind by node name; null on a miss.
    SceneNode* GetChild(const Tavrin::ObjectID& id);
    const SceneNode* GetChild(const Tavrin::ObjectID& id) const;
    // The node reached by the path below this one (Tavrin::FindNode); null when a step misses.
    SceneNode* GetDescendant(Tavrin::NodePath path);
    SceneNode* GetDescendant(const std::vector<Tavrin::ObjectID>& path);
    SceneNode* GetDescendant(std::initializer_list<Tavrin::ObjectID> path);
    // Adds the subtree to the database, children first.
    void RegisterTree(Tavrin::ObjectDatabase* database);

    // removal is the same controller's side that the node calls on its removal.
    void SetController(SceneLayoutController* newController, ISceneNodeController* removal)
    {
        controller = newController;
        controllerRemoval = removal;
    }
    SceneLayoutController* GetController() const { return controller; }

    // Local state; each setter flags its part of the world state.
    void SetPosition(const Tavrin::Vector2<float>& position);
    void SetPosition(float x, float y) { SetPosition(Tavrin::Vector2<float>(x, y)); }
    void SetWidth(float width);
    void SetHeight(float height);
    void SetLocalBounds(const Tavrin::Rect<float>& bounds);
    void SetAlignment(const NodeAlignment& newAlignment);
    void SetAlignment(int parentHAlign, int parentVAlign, int selfHAlign, int selfVAlign);
    void SetVisible(bool visible);
    void SetColor(const Tavrin::ColorF& color);
    void SetAlpha(float alpha);
    void SetScale(const Tavrin::Vector2<float>& scale);
    void SetOrientation(Tavrin::Angle orientation);

    Tavrin::Vector2<float> GetPosition() const { return localState.rect.GetPosition(); }
    float GetX() const { return localState.rect.x; }
    float GetY() const { return localState.rect.y; }
    float GetWidth() const { return localState.rect.width; }
    float GetHeight() const { return localState.rect.height; }
    const Tavrin::Rect<float>& GetLocalBounds() const { return localState.rect; }
    const NodeState& GetLocalState() const { return localState; }
    bool IsVisible() const { return localState.visible; }
    const Tavrin::ColorF& GetColor() const { return localState.color; }
    float GetAlpha() const { return localState.color.a; }
    const Tavrin::Vector2<float>& GetScale() const { return localState.scale; }
    Tavrin::Angle GetOrientation() const { return localState.orientation; }
    const NodeAlignment& GetAlignment() const { return alignment; }
    std::uint32_t GetDirtyFlags() const { return dirtyFlags; }

    void SetRotateAlign(int h, int v);
    void SetScaleAlign(int h, int v);
    void SetHitTest(bool on) { hitTest = on; }
    bool GetHitTest() const { return hitTest; }
    void SetButtonMask(int mask) { buttonMask = mask; }
    int GetButtonMask() const { return buttonMask; }
    void SetClipRect(bool enabled, const Tavrin::Rect<int>& rect);
    bool IsClipEnabled() const { return clipEnabled; }
    const Tavrin::Rect<int>& GetClipRect() const { return clipRect; }

    // World state: each getter first brings it up to date.
    const Tavrin::Rect<float>& GetWorldBounds();
    const Tavrin::Rect<float>& GetBounds() { return GetWorldBounds(); }
    float GetWorldWidth() { return GetWorldBounds().width; }
    float GetWorldHeight() { return GetWorldBounds().height; }
    bool IsWorldVisible() { return GetWorldState(DirtyVisible).visible; }
    const Tavrin::ColorF& GetWorldColor();
    const Tavrin::Vector2<float>& GetWorldScale();
    Tavrin::Angle GetWorldOrientation();
    float GetScaledWidth() { return localState.rect.width * GetWorldScale().x; }
    float GetScaledHeight() { return localState.rect.height * GetWorldScale().y; }
    // The world bounds united with every descendant's; empty rectangles add nothing.
    Tavrin::Rect<float> GetTreeBounds();
    float GetTreeWidth() { return GetTreeBounds().width; }
    Tavrin::Vector2<float> ScreenToLocal(const Tavrin::Vector2<float>& point);
    Tavrin::Vector2<float> LocalToScreen(const Tavrin::Vector2<float>& point);
    Tavrin::Vector2<int> ScreenToLocal(const Tavrin::Vector2<int>& point);
    Tavrin::Vector2<int> LocalToScreen(const Tavrin::Vector2<int>& point);
    // Brings the world state of the whole subtree up to date, as recomputing every node from
    // this one down would; the clean parts under a clean path are left as they are.
    void UpdateWorldTree();

    // Hit testing: hit-testable, world-visible and HitTest.
    bool IsHit(const Tavrin::Vector2<float>& point);
    // The topmost, deepest hit node of the subtree (last child first), or null.
    SceneNode* FindNodeAt(const Tavrin::Vector2<float>& point);

    // Capture and keyboard focus, kept by the current scene mode.
    bool HasCapture();
    void SetCapture();
    void ReleaseCapture();
    bool HasFocus();
    void SetFocus();
    void ReleaseFocus();

    // Pre-order: for each node the Draw signal, then its Draw at offset (0, 0).
    static void DrawTree(SceneNode* root);
    // The node types' common image drawing: world colour as tint, clip, mirror, scale or
    // rotation about the pivots; snap rounds the position to whole pixels.
    void DrawImage(Tavrin::IImage* image, const Tavrin::Vector2<float>& offset, bool snap);
    void DrawImage(Tavrin::IImage* image, bool snap) { DrawImage(image, Tavrin::Vector2<float>(), snap); }

    using Connection = boost::signals2::connection;
    Connection ConnectRemoved(const boost::function<NodeHandler>& slot) { return More().removed.connect(slot); }
    Connection ConnectDraw(const boost::function<NodeHandler>& slot)
    {
        if (!drawConnected)
            ChildrenChanged();  // flattened draw lists note which nodes draw
        drawConnected = true;
        return More().draw.connect(slot);
    }
    Connection ConnectMouseDown(const boost::function<ButtonHandler>& slot) { return More().mouseDown.connect(slot); }
    Connection ConnectMouseUp(const boost::function<ButtonHandler>& slot) { return More().mouseUp.connect(slot); }
    Connection ConnectMouseEnter(const boost::function<NodeHandler>& slot) { return More().mouseEnter.connect(slot); }
    Connection ConnectMouseLeave(const boost::function<NodeHandler>& slot) { return More().mouseLeave.connect(slot); }
    Connection ConnectMouseDownOutside(const boost::function<ButtonHandler>& slot)
    {
        return More().mouseDownOutside.connect(slot);
    }
    Connection ConnectMouseUpOutside(const boost::function<ButtonHandler>& slot)
    {
        return More().mouseUpOutside.connect(slot);
    }
    Connection ConnectKeyDown(const boost::function<KeyHandler>& slot) { return More().keyDown.connect(slot); }
    Connection ConnectKeyUp(const boost::function<KeyHandler>& slot) { return More().keyUp.connect(slot); }

protected:
    // The world state with the parts in bits brought up to date, as their getters would.
    const NodeState& GetWorldState(std::uint32_t bits)
    {
        if (PathDirtyFlags() & bits)
            RefreshParts(bits);
        return worldState;
    }

private:
    // The node's signals and child-name map, made on first use: most nodes never connect a
    // signal nor have a named child, and leaving them out keeps a node in a few cache lines.
    struct Extras
    {
        NodeSignal<NodeHandler> removed;
        NodeSignal<NodeHandler> draw;
        NodeSignal<ButtonHandler> mouseDown;
        NodeSignal<ButtonHandler> mouseUp;
        NodeSignal<NodeHandler> mouseEnter;
        NodeSignal<NodeHandler> mouseLeave;
        NodeSignal<ButtonHandler> mouseDownOutside;
        NodeSignal<ButtonHandler> mouseUpOutside;
        NodeSignal<KeyHandler> keyDown;
        NodeSignal<KeyHandler> keyUp;
        std::map<Tavrin::Label, SceneNode*> childNames;
    };

    Extras& More();
    void TakeOutChild(SceneNode* child);
    // Brings the world state up to date for the parts in bit.
    void Refresh(std::uint32_t bit);
    // True when no ancestor has a dirty bit (the node's own bits are not looked at).
    bool AncestorsClean() const;
    // The dirty bits of the node and its ancestors that Refresh looks at (a root's are not).
    // A clean path stays clean until some node gains dirty bits (dirtyEpoch moves on then), so
    // the walk is skipped while the epoch it last found clean still stands.
    std::uint32_t PathDirtyFlags() const
    {
        if (cleanEpoch == dirtyEpoch)
            return 0;
        std::uint32_t bits = 0;
        for (const SceneNode* node = this; node->parent; node = node->parent)
            bits |= node->dirtyFlags;
        if (bits == 0)
            cleanEpoch = dirtyEpoch;
        return bits;
    }
    void RefreshParts(std::uint32_t bits);
    void UpdateWorldState();
    // Recomputes the subtree, every node.
    void RecomputeTree();
    // Recomputes only the dirty subtrees below a node whose own world state is current.
    void RecomputeDirtyBelow();
    void MoveInParent(std::list<SceneNode*>::iterator where);
    // Every change to any child list (and every node's end) moves the tree version on.
    static void ChildrenChanged() { ++treeVersion; }
    // The subtree in draw order, flattened: each entry's parent by index (-1 for none), and
    // whether drawing it does anything (a plain grouping node with no Draw slot does not). An
    // entry's next sibling, when it has one, is the entry at its end. Built by DrawTree for its
    // root and kept while treeVersion stands still.
    struct FlatEntry
    {
        SceneNode* node;
        std::int32_t parent;
        std::uint32_t end : 31;  // the entry after the node's subtree
        std::uint32_t draws : 1;
    };
    struct DrawList
    {
        std::uint64_t version = 0;
        std::vector<FlatEntry> entries;
    };
    static void Flatten(SceneNode* node, std::int32_t parentIndex, std::vector<FlatEntry>& out);
    // Asks for the cache lines a frame reads: the first (the object's type), the state a frame
    // reads and the start of the node type's own fields.
    void Prefetch() const;
    // RecomputeDirtyBelow along the node's own flat list (current: no child list changed since).
    void RecomputeDirtyFlat(const DrawList& list);
    // The node's own Draw signal and Draw.
    static void DrawNode(SceneNode* node);
    // Pre-order by the child lists, each list walked from the entry after the one being drawn.
    static void DrawByList(SceneNode* node);
    static void DrawChildrenFrom(SceneNode* node, std::list<SceneNode*>::iterator where);
    void MarkDirty(std::uint32_t bits)
    {
        dirtyFlags |= bits;
        ++dirtyEpoch;
        NoteDirtyBelow();
    }
    // Flags the ancestors as holding a dirty node, up to the first one already flagged.
    void NoteDirtyBelow()
    {
        for (SceneNode* node = parent; node && !node->dirtyBelow; node = node->parent)
            node->dirtyBelow = true;
    }

    std::list<SceneNode*> children;
    Tavrin::Rect<int> clipRect;
    int buttonMask = 1;

    Tavrin::Label name;
    Tavrin::Label nodeName;
    std::list<SceneNode*>::iterator listPosition;
    SceneLayoutController* controller = nullptr;
    ISceneNodeController* controllerRemoval = nullptr;
    std::unique_ptr<Extras> extras;
    std::unique_ptr<DrawList> drawList;  // made when the node is first drawn as a root
    // What a change of the local state reads, next to it and the world state.
    NodeAlignment alignment;
    int rotateHAlign = 1;
    int rotateVAlign = 1;
    int scaleHAlign = 1;
    int scaleVAlign = 1;

protected:
    NodeState localState;

private:
    // What a frame reads, last, next to the node type's own fields that its Draw reads (the
    // rest is read when something changes).
    NodeState worldState;
    SceneNode* parent = nullptr;
    std::uint32_t dirtyFlags = 0;
    bool dirtyBelow = false;  // some descendant may have dirty bits (never false while one has)
    bool drawConnected = false;  // a Draw slot was ever connected: DrawTree skips the signal until then
    bool clipEnabled = false;
    bool hitTest = false;
    mutable std::uint64_t cleanEpoch = 0;  // dirtyEpoch when the path was last found clean

    static inline std::uint64_t treeVersion = 1;
    // Moves on whenever any node gains dirty bits.
    static inline std::uint64_t dirtyEpoch = 1;
};

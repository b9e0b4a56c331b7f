/*
 * Keeps a scene tree of nodes: linking and ordering children, naming them, caching each node's
 * world state from its local state, hit testing, routing input to signals, and drawing. A local
 * setter marks dirty bits, bumps the shared dirtyEpoch and flags ancestors with dirtyBelow. A
 * world getter then recomputes from the topmost dirty ancestor that has a parent. Every child-list
 * change bumps the shared treeVersion. DrawTree flattens a root's subtree into a DrawList that
 * stays valid while that version stands, and RecomputeDirtyFlat reuses it. Capture and focus live
 * in the current mode when it is an ISceneNodeHolder.
 */
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneLookup.h"

#include "Application/Looper.h"
#include "Framework/ObjectDatabase.h"
#include "Application/ApplicationMode.h"
#include "Graphics/Drawing.h"
#include "Graphics/IImage.h"
#include "Graphics/ImageCanvas.h"

#include <cmath>
#include <typeinfo>

using namespace Tavrin;

namespace {

// The empty label and the interned "" both mean no name.
bool HasText(const Label& label)
{
    // An empty label is tested first, so its text is never read.
    return !label.IsEmpty() && label.text[0] != '\0';
}

// Null when no mode is current or the current mode does not hold nodes; the capture and focus
// calls then do nothing or answer false.
ISceneNodeHolder* CurrentSceneMode()
{
    return dynamic_cast<ISceneNodeHolder*>(GetCurrentMode());
}

// An align of 1 gives the middle and 2 gives the far edge; any other value gives 0. For example,
// size 40 gives 20 for 1 and 40 for 2.
float AlignOffset(int align, float size)
{
    if (align == 1)
        return size / 2;
    if (align == 2)
        return size;
    return 0.0f;
}

}

SceneNode::SceneNode(Label name) : name(name)
{
}

// Creates the extras only on first use, so a node that never connects a signal or gets a named
// child carries one null pointer.
SceneNode::Extras& SceneNode::More()
{
    if (!extras)
        extras = std::make_unique<Extras>();
    return *extras;
}

SceneNode::~SceneNode()
{
    // The tree version moves on first, so any flat draw list that still points at this node is
    // rebuilt before it is walked again.
    ChildrenChanged();
    // Children are only unlinked; their list iterators are left as they are and they are not
    // deleted.
    for (SceneNode* child : children)
        child->parent = nullptr;
    if (parent)
        parent->TakeOutChild(this);
}

void SceneNode::OnEvent(const Event& event)
{
    // Removal is handled before the base Object sees the event.
    if (event.name == ObjectDatabase::RemoveEventName)
        OnRemoveEvent();
    Object::OnEvent(event);
}

void SceneNode::OnRemoveEvent()
{
    // The node leaves the parent first, so the parent's list and name map stop referring to it.
    if (parent)
        RemoveFromParent();
    for (SceneNode* child : children)
    {
        // The parent pointer is cleared before the child's removal, so that if the child handles
        // its own removal now, it finds no parent and leaves this list alone while it is being
        // walked.
        child->SetParent(nullptr);
        child->RemoveSelf();
    }
    // The children are orphans now; forgetting them keeps the tree consistent while the
    // database deletes the nodes in any order.
    children.clear();
    ChildrenChanged();
    if (extras)
        extras->childNames.clear();
    if (controller)
    {
        // The controller is told once, and both pointers are then cleared, so a second remove
        // event does not call it again.
        controllerRemoval->OnNodeRemoved();
        controller = nullptr;
        controllerRemoval = nullptr;
    }
    // OnRemoved runs before the Removed signal, and both run after the node has been taken out of
    // the tree.
    OnRemoved();
    if (extras)
        extras->removed(this);
}

bool SceneNode::WantsHover()
{
    return extras && (!extras->mouseEnter.empty() || !extras->mouseLeave.empty());
}

void SceneNode::OnMouseEnter()
{
    if (extras)
        extras->mouseEnter(this);
}

void SceneNode::OnMouseLeave()
{
    if (extras)
        extras->mouseLeave(this);
}

bool SceneNode::HitTest(const Vector2<float>& point)
{
    const Rect<float>& r = GetWorldBounds();
    // Half-open: a point at x + width or y + height misses. With a rect at x 0 and width 10, x 9.9
    // hits and x 10 misses.
    return r.x <= point.x && r.y <= point.y && point.x < r.x + r.width && point.y < r.y + r.height;
}

void SceneNode::Draw(const Vector2<float>&)
{
}

MessageResult SceneNode::OnKeyDown(int key)
{
    // With no key slot connected, the key stays unhandled and can go on to another handler.
    if (!extras || extras->keyDown.empty())
        return MessageNotHandled;
    extras->keyDown(this, key);
    return MessageHandled;
}

MessageResult SceneNode::OnKeyUp(int key)
{
    if (!extras || extras->keyUp.empty())
        return MessageNotHandled;
    extras->keyUp(this, key);
    return MessageHandled;
}

MessageResult SceneNode::OnMouseMove(int, int)
{
    return MessageNotHandled;
}

MessageResult SceneNode::OnMouseButtonDown(MouseButton button, int x, int y)
{
    // buttonMask bit n enables button n. The default mask of 1 allows only button value 0.
    // FindNodeAt succeeds when any node in this subtree is hit, not only this one.
    if (extras && !extras->mouseDown.empty() && (buttonMask & (1 << int(button))) &&
        FindNodeAt(Vector2<float>(float(x), float(y))))
    {
        extras->mouseDown(this, button, x, y);
        return MessageHandled;
    }
    // A capturing node claims every press it did not handle above, even with no outside slot
    // connected.
    if (HasCapture())
    {
        if (extras)
            extras->mouseDownOutside(this, button, x, y);
        return MessageHandled;
    }
    return MessageNotHandled;
}

MessageResult SceneNode::OnMouseButtonUp(MouseButton button, int x, int y)
{
    // Release follows the same rules as press: mask, subtree hit, then the capture fallback.
    if (extras && !extras->mouseUp.empty() && (buttonMask & (1 << int(button))) &&
        FindNodeAt(Vector2<float>(float(x), float(y))))
    {
        extras->mouseUp(this, button, x, y);
        return MessageHandled;
    }
    if (HasCapture())
    {
        if (extras)
            extras->mouseUpOutside(this, button, x, y);
        return MessageHandled;
    }
    return MessageNotHandled;
}

void SceneNode::AddChild(SceneNode* child)
{
    // Adding a null child, the node itself, or a node that is already a child does nothing, so the
    // child keeps its place in the draw order.
    if (!child || child == this || child->parent == this)
        return;
    if (child->parent)
        child->RemoveFromParent();
    child->SetParent(this);
    // The stored iterator lets the child later be erased or spliced in constant time.
    child->listPosition = children.insert(children.end(), child);
    ChildrenChanged();
    if (HasText(child->nodeName))
        More().childNames.emplace(child->nodeName, child);
    OnChildAdded(child);
}

void SceneNode::AddChildNamed(SceneNode* child, Label childNodeName)
{
    if (!child)
        return;
    // The child leaves its old parent under its old name, so the old parent's map entry is found
    // and erased before the name changes. A child of this node is taken out and re-added at the
    // end.
    if (child->parent)
        child->RemoveFromParent();
    child->nodeName = childNodeName;
    AddChild(child);
}

void SceneNode::AddChildAligned(SceneNode* child, const NodeAlignment& childAlignment)
{
    AddChild(child);
    // The alignment is set after linking, so SetParent's DirtyAll does not hide it, and the new
    // bounds are flagged under the new parent.
    if (child)
        child->SetAlignment(childAlignment);
}

void SceneNode::AddChildAligned(SceneNode* child, Label childNodeName, const NodeAlignment& childAlignment)
{
    AddChildNamed(child, childNodeName);
    if (child)
        child->SetAlignment(childAlignment);
}

void SceneNode::RemoveChild(SceneNode* child)
{
    // A node that is not this node's child is ignored.
    if (!child || child->parent != this)
        return;
    child->SetParent(nullptr);
    TakeOutChild(child);
}

void SceneNode::RemoveFromParent()
{
    if (!parent)
        return;
    parent->TakeOutChild(this);
    SetParent(nullptr);
}

// Callers guarantee that the child is in this list; listPosition must be valid.
void SceneNode::TakeOutChild(SceneNode* child)
{
    if (HasText(child->nodeName) && extras)
    {
        // Only the entry that names this very child: a same-named sibling keeps its own.
        auto found = extras->childNames.find(child->nodeName);
        if (found != extras->childNames.end() && found->second == child)
            extras->childNames.erase(found);
    }
    children.erase(child->listPosition);
    ChildrenChanged();
    // The iterator is reset, so a stale position into the old list is not kept.
    child->listPosition = std::list<SceneNode*>::iterator();
    OnChildRemoved(child);
}

void SceneNode::SetParent(SceneNode* newParent)
{
    parent = newParent;
    // A new parent changes every part of the world state, so all bits are set and the epoch moves
    // on, which ends any cached clean paths.
    dirtyFlags = DirtyAll;
    ++dirtyEpoch;
    // This flags the new parent's chain. After a removal, parent is null and no ancestor is
    // flagged.
    NoteDirtyBelow();
    OnParentChanged(newParent);
}

void SceneNode::MoveInParent(std::list<SceneNode*>::iterator where)
{
    if (parent)
    {
        // A splice within one list keeps every iterator valid, so listPosition still points at
        // this node. Splicing to its own position, or to the one right after it, leaves the order
        // unchanged.
        parent->children.splice(where, parent->children, listPosition);
        parent->ChildrenChanged();
    }
}

void SceneNode::BringToFront()
{
    if (parent)
        MoveInParent(parent->children.end());
}

void SceneNode::SendToBack()
{
    if (parent)
        MoveInParent(parent->children.begin());
}

void SceneNode::MoveForward()
{
    if (!parent)
        return;
    // To move past the next sibling, the node is inserted before the sibling after that. In [A, B,
    // C], A's next is B, so A goes before C, giving [B, A, C]. A last node stays put.
    auto next = std::next(listPosition);
    if (next != parent->children.end())
        MoveInParent(std::next(next));
}

void SceneNode::MoveBackward()
{
    // The first child cannot move back. Otherwise it goes before its previous sibling.
    if (!parent || listPosition == parent->children.begin())
        return;
    MoveInParent(std::prev(listPosition));
}

void SceneNode::PlaceBefore(SceneNode* sibling)
{
    // Only siblings under the same parent are accepted; any other node is ignored.
    if (parent && sibling && sibling != this && sibling->parent == parent)
        MoveInParent(sibling->listPosition);
}

void SceneNode::PlaceAfter(SceneNode* sibling)
{
    if (parent && sibling && sibling != this && sibling->parent == parent)
        MoveInParent(std::next(sibling->listPosition));
}

const SceneNode* SceneNode::GetChild(const ObjectID& id) const
{
    // Finding an index walks the list: O(index). Negative or out-of-range indexes give null.
    if (id.which() == ObjectID::IntKind)
    {
        const int index = id.GetInt();
        if (index < 0 || index >= int(children.size()))
            return nullptr;
        auto it = children.begin();
        std::advance(it, index);
        return *it;
    }
    // Ids that are neither int nor name kind miss, and so does every name when no child was ever
    // named.
    if (!id.IsName() || !extras)
        return nullptr;
    auto found = extras->childNames.find(id.ToLabel());
    return found != extras->childNames.end() ? found->second : nullptr;
}

SceneNode* SceneNode::GetChild(const ObjectID& id)
{
    // Shares the const lookup and hands back the node without the const.
    return const_cast<SceneNode*>(static_cast<const SceneNode*>(this)->GetChild(id));
}

SceneNode* SceneNode::GetDescendant(NodePath path)
{
    return Tavrin::FindNode(this, path);
}

SceneNode* SceneNode::GetDescendant(const std::vector<ObjectID>& path)
{
    return Tavrin::FindNode(this, path);
}

SceneNode* SceneNode::GetDescendant(std::initializer_list<ObjectID> path)
{
    return Tavrin::FindNode(this, path);
}

void SceneNode::RegisterTree(ObjectDatabase* database)
{
    // Children are added before their parent, so the database holds the whole subtree once the
    // root is added.
    for (SceneNode* child : children)
        child->RegisterTree(database);
    database->Add(this);
}

void SceneNode::SetPosition(const Vector2<float>& position)
{
    localState.rect.x = position.x;
    localState.rect.y = position.y;
    MarkDirty(DirtyBounds);
}

void SceneNode::SetWidth(float width)
{
    localState.rect.width = width;
    MarkDirty(DirtyBounds);
}

void SceneNode::SetHeight(float height)
{
    localState.rect.height = height;
    MarkDirty(DirtyBounds);
}

void SceneNode::SetLocalBounds(const Rect<float>& bounds)
{
    localState.rect = bounds;
    MarkDirty(DirtyBounds);
}

void SceneNode::SetAlignment(const NodeAlignment& newAlignment)
{
    alignment = newAlignment;
    MarkDirty(DirtyBounds);
}

void SceneNode::SetAlignment(int parentHAlign, int parentVAlign, int selfHAlign, int selfVAlign)
{
    SetAlignment(NodeAlignment{parentHAlign, parentVAlign, selfHAlign, selfVAlign});
}

void SceneNode::SetVisible(bool visible)
{
    localState.visible = visible;
    MarkDirty(DirtyVisible);
}

void SceneNode::SetColor(const ColorF& color)
{
    localState.color = color;
    MarkDirty(DirtyColor);
}

void SceneNode::SetAlpha(float alpha)
{
    localState.color.a = alpha;
    MarkDirty(DirtyColor);
}

void SceneNode::SetScale(const Vector2<float>& scale)
{
    localState.scale = scale;
    MarkDirty(DirtyScale);
}

void SceneNode::SetOrientation(Angle orientation)
{
    localState.orientation = orientation;
    MarkDirty(DirtyOrientation);
}

// Rotation and scale pivots are read only when drawing, so changing them sets no dirty bit.
void SceneNode::SetRotateAlign(int h, int v)
{
    rotateHAlign = h;
    rotateVAlign = v;
}

void SceneNode::SetScaleAlign(int h, int v)
{
    scaleHAlign = h;
    scaleVAlign = v;
}

// The clip rectangle is also read only by DrawImage and marks nothing dirty.
void SceneNode::SetClipRect(bool enabled, const Rect<int>& rect)
{
    clipEnabled = enabled;
    clipRect = rect;
}

void SceneNode::Refresh(std::uint32_t bit)
{
    // A node without a parent is never examined: a root keeps its last world state.
    SceneNode* candidate = nullptr;
    // Keeps the highest dirty node on the path. Recomputing from there also updates every node
    // below it, this one included.
    for (SceneNode* node = this; node->parent; node = node->parent)
        if (node->dirtyFlags & bit)
            candidate = node;
    if (candidate)
        candidate->UpdateWorldTree();
}

[[gnu::always_inline]] inline void SceneNode::Prefetch() const
{
    const char* bytes = reinterpret_cast<const char*>(this);
    const char* state = reinterpret_cast<const char*>(&worldState);
    // These are hints only: they request the object's first line, the world state, the last byte,
    // and the two lines after the object, where a derived type's fields begin.
    __builtin_prefetch(bytes);
    __builtin_prefetch(state);
    __builtin_prefetch(bytes + sizeof(SceneNode) - 1);
    __builtin_prefetch(bytes + sizeof(SceneNode) + 63);
    __builtin_prefetch(bytes + sizeof(SceneNode) + 127);
}

void SceneNode::RefreshParts(std::uint32_t bits)
{
    // One Refresh per requested bit, from 0x01 up to 0x10, since each bit's topmost dirty node can
    // differ.
    for (std::uint32_t bit = 1; bit & DirtyAll; bit <<= 1)
        if (bits & bit)
            Refresh(bit);
}

bool SceneNode::AncestorsClean() const
{
    for (const SceneNode* node = parent; node; node = node->parent)
        if (node->dirtyFlags)
            return false;
    return true;
}

// A node whose bits and ancestors' bits are all clear already holds what a recompute would
// give (every change of a world state recomputes the subtree under it), so only the dirty
// subtrees below it are recomputed.
void SceneNode::UpdateWorldTree()
{
    // A clean node with a clean path already holds current world state, so only its flagged
    // descendants need work.
    if (dirtyFlags == 0 && AncestorsClean())
        RecomputeDirtyBelow();
    else
        RecomputeTree();
}

void SceneNode::RecomputeTree()
{
    UpdateWorldState();
    // Cleared here because every node below is recomputed in this same call.
    dirtyBelow = false;
    for (auto it = children.begin(); it != children.end();)
    {
        SceneNode* child = *it;
        // The next sibling is prefetched before recursing into the current one, so its cache lines
        // arrive while the current subtree is being done.
        if (++it != children.end())
            (*it)->Prefetch();
        child->RecomputeTree();
    }
}

void SceneNode::RecomputeDirtyBelow()
{
    if (!dirtyBelow)
        return;
    // The flat list is usable only when no child list has changed since it was built; otherwise
    // the child lists are walked.
    if (drawList && drawList->version == treeVersion)
    {
        RecomputeDirtyFlat(*drawList);
        return;
    }
    dirtyBelow = false;
    for (SceneNode* child : children)
    {
        // A dirty child recomputes its whole subtree. A clean one descends only if it is flagged
        // dirtyBelow.
        if (child->dirtyFlags)
            child->RecomputeTree();
        else
            child->RecomputeDirtyBelow();
    }
}

// A drawn root's dirty subtrees are found along its flat list, which holds every subtree in
// pre-order in one stretch of the array: clean subtrees are jumped over, and a dirty one is
// recomputed entry by entry (parents before children, as RecomputeTree would, without walking the
// child lists). A cursor some subtrees ahead asks for the nodes' flags.
void SceneNode::RecomputeDirtyFlat(const DrawList& list)
{
    dirtyBelow = false;
    const FlatEntry* entries = list.entries.data();
    const auto count = std::size_t(list.entries.size());
    constexpr int Ahead = 8;
    // The cursor hops from subtree to subtree (entry to end), prefetching each one's flags ahead
    // of the main walk.
    std::size_t cursor = 1;
    auto askAhead = [&] {
        if (cursor < count)
        {
            __builtin_prefetch(&entries[cursor].node->dirtyFlags);
            cursor = std::size_t(entries[cursor].end);
        }
    };
    // Primes up to eight subtrees ahead before the walk starts.
    for (int k = 0; k < Ahead; ++k)
        askAhead();
    for (std::size_t i = 1; i < count;)
    {
        SceneNode* node = entries[i].node;
        // A clean node with dirty descendants is cleared and entered: the next entry is its first
        // child.
        if (node->dirtyFlags == 0 && node->dirtyBelow)
        {
            node->dirtyBelow = false;
            ++i;
            continue;
        }
        const auto end = std::size_t(entries[i].end);
        // A dirty node recomputes its whole stretch in pre-order, so each parent is done before
        // its children. A clean node without dirtyBelow is skipped as a whole.
        if (node->dirtyFlags != 0)
            for (std::size_t j = i; j < end; ++j)
            {
                entries[j].node->UpdateWorldState();
                entries[j].node->dirtyBelow = false;
            }
        i = end;
        // After a skip past the cursor, prefetching starts again from the new position.
        if (cursor < i)
        {
            cursor = i;
            for (int k = 0; k < Ahead; ++k)
                askAhead();
        }
        else
            askAhead();
    }
}

void SceneNode::UpdateWorldState()
{
    float dx = 0.0f, dy = 0.0f;
    if (!parent)
    {
        // A root takes its local state unchanged, then is shifted only by its own alignment.
        worldState = localState;
    }
    else
    {
        const NodeState& p = parent->worldState;
        worldState.rect.x = localState.rect.x + p.rect.x;
        worldState.rect.y = localState.rect.y + p.rect.y;
        worldState.rect.width = localState.rect.width;
        worldState.rect.height = localState.rect.height;
        worldState.visible = localState.visible && p.visible;
        worldState.color = localState.color;
        // Only alpha is multiplied down the tree; the rest of the colour is the node's own.
        worldState.color.a = localState.color.a * p.color.a;
        worldState.scale = Vector2<float>(localState.scale.x * p.scale.x, localState.scale.y * p.scale.y);
        worldState.orientation = localState.orientation + p.orientation;
        // The parent's local size places the anchor. With a parent width of 100 and parentHAlign
        // 1, dx is 50. With selfHAlign 1 and a width of 20, the next step takes 10 away, giving
        // world x = local x + parent x + 40.
        dx += AlignOffset(alignment.parentHAlign, parent->localState.rect.width);
        dy += AlignOffset(alignment.parentVAlign, parent->localState.rect.height);
    }
    dx -= AlignOffset(alignment.selfHAlign, localState.rect.width);
    dy -= AlignOffset(alignment.selfVAlign, localState.rect.height);
    worldState.rect.x += dx;
    worldState.rect.y += dy;
    // All bits are cleared at once, since every part was recomputed.
    dirtyFlags = 0;
}

const Rect<float>& SceneNode::GetWorldBounds()
{
    Refresh(DirtyBounds);
    return worldState.rect;
}

const ColorF& SceneNode::GetWorldColor()
{
    Refresh(DirtyColor);
    return worldState.color;
}

const Vector2<float>& SceneNode::GetWorldScale()
{
    Refresh(DirtyScale);
    return worldState.scale;
}

Angle SceneNode::GetWorldOrientation()
{
    Refresh(DirtyOrientation);
    return worldState.orientation;
}

Rect<float> SceneNode::GetTreeBounds()
{
    Rect<float> bounds = GetWorldBounds();
    for (SceneNode* child : children)
        bounds = bounds.Union(child->GetTreeBounds());
    return bounds;
}

Vector2<float> SceneNode::ScreenToLocal(const Vector2<float>& point)
{
    // Adds the difference between the local and world positions. With local (10, 10) and world
    // (110, 60), the screen point (120, 70) maps to (20, 20).
    return point + (GetPosition() - GetWorldBounds().GetPosition());
}

Vector2<float> SceneNode::LocalToScreen(const Vector2<float>& point)
{
    return point + (GetWorldBounds().GetPosition() - GetPosition());
}

Vector2<int> SceneNode::ScreenToLocal(const Vector2<int>& point)
{
    const Vector2<float> d = GetPosition() - GetWorldBounds().GetPosition();
    // The float offset is truncated toward zero before it is added to an int point.
    return point + Vector2<int>(int(d.x), int(d.y));
}

Vector2<int> SceneNode::LocalToScreen(const Vector2<int>& point)
{
    const Vector2<float> d = GetWorldBounds().GetPosition() - GetPosition();
    return point + Vector2<int>(int(d.x), int(d.y));
}

bool SceneNode::IsHit(const Vector2<float>& point)
{
    return hitTest && IsWorldVisible() && HitTest(point);
}

SceneNode* SceneNode::FindNodeAt(const Vector2<float>& point)
{
    // Last children are drawn on top, so they are tested first, and a hit descendant wins over
    // this node.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (SceneNode* found = (*it)->FindNodeAt(point))
            return found;
    return IsHit(point) ? this : nullptr;
}

bool SceneNode::HasCapture()
{
    ISceneNodeHolder* mode = CurrentSceneMode();
    return mode && mode->GetCapturedNode() == this;
}

void SceneNode::SetCapture()
{
    if (ISceneNodeHolder* mode = CurrentSceneMode())
        mode->SetCapturedNode(this);
}

void SceneNode::ReleaseCapture()
{
    ISceneNodeHolder* mode = CurrentSceneMode();
    // Only the holder of the capture can release it, so a stray call does not clear another node's
    // capture.
    if (mode && mode->GetCapturedNode() == this)
        mode->SetCapturedNode(nullptr);
}

bool SceneNode::HasFocus()
{
    ISceneNodeHolder* mode = CurrentSceneMode();
    return mode && mode->GetFocusedNode() == this;
}

void SceneNode::SetFocus()
{
    if (ISceneNodeHolder* mode = CurrentSceneMode())
        mode->SetFocusedNode(this);
}

void SceneNode::ReleaseFocus()
{
    ISceneNodeHolder* mode = CurrentSceneMode();
    if (mode && mode->GetFocusedNode() == this)
        mode->SetFocusedNode(nullptr);
}

void SceneNode::DrawNode(SceneNode* node)
{
    // drawConnected is set only by ConnectDraw, which creates the extras, so extras is non-null
    // here.
    if (node->drawConnected && !node->extras->draw.empty())
        node->extras->draw(node);
    node->Draw(Vector2<float>());
}

void SceneNode::DrawByList(SceneNode* node)
{
    DrawNode(node);
    DrawChildrenFrom(node, node->children.begin());
}

void SceneNode::DrawChildrenFrom(SceneNode* node, std::list<SceneNode*>::iterator where)
{
    for (auto it = where; it != node->children.end();)
    {
        SceneNode* child = *it;
        // The iterator moves on before the child draws, so a child that removes itself while
        // drawing does not break the walk.
        ++it;
        DrawByList(child);
    }
}

void SceneNode::Flatten(SceneNode* node, std::int32_t parentIndex, std::vector<FlatEntry>& out)
{
    const auto index = out.size();
    // Derived types are assumed to draw. A plain SceneNode draws only through a connected Draw
    // slot.
    out.push_back(FlatEntry{node, parentIndex, 0, node->drawConnected || typeid(*node) != typeid(SceneNode)});
    for (SceneNode* child : node->children)
        Flatten(child, std::int32_t(index), out);
    // end is set after the children are added, so it points just past the subtree, where the next
    // sibling (if any) begins.
    out[index].end = std::uint32_t(out.size());
}

// The tree is walked as a flat array with the nodes a few entries ahead asked for early:
// between frames the nodes drop out of the cache (the frame's pixels push them out). The
// order is that of DrawByList; should a child list change during the walk, the walk goes on
// by the lists exactly as DrawByList would have from there.
void SceneNode::DrawTree(SceneNode* root)
{
    if (!root)
        return;
    if (!root->drawList)
        root->drawList = std::make_unique<DrawList>();
    DrawList& list = *root->drawList;
    // The list is rebuilt only when some child list has changed since it was last built.
    if (list.version != treeVersion)
    {
        list.entries.clear();
        Flatten(root, -1, list.entries);
        list.version = treeVersion;
    }
    constexpr std::size_t Ahead = 8;
    const std::uint64_t version = treeVersion;
    // A tree with no dirty bits in it or above it holds current world states throughout: its
    // nodes are stamped clean as they are reached, sparing each a walk up its path, until
    // anything anywhere turns dirty.
    const std::uint64_t cleanAt = root->dirtyFlags == 0 && !root->dirtyBelow && root->AncestorsClean() ? dirtyEpoch : 0;
    const FlatEntry* entries = list.entries.data();
    const std::size_t count = list.entries.size();
    for (std::size_t i = 1; i < Ahead && i < count; ++i)
        if (entries[i].draws)
            entries[i].node->Prefetch();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + Ahead < count && entries[i + Ahead].draws)
            entries[i + Ahead].node->Prefetch();
        if (!entries[i].draws)
            continue;
        SceneNode* node = entries[i].node;
        // The stamp is made only while the epoch still matches the start of the frame, so once a
        // Draw marks anything dirty, no later node is stamped clean.
        if (cleanAt == dirtyEpoch)
            node->cleanEpoch = cleanAt;
        if (node->drawConnected && !node->extras->draw.empty())
            node->extras->draw(node);
        node->Draw(Vector2<float>());
        // If a Draw changed any child list, the flat list is stale, and the rest of the frame
        // follows the live child lists.
        if (treeVersion == version)
            continue;
        // The node's own children as they are now, then at each level up the siblings from
        // the one that followed, while it is still a child there.
        DrawChildrenFrom(node, node->children.begin());
        for (std::size_t at = i; entries[at].parent >= 0; at = size_t(entries[at].parent))
        {
            const FlatEntry& entry = entries[at];
            // No following entry with the same parent means this entry is its parent's last child,
            // so that level has nothing left.
            if (entry.end >= count || entries[entry.end].parent != entry.parent)
                continue;  // the last child
            SceneNode* parentNode = entries[size_t(entry.parent)].node;
            SceneNode* next = entries[entry.end].node;
            // A sibling that was detached during the Draw is not drawn, and nor are the siblings
            // after it at that level.
            if (next->parent == parentNode)
                DrawChildrenFrom(parentNode, next->listPosition);
        }
        // Ends the frame after the list-based walk, so no node is drawn twice.
        return;
    }
}

void SceneNode::DrawImage(IImage* image, const Vector2<float>& offset, bool snap)
{
    if (!image)
        return;
    // Usually nothing on the way up is dirty and the world state is read as it is.
    const bool fresh = PathDirtyFlags() == 0;
    // When some part is dirty, only scale and orientation are refreshed first, since those decide
    // which path is taken.
    const NodeState& state = fresh ? worldState : GetWorldState(DirtyScale | DirtyOrientation);
    const Vector2<float> scale = state.scale;
    const Angle orientation = state.orientation;
    const bool scaled = scale.x != 1.0f || scale.y != 1.0f;
    const bool rotated = orientation.radians != 0.0f;
    if (scaled && rotated)
        return;  // the drawing interface cannot do both at once

    const Graphics::DrawContext& context = Graphics::GetDrawContext();
    Graphics::DrawSettings settings = context.settings;
    // Bounds are refreshed together with colour, since the rect is read from worldState below.
    settings.imageColor = (fresh ? worldState : GetWorldState(DirtyColor | DirtyBounds)).color;
    if (clipEnabled)
        settings.clipRect = clipRect;
    if (IsMirrored())
        settings.flags |= Graphics::DrawMirrorLeftRight;

    const Rect<float>& world = worldState.rect;
    Graphics::ICanvas* canvas = context.canvas ? context.canvas : Graphics::GetScreenCanvas();
    if (scaled)
    {
        const float w = localState.rect.width, h = localState.rect.height;
        auto pivot = [](int align, float size, float factor) {
            // The pivot keeps the aligned point in place. With align 1, size 40 and factor 2, the
            // offset is 20 − 40 = −20, so a rect 80 wide starts 20 to the left.
            if (align == 1)
                return size / 2 - size * factor / 2;
            if (align == 2)
                return size - size * factor;
            return 0.0f;
        };
        const float px = pivot(scaleHAlign, w, scale.x), py = pivot(scaleVAlign, h, scale.y);
        const Rect<int> rect(int(world.x + px + offset.x), int(world.y + py + offset.y), int(w * scale.x),
                             int(h * scale.y));
        Graphics::DrawStretchedImage(image, rect, settings, canvas);
        return;
    }
    float x = world.x + offset.x, y = world.y + offset.y;
    if (rotated)
    {
        // Rotation is drawn about the pivot, so the position moves to that point, and the
        // alignment passed below tells the drawing call where the pivot lies.
        x += AlignOffset(rotateHAlign, localState.rect.width);
        y += AlignOffset(rotateVAlign, localState.rect.height);
    }
    if (snap)
    {
        // Rounds half up: 3.5 becomes 4 and −2.5 becomes −2.
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
    }
    if (rotated)
    {
        settings.hAlign = rotateHAlign;
        settings.vAlign = rotateVAlign;
        Graphics::DrawRotatedImage(image, x, y, orientation, settings, canvas);
    }
    else if (Graphics::cImageCanvas* imageCanvas = Graphics::cImageCanvas::Exactly(canvas);
             imageCanvas != nullptr && settings.hAlign == 0 && settings.vAlign == 0)
    {
        imageCanvas->DrawAnyImage(image, x, y, settings);  // what DrawImage does for it, without its checks
    }
    else
    {
        Graphics::DrawImage(image, x, y, settings, canvas);
    }
}

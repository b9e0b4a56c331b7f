/*
 * Draws one customer as a figure built from the model layout. The constructor applies her look,
 * makes one slot view per clothing type, creates a drop target and wires the figure's bounds to
 * input. It connects to the customer's signals; scoped connections end those links when the view
 * goes away. State changes show the figure in her dressing room and switch off presses once she is
 * on the runway. Drops and presses route the dragged rack item into the customer and the matching
 * slot view. Each update runs the idle pose countdown and the underwear layers. OnDetach takes the
 * slot views and drop target out of the database.
 */
#include "Views/CustomerView.h"

#include "Views/CustomerViewNames.h"
#include "Views/FigureNames.h"

#include "App/ModelLookManager.h"
#include "Base/Random.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Graphics/Image.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Play/DragSource.h"
#include "Play/DressingRoom.h"
#include "Play/RackItem.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Scene/Tasks/FunctionTask.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/OnBodyItemView.h"

#include <vector>

using namespace Tavrin;

namespace {

// Holds the pending end of an idle pose; clearing it cancels that end.
const Label EndIdleChannel("EndIdleTask");
// Used on both head and hair for their path tasks, so one clear stops either movement.
const Label HeadMoveChannel("HeadMoveTask");
const char* const FigureBoundsName = FigureNames::ImageBounds;
const char* const SparkleLayerName = FigureNames::SuperModelLayer;
const char* const SparkleImageName = CustomerViewNames::SparkleImage;

// Missing data gives a zero vector, which puts head or hair at the figure's origin.
Vector2<float> Value(const char* name)
{
    const ValueHandle<Vector2<float>> value(name);
    return value ? value.GetValue() : Vector2<float>();
}

// Missing data gives 0, so a missing bob or pose time means no duration.
float CustomerValue(const char* name)
{
    const ValueHandle<float> value(name);
    return value ? value.GetValue() : 0.0f;
}

// Missing data gives an empty point list for the path task.
std::vector<Vector2<float>> Points(const char* name)
{
    const ValueHandle<std::vector<Vector2<float>>> value(name);
    return value ? value.GetValue() : std::vector<Vector2<float>>();
}

bool IsLabel(const Label& label, const char* text)
{
    return label == Label(text);
}

}

// The first idle pose is drawn at a random time between 4 and 10 seconds.
CustomerView::CustomerView(Customer* customer)
    : customer(customer),
      idleCountdown(RandomFloat(IdleMinSeconds, IdleMaxSeconds))
{
    root = Instantiate(ResourceHandle<SceneLayout>(FigureNames::Layout).Get(), nullptr);
    if (!root)
        root = new SceneNode(Label());  // no figure in the data: an empty one, never a crash
    // Stays hidden until OnEnterDressingRoom shows it.
    root->SetVisible(false);
    ApplyModelLook();
    CreateSlotViews();

    // Added to the database so it can take part in dragging; each drop on it runs OnItemDropped.
    dropTarget = new DragTarget<RackItem*>;
    GetObjectDatabase()->Add(dropTarget);
    dropTarget->ConnectDropped([this] { OnItemDropped(); });

    HookFigureInput();
    root->SetVisible(false);

    // Without a customer nothing is connected, so the figure never enters a room and stays hidden.
    if (customer)
    {
        superModelChanged = customer->ConnectSuperModelChanged([this] { OnSuperModelChanged(); });
        stateChanged = customer->ConnectStateChanged([this](Customer::State state) { OnStateChanged(state); });
        slotCleared = customer->ConnectSlotCleared([this](ClothingType slot) { OnSlotCleared(slot); });
        leftForRunway = customer->ConnectLeftForRunway([this] { RemoveSelf(); });
        takeDraggedItem = customer->ConnectTakeDraggedItem([this] { OnTakeDraggedItem(); });
    }
}

OnBodyItemView* CustomerView::GetSlotView(int slot) const
{
    // Gives null for any slot outside 0 to ClothingTypeCount - 1, so callers can pass an unchecked
    // clothing type.
    return slot >= 0 && slot < ClothingTypeCount ? slotViews[std::size_t(slot)] : nullptr;
}

void CustomerView::ApplyModelLook()
{
    // Any of these can be null when the layout lacks the node; every later use checks it first.
    body = FindNode<AnimatedSpriteNode>(root, ModelBodyPath);
    head = FindNode<StaticSpriteNode>(root, ModelHeadPath);
    hair = FindNode<StaticSpriteNode>(root, ModelHairPath);
    hairBehind = FindNode<StaticSpriteNode>(root, ModelHairBehindPath);
    face = FindNode<StaticSpriteNode>(root, ModelFacePath);
    if (!customer)
        return;
    const ModelLook look = customer->GetModelLook();
    if (hair)
        hair->SetImageFromListResource(Label(ModelHairListName), look.hair);
    // Only hair with a back layer changes that image; other hair keeps the layout's picture.
    if (hairBehind && ModelLookManager::Instance().HasHairBackLayer(look.hair))
        hairBehind->SetImageFromListResource(Label(ModelHairBackLayerListName), look.hair);
    if (face)
        face->SetImageFromListResource(Label(ModelFaceListName), look.face);
    if (head)
        head->SetImageFromListResource(Label(ModelHeadListName), look.head);
    // The head index also picks the skin; one past the four tones keeps the layout's own.
    if (body && look.head >= 0 && look.head < SkinToneCount)
        body->SetSpriteType(SkinToneSpriteTypeNames[look.head]);
}

void CustomerView::CreateSlotViews()
{
    // All slot views share the figure's root and the customer.
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
        slotViews[std::size_t(slot)] = new OnBodyItemView(slot, root, customer);
    for (OnBodyItemView* view : slotViews)
        GetObjectDatabase()->Add(view);
}

void CustomerView::HookFigureInput()
{
    // A layout without the bounds node gets no figure input at all: no press, enter or leave.
    SceneNode* bounds = root->GetChild(ObjectID(FigureBoundsName));
    if (!bounds)
        return;
    // Beneath everything: the layout puts it on top, where it would take every press, also the
    // ones on the worn items' press rectangles.
    bounds->SendToBack();
    bounds->SetHitTest(true);
    bounds->ConnectMouseDown([this](SceneNode*, MouseButton, int, int) { OnFigureMouseDown(); });
    bounds->ConnectMouseEnter([this](SceneNode*) { OnFigureMouseEnter(); });
    bounds->ConnectMouseLeave([this](SceneNode*) { OnFigureMouseLeave(); });
}

// True as soon as any slot view holds an item; a null view counts as empty.
bool CustomerView::WearsAnything() const
{
    for (OnBodyItemView* view : slotViews)
        if (view && view->HasItem())
            return true;
    return false;
}

void CustomerView::OnUpdate(float dt)
{
    // The idle countdown runs only while she wears nothing. Example: at 60 steps a second, each
    // step takes about 0.017 off, and reaching 0 plays StartIdle and draws a new 4 to 10 second
    // wait.
    if (!WearsAnything())
    {
        idleCountdown -= dt;
        if (idleCountdown <= 0.0f)
        {
            PlayAnimation(Label("StartIdle"));
            idleCountdown = RandomFloat(IdleMinSeconds, IdleMaxSeconds);
        }
    }
    // Underwear shows only during the Normal and StartNormal animations; in every other animation
    // both layers are hidden each step.
    if (body && (body->IsAnimationPlaying("Normal") || body->IsAnimationPlaying("StartNormal")))
        UpdateUnderwear();
    else
        for (const ObjectID* path : {ModelUnderwearBottomPath, ModelUnderwearTopPath})
            if (SceneNode* layer = FindNode(root, path))
                layer->SetVisible(false);
}

void CustomerView::UpdateUnderwear()
{
    SceneNode* bottom = FindNode(root, ModelUnderwearBottomPath);
    SceneNode* top = FindNode(root, ModelUnderwearTopPath);
    // A suit hides both layers. With no customer, both stay shown.
    const bool suit = customer && customer->GetWornItem(ClothingSuit);
    if (top)
        top->SetVisible(!(suit || (customer && customer->GetWornItem(ClothingTop))));
    if (bottom)
        bottom->SetVisible(!(suit || (customer && customer->GetWornItem(ClothingBottom))));
}

void CustomerView::PlayAnimation(Label name)
{
    // Every name restarts the body animation, even names that get no head or hair handling below.
    if (body)
        body->PlayAnimation(name, true);
    // These reset the pose: the pending EndIdle is dropped and head and hair snap back to their
    // base positions.
    if (IsLabel(name, "Normal") || IsLabel(name, "Enter"))
    {
        ClearChannel(EndIdleChannel);
        if (head)
        {
            head->ClearChannel(HeadMoveChannel);
            head->SetPosition(Value(CustomerViewNames::HeadBase));
        }
        if (hairBehind)
        {
            hairBehind->ClearChannel(HeadMoveChannel);
            hairBehind->SetPosition(Value(CustomerViewNames::HairBackBase));
        }
        return;
    }
    const bool start = IsLabel(name, "StartIdle");
    // Any other name only changes the body.
    if (!start && !IsLabel(name, "EndIdle"))
        return;
    // Head and hair share one duration, so their paths run in step.
    const float time = CustomerValue(CustomerViewNames::HeadBobTime);
    if (head)
        head->SetChannelTask(HeadMoveChannel, new NodeCatmullRomPathTask(Points(start ? CustomerViewNames::StartIdleHead
                                                                                      : CustomerViewNames::EndIdleHead),
                                                                         time));
    if (hairBehind)
        hairBehind->SetChannelTask(
            HeadMoveChannel,
            new NodeCatmullRomPathTask(
                Points(start ? CustomerViewNames::StartIdleHair : CustomerViewNames::EndIdleHair), time));
    // Only StartIdle schedules EndIdle, after "modelIdlePoseTime" seconds. EndIdle schedules
    // nothing, so each countdown gives a single pose.
    if (start)
    {
        auto* endIdle = new SerialTask(new TimedTask(CustomerValue(CustomerViewNames::IdlePoseTime)));
        endIdle->Add(new SimpleFunctionTask<CustomerView>(
            [](CustomerView* view, float) { view->PlayAnimation(Label("EndIdle")); }));
        SetChannelTask(EndIdleChannel, endIdle);
    }
}

void CustomerView::OnStateChanged(int state)
{
    // States other than these three are ignored.
    switch (state)
    {
    case Customer::Dressing: OnEnterDressingRoom(); break;
    case Customer::Dressed: OnOutfitComplete(); break;
    case Customer::OnRunway: OnLeaveForRunway(); break;
    default: break;
    }
}

void CustomerView::OnEnterDressingRoom()
{
    // Placed at (0, 0) before hanging under the room's attach node. With no room or attach node it
    // is shown where it already is.
    root->SetVisible(true);
    root->SetPosition(0.0f, 0.0f);
    DressingRoom* room = customer ? customer->GetDressingRoom() : nullptr;
    if (SceneNode* attach = room ? room->GetCharacterAttachNode() : nullptr)
        attach->AddChild(root);
    // Enter plays only on her first arrival in a room.
    if (!entered)
    {
        PlayAnimation(Label("Enter"));
        entered = true;
    }
}

void CustomerView::OnOutfitComplete()
{
    // Once she is dressed, both underwear layers are hidden.
    for (const ObjectID* path : {ModelUnderwearBottomPath, ModelUnderwearTopPath})
        if (SceneNode* layer = FindNode(root, path))
            layer->SetVisible(false);
}

void CustomerView::OnLeaveForRunway()
{
    // Presses on her no longer reach OnFigureMouseDown once she is on the runway.
    if (SceneNode* bounds = root->GetChild(ObjectID(FigureBoundsName)))
        bounds->SetHitTest(false);
}

void CustomerView::OnSlotCleared(int slot)
{
    // The slot view is emptied before the underwear is redone, so the uncovered layer shows again.
    if (OnBodyItemView* view = GetSlotView(slot))
        view->SetItem(nullptr);
    UpdateUnderwear();
}

void CustomerView::OnSuperModelChanged()
{
    SceneNode* layer = root->GetChild(ObjectID(SparkleLayerName));
    // The sparkle is made once: it needs the super-model layer, and later signals are ignored once
    // it exists.
    if (!layer || sparkles)
        return;
    // The emitter follows the body node's shape.
    auto* emitter = new ConformingParticleSystemNode(body, ResourceHandle<Image>(SparkleImageName).Get(),
                                                     ColorF(1.0f, 1.0f, 0.6f, 1.0f), ColorF(1.0f, 1.0f, 1.0f, 0.7f),
                                                     0.8f, 0.5f, 50.0f, Angle(0.0f));
    emitter->SetEmissionRate(50.0f);
    emitter->SetAcceleration(Angle::FromDegrees(90.0f), 10.0f);
    emitter->SetDirection(Angle::FromDegrees(-90.0f));
    emitter->SetLifetime(1.25f);
    emitter->SetSpeedRange(50.0f, 50.0f);
    emitter->SetSpread(Angle::FromDegrees(45.0f));
    GetObjectDatabase()->Add(emitter);
    layer->AddChild(emitter);
    sparkles = emitter;
}

// The GetMatching power-up has started the drag of the item she is to wear: she takes it at
// once. Her target is let go afterwards, so that a later put-back never lands on her.
void CustomerView::OnTakeDraggedItem()
{
    DropCarriedItemOnHer();
}

void CustomerView::DropCarriedItemOnHer()
{
    DragSource<RackItem*>* source = GetCurrentDragSource<RackItem*>();
    if (!source || !dropTarget)
        return;
    // She is made the current target first so the drop lands on her and not on whatever target was
    // current.
    dropTarget->MakeCurrent();
    source->Drop();
    if (dropTarget)
        dropTarget->ReleaseTarget();
}

void CustomerView::OnItemDropped()
{
    // Taking the item is what OnItemDropped works on; with no item or no customer it does nothing.
    RackItem* item = dropTarget ? dropTarget->TakeDroppedItem() : nullptr;
    if (!item || !customer)
        return;
    item->AnnounceDroppedOff();
    customer->AddItem(item);
    // A clothing item fills the slot view for its type; the view is left alone if the type has no
    // slot.
    if (ClothingItem* clothing = item->GetClothingItem())
        if (OnBodyItemView* view = GetSlotView(clothing->GetClothingType()))
            view->SetItem(item);
    // Normal cancels any idle pose in progress.
    PlayAnimation(Label("Normal"));
    UpdateUnderwear();
}

// A press on her means "put it on her", whether or not the pointer's arrival has been seen yet.
// Her target is let go after the drop: a pointer that leaves before its arrival was seen never
// sends the leave that would, and a later put-back must not land on her.
void CustomerView::OnFigureMouseDown()
{
    // Ignored with no customer, and in the runway state or any later one in the customer's state
    // order.
    if (!customer || customer->GetState() >= Customer::OnRunway)
        return;
    DropCarriedItemOnHer();
}

void CustomerView::OnFigureMouseEnter()
{
    // She becomes the target only while a rack item is being dragged.
    if (dropTarget && GetCurrentDragSource<RackItem*>())
        dropTarget->MakeCurrent();
}

void CustomerView::OnFigureMouseLeave()
{
    if (dropTarget)
        dropTarget->ReleaseTarget();
}

void CustomerView::OnDetach()
{
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
        return;
    // Only views still registered are removed, and every pointer is nulled, so a second detach
    // removes nothing.
    for (OnBodyItemView*& view : slotViews)
    {
        if (view && database->Find(view->GetKey()))
            database->Remove(view->GetKey());
        view = nullptr;
    }
    if (dropTarget && database->Find(dropTarget->GetKey()))
        database->Remove(dropTarget->GetKey());
    dropTarget = nullptr;
}

/*
 * Shows one rack: its layout is built in the playfield holder for its shape, or the wide holder
 * when the rack is alone and a wide layout exists. New items get a view that waits off-screen in
 * pendingViews. OnUpdate moves at most one view per frame into the next free slot, and Relayout
 * glides every placed view to its slot. A shuffle sends a sparkle round each matching item's
 * outline, and the rack's ShuffleType runs as the view's last queued task.
 */
#include "Views/RackView.h"

#include "Views/RackNames.h"

#include "Views/GamePlayfieldNames.h"

#include "App/SharedNames.h"

#include "App/GameConstants.h"
#include "App/TutorialManager.h"
#include "App/TutorialPoints.h"
#include "Framework/CuePoint.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SelfDestructTask.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Graphics/Image.h"
#include "Play/ClothingItem.h"
#include "Play/Rack.h"
#include "Play/RackItem.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Scene/Tasks/FunctionTask.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/RackItemView.h"

#include <algorithm>
#include <string>

using namespace Tavrin;

namespace {

// Where queued views sit until they take a slot.
const float OffScreen = -900.0f;
const float ShowDelay = 0.5f;
const float GlideTime = 0.5f;
const char* const GlideChannel = "RackGlide";

}

RackView::RackView(Rack* rack, SceneNode* playfield, bool alone) : HeldObject<RackView>(true), rack(rack)
{
    UseRackItemDraggedViews();
    const int kind = rack ? rack->GetKind() : -1;
    // An invalid shape, or no rack, leaves the view with no layout, no slots and no signal
    // hookups.
    if (kind < 0 || kind >= RackShapeCount)
        return;
    const std::string& kindName = RackShapeNames[kind];
    SceneNode* holder =
        playfield ? playfield->GetChild(ObjectID((GamePlayfieldNames::RackHolder + kindName).c_str())) : nullptr;
    ResourceHandle<SceneLayout> layout{Label(RackNames::LayoutPrefix + kindName)};
    // The wide layout replaces the normal one only when both the wide holder and the wide layout
    // exist; the normal holder is then hidden.
    if (alone && playfield)
    {
        SceneNode* wideHolder = playfield->GetChild(
            ObjectID((GamePlayfieldNames::RackHolder + kindName + GamePlayfieldNames::WideHolder).c_str()));
        ResourceHandle<SceneLayout> wideLayout{Label(RackNames::LayoutPrefix + kindName + RackNames::WideSuffix)};
        if (wideHolder && wideLayout)
        {
            if (holder)
                holder->SetVisible(false);
            holder = wideHolder;
            layout = wideLayout;
        }
    }
    if (holder)
    {
        rootNode = InstantiateInMode(layout.Get(), GetObjectDatabase(), holder);
        // The holder is shown only when the rack has a distribution.
        holder->SetVisible(rack->HasDistribution());
    }
    ReadSlots();
    connections.emplace_back(rack->ConnectItemAdded([this](RackItem* item) { OnItemAdded(item); }));
    connections.emplace_back(
        rack->ConnectShuffle([this](int type, Vector2<float> start) { OnShuffleRequested(type, start); }));
}

RackView::~RackView() = default;

// Slots follow the children's order in the layout's "slots" node.
void RackView::ReadSlots()
{
    SceneNode* slots = rootNode ? rootNode->GetChild(ObjectID(RackNames::Slots)) : nullptr;
    if (!slots)
        return;
    for (SceneNode* marker : slots->GetChildren())
        slotPositions.push_back(marker->GetPosition());
    // The slots node's scale is the size the items hang at, against the usual half size.
    itemScale = RackPictures::Scale * slots->GetScale().x;
}

void RackView::OnItemAdded(RackItem* item)
{
    // Without a layout, added items get no view.
    if (!rootNode)
        return;
    auto* view = new RackItemView(item, false);
    view->SetPictureScale(itemScale);
    pendingViews.push_back(view);
    // Attached off-screen and sent behind its siblings until PlaceNextPending gives it a slot.
    view->GetRootNode()->SetPosition(OffScreen, OffScreen);
    view->Attach(rootNode);
    view->GetRootNode()->SendToBack();
    // Linked at once, so that a view whose item leaves before it is placed leaves the queue too;
    // the link goes when the view leaves.
    viewLinks[view] = view->ConnectDetached([this](SceneLayoutController* detached) { OnViewDetached(detached); });
}

void RackView::OnUpdate(float dt)
{
    (void)dt;
    // One pending view per frame, and only while a slot is free.
    if (!pendingViews.empty() && placedViews.size() < slotPositions.size())
        PlaceNextPending();
}

void RackView::PlaceNextPending()
{
    RackItemView* view = pendingViews.front();
    pendingViews.pop_front();
    placedViews.push_back(view);
    SceneNode* node = view->GetRootNode();
    // The new view takes the slot after the last placed one, indexed by the size after the push.
    node->SetPosition(slotPositions[placedViews.size() - 1]);
    // Shown half a second after it takes its slot.
    node->SetVisible(false);
    node->AddTask(new TimedTask(ShowDelay));
    node->AddTask(new NodeVisibleTask(true));
    ClothingItem* clothing = view->GetItem() ? view->GetItem()->GetClothingItem() : nullptr;
    const int type = clothing ? clothing->GetClothingType() : 0;
    // The suits' and the accessories' bubbles point at the new piece in its slot, beside it.
    SceneNode* piece = view->GetItemSprite() ? view->GetItemSprite() : node;
    if (type == ClothingSuit)
        TutorialManager::Instance().QueueTutorial(TutorialSuits, TutorialPointBeside(piece->GetWorldBounds()));
    else if (IsAccessoryType(type))
        TutorialManager::Instance().QueueTutorial(TutorialAccessories, TutorialPointBeside(piece->GetWorldBounds()));
    // Only views that were moved by a removal actually travel.
    Relayout();
}

void RackView::OnViewDetached(SceneLayoutController* view)
{
    viewLinks.erase(view);
    auto placed = std::find(placedViews.begin(), placedViews.end(), view);
    if (placed != placedViews.end())
    {
        placedViews.erase(placed);
        Relayout();
        return;
    }
    auto pending = std::find(pendingViews.begin(), pendingViews.end(), view);
    if (pending != pendingViews.end())
        pendingViews.erase(pending);
}

void RackView::Relayout()
{
    // On a channel of its own, so a new glide replaces one under way instead of waiting for it.
    const size_t count = std::min(placedViews.size(), slotPositions.size());
    for (size_t i = 0; i < count; ++i)
        placedViews[i]->GetRootNode()->SetChannelTask(Label(GlideChannel),
                                                      new NodeLocationTask(slotPositions[i], GlideTime));
}

bool RackView::IsSettled() const
{
    // The shuffle's sparkles are the view's own tasks.
    if (HasTasks() || (!pendingViews.empty() && placedViews.size() < slotPositions.size()))
        return false;
    for (RackItemView* view : placedViews)
    {
        const SceneNode* node = view->GetRootNode();
        if (node && (node->HasTasks() || node->HasChannelTasks(Label(GlideChannel))))
            return false;
    }
    return true;
}

void RackView::OnShuffleRequested(int type, Vector2<float> start)
{
    ObjectDatabase* database = GetObjectDatabase();
    SceneNode* layer = FindNode(GameFXLayerPath);
    ResourceHandle<Image> image(SharedNames::ParticleImage);
    const float flight = ValueHandle<float>(RackNames::ShuffleTime).GetValue();
    for (RackItemView* view : placedViews)
    {
        ClothingItem* clothing = view->GetItem() ? view->GetItem()->GetClothingItem() : nullptr;
        // Only placed views of the shuffled type get a sparkle, and none without the FX layer.
        if (!clothing || clothing->GetClothingType() != type || !layer)
            continue;
        // A clear 20 × 20 rect, added as the sparkle's child and handed to the particle system.
        auto* area = new RectNode(20.0f, 20.0f, false);
        area->SetColor(ColorF(0.0f, 0.0f, 0.0f, 0.0f));
        database->Add(area);
        auto* sparkle =
            new ConformingParticleSystemNode(area, image.Get(), ColorF(1.0f, 0.69f, 1.0f, 1.0f),
                                             ColorF(1.0f, 1.0f, 1.0f, 1.0f), 0.5f, 0.2f, 100.0f, Angle(0.0f));
        sparkle->SetEmissionRate(80.0f);
        sparkle->SetSpeedRange(0.0f, 0.0f);
        sparkle->SetAcceleration(Angle::FromDegrees(90.0f), 100.0f);
        sparkle->SetLifetime(0.75f);
        database->Add(sparkle);
        sparkle->AddChild(area);
        layer->AddChild(sparkle);
        const std::array<Vector2<float>, 6> outline = view->GetOutlinePath();
        // Each sparkle starts at the shuffle's point, travels the item's outline over ShuffleTime,
        // signals its cue point and then destroys itself.
        sparkle->SetPosition(start);
        CuePoint* arrival = CuePoint::Create();
        sparkle->AddTask(
            new NodeCatmullRomPathTask(std::vector<Vector2<float>>(outline.begin(), outline.end()), flight));
        sparkle->AddTask(new CuePointTask(arrival));
        sparkle->AddTask(new SelfDestructTask);
        // The view queues a wait for each sparkle's arrival, so the shuffle below comes after
        // them. With no matching items, it runs with no wait.
        AddTask(new CuePointTask(arrival));
    }
    // The rack pointer is copied into the task, which shuffles it only when it is non-null.
    Rack* shuffled = rack;
    AddTask(new SimpleFunctionTask<RackView>([shuffled, type](RackView*, float) {
        if (shuffled)
            shuffled->ShuffleType(type);
    }));
}

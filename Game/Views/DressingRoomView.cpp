/*
 * Builds one booth from its layout under the room's node, looks up its named children, and follows
 * the room's occupancy, style, readiness, style-choice and warning signals and the level's
 * style-chain signal. Each handler changes only view nodes; the go button, the power-up target and
 * the style pop-ups are the only paths back into the room, the level or the power-up manager.
 * SetBackgroundState is the one place the booth animation is chosen, folding in the chaining and
 * warning flags the handlers keep. OnStyleChanged rebuilds the placard and then re-runs the chain
 * check, so the glow always follows the latest style. The connections are scoped_connection
 * objects and disconnect when the view is destroyed.
 */
#include "Views/DressingRoomView.h"

#include "Views/DressingRoomViewNames.h"

#include "App/GameConstants.h"
#include "App/GameProgress.h"
#include "App/TutorialManager.h"
#include "App/TutorialPoints.h"
#include "Base/Utf8.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SelfDestructTask.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/PowerUpManager.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Scene/Tasks/FunctionTask.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Scene/Tree/SceneLookup.h"

#include <algorithm>

using namespace Tavrin;

namespace {

// Indexed by BackgroundState, so the order must stay Normal, Empty, Chaining, Warning;
// SetBackgroundState clamps the index before use.
const char* const BackgroundAnimations[] = {"Normal", "Empty", "Chaining", "Warning"};
const char* const PowerUpIconList = DressingRoomViewNames::PowerUpIcons;

const float StyleTextOffset = 30.0f;  // past the power-up icon
// The clip is a square of this many pixels from the info box's corner; the text starts
// StyleTextSlide pixels left of its home and moves back over StyleTextSlideTime seconds.
const float StyleTextClip = 200.0f;
const float StyleTextSlide = 200.0f;
const float StyleTextSlideTime = 1.0f;
// Each blink shows, waits, hides, waits and shows again, so three blinks take 3 s before the
// sparkles start.
const float GlowBlinkTime = 0.5f;
const int GlowBlinks = 3;
// Vertical gap between stacked Swap Style pop-ups: three styles sit at offsets 0, 30 and 60.
const float PopupSpacing = 30.0f;

// A function task run on a node of the view's tree, calling back into the view.
Task* CallView(const boost::function<void()>& call)
{
    // The lambda captures the function by value, so it lives as long as the task; the object and
    // time arguments are ignored.
    return new SimpleFunctionTask<Object>([call](Object*, float) { call(); });
}

// A hidden outline rectangle in the database: the shape a sparkle emitter follows.
RectNode* SparkleArea(float width, float height)
{
    auto* area = new RectNode(width, height, false);
    area->SetVisible(false);
    GetObjectDatabase()->Add(area);
    return area;
}

}

DressingRoomView::DressingRoomView(DressingRoom* room, SceneNode* parent)
    : HeldObject<DressingRoomView>(true),
      room(room)
{
    // If instantiation fails, root stays null and Child returns null for every name, so each node
    // below is null and every later use checks for that.
    root = InstantiateInMode(ResourceHandle<SceneLayout>(DressingRoomViewNames::Layout).Get(), GetObjectDatabase(),
                             parent);
    // dynamic_cast gives null when the node has another type, which the handlers treat like a
    // missing node.
    background = dynamic_cast<AnimatedSpriteNode*>(Child(DressingRoomViewNames::Background));
    goButton = dynamic_cast<ButtonNode*>(Child(DressingRoomViewNames::GoButton));
    infoBox = Child(DressingRoomViewNames::InfoBox);
    powerUpIcon = dynamic_cast<StaticSpriteNode*>(Child(DressingRoomViewNames::PowerUpIcon));
    withPowerUpText = dynamic_cast<StyledTextSpriteNode*>(Child(DressingRoomViewNames::WithPowerUpText));
    noPowerUpText = dynamic_cast<StyledTextSpriteNode*>(Child(DressingRoomViewNames::NoPowerUpText));
    // The glow is a child of the style chain node, not of the root.
    if (SceneNode* chain = Child(DressingRoomViewNames::StyleChain))
        glow = chain->GetChild(ObjectID(DressingRoomViewNames::StyleChainGlow));
    // Homes are read before any slide moves the texts, so every later slide restarts from the
    // layout's place.
    if (withPowerUpText)
        withPowerUpHome = withPowerUpText->GetPosition();
    if (noPowerUpText)
        noPowerUpHome = noPowerUpText->GetPosition();

    if (infoBox)
    {
        // OnStyleChanged turns hit-testing off again until a non-empty style is shown.
        infoBox->SetHitTest(true);
        connections.emplace_back(
            infoBox->ConnectMouseDown([this](SceneNode*, MouseButton, int, int) { OnInfoClicked(); }));
    }
    if (GameLevel* level = GetGameLevel())
        styleChainConnection = level->ConnectStyleChainChanged([this](Label style) { OnStyleChainChanged(style); });
    if (goButton)
        connections.emplace_back(goButton->ConnectClicked([this](ButtonNode*) {
            // The button is enabled only while the room is ready; an empty room sends nobody.
            if (this->room && this->room->GetOccupant())
                this->room->SendOccupantToRunway();
        }));
    if (room)
    {
        connections.emplace_back(room->ConnectOccupancyChanged([this](bool on) { OnOccupancyChanged(on); }));
        connections.emplace_back(room->ConnectStyleChanged([this] { OnStyleChanged(); }));
        connections.emplace_back(room->ConnectReadyChanged([this](bool ready) { OnReadyChanged(ready); }));
        connections.emplace_back(room->ConnectStyleChoiceRequested([this] { OnStyleChoiceRequested(); }));
        room->SetCharacterAttachNode(Child(DressingRoomViewNames::CharacterAttach));
        connections.emplace_back(room->ConnectWarningChanged([this](bool on) { OnWarningChanged(on); }));
    }
    // The room may be empty for good (fewer models than rooms): no go until she is ready.
    OnReadyChanged(false);
    // Without a room or an occupant this resolves to Empty.
    SetBackgroundState(BackgroundNormal);
}

DressingRoomView::~DressingRoomView() = default;

SceneNode* DressingRoomView::Child(const char* name) const
{
    return root ? root->GetChild(ObjectID(name)) : nullptr;
}

Vector2<float> DressingRoomView::TutorialPoint()
{
    // Without a root the tutorial gets the zero vector.
    return root ? TutorialPointAt(root->GetWorldBounds()) : Vector2<float>();
}

void DressingRoomView::SetBackgroundState(int state)
{
    // Precedence, traced: Normal with chaining set gives Chaining; an empty room gives Empty;
    // Warning overrides both, even an empty room.
    if (!room || !room->GetOccupant())
        state = BackgroundEmpty;
    // Only a Normal request is upgraded, so an explicit Empty request stays Empty while chaining.
    if (state == BackgroundNormal && chaining)
        state = BackgroundChaining;
    if (warning)
        state = BackgroundWarning;
    // Clamping comes after the other rules: a request of 7 with no warning becomes Normal, not
    // Chaining, and the array index stays 0 to 3.
    if (state < BackgroundNormal || state > BackgroundWarning)
        state = BackgroundNormal;
    backgroundState = state;
    if (background)
        background->PlayAnimation(Label(BackgroundAnimations[state]), false);
}

void DressingRoomView::OnOccupancyChanged(bool hasOccupant)
{
    SetBackgroundState(hasOccupant ? BackgroundNormal : BackgroundEmpty);
    // Any change of occupant disables go; only the room's ReadyChanged(true) enables it again.
    OnReadyChanged(false);
    if (powerUpIcon)
        powerUpIcon->SetImage(static_cast<IImage*>(nullptr));
}

void DressingRoomView::OnReadyChanged(bool ready)
{
    if (goButton)
        goButton->SetEnabled(ready);
}

void DressingRoomView::OnWarningChanged(bool on)
{
    // The level sets the warning on every step while time runs low: the tutorial is asked for
    // when it comes on, not again on each step.
    const bool comesOn = on && !warning;
    warning = on;
    if (on)
    {
        SetBackgroundState(BackgroundWarning);
        if (comesOn)
            TutorialManager::Instance().QueueTutorial(TutorialWarningTimer, TutorialPoint());
    }
    else
        SetBackgroundState(BackgroundNormal);
}

void DressingRoomView::OnStyleChanged()
{
    const StyleEntry entry = room ? room->GetStyleEntry() : StyleEntry();
    if (infoBox)
        infoBox->SetHitTest(false);
    // Both texts are hidden; only the one picked below can be shown again.
    for (StyledTextSpriteNode* text : {withPowerUpText, noPowerUpText})
        if (text)
            text->SetVisible(false);

    if (powerUpIcon)
    {
        auto* icons = ResourceHandle<ImageList>(PowerUpIconList).Get();
        // The icon index is checked against the list's count; anything outside it clears the icon.
        if (icons && entry.powerUp >= 0 && entry.powerUp < icons->GetCount())
            powerUpIcon->SetImageFromList(icons, entry.powerUp);
        else
            powerUpIcon->SetImage(static_cast<IImage*>(nullptr));
    }

    // Any value other than -1, even one with no icon, picks the with-power-up text.
    const bool withPowerUp = entry.powerUp != -1;
    StyledTextSpriteNode* text = withPowerUp ? withPowerUpText : noPowerUpText;
    if (text)
    {
        const Vector2<float> home = withPowerUp ? withPowerUpHome : noPowerUpHome;
        const float offset = withPowerUp ? StyleTextOffset : 0.0f;
        if (infoBox)
        {
            const Vector2<float> corner = infoBox->GetWorldBounds().GetPosition();
            // For example, an info box corner at (400, 120) with a power-up gives the clip
            // rectangle (430, 120, 200, 200).
            text->SetClipRect(true,
                              Rect<int>(int(corner.x + offset), int(corner.y), int(StyleTextClip), int(StyleTextClip)));
        }
        // An earlier slide still running would leave the text short of its place.
        text->ClearTasks();
        // Resetting to home first means an empty style leaves the text at rest instead of
        // mid-slide.
        text->SetPosition(home);
        std::wstring name;
        // A style counts only if its label is non-empty and its text has at least one character.
        if (!entry.style.IsEmpty() && entry.style.GetText()[0] != '\0')
        {
            text->SetVisible(true);
            name = Utf8ToWide(entry.style.GetText());
            if (infoBox)
                infoBox->SetHitTest(true);
            // The text starts 200 px left of home and the location task brings it back in 1 s;
            // IsSettled reports false until then.
            text->SetPosition(home - Vector2<float>(StyleTextSlide, 0.0f));
            text->AddTask(new NodeLocationTask(home, StyleTextSlideTime));
        }
        // An empty name clears any earlier text.
        text->SetText(name);
    }
    // The placard's style may now match or stop matching the chain, so the chain state is
    // re-checked.
    if (GameLevel* level = GetGameLevel())
        OnStyleChainChanged(level->GetStyleChainStyle());
    else
        OnStyleChainChanged(Label());
}

void DressingRoomView::OnStyleChainChanged(Label chainStyle)
{
    const Label style = room ? room->GetStyleEntry().style : Label();
    // A match needs a non-empty style equal to the chain's style; two empty labels never match.
    const bool matches = !style.IsEmpty() && style.GetText()[0] != '\0' && style == chainStyle;
    if (matches)
    {
        // The glow plays once per match: playing disarms it, and only a non-matching call re-arms
        // it, so repeated style updates with the same style do not replay it.
        if (!chainGlowArmed)
            return;
        // Set before SetBackgroundState so that the Normal request resolves to Chaining.
        chaining = true;
        SetBackgroundState(BackgroundNormal);
        if (glow)
        {
            for (int blink = 0; blink < GlowBlinks; ++blink)
            {
                glow->AddTask(new NodeVisibleTask(true));
                glow->AddTask(new TimedTask(GlowBlinkTime));
                glow->AddTask(new NodeVisibleTask(false));
                glow->AddTask(new TimedTask(GlowBlinkTime));
                glow->AddTask(new NodeVisibleTask(true));
            }
            // Queued after the blinks, so the sparkles and the tutorial come after the glow
            // finishes.
            glow->AddTask(CallView([this] { StartChainSparkles(); }));
            // The point is taken now and captured by value, so the tutorial uses the booth's
            // position at the moment of the match.
            const Vector2<float> point = TutorialPoint();
            glow->AddTask(CallView([point] { TutorialManager::Instance().QueueTutorial(TutorialStyleChain, point); }));
        }
        chainGlowArmed = false;
        return;
    }
    chaining = false;
    SetBackgroundState(BackgroundNormal);
    if (glow)
    {
        // Clearing the glow's tasks also drops any sparkle or tutorial calls still queued.
        glow->ClearTasks();
        glow->SetVisible(false);
    }
    if (chainSparkles)
    {
        // The emitter is removed only if the database still holds its key; the pointer is dropped
        // either way.
        if (ObjectDatabase* database = GetObjectDatabase())
            if (database->Find(chainSparkles->GetKey()))
                database->Remove(chainSparkles->GetKey());
        chainSparkles = nullptr;
    }
    chainGlowArmed = true;
}

void DressingRoomView::StartChainSparkles()
{
    SceneNode* attach = nullptr;
    if (SceneNode* chain = Child(DressingRoomViewNames::StyleChain))
        attach = chain->GetChild(ObjectID(DressingRoomViewNames::SparkleAttach));
    ObjectDatabase* database = GetObjectDatabase();
    // An existing emitter returns early, so a second call never adds a second one.
    if (!attach || !database || chainSparkles)
        return;
    auto* emitter = new ConformingParticleSystemNode(glow, ResourceHandle<Image>(PowerUpParticleImageName).Get(),
                                                     ColorF(1.0f, 1.0f, 1.0f, 1.0f), ColorF(1.0f, 1.0f, 1.0f, 0.5f),
                                                     0.5f, 0.2f, 100.0f, Angle(0.0f));
    emitter->SetEmissionRate(40.0f);
    // Zero speed with a 0.5 s lifetime keeps each particle where it was emitted, along the area's
    // outline.
    emitter->SetSpeedRange(0.0f, 0.0f);
    emitter->SetLifetime(0.5f);
    // Kept so OnStyleChainChanged can remove it by key.
    chainSparkles = emitter;
    database->Add(emitter);
    attach->AddChild(emitter);
    RectNode* area = SparkleArea(145.0f, 33.0f);
    emitter->AddChild(area);
    area->SetPosition(15.0f, 15.0f);
    emitter->SetTarget(area);
}

void DressingRoomView::SetPowerUpTargetEnabled(bool enabled)
{
    ObjectDatabase* database = GetObjectDatabase();
    if (!enabled)
    {
        // With no target, disabling does nothing.
        if (powerUpTarget)
        {
            powerUpTarget->SetHitTest(false);
            if (database && database->Find(powerUpTarget->GetKey()))
                database->Remove(powerUpTarget->GetKey());
            powerUpTarget = nullptr;
        }
        return;
    }
    SceneNode* layer = FindNode(ClickMaskLayerPath);
    // An existing target returns early, so repeated enables never stack targets.
    if (powerUpTarget || !root || !layer || !database)
        return;
    // No wider than the booth, so that neighbouring booths' targets never overlap.
    root->UpdateWorldTree();
    // A width of zero or less falls back to 165; a 150-wide booth gets 150 and a 200-wide one gets
    // 165.
    const float width = root->GetWidth() > 0.0f ? std::min(TargetWidth, root->GetWidth()) : TargetWidth;
    auto* target = new RectNode(width, TargetHeight, false);
    // Fully transparent but hit-tested, so it catches clicks without being seen.
    target->SetAlpha(0.0f);
    // The booth's world corner, 20 px lower, is converted to the layer's local space by
    // subtracting the layer's corner.
    target->SetPosition(root->GetWorldBounds().GetPosition() + Vector2<float>(0.0f, TargetOffsetY) -
                        layer->GetWorldBounds().GetPosition());
    database->Add(target);
    layer->AddChild(target);
    target->SetHitTest(true);
    target->ConnectMouseDown([this](SceneNode*, MouseButton, int, int) { OnPowerUpTargetClicked(); });
    powerUpTarget = target;
}

void DressingRoomView::OnPowerUpTargetClicked()
{
    // Only an occupied room receives the power-up; the manager is given the room's key.
    if (room && room->GetOccupant())
        if (PowerUpManager* manager = GetPowerUpManager())
            manager->ApplyToDressingRoom(room->GetKey());
}

void DressingRoomView::OnInfoClicked()
{
    if (!room)
        return;
    const Label style = room->GetStyleEntry().style;
    // The style card is requested only for a non-empty style.
    if (!style.IsEmpty() && style.GetText()[0] != '\0')
        if (GameLevel* level = GetGameLevel())
            level->RequestStyleCard(style);
}

void DressingRoomView::OnStyleChoiceRequested()
{
    SceneNode* layer = FindNode(GameFXLayerPath);
    const SceneLayout* layout = ResourceHandle<SceneLayout>(DressingRoomViewNames::StylePopupLayout).Get();
    if (!layer || !layout || !root || !HasGameProgress())
        return;
    root->UpdateWorldTree();
    const Vector2<float> corner = root->GetWorldBounds().GetPosition();
    float offset = 0.0f;
    // One pop-up per style of the current level, stacked down from the booth's corner.
    for (const Label& style : GameProgress::Instance().GetCurrentLevelStyles())
    {
        SceneNode* popup = InstantiateInMode(layout, GetObjectDatabase(), layer);
        // A failed instantiation is skipped without advancing the offset, so the next pop-up takes
        // its place.
        if (!popup)
            continue;
        // Keys are kept so OnStyleChosen can remove every pop-up when any one is chosen.
        stylePopups.push_back(popup->GetKey());
        auto* button = dynamic_cast<ButtonNode*>(popup->GetChild(ObjectID(DressingRoomViewNames::PopupButton)));
        if (button)
        {
            if (auto* text =
                    dynamic_cast<StyledTextSpriteNode*>(button->GetChild(ObjectID(DressingRoomViewNames::PopupText))))
                text->SetText(Utf8ToWide(style.GetText()));
            // Each button captures its own style by value.
            button->ConnectClicked([this, style](ButtonNode*) { OnStyleChosen(style); });
        }
        popup->SetPosition(corner + Vector2<float>(0.0f, offset) - layer->GetWorldBounds().GetPosition());
        offset += PopupSpacing;
    }
}

void DressingRoomView::OnStyleChosen(Label style)
{
    ObjectDatabase* database = GetObjectDatabase();
    if (database)
        for (ObjectKey popup : stylePopups)
            if (Object* object = database->Find(popup))
                object->RemoveSelf();
    stylePopups.clear();

    if (background && database)
    {
        auto* burst = new ConformingParticleSystemNode(nullptr, ResourceHandle<Image>(PowerUpParticleImageName).Get(),
                                                       ColorF(1.0f, 1.0f, 0.0f, 1.0f), ColorF(1.0f, 1.0f, 1.0f, 0.7f),
                                                       0.5f, 0.2f, 100.0f, Angle(0.0f));
        burst->SetEmissionRate(80.0f);
        // Direction and acceleration point opposite ways, so particles are thrown out and pulled
        // back.
        burst->SetAcceleration(Angle::FromDegrees(90.0f), 100.0f);
        burst->SetDirection(Angle::FromDegrees(-90.0f));
        burst->SetLifetime(0.7f);
        burst->SetSpeedRange(80.0f, 80.0f);
        burst->SetSpread(Angle::FromDegrees(45.0f));
        burst->SetEmissionDuration(0.4f);
        database->Add(burst);
        RectNode* area = SparkleArea(166.0f, 55.0f);
        burst->AddChild(area);
        burst->SetTarget(area);
        background->AddChild(burst);
        // The burst emits at 80 per second for 0.4 s, then after 1.5 s the burst node destroys
        // itself.
        burst->AddTask(new TimedTask(1.5f));
        burst->AddTask(new SelfDestructTask);
    }
    if (root)
        root->SetColor(ColorF(0.0f, 0.0f, 0.0f, 1.0f));
    if (room)
        if (PowerUpManager* manager = GetPowerUpManager())
            manager->CompleteSwapStyle(room->GetKey(), style);
}

bool DressingRoomView::IsSettled() const
{
    // The slide is the texts' only task.
    for (const StyledTextSpriteNode* text : {withPowerUpText, noPowerUpText})
        if (text && text->HasTasks())
            return false;
    return true;
}

void DressingRoomView::OnUpdate(float)
{
    // The photo cover is refreshed every frame against the booth's root, which may be null.
    photoDisplayCover.Update(root);
}

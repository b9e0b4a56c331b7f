/*
 * Runs the runway window. It builds the window's layout in the current mode and lets customers
 * walk one at a time. For each walk it queues tasks for the model, for the photo display's scoring
 * sequence and for the signature outfit bonus. Cue points made per walk are shared across these
 * queues: the model and the display both hold a task on start, and the model's exit cue is matched
 * by a task the view queues only after the display closes. Scores are computed up front into
 * partialScores, and CommitScore adds them and the chain bonuses to the level when the sparkles
 * are released. The view also runs the hurry-up blink and the Dazzle lights.
 */
#include "Views/RunwayView.h"

#include "Play/RunwayScoringNames.h"
#include "Views/PhotoDisplayNames.h"
#include "Views/RunwayNames.h"

#include "App/ClothingItemData.h"
#include "App/GameAudioManager.h"
#include "App/GameConstants.h"
#include "App/LocalizedTextManager.h"
#include "App/TutorialManager.h"
#include "App/TutorialPoints.h"
#include "Framework/CuePoint.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SelfDestructTask.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Play/DragInputManager.h"
#include "Play/GameLevel.h"
#include "Play/PowerUpManager.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Scene/Tasks/FunctionTask.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/AudienceMeterView.h"
#include "Views/MiniModelView.h"
#include "Views/PhotoDisplay.h"
#include "Views/RunwayEffects.h"
#include "Play/RunwayScoring.h"
#include "Views/ChildAtPath.h"

#include <boost/bind/bind.hpp>

#include <string>

using namespace Tavrin;

namespace {

// Entry 0 of this list is the idle background; entry 1 is the one shown during a walk.
const Label RunwayImages(RunwayNames::Backgrounds);

// Reads the named float on every call; all the waits below come from it.
float Delay(const char* name)
{
    return ValueHandle<float>(name).GetValue();
}

// Throwing instead of returning null makes construction fail outright when there is no current
// mode.
ObjectDatabase& RunwayDatabase()
{
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
        throw std::runtime_error("The runway needs a current mode");
    return *database;
}

std::wstring Plus(int value)
{
    return L"+" + std::to_wstring(value);
}

// A task that calls a member of the runway view (or of any object) it runs on.
template <typename T>
SimpleFunctionTask<T>* Call(void (T::*member)())
{
    // The lambda ignores the frame time and calls member on the object the task runs on, for
    // example PhotoDisplay::EnableClickToDismiss.
    return new SimpleFunctionTask<T>([member](T* object, float) { (object->*member)(); });
}

}

RunwayView::RunwayView()
{
    SceneNode* parent = FindNode(RunwayWindowPath);
    rootNode = InstantiateInMode(ResourceHandle<SceneLayout>(RunwayNames::Layout).Get(), &RunwayDatabase(), parent);
    // Throwing here means no later Node lookup can run on a null root.
    if (!rootNode)
        throw std::runtime_error("The runway window's layout \"RunwayWindowLayout\" is missing");
    // Entry 0 with the spotlights off is the idle state; EndWalk restores the same state.
    if (auto* bg = dynamic_cast<StaticSpriteNode*>(Node(RunwayNames::Background)))
        bg->SetImageFromListResource(RunwayImages, 0);
    Show(Node(RunwayNames::Spotlights), false);
    RunwayDatabase().Add(new AudienceMeterView(Node(RunwayNames::Audience)));
    SetMarkup(Node(RunwayNames::ModelChainText), LocalizedTextManager::Instance().GetTextById(TextModelChain));
    if (GameLevel* level = GetGameLevel())
        level->ConnectModelChainChanged(boost::bind(&RunwayView::OnModelChainChanged, this));
}

RunwayView::~RunwayView()
{
    // exitTask is held only between PresentModel and OnScoringDisplayClosed. If the view is
    // destroyed in between, the task was never queued, so it is deleted here.
    delete exitTask;
}

Label RunwayView::GetName() const
{
    return Label(RunwayViewName);
}

SceneNode* RunwayView::Node(const char* path) const
{
    return ChildAtPath(rootNode, path);
}

PhotoDisplay* RunwayView::GetPhotoDisplay() const
{
    ObjectDatabase* database = GetObjectDatabase();
    // The display is held as a database key and looked up on each call.
    return database ? dynamic_cast<PhotoDisplay*>(database->Find(photoDisplay)) : nullptr;
}

int RunwayView::GetPartialScore(int stage) const
{
    // Out-of-range stages, such as -1 or PreCalcScoreCount, give 0.
    return stage >= 0 && stage < PreCalcScoreCount ? partialScores[size_t(stage)] : 0;
}

// ---- The walk.

void RunwayView::QueueModel(Customer* customer)
{
    if (customer)
        runwayQueue.push_back(customer);
}

void RunwayView::StartNextModel()
{
    // Only one model walks at a time. Queued customers wait until EndWalk clears currentModel and
    // StartNextModel is called again.
    if (currentModel || runwayQueue.empty())
        return;
    currentModel = runwayQueue.front();
    runwayQueue.pop_front();
    if (GameLevel* level = GetGameLevel())
        level->RefreshDressingRooms(false);
    PresentModel(currentModel);
}

void RunwayView::PresentModel(Customer* customer)
{
    if (auto* bg = dynamic_cast<StaticSpriteNode*>(Node(RunwayNames::Background)))
        bg->SetImageFromListResource(RunwayImages, 1);
    Show(Node(RunwayNames::Spotlights), true);

    auto* mini = new MiniModelView(customer, Node(RunwayNames::ModelPose), 1.0f);
    mini->Attach(nullptr);
    // She is taller than the window: what of her would hang below the stage stays behind the
    // crowd at its front, cut at the window's edge (a clip holds for the node's own picture).
    if (SceneNode* figure = mini->GetRootNode())
    {
        // The clip is the runway root's world bounds, truncated to ints.
        const Rect<float> box = rootNode->GetWorldBounds();
        figure->SetClipRect(true, Rect<int>(int(box.x), int(box.y), int(box.width), int(box.height)));
    }
    auto* display = new PhotoDisplay(customer);
    display->Attach(nullptr);
    photoDisplay = display->GetKey();

    // ScoreOutfit must run first: the star rating just below and the accessory stage read
    // partialScores.
    ScoreOutfit(customer);
    GameLevel* level = GetGameLevel();
    // A style power-up is queued only for a rating above 2, for example 3 stars.
    if (level && level->GetOutfitStarRating(partialScores[PreCalcSuperModel]) > 2)
        if (PowerUpManager* powerUps = GetPowerUpManager())
            powerUps->QueueAward(customer->GetStylePowerUp());

    // The last three cue points are each passed to a display Show call, and a CuePointTask on the
    // same cue follows that call in the queue.
    CuePoint* start = CuePoint::Create();
    CuePoint* photosDone = CuePoint::Create();
    CuePoint* combosDone = CuePoint::Create();
    CuePoint* finalDone = CuePoint::Create();
    CuePoint* exit = CuePoint::Create();

    // The bonus's steps go on the view's own queue, not on the display's.
    ShowSignatureOutfitBonus();

    mini->AddTask(new CuePointTask(start));
    mini->AddTask(new CuePointTask(exit));
    mini->AddTask(new SelfDestructTask);

    // This is set as a channel task under its own label rather than added to the main queue below.
    display->SetChannelTask(Label("AllowClickToDismiss"),
                            new SerialTask(new TimedTask(Delay(RunwayNames::ClickToDismissDelay)),
                                           Call<PhotoDisplay>(&PhotoDisplay::EnableClickToDismiss)));

    display->AddTask(new CuePointTask(start));
    display->AddTask(Call<PhotoDisplay>(&PhotoDisplay::ShowAccessoryPoints));
    display->AddTask(new SimpleFunctionTask<PhotoDisplay>(
        [photosDone](PhotoDisplay* shown, float) { shown->ShowPhotos(photosDone); }));
    display->AddTask(new CuePointTask(photosDone));
    display->QueuePhotoScores();
    if (customer->HasAccessories())
    {
        // The shoes stage score is read now and captured by value in the task.
        const int accessoryStage = partialScores[PreCalcShoes];
        display->AddTask(new SimpleFunctionTask<PhotoDisplay>([customer, accessoryStage](PhotoDisplay* shown, float) {
            shown->ShowAccessoryScore(customer, accessoryStage);
        }));
        display->AddTask(new SimpleFunctionTask<PhotoDisplay>(
            [](PhotoDisplay* shown, float) { shown->ShowRunningScore(PreCalcAccessories); }));
        // Only customers with accessories get the accessory score and this wait; the others go
        // straight to the combos.
        display->AddTask(new TimedTask(Delay(RunwayNames::AfterAccessoryPointsDelay)));
    }
    display->AddTask(new SimpleFunctionTask<PhotoDisplay>(
        [](PhotoDisplay* shown, float) { shown->ShowRunningScore(PreCalcCombos); }));
    display->AddTask(new SimpleFunctionTask<PhotoDisplay>(
        [combosDone](PhotoDisplay* shown, float) { shown->ShowCombos(combosDone); }));
    display->AddTask(new CuePointTask(combosDone));
    display->AddTask(new TimedTask(Delay(RunwayNames::BeforeFinalScoreDelay)));
    display->AddTask(new SimpleFunctionTask<PhotoDisplay>(
        [finalDone](PhotoDisplay* shown, float) { shown->ShowFinalScore(false, finalDone); }));
    display->AddTask(new CuePointTask(finalDone));
    display->AddTask(new TimedTask(Delay(PhotoDisplayNames::AllScoringFinishedDelay)));
    // The display removes itself at the end; OnScoringDisplayClosed is bound to its detached
    // signal below.
    display->AddTask(new SelfDestructTask);

    // Any exit task not yet queued is deleted before a new one replaces it, so at most one is
    // held.
    delete exitTask;
    exitTask = new CuePointTask(exit);
    display->ConnectDetached(boost::bind(&RunwayView::OnScoringDisplayClosed, this, boost::placeholders::_1));
}

void RunwayView::OnScoringDisplayClosed(SceneLayoutController*)
{
    photoDisplay = NoObjectKey;
    AddTask(new TimedTask(Delay(RunwayNames::ModelExitDelay)));
    if (exitTask)
        AddTask(exitTask);
    // The member is cleared once the task is queued, so neither the destructor nor the next
    // PresentModel deletes it.
    exitTask = nullptr;
    AddTask(new TimedTask(Delay(RunwayNames::RefillRoomsDelay)));
    // The walk ends after the model-exit wait, the exit cue and the refill wait, in that order.
    AddTask(Call<RunwayView>(&RunwayView::EndWalk));
    if (GameLevel* level = GetGameLevel())
        level->UpdateSignatureOutfitPosters();
    if (DragInputManager* drag = GetDragInputManager())
        drag->SetDraggedVisible(true);
}

void RunwayView::EndWalk()
{
    if (auto* bg = dynamic_cast<StaticSpriteNode*>(Node(RunwayNames::Background)))
        bg->SetImageFromListResource(RunwayImages, 0);
    Show(Node(RunwayNames::Spotlights), false);
    GameLevel* level = GetGameLevel();
    if (level)
        level->FillEmptyDressingRooms();
    if (currentModel)
        currentModel->Remove();
    // Clearing currentModel lets StartNextModel take the next queued customer.
    currentModel = nullptr;
    if (level)
        level->AdjustTimerHold(-1);
}

// ---- Scoring.

int RunwayView::ScoreOutfit(Customer* customer)
{
    const WalkOutfit walk = WalkOutfitOf(*customer);
    GameLevel* level = GetGameLevel();
    // Without a level, every star rating is 0.
    const WalkScore score =
        ScoreWalk(walk, [level](int final) { return level ? level->GetOutfitStarRating(final) : 0; });
    partialScores = score.score.partialScores;
    outfitIncomplete = score.score.incomplete;
    return score.score.Final();
}

void RunwayView::ShowSignatureOutfitBonus()
{
    const int index = currentModel ? currentModel->GetSignatureOutfitIndex() : -1;
    SceneNode* display = Node(RunwayNames::SignatureOutfitDisplay);
    // A negative index, which includes having no current model, means no signature outfit, so
    // nothing is queued.
    if (index < 0 || !display)
        return;
    // The level records the achievement at once. The steps shown on the display run in queue
    // order: show, sound, wait, sparkles, add bonus, wait, hide.
    AddTask(Do<RunwayView>([display] { display->SetVisible(true); }));
    if (GameLevel* level = GetGameLevel())
        level->SetAchievedSignatureOutfit(index);
    const int bonus = ValueHandle<int>(RunwayScoringNames::SignatureOutfitBonus).GetValue();
    SceneNode* score = display->GetChild(RunwayNames::Points);
    SetText(score, Plus(bonus));
    // The corner is taken now, when the tasks are queued; with no score node it is (0, 0).
    const Vector2<float> corner = score ? score->GetWorldBounds().GetPosition() : Vector2<float>();
    AddTask(Do<RunwayView>([] { GameAudioManager::Instance().PlaySignatureOutfit(); }));
    AddTask(new TimedTask(Delay(RunwayNames::BeforeSignatureOutfitDelay)));
    AddTask(
        new SimpleFunctionTask<RunwayView>([corner](RunwayView* view, float) { view->FlySparklesToScore(corner); }));
    AddTask(Do<RunwayView>([bonus] {
        if (GameLevel* level = GetGameLevel())
            level->AddScore(bonus);
    }));
    AddTask(new TimedTask(Delay(RunwayNames::SignatureOutfitDelay)));
    AddTask(Do<RunwayView>([display] { display->SetVisible(false); }));
}

int RunwayView::PlayOutfitReaction()
{
    GameLevel* level = GetGameLevel();
    if (!level)
        return -1;
    const int final = partialScores[PreCalcSuperModel];
    // The low check comes first, so a score counting as both low and top plays the low reaction.
    // The result is 0 for low, 1 for top and -1 for neither or no level.
    if (level->IsLowOutfitScore(final))
    {
        GameAudioManager::Instance().PlayOutfitReaction(false, outfitIncomplete);
        return 0;
    }
    if (level->IsTopOutfitScore(final))
    {
        GameAudioManager::Instance().PlayOutfitReaction(true, false);
        return 1;
    }
    return -1;
}

void RunwayView::QueueSparkleSource(const Vector2<float>& position)
{
    sparkleSources.push_back(position);
}

void RunwayView::ReleaseSparkles()
{
    // Each source sends two sparkles. The score is committed right away, not when the sparkles
    // land.
    for (const Vector2<float>& from : sparkleSources)
        FlySparklesToScore(from);
    CommitScore();
    sparkleSources.clear();
}

void RunwayView::CommitScore()
{
    if (GameLevel* level = GetGameLevel())
    {
        level->AddScore(partialScores[PreCalcSuperModel]);
        level->AddScore(modelChainBonus);
        level->AddScore(styleChainBonus);
    }
    // Only the outfit's final score is zeroed here. ShowModelChainBonus and ShowStyleChainBonus
    // recompute the chain bonuses.
    partialScores[PreCalcSuperModel] = 0;
    outfitIncomplete = false;
    if (GameLevel* level = GetGameLevel())
        level->ShowStarNotification();
}

// ---- Chains and their captions.

void RunwayView::ShowModelChainBonus()
{
    GameLevel* level = GetGameLevel();
    // An incomplete outfit does not extend the model chain, but the bonus is read either way.
    if (level && !outfitIncomplete)
        level->IncrementModelChain();
    modelChainBonus = level ? level->GetModelChainBonus() : 0;

    SceneNode* area = Node(RunwayNames::ModelChainArea);
    SceneNode* attach = Node(RunwayNames::ModelChainSparkle);
    SceneNode* points = Node(RunwayNames::ModelChainPoints);
    // If any node is missing, the chain and bonus still count, but no caption or sparkle is
    // queued.
    if (!area || !attach || !points)
        return;
    ConformingParticleSystemNode* sparkle = RunwayEffects::CreateSparkleEmitter(area);
    attach->AddChild(sparkle);
    if (modelChainBonus > 0)
    {
        points->AddTask(Do<SceneNode>([sparkle] { sparkle->SetVisible(true); }));
        // ReleaseSparkles later flies sparkles from the centre of the points node.
        QueueSparkleSource(Centre(points->GetWorldBounds()));
        points->AddTask(Do<SceneNode>([] { GameAudioManager::Instance().PlayModelChainBonus(); }));
        points->AddTask(new TimedTask(Delay(RunwayNames::StyleChainDelay)));
        // With a bonus there are two StyleChainDelay waits, with the points shown between them.
        // Without one, a single wait runs and then EndModelChainCaption removes the emitter, which
        // was never shown.
        points->AddTask(Do<SceneNode>([this, points, sparkle] { ShowModelChainPoints(points, sparkle); }));
    }
    points->AddTask(new TimedTask(Delay(RunwayNames::StyleChainDelay)));
    points->AddTask(Do<SceneNode>([this, points, sparkle] { EndModelChainCaption(points, sparkle); }));
}

void RunwayView::ShowModelChainPoints(SceneNode* points, SceneNode*)
{
    if (modelChainBonus <= 0)
        return;
    SetText(points->GetChild(RunwayNames::Points), Plus(modelChainBonus));
    points->SetVisible(true);
}

void RunwayView::EndModelChainCaption(SceneNode* points, SceneNode* sparkle)
{
    sparkle->SetVisible(false);
    sparkle->AddTask(new SelfDestructTask);
    // The points are hidden only when they were shown.
    if (modelChainBonus > 0)
        points->AddTask(new NodeVisibleTask(false));
}

void RunwayView::ShowStyleChainBonus()
{
    GameLevel* level = GetGameLevel();
    if (level)
        level->AdvanceStyleChain(outfitIncomplete || !currentModel ? Label() : currentModel->GetOutfitStyle());
    styleChainBonus = level ? level->GetStyleChainBonus() : 0;
    // With no bonus, only the caption is refreshed; no sparkle, points or sound follow.
    if (styleChainBonus <= 0)
    {
        UpdateStyleChainCaption();
        return;
    }
    SceneNode* points = Node(RunwayNames::StyleChainPoints);
    SceneNode* area = Node(RunwayNames::StyleChainArea);
    SceneNode* attach = Node(RunwayNames::StyleChainSparkle);
    if (!points || !area || !attach)
        return;
    SetText(points->GetChild(RunwayNames::Points), Plus(styleChainBonus));
    ConformingParticleSystemNode* sparkle = RunwayEffects::CreateSparkleEmitter(area);
    attach->AddChild(sparkle);
    QueueSparkleSource(Centre(points->GetWorldBounds()));
    // Order: caption, sparkle shown, wait, points shown, sound, wait, points hidden, emitter
    // removed. Unlike the model chain, the emitter is not hidden before its removal.
    points->AddTask(Do<SceneNode>([this] { UpdateStyleChainCaption(); }));
    points->AddTask(Do<SceneNode>([sparkle] { sparkle->SetVisible(true); }));
    points->AddTask(new TimedTask(Delay(RunwayNames::StyleChainDelay)));
    points->AddTask(new NodeVisibleTask(true));
    points->AddTask(Do<SceneNode>([] { GameAudioManager::Instance().PlayStyleChainBonus(); }));
    points->AddTask(new TimedTask(Delay(RunwayNames::StyleChainDelay)));
    points->AddTask(new NodeVisibleTask(false));
    points->AddTask(Do<SceneNode>([sparkle] { sparkle->AddTask(new SelfDestructTask); }));
}

void RunwayView::UpdateStyleChainCaption()
{
    GameLevel* level = GetGameLevel();
    SceneNode* caption = Node(RunwayNames::StyleChainCaption);
    if (!caption)
        return;
    const int count = level ? level->GetStyleChainCount() : 0;
    const Label style = level ? level->GetStyleChainStyle() : Label();
    // Both a positive count and a style are needed; a count of 3 shows the style's name and "x3".
    if (count > 0 && !style.IsEmpty())
    {
        caption->SetVisible(true);
        const std::string name = style.GetText();
        SetText(caption->GetChild(RunwayNames::StyleName), std::wstring(name.begin(), name.end()));
        SetText(caption->GetChild(RunwayNames::ChainCount), L"x" + std::to_wstring(count));
    }
    else
    {
        caption->SetVisible(false);
    }
}

void RunwayView::OnModelChainChanged()
{
    GameLevel* level = GetGameLevel();
    SceneNode* caption = Node(RunwayNames::ModelChainCaption);
    if (!level || !caption)
        return;
    const int length = level->GetModelChainCount();
    if (length > 0)
    {
        caption->SetVisible(true);
        if (SceneNode* icons = caption->GetChild(RunwayNames::ModelIcons))
        {
            // A length of 1 shows neither icon, 2 shows icon 1, and 3 or more shows both. Icon 0
            // is left as the layout has it.
            Show(icons->GetChild(1), length > 1);
            Show(icons->GetChild(2), length > 2);
        }
        TutorialManager::Instance().QueueTutorial(TutorialModelChain, TutorialPointAt(caption->GetWorldBounds()));
    }
    else
    {
        caption->SetVisible(false);
    }
}

void RunwayView::FlySparklesToScore(const Vector2<float>& from)
{
    SceneNode* meter = FindNode(StarMeterPath);
    if (!meter)
        return;
    // The sparkles fly to the star meter's world position and take SparklesFlyTime seconds.
    const Vector2<float> target = meter->GetWorldBounds().GetPosition();
    const float seconds = Delay(PhotoDisplayNames::SparklesFlyTime);
    RunwayEffects::FlySparkle(from, target, from, seconds);
    RunwayEffects::FlySparkle(from, target, RunwayEffects::SecondSparkleControl(from), seconds);
}

// ---- Hurry-up and Dazzle.

void RunwayView::StartHurryUp()
{
    // Repeated calls do nothing until StopHurryUp clears the flag.
    if (hurryUpActive)
        return;
    GameAudioManager::Instance().PlayAudienceLoop(true);
    RunwayEffects::StartBlink(Node(RunwayNames::HurryUpText));
    hurryUpActive = true;
}

void RunwayView::StopHurryUp()
{
    // This runs even when no blink was started; StopBlink also accepts a null node.
    RunwayEffects::StopBlink(Node(RunwayNames::HurryUpText));
    hurryUpActive = false;
}

void RunwayView::StartDazzle()
{
    RunwayEffects::StartDazzleLights(Node(RunwayNames::Dazzle));
    if (AudienceMeterView* audience = GetAudienceMeterView())
        audience->SetAllCalm(true);
}

void RunwayView::StopDazzle()
{
    RunwayEffects::StopDazzleLights(Node(RunwayNames::Dazzle));
    if (AudienceMeterView* audience = GetAudienceMeterView())
        audience->SetAllCalm(false);
}

RunwayView* GetRunwayView()
{
    ObjectDatabase* database = GetObjectDatabase();
    // Returns null when there is no current mode or no object with the view's name.
    return database ? dynamic_cast<RunwayView*>(database->FindByName(Label(RunwayViewName))) : nullptr;
}

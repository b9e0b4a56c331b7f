/*
 * Runs the level select screen: entering it shows the cities of stages with any unlocked level,
 * selects the stage and level last unlocked, fills in the player's name, bursts sparkles over a
 * newly reached city and flashes the play button. Choosing a city rebuilds the white board from
 * the level panel layout, one panel per listed level, and clicking a panel's picture selects that
 * level. The highlights and panels maps hold the current board's nodes and are cleared with it.
 * The play button is enabled only while a level is selected, and clicking it opens the game on
 * that level.
 */
#include "Screens/LevelSelectMode.h"

#include "Screens/LevelSelectNames.h"

#include "App/SharedNames.h"

#include "App/GameAudioManager.h"
#include "App/GameConstants.h"
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "App/LocalizedTextManager.h"
#include "App/StageData.h"
#include "Base/Angle.h"
#include "Base/ColorF.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Framework/RepeatingTask.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SelfDestructTask.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Graphics/Image.h"
#include "Platform/System/Log.h"
#include "Platform/System/TextFormat.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Controls/RadioButtonNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Screens/LevelStars.h"
#include "Screens/ScreenFrame.h"
#include "Screens/ScreenLinks.h"
#include "Screens/ScreenPaths.h"

#include <vector>

using namespace Tavrin;

namespace {

// The burst over a newly reached city.
constexpr float BurstArea = 258.0f;
// Emission rate, speed, downward pull and particle lifetime, then how long the burst emits and
// when it is removed: 1.5 s is past the 0.4 s of emission plus the 0.6 s a particle lives.
constexpr float BurstRate = 200.0f;
constexpr float BurstSpeed = 70.0f;
constexpr float BurstFall = 100.0f;
constexpr float BurstLifetime = 0.6f;
constexpr float BurstEmission = 0.4f;
constexpr float BurstRemoval = 1.5f;

// Loads the stage's data by its numbered name; callers skip a stage whose data comes back null.
const StageData* Stage(int stage)
{
    return ResourceHandle<StageData>(Label(NumberedName(SharedNames::Stages.name, stage).c_str())).Get();
}

}

Label LevelSelectMode::CityName(int stage)
{
    // Out-of-range numbers, such as the -1 of no selected stage, give an empty label instead of
    // reading past StageCityNames.
    return stage >= 1 && stage <= StageCount ? Label(StageCityNames[stage]) : Label();
}
const Label& LevelSelectMode::PlayButton()
{
    static const Label name(LevelSelectNames::PlayButton);
    return name;
}
const Label& LevelSelectMode::MainMenuButton()
{
    static const Label name(LevelSelectNames::MainMenuButton);
    return name;
}
const Label& LevelSelectMode::SampleButton()
{
    static const Label name(LevelSelectNames::SampleButton);
    return name;
}
const Label& LevelSelectMode::SampleLevel()
{
    static const Label name(LevelSelectNames::SampleLevel);
    return name;
}

LevelSelectMode::LevelSelectMode()
    : FrontEndScreen(
          Frame{L"LevelSelectMode", LevelSelectNames::Layout.name, LevelSelectNames::LevelSelect, true, false})
{
}

bool LevelSelectMode::CheatsEnabled()
{
    ValueHandle<bool> cheats(SharedNames::EnableCheats);
    return cheats && cheats.GetValue();
}

void LevelSelectMode::Enter()
{
    if (!EnterFrame())
        return;
    // The sample level is a developer's: its button shows only with the cheats.
    ShowNode(dynamic_cast<SceneNode*>(FindByName(SampleButton())), CheatsEnabled());
    UnlockReachedStages();
    // The selection is cleared before SelectStage, which rebuilds the board and selects its last
    // listed level; SelectLevel then moves the selection to the last unlocked level, and if that
    // level has no panel the play button is still enabled but no highlight shows.
    selectedStage = -1;
    selectedLevel = Label();
    GameProgress& progress = GameProgress::Instance();
    const Label last = progress.GetLastUnlockedLevel();
    SelectStage(progress.GetLevelStage(last));
    SelectLevel(last);
    ShowPlayerName();
    // A zero result means no stage was newly reached, so no burst plays.
    if (const int reached = progress.GetNewlyReachedStage())
        PlayStageUnlockBurst(reached);
    StartPlayButtonFlash();
}

void LevelSelectMode::ShowPlayerName()
{
    // Without an account manager or a current account the name is empty.
    const Account* account = HasAccountManager() ? AccountManager::Instance().GetCurrentAccount() : nullptr;
    const std::wstring name = account ? account->GetName() : std::wstring();
    SceneNode* root = GetRootNode();
    // Each on its one line, cut short with an ellipsis when too wide, as the main menu's.
    SetScreenLineText(FindNode<StyledTextSpriteNode>(root, {LevelSelectNames::LevelSelect, LevelSelectNames::Background,
                                                            LevelSelectNames::PlayerName}),
                      name);
    SetScreenLineText(
        FindNode<StyledTextSpriteNode>(
            root, {LevelSelectNames::LevelSelect, LevelSelectNames::StageDisplay, LevelSelectNames::PlayerName}),
        name);
}

void LevelSelectMode::StartPlayButtonFlash()
{
    StartButtonFlash(FindNode(GetRootNode(), {LevelSelectNames::LevelSelect, LevelSelectNames::StageDisplay,
                                              LevelSelectNames::PlayButtonFlash}),
                     FindNode(GetRootNode(), {LevelSelectNames::LevelSelect, LevelSelectNames::StageDisplay,
                                              LevelSelectNames::PlayButton}),
                     SharedNames::ButtonFlashTime);
}

void LevelSelectMode::Resume()
{
    GameAudioManager::Instance().SetMusic(MusicMainMenu, false);
    FrontEndScreen::Resume();
}

MessageResult LevelSelectMode::OnKeyDown(int key)
{
    // The cheat only changes what is shown: all stages' cities and backgrounds appear, and when a
    // stage is chosen its board is rebuilt listing locked levels too; the saved progress is
    // untouched.
    if (key == 'U' && IsBuilt() && CheatsEnabled())
    {
        for (int stage = 1; stage <= StageCount; ++stage)
            UnlockStage(stage);
        if (selectedStage != -1)
            ShowStageLevels(true);
        return MessageHandled;
    }
    return FrontEndScreen::OnKeyDown(key);
}

void LevelSelectMode::OnNodeEvent(const Label& event, const Label& subject)
{
    if (event == ButtonClickEvent())
    {
        if (subject == MainMenuButton())
            ScreenLinks::OpenMainMenu();
        else if (subject == PlayButton())
        {
            if (!selectedLevel.IsEmpty())
                ScreenLinks::OpenGame(selectedLevel);
        }
        else if (subject == SampleButton())
        {
            // The sample level opens only after the screen group named like it loads.
            if (LoadScreenGroup(WidenBytes(SampleLevel().GetText())))
                ScreenLinks::OpenGame(SampleLevel());
        }
    }
    else if (event == RadioButtonClickEvent())
    {
        // Each stage's city name is tried once; the first match selects that stage and ends the
        // search, and a radio click on anything else is ignored.
        for (int stage : {6, 5, 4, 3, 1, 2})
            if (subject == CityName(stage))
            {
                SelectStage(stage);
                return;
            }
    }
}

void LevelSelectMode::UnlockReachedStages()
{
    GameProgress& progress = GameProgress::Instance();
    // A stage's city shows once any of its levels has a record that is not locked, the inner loop
    // stopping at the first such level; stages are never hidden here.
    for (int stage = 1; stage <= StageCount; ++stage)
    {
        const StageData* data = Stage(stage);
        if (!data)
            continue;
        for (const Label& level : data->levels)
        {
            const LevelSaveRecord* record = progress.GetLevelRecord(level);
            if (record && !record->locked)
            {
                UnlockStage(stage);
                break;
            }
        }
    }
}

void LevelSelectMode::UnlockStage(int stage)
{
    // Guards the index into UnlockedBackgrounds as well as the city lookup.
    if (stage < 1 || stage > StageCount)
        return;
    if (auto* city = dynamic_cast<SceneNode*>(FindByName(CityName(stage))))
        city->SetVisible(true);
    ShowNode(FindNode(GetRootNode(), {LevelSelectNames::LevelSelect, LevelSelectNames::Background,
                                      LevelSelectNames::UnlockedBackgrounds[stage]}),
             true);
}

void LevelSelectMode::SelectStage(int stage)
{
    selectedStage = stage;
    if (auto* city = dynamic_cast<RadioButtonNode*>(FindByName(CityName(stage))))
    {
        city->SetChecked(true);
        city->BringToFront();
    }
    ShowStageLevels(false);
}

void LevelSelectMode::ShowStageLevels(bool showLocked)
{
    SceneNode* display = FindNode(GetRootNode(), {LevelSelectNames::LevelSelect, LevelSelectNames::StageDisplay});
    SceneNode* board = FindNode(display, {LevelSelectNames::WhiteBoard});
    // Without the stage display or its white board nothing changes.
    if (!display || !board)
        return;
    display->SetVisible(true);
    // Each old panel is taken off the board and removed from the screen by its key as well.
    while (board->GetChildCount() > 0)
    {
        SceneNode* child = board->GetChildren().front();
        board->RemoveChild(child);
        Remove(child->GetKey());
    }
    // The maps still point at the removed panels, so they are emptied and the selection cleared,
    // disabling play, before anything is built; a missing stage or panel layout leaves the board
    // empty that way.
    highlights.clear();
    panels.clear();
    SelectLevel(Label());

    const StageData* stage = Stage(selectedStage);
    ResourceHandle<SceneLayout> layout(LevelSelectNames::LevelPanelLayout);
    if (!stage || !layout)
        return;
    ValueHandle<std::vector<Vector2<float>>> locations(LevelSelectNames::LevelButtonLocations);
    GameProgress& progress = GameProgress::Instance();
    Label lastShown;
    for (const Label& level : stage->levels)
    {
        const LevelSaveRecord* record = progress.GetLevelRecord(level);
        // Levels with no record are never listed; locked ones only when showLocked is set, as by
        // the 'U' cheat.
        if (!record || (record->locked && !showLocked))
            continue;
        // Recorded before the panel is made, so a level whose panel fails to instantiate can still
        // end up selected.
        lastShown = level;
        SceneNode* panel = InstantiateInMode(layout.Get(), this, nullptr);
        if (!panel)
            continue;
        board->AddChildNamed(panel, Label());
        panels[level] = panel;
        const int number = progress.GetLevelNumberInStage(level);
        // Places the panel by its number in the stage, e.g. number 2 takes the third position; a
        // number outside the list, or no list, leaves the layout's position and is logged.
        if (locations && number >= 0 && number < int(locations.GetValue().size()))
            panel->SetPosition(locations.GetValue()[number]);
        else
            Log("%s has no place for level number %d\n", LevelSelectNames::LevelButtonLocations.name, number);
        if (SceneNode* selected = panel->GetChild(ObjectID(LevelSelectNames::Selected)))
            highlights[level] = selected;
        if (SceneNode* picture = panel->GetChild(ObjectID(LevelSelectNames::Unlocked)))
        {
            picture->SetHitTest(true);
            // The level is captured by value, so each picture selects its own level after the loop
            // moves on.
            picture->ConnectMouseDown([this, level](SceneNode*, MouseButton, int, int) { SelectLevel(level); });
        }
        SetScreenPlainText(FindNode<StyledTextSpriteNode>(panel, {LevelSelectNames::LevelName}), LevelTitle(level));
        SetScreenMarkup(FindNode<StyledTextSpriteNode>(panel, {LevelSelectNames::Name}),
                        LocalizedTextManager::Instance().GetHeadline(level));
        SetScreenPlainText(FindNode<StyledTextSpriteNode>(panel, {LevelSelectNames::Score}),
                           (TextFormat(L"%1:d%") % record->bestScore).str());
        const LevelData* data = progress.GetLevelData(level);
        // Without the level's data the star node for zero is shown.
        const int stars = data ? CountLevelStars(data->levelStarPoints, record->bestScore) : 0;
        ShowNode(FindNode(panel,
                          {LevelSelectNames::Stars, NumberedName(LevelSelectNames::StarCounts.pattern, stars).c_str()}),
                 true);
        SceneNode* outfits = panel->GetChild(ObjectID(LevelSelectNames::SignatureOutfits));
        // Levels without special outfits hide the outfit picture; otherwise the count of true
        // flags in the record's found list picks the state, e.g. true, false, true gives 2 and
        // shows "unlocked_2".
        if (!data || data->specialOutfits.empty())
            ShowNode(outfits, false);
        else
        {
            int found = 0;
            for (bool flag : record->found)
                found += flag ? 1 : 0;
            ShowNode(FindNode(outfits, {LevelSelectNames::OutfitStates[found]}), true);
        }
    }
    // Selects the last level listed in stage order, or clears the selection and disables play when
    // none was listed.
    SelectLevel(lastShown);
}

void LevelSelectMode::SelectLevel(const Label& level)
{
    // Enabled for any non-empty level, whether or not the board has a panel for it.
    if (auto* button = dynamic_cast<ButtonNode*>(FindByName(PlayButton())))
        button->SetEnabled(!level.IsEmpty());
    selectedLevel = level;
    // Every highlight is hidden first so at most one shows; a level not on the board shows none.
    for (auto& entry : highlights)
        entry.second->SetVisible(false);
    auto found = highlights.find(level);
    if (found != highlights.end())
        found->second->SetVisible(true);
}

SceneNode* LevelSelectMode::GetLevelPanel(const Label& level) const
{
    auto found = panels.find(level);
    return found == panels.end() ? nullptr : found->second;
}

void LevelSelectMode::PlayStageUnlockBurst(int stage)
{
    ResourceHandle<Image> image(SharedNames::ParticleImage);
    auto* city = dynamic_cast<SceneNode*>(FindByName(CityName(stage)));
    if (!city)
        return;
    // An invisible square, BurstArea on each side, passed to the emitter and later parented under
    // it.
    auto* area = new RectNode(BurstArea, BurstArea, false);
    area->SetVisible(false);
    Add(area);
    auto* emitter = new ConformingParticleSystemNode(area, image.Get(), ColorF(1.0f, 1.0f, 0.0f, 1.0f),
                                                     ColorF(1.0f, 1.0f, 1.0f, 0.7f), 0.8f, 0.5f, 100.0f, Angle());
    emitter->SetEmissionRate(BurstRate);
    // Particles leave at -90 degrees, spread over 45 degrees, and accelerate at +90 degrees,
    // against their start.
    emitter->SetAcceleration(Angle::FromDegrees(90.0f), BurstFall);
    emitter->SetDirection(Angle::FromDegrees(-90.0f));
    emitter->SetLifetime(BurstLifetime);
    emitter->SetSpeedRange(BurstSpeed, BurstSpeed);
    emitter->SetSpread(Angle::FromDegrees(45.0f));
    emitter->SetEmissionDuration(BurstEmission);
    // Both nodes are added to the screen before being parented; the emitter hangs under the city
    // so the burst sits on it.
    Add(emitter);
    emitter->AddChild(area);
    city->AddChild(emitter);
    emitter->AddTask(new TimedTask(BurstRemoval));
    emitter->AddTask(new SelfDestructTask);
}

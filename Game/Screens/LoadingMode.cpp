/*
 * Runs the loading screen. Enter loads the screen's own groups on the main thread, builds the
 * layout, queues the splash pictures and starts a worker thread that runs the added tasks in
 * order. The worker reaches this mode through the WorkerLink member and writes progress and any
 * failure under lock. Update reads these each frame to move the meter, the reflection and the tip.
 * Once the thread has ended, Update reports the failure, or waits for the splash and then opens
 * the main menu or quits.
 */
#include "Screens/LoadingMode.h"

#include "App/SharedNames.h"
#include "Screens/LoadingNames.h"

#include "App/LocalizedTextManager.h"
#include "App/OutfitAttributeDataList.h"
#include "App/StyleManager.h"
#include "Application/Looper.h"
#include "Audio/Audio.h"
#include "Audio/ISound.h"
#include "Base/Utf8.h"
#include "Framework/CuePoint.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Graphics/Image.h"
#include "Graphics/Window.h"
#include "Platform/IFileSystem.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Log.h"
#include "Platform/System/System.h"
#include "Platform/System/TextFormat.h"
#include "Scene/Controls/MeterBarNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Screens/MainMenuMode.h"

#include <algorithm>
#include <cstdio>
#include <exception>

using namespace Tavrin;

namespace {

// The meter percentages at which the tip changes.
const float TipThresholds[] = {12.0f, 25.0f, 37.0f, 50.0f, 62.0f, 75.0f, 87.0f};

// The groups the loading screen itself shows, loaded before the worker starts.
const wchar_t* const MainThreadGroups[] = {L"Loading", L"StyleComboGuide", L"resources"};

// Plays a sound once and finishes, using no time.
class PlaySoundTask : public Task
{
public:
    explicit PlaySoundTask(ISound* sound) : sound(sound) {}
    Task* Clone() const override { return new PlaySoundTask(sound); }
    TaskStatus Update(Object*, float) override
    {
        Audio::PlaySoundParams params;
        Audio::PlaySound(sound, Audio::DefaultPlaySoundParams(params));
        return TaskStatus::FinishedAfter(0.0f);
    }

private:
    ISound* sound;
};

std::wstring ErrorCaption(const std::wstring& file)
{
    return L"There was an error loading " + file + L". Fix the problem and press F5 to reload";
}

}

void ResourceLoadTask::Run(IResourceLoadProgress* progress)
{
    // progress is the worker link passed in by LoadingMode::Run, whose SetProgress and IsCancelled
    // forward to this mode.
    ResourceManager::Instance().LoadFile(group, progress, true);
}

TaskStatus SetImageTask::Update(Object* owner, float)
{
    // An owner that is not a StaticSpriteNode is left unchanged, and the task still finishes.
    if (auto* node = dynamic_cast<StaticSpriteNode*>(owner))
        node->SetImage(image);
    return TaskStatus::FinishedAfter(0.0f);
}

LoadingMode::LoadingMode() = default;

LoadingMode::~LoadingMode()
{
    // The worker is joined before members it reads, such as tasks and lock, are destroyed.
    StopWorker();
    if (quitHandlerAdded)
        RemoveQuitHandler(this);
}

void LoadingMode::AddTask(ILoadingTask* task, std::uint64_t weight)
{
    // elapsed starts at 0, so GetElapsedTimes reports 0 for a task that never ran.
    tasks.push_back(TaskEntry{std::unique_ptr<ILoadingTask>(task), weight, 0});
}

bool LoadingMode::LoadMainThreadGroups()
{
    // These groups load before the layout is built, since the screen's own layout and pictures
    // come from them. The first group that fails stops the rest.
    for (const wchar_t* group : MainThreadGroups)
    {
        try
        {
            ResourceManager::Instance().LoadFile(group, nullptr, true);
        }
        catch (const std::exception& error)
        {
            ReportFailure(std::wstring(group) + L".xml", error.what());
            return false;
        }
    }
    return true;
}

void LoadingMode::Enter()
{
    SceneApplicationMode::Enter();
    // This is registered first so that a quit asked for during loading reaches CanQuit. Leave and
    // the destructor remove it only while quitHandlerAdded is set.
    AddQuitHandler(this);
    quitHandlerAdded = true;
    // The index of every data file is built once and kept for the rest of the run.
    if (HasFileSystem())
        GetFileSystem().Lock();
    // On failure, ReportFailure has already shown the error and quit, so no layout is built and no
    // worker starts.
    if (!LoadMainThreadGroups())
        return;

    if (auto* layout = ResourceHandle<SceneLayout>(LoadingNames::Layout).Get())
        InstantiateInMode(layout, this, root);
    // Each lookup yields null when the layout lacks the node or it has another type. Update and
    // ShowRandomTip test for null before use.
    tip = dynamic_cast<StyledTextSpriteNode*>(FindByName(LoadingNames::Tip));
    reflection = dynamic_cast<StaticSpriteNode*>(FindByName(LoadingNames::Reflection));
    meter = dynamic_cast<MeterBarNode*>(FindByName(LoadingNames::Meter));
    // Everything the screen uses while the worker loads is found now.
    logoSound = dynamic_cast<ISound*>(ResourceManager::Instance().Find(Label(LoadingNames::LogoSound)));
    cursorImage = ResourceHandle<Image>(LoadingNames::Cursor).Get();
    combinations = ResourceHandle<OutfitAttributeDataList>(SharedNames::AllAttributeCombos).Get();

    StartSplash();
    LocalizedTextManager::Instance().LoadTexts();
    ShowRandomTip();

    // The thread starts last, once the nodes, sound, cursor and combinations are in place. It runs
    // WorkerLink::Run, which calls this mode's Run.
    thread.reset(CreateThread(&worker, ThreadStartNow));
}

void LoadingMode::StartSplash()
{
    const ValueHandle<float> visibleValue(LoadingNames::SplashVisibleTime);
    const ValueHandle<float> fadeValue(LoadingNames::SplashFadeTime);
    const float visible = visibleValue ? visibleValue.GetValue() : 0.0f;
    const float fade = fadeValue ? fadeValue.GetValue() : 0.0f;

    SceneNode* front = dynamic_cast<SceneNode*>(FindByName(LoadingNames::SplashFront));
    if (!front)
        return;
    // front starts opaque and back transparent. If either node is missing the splash is skipped
    // and splashFront stays null, so Update does not wait for it.
    front->SetAlpha(1.0f);
    SceneNode* back = dynamic_cast<SceneNode*>(FindByName(LoadingNames::SplashBack));
    if (!back)
        return;
    back->SetAlpha(0.0f);
    splashFront = front;
    splashBack = back;

    // Each picture goes on the front node, which fades in while the other fades out, and then both
    // hold for visible seconds. The swap puts the next picture on the other node, so Splash1 and
    // Splash2 cross-fade. With no Splash1 the loop ends at once.
    for (int i = 1;; ++i)
    {
        Image* image = ResourceHandle<Image>(NumberedName(LoadingNames::SplashImages.name, i)).Get();
        if (!image)
            break;
        front->AddTask(new SetImageTask(image));
        if (i == 1)
            front->AddTask(new PlaySoundTask(logoSound));
        front->AddTask(new NodeAlphaTask(1.0f, fade));
        back->AddTask(new NodeAlphaTask(0.0f, fade));
        front->AddTask(new TimedTask(visible));
        back->AddTask(new TimedTask(visible));
        std::swap(front, back);
    }

    // After the last hold both nodes fade out. The same cue is also queued ahead of the
    // background's hide.
    CuePoint* cue = CuePoint::Create();
    front->AddTask(new CuePointTask(cue));
    front->AddTask(new NodeAlphaTask(0.0f, fade));
    back->AddTask(new NodeAlphaTask(0.0f, fade));

    SceneNode* background = dynamic_cast<RectNode*>(FindByName(LoadingNames::SplashBackground));
    // A missing background only loses its hide; the splash tasks above are already queued.
    if (!background)
        return;
    background->SetVisible(true);
    background->AddTask(new CuePointTask(cue));
    background->AddTask(new NodeVisibleTask(false));
}

void LoadingMode::ShowRandomTip()
{
    if (tip)
        tip->SetMarkup(StyleManager::GetRandomAttributeCombo(combinations).desc);
}

void LoadingMode::Run()
{
    // Each task's share is its weight over the sum: weights 3 and 1 give a total of 4 and shares
    // of 0.75 and 0.25. A total of 0 makes every share 0, so the meter stays at 0 until done is
    // set to 1.
    std::uint64_t total = 0;
    for (const TaskEntry& entry : tasks)
        total += entry.weight;

    for (TaskEntry& entry : tasks)
    {
        // This is checked only between tasks; a task already running ends on its own or through
        // IsCancelled.
        if (stopping)
            break;
        {
            std::lock_guard<std::mutex> guard(lock);
            currentProgress = 0.0f;
            // currentProgress is reset together with the share, so one task's fraction is never
            // scaled by the next task's share.
            currentWeight = total ? float(double(entry.weight) / double(total)) : 0.0f;
        }
        const std::uint64_t start = GetMicroseconds();
        std::string error;
        bool ok = true;
        try
        {
            entry.task->Run(&worker);
        }
        catch (const std::exception& e)
        {
            ok = false;
            error = e.what();
        }
        catch (...)
        {
            ok = false;
            error = "Unknown error";
        }
        entry.elapsed = std::int64_t(GetMicroseconds() - start);
        std::lock_guard<std::mutex> guard(lock);
        // The share counts as done even when the task failed. The lock is taken again here so that
        // Update reads done and failed together.
        done += currentWeight;
        currentProgress = 0.0f;
        currentWeight = 0.0f;
        if (!ok)
        {
            // The later groups build on this one: loading ends here.
            failed = true;
            failedFile = entry.task->GetFileName();
            failureMessage = error;
            return;
        }
    }
    // done is set to exactly 1 so the meter ends full whatever the rounding of the summed shares.
    // It is left as it is when loading was cut short.
    if (!quitRequested && !stopping)
    {
        std::lock_guard<std::mutex> guard(lock);
        done = 1.0f;
    }
}

void LoadingMode::SetProgress(float fraction)
{
    std::lock_guard<std::mutex> guard(lock);
    currentProgress = fraction;
}

bool LoadingMode::IsCancelled()
{
    return quitRequested || stopping;
}

bool LoadingMode::CanQuit()
{
    // With no worker the quit goes ahead. Otherwise it is refused and recorded, and FinishLoading
    // quits once the thread has ended.
    if (!thread)
        return true;
    quitRequested = true;
    return false;
}

float LoadingMode::GetProgressPercent()
{
    std::lock_guard<std::mutex> guard(lock);
    // Example: done 0.3 and a running share of 0.2 at half progress give (0.5*0.2+0.3)*100 = 40.
    // The min caps sums that float rounding pushes past 100.
    const float percent = (currentProgress * currentWeight + done) * 100.0f;
    return std::min(percent, 100.0f);
}

std::vector<std::int64_t> LoadingMode::GetElapsedTimes() const
{
    std::vector<std::int64_t> times;
    for (const TaskEntry& entry : tasks)
        times.push_back(entry.elapsed);
    return times;
}

void LoadingMode::Update(float dt)
{
    SceneApplicationMode::Update(dt);

    // Asked before the progress is read, so that the frame that sees the worker ended also
    // shows its last progress (a full meter). GetState joins an ended worker, so all it wrote
    // is seen from here on.
    const bool ended = thread && thread->GetState() == 2;
    const float percent = GetProgressPercent();
    for (float threshold : TipThresholds)
        if (percent > threshold && float(lastPercent) < threshold)
            ShowRandomTip();
    if (reflection)
        reflection->SetPosition(percent * 6.0f, reflection->GetY());
    lastPercent = std::int32_t(percent);
    if (meter)
        meter->SetValue(percent);

    if (!ended)
        return;
    bool failure;
    {
        std::lock_guard<std::mutex> guard(lock);
        failure = failed;
    }
    if (failure)
    {
        // The thread is dropped first, so IsLoading and CanQuit treat loading as over before
        // ReportFailure quits.
        thread.reset();
        ReportFailure(failedFile, failureMessage);
        return;
    }
    // Loading waits for the splash nodes' queued tasks to run out, unless a quit was asked for.
    const bool splashRunning = (splashFront && splashFront->HasTasks()) || (splashBack && splashBack->HasTasks());
    if (splashRunning && !quitRequested)
        return;
    FinishLoading();
}

void LoadingMode::FinishLoading()
{
    Log("LoadingMode Actual Load Times: \n");
    for (size_t i = 0; i < tasks.size(); ++i)
        Log("\tTask %d - %d\n", int(i), int(tasks[i].elapsed));
    // With the thread gone CanQuit answers true, so the Quit below is not refused again.
    thread.reset();
    if (quitRequested)
        Quit();
    else
        GoToMainMenu();
}

void LoadingMode::ReportFailure(const std::wstring& file, const std::string& message)
{
    // A task that names no file is reported as "the game data".
    const std::wstring caption = ErrorCaption(file.empty() ? L"the game data" : file);
    Log("%s: %s\n", WideToUtf8(caption).c_str(), message.c_str());
    ShowErrorMessage(WidenBytes(message), caption);
    Quit();
}

void LoadingMode::GoToMainMenu()
{
    Window::SetCursorImage(cursorImage, Vector2<int>(0, 0));
    if (systemArrowCursor)
        systemArrowCursor();
    ChangeMode(new MainMenuMode());
}

void LoadingMode::StopWorker()
{
    if (!thread)
        return;
    // This makes Run stop before its next task and makes IsCancelled answer true to the task still
    // running.
    stopping = true;
    thread->Wait(0xFFFFFFFFu);
    try
    {
        thread->GetState();
    }
    catch (...)
    {
        // Run keeps its errors; nothing else can end up here.
    }
    thread.reset();
}

void LoadingMode::Leave()
{
    // When the destructor calls this again it does nothing, since thread is then null and
    // quitHandlerAdded false.
    StopWorker();
    if (quitHandlerAdded)
    {
        RemoveQuitHandler(this);
        quitHandlerAdded = false;
    }
    SceneApplicationMode::Leave();
}

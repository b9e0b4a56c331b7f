#pragma once
#include "Base/Thread.h"
#include "Framework/IQuitHandler.h"
#include "Framework/IResourceLoadProgress.h"
#include "Framework/Task.h"
#include "Scene/Tree/SceneApplicationMode.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Tavrin {
class IImage;
class ISound;
}
class MeterBarNode;
class RectNode;
class StyledTextSpriteNode;
struct OutfitAttributeDataList;

// One unit of the loading screen's work, run on its worker thread.
class ILoadingTask
{
public:
    virtual ~ILoadingTask() = default;
    virtual void Run(Tavrin::IResourceLoadProgress* progress) = 0;
    // The file a failure is reported under; empty when the task reads none.
    virtual std::wstring GetFileName() const { return std::wstring(); }
};

// Loads the resource group <group>.xml with the file-system lock taken.
class ResourceLoadTask : public ILoadingTask
{
public:
    explicit ResourceLoadTask(std::wstring group) : group(std::move(group)) {}
    void Run(Tavrin::IResourceLoadProgress* progress) override;
    std::wstring GetFileName() const override { return group + L".xml"; }
    const std::wstring& GetGroup() const { return group; }

private:
    std::wstring group;
};

// Sets its picture on the StaticSpriteNode it runs on and finishes at once, using no time.
class SetImageTask : public Tavrin::Task
{
public:
    explicit SetImageTask(Tavrin::IImage* image) : image(image) {}
    Tavrin::Task* Clone() const override { return new SetImageTask(image); }
    Tavrin::TaskStatus Update(Tavrin::Object* owner, float dt) override;

private:
    Tavrin::IImage* image;
};

// The first screen: loads what it shows itself ("Loading", "StyleComboGuide", "resources" and
// the texts), plays the splash pictures and runs its tasks one after another on a worker
// thread while the meter and the combination tip follow the progress. When the work and the
// splash pictures are done it logs each task's time and opens the next screen. A quit asked
// for while the worker exists is refused and carried out once it has ended. A task that fails
// ends the loading: its error is shown in the error box and the game quits.
class LoadingMode : public SceneApplicationMode,
                    public Tavrin::IEntryPoint,
                    public Tavrin::IResourceLoadProgress,
                    public Tavrin::IQuitHandler
{
public:
    LoadingMode();
    // Stops and joins the worker before the tasks are deleted.
    ~LoadingMode() override;

    // Takes ownership. Only before Enter.
    void AddTask(ILoadingTask* task, std::uint64_t weight);

    void Update(float dt) override;
    void Enter() override;
    // Unregisters the quit handler; a worker still running is stopped and joined.
    void Leave() override;

    virtual void StartSplash();
    // Sets the software cursor, then the system cursor through the setter handed in, and opens
    // the main menu.
    virtual void GoToMainMenu();
    // What sets the system's arrow cursor (the shell's, handed in by the start-up); null: none.
    void SetSystemCursorSetter(void (*setter)()) { systemArrowCursor = setter; }

    // The worker's body.
    void Run() override;
    void SetProgress(float fraction) override;
    bool IsCancelled() override;
    bool CanQuit() override;

    // 0..100: the finished tasks' shares and the running one's progress.
    float GetProgressPercent();
    bool IsLoading() const { return thread != nullptr; }
    bool IsQuitRequested() const { return quitRequested.load(); }
    // Microseconds each task took, in task order (0 until it ran). Once loading has ended.
    std::vector<std::int64_t> GetElapsedTimes() const;

protected:
    // Shows a new random combination in the tip.
    virtual void ShowRandomTip();

private:
    struct TaskEntry
    {
        std::unique_ptr<ILoadingTask> task;
        std::uint64_t weight;
        std::int64_t elapsed;
    };

    // What the worker thread calls: a member, so that its calls never read the mode's own
    // virtual table while a derived part's destructor has begun (the join comes after it).
    class WorkerLink : public Tavrin::IEntryPoint, public Tavrin::IResourceLoadProgress
    {
    public:
        explicit WorkerLink(LoadingMode& mode) : mode(mode) {}
        void Run() override { mode.LoadingMode::Run(); }
        void SetProgress(float fraction) override { mode.LoadingMode::SetProgress(fraction); }
        bool IsCancelled() override { return mode.LoadingMode::IsCancelled(); }

    private:
        LoadingMode& mode;
    };

    // Asks the worker to stop after its current step and waits for it.
    void StopWorker();
    // The thread has ended: the load times, then the next screen or the quit.
    void FinishLoading();
    // A group that failed, on either thread: the error box, the log, the quit.
    void ReportFailure(const std::wstring& file, const std::string& message);
    bool LoadMainThreadGroups();

    WorkerLink worker{*this};
    std::unique_ptr<Tavrin::IThread> thread;
    std::mutex lock;  // guards the progress numbers and the failure
    std::atomic<bool> quitRequested{false};  // a refused quit; also the loads' cancel answer
    std::atomic<bool> stopping{false};  // the mode is going away: skip the remaining tasks
    float currentProgress = 0.0f;
    float currentWeight = 0.0f;
    float done = 0.0f;
    bool failed = false;
    std::wstring failedFile;
    std::string failureMessage;
    std::vector<TaskEntry> tasks;
    SceneNode* splashFront = nullptr;
    SceneNode* splashBack = nullptr;
    StyledTextSpriteNode* tip = nullptr;
    SceneNode* reflection = nullptr;
    MeterBarNode* meter = nullptr;
    const OutfitAttributeDataList* combinations = nullptr;
    Tavrin::ISound* logoSound = nullptr;
    Tavrin::IImage* cursorImage = nullptr;
    void (*systemArrowCursor)() = nullptr;
    std::int32_t lastPercent = 0;
    bool quitHandlerAdded = false;
};

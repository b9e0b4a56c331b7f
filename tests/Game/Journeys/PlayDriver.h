#pragma once
// Drives the whole game headless, as a player would: the application, its loop and the built data
// set run on the host's dummy drivers in a scratch home folder, stepped on a simulated clock, and
// fed posted window messages (the path a real click or key takes). No test framework here: every
// wait has a frame cap (the frames of the loading screen's worker, which runs in real time, have
// a guard of real time instead) and answers false on a miss, and Where() tells the mode, the step
// and the frame, for the caller's failure message.
#include "App/LevelSaveRecord.h"
#include "Base/Rect.h"
#include "Base/Vector2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Tavrin {
class ApplicationMode;
}
class Application;
class Customer;
class GameLevel;
class GameMode;
class RackItem;
class SceneApplicationMode;
class SceneNode;

// One driver at a time: the game runs on the process-wide loop.
class PlayDriver
{
public:
    enum class Drawing
    {
        Never,
        Sometimes,
        EveryFrame
    };

    struct Options
    {
        // The folder holding the built game's "Data" folder (and its publisher file); empty for the
        // one this build made.
        std::string gameFolder;
        // Every frame drawn as the game does, none, or by the loop's rule for a loop that runs
        // behind: updates first, a picture at least every 200 ms of game time.
        Drawing drawing = Drawing::Sometimes;
        // A real mixer on the host's dummy sound driver; off: the engine's silent device.
        bool sound = false;
        // The random streams' seed, taken after start-up.
        int seed = 1;
        // The loop's own shut-down with its process-wide clean-up (labels, singletons): only for
        // a process that ends next. Off: the same order, leaving the process fit to go on.
        bool fullShutdown = false;
        // Real time given to the loading screen's worker after each frame while it loads.
        int loadingPauseMilliseconds = 5;
        // Keeps the scratch home folder when the driver ends (its path is printed).
        bool keepHome = false;
        // The cap of every wait that is given none, in frames of 20 ms.
        int defaultFrameCap = 3000;
    };

    PlayDriver();
    explicit PlayDriver(const Options& options);
    // Shuts the game down if it still runs and removes the home folder.
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    // --- Start and end ---------------------------------------------------------------------
    // The loop's own start-up with the game's application: platform, window, audio, factories,
    // the application's Init (the loading screen queued). False when the loop refuses to start or
    // the game folder holds no data set.
    bool Start();
    // Whether the loop runs: started, not quit (by the game or a closed window), not shut down.
    bool IsRunning() const;
    // The loop's shut-down as after a run (modes left, the application's Shutdown, platforms and
    // singletons gone), then the environment and the current folder as they were. The home
    // folder stays until the driver ends, to be read. Called by the destructor when still needed.
    void Shutdown();

    // --- Time ------------------------------------------------------------------------------
    // One frame: the window's messages to the loop, 20 ms on the clock, one tick of the loop
    // (its update), and a draw when this frame is one to draw. Nothing once the loop has quit.
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps until the condition holds (checked before each frame); false after cap frames (a cap
    // below 0 takes the default; frames while the loading screen's worker runs are not counted,
    // a hang of it is) or when the loop quits first.
    bool StepUntil(const std::function<bool()>& condition, int cap = -1);
    // Until the top mode is of the class (or derives from it).
    template <typename Mode>
    Mode* WaitForMode(int cap = -1)
    {
        Mode* found = nullptr;
        StepUntil([&] { return (found = dynamic_cast<Mode*>(TopMode())) != nullptr; }, cap);
        return found;
    }
    // Until the top mode's class has the name ("MainMenuMode") and no mode change waits.
    bool WaitForTopModeNamed(const std::string& className, int cap = -1);
    // Frames stepped since Start.
    std::int64_t GetFrame() const { return frame; }

    // --- Input, posted to the game's window --------------------------------------------------
    // Points are game points (800 x 600); a larger window (full screen) gets the client point a
    // hand would touch for them.
    void MoveTo(int x, int y);
    void Press(int x, int y);
    void Release(int x, int y);
    // Move there, a frame, press and release, a frame (the hover that a hand gives first).
    void Click(int x, int y);
    void Click(Tavrin::Vector2<int> at) { Click(at.x, at.y); }
    // Key down and up of a virtual key (Host VK_* or 'A'-'Z', '0'-'9'), then a frame.
    void PressKey(int virtualKey);
    // Each character as its key with the character typed, then a frame. Letters, digits, blank.
    void TypeText(const std::string& text);
    // The window's close box.
    void CloseWindow();

    // --- The live scene ----------------------------------------------------------------------
    Tavrin::ApplicationMode* TopMode() const;
    // The class name of the top mode ("MainMenuMode"), "(none)" for an empty stack.
    std::string TopModeName() const;
    // Class names of the whole stack, bottom first.
    std::vector<std::string> ModeNames() const;
    // A visible node named so in the top mode (or in mode), null for none.
    SceneNode* FindNode(const char* name, Tavrin::ApplicationMode* mode = nullptr) const;
    // Its rectangle on the screen; false when no visible node has the name.
    bool FindButton(const char* name, Tavrin::Rect<float>& box, Tavrin::ApplicationMode* mode = nullptr) const;
    // A click in the middle of the named node of the top mode; false when it is not there.
    bool ClickButton(const char* name);
    // The middle of a node on the screen.
    static Tavrin::Vector2<int> Centre(SceneNode* node);

    // --- Screens ---------------------------------------------------------------------------
    // Waits for the mode on top, clicks its button and waits until that mode has gone; false
    // when any of it does not happen within the cap.
    bool Answer(const std::string& modeName, const char* button, int cap = -1);
    // Answers the overlays a level opens over its screen as they come (story page and quote
    // card, intro, tutorials, style cards, a pause menu), noting each mode's class name, until
    // the level's screen is on top.
    bool AnswerLevelOverlays(std::vector<std::string>* answered = nullptr);
    // From start-up: the loading screen, then the first-profile pop-up answered with the name.
    // False when the game does not reach its main menu.
    bool ReachMainMenu(const std::string& profileName, int loadingCap = 6000);

    // --- The level ---------------------------------------------------------------------------
    // The game screen on the stack (top or under its overlays), null for none.
    GameMode* GetGameMode() const;
    GameLevel* GetLevel() const;
    // Plays the running level to its end, as a small player: for each seated model it reads the
    // style she wants, carries the best garments from the racks to her with posted presses (a
    // suit or a top and bottom, shoes, accessories that suit her) and sends her to the runway when
    // she is dressed and the go button is shown; overlays that come up (tutorials, style cards, a
    // pause menu) are answered. Returns when the outro is on top; false when it does not come
    // within cap frames.
    bool PlayLevel(int cap = 20000);
    // One step of that player: dresses or sends one model, or clears one overlay. False when
    // there was nothing to do.
    bool PlayOneMove();
    // The screen point where a rack item hangs; false when no view shows it.
    bool FindRackItem(RackItem* item, Tavrin::Vector2<int>& at) const;
    // A point on her figure that takes a press; false when she has no figure on the screen.
    bool FindCustomer(Customer* customer, Tavrin::Vector2<int>& at) const;
    // Picks the item up and puts it on her: press on the rack item, move to her, press on her.
    bool CarryTo(RackItem* item, Customer* customer);
    // Models sent down the runway and garments carried so far.
    int GetModelsSent() const { return modelsSent; }
    int GetItemsCarried() const { return itemsCarried; }
    // Runway walks seen with their photo display up, since Start.
    int GetWalksPhotographed() const { return walksPhotographed; }

    // --- Where things are ----------------------------------------------------------------------
    // The journey step, for messages (set by the caller: "level select", "save prompt").
    void SetStep(const std::string& step) { stepName = step; }
    // "step 'level select', frame 123, modes: MainMenuMode > LevelSelectMode", and while a level
    // runs its score, clock, models to come and the player's tally.
    std::string Where() const;
    // The scratch home ($HOME) and the folders the game chose in it.
    std::string GetHomeFolder() const;
    // Profiles and the log.
    std::string GetUserDataFolder() const;
    // Saved pictures.
    std::string GetDocumentsFolder() const;
    // The log file of the run; its text so far.
    std::string GetLogPath() const;
    std::string ReadLog() const;
    // Lines of the log that tell of an error ("error", "could not", "failed", "unhandled", ...).
    std::vector<std::string> LogErrors() const;
    // Files in a folder with the extension (".act", ".png"), full paths, sorted.
    static std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension);
    // The level's record in a profile file on disk, read as the game reads it at its next start;
    // only while no game runs (after Shutdown). False when the file or the record is missing.
    static bool ReadSavedRecord(const std::string& profileFile, const std::string& level, LevelSaveRecord& record);

private:
    struct State;

    void Post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t ClientPoint(int x, int y) const;
    void TakeMessages();
    void WatchRunway();
    bool PlayMoveInLevel(GameLevel* level);

    Options options;
    std::unique_ptr<State> state;
    std::int64_t frame = 0;
    std::string stepName;
    int modelsSent = 0;
    int itemsCarried = 0;
    int walksPhotographed = 0;
    const void* lastPhotoDisplay = nullptr;
};

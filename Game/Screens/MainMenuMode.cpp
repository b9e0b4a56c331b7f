#include "Screens/MainMenuMode.h"

#include "App/SharedNames.h"
#include "Screens/MainMenuNames.h"

#include "App/GameAudioManager.h"
#include "App/GameProgress.h"
#include "App/GameConstants.h"
#include "App/LocalizedTextManager.h"
#include "App/StageData.h"
#include "Base/ObjectID.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Framework/BetterTimedTask.h"
#include "Framework/NumberGenerator.h"
#include "Framework/RepeatingTask.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SerialTask.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Graphics/Font.h"
#include "Platform/IPlatform.h"
#include "Platform/System/Log.h"
#include "Platform/System/System.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/ChildAtPath.h"
#include "Screens/ScreenFrame.h"
#include "Screens/ScreenLinks.h"

#include <exception>
#include <memory>
#include <vector>

using namespace Tavrin;

namespace {

// Each twinkle: a random pause of up to this long, then the sprite shows for TwinkleShowTime.
constexpr float TwinkleMaxPause = 2.0f;
constexpr float TwinkleShowTime = 0.1f;

// A string value, empty when absent.
std::wstring OptionalText(const char* name)
{
    ValueHandle<std::wstring> value(name);
    return value ? value.GetValue() : std::wstring();
}

// A stylist is new until a show of the tour has kept its record in her profile (a won or a lost
// one); read from the profile, so that the menu does not read the whole progress for this.
bool IsNewStylist(const Account* account)
{
    if (!account)
        return true;
    try
    {
        for (int stage = 1; stage <= StageCount; ++stage)
            if (const StageData* data =
                    ResourceHandle<StageData>(Label(NumberedName(SharedNames::Stages.name, stage).c_str())).Get())
                for (const Label& level : data->levels)
                    if (account->HasValue(WidenBytes(level.GetText())))
                        return false;
    }
    catch (const std::exception& error)
    {
        Log("Main menu: the profile could not be read (%s)\n", error.what());
        return false;
    }
    return true;
}

}

const Label& MainMenuMode::RunwayButton()
{
    static const Label name(MainMenuNames::RunwayButton);
    return name;
}
const Label& MainMenuMode::DressUpButton()
{
    static const Label name(MainMenuNames::DressUpButton);
    return name;
}
const Label& MainMenuMode::OptionsButton()
{
    static const Label name(MainMenuNames::OptionsButton);
    return name;
}
const Label& MainMenuMode::ProfileButton()
{
    static const Label name(MainMenuNames::ProfileButton);
    return name;
}
const Label& MainMenuMode::QuitButton()
{
    static const Label name(MainMenuNames::QuitButton);
    return name;
}
const Label& MainMenuMode::CreditsButton()
{
    static const Label name(MainMenuNames::CreditsButton);
    return name;
}
const Label& MainMenuMode::HelpButton()
{
    static const Label name(MainMenuNames::HelpButton);
    return name;
}

MainMenuMode::MainMenuMode()
    : FrontEndScreen(Frame{L"MainMenuMode", MainMenuNames::Layout.name, MainMenuNames::Menu, true, true})
{
}

void MainMenuMode::Enter()
{
    if (!EnterFrame())
        return;
    StartGlowPulse();
    if (SceneNode* button = FindNode({ObjectID(MainMenuNames::Menu), ObjectID(MainMenuNames::RunwayButton)}))
    {
        button->ConnectMouseEnter([this](SceneNode*) {
            if (SceneNode* glow = ChildAtPath(GetRootNode(), MainMenuNames::Glow))
                glow->SetVisible(false);
        });
        button->ConnectMouseLeave([this](SceneNode*) {
            if (SceneNode* glow = ChildAtPath(GetRootNode(), MainMenuNames::Glow))
                glow->SetVisible(true);
        });
    }
    StartTwinkles();
    ConnectLogoLinks();
}

void MainMenuMode::StartGlowPulse()
{
    SceneNode* glow = dynamic_cast<StaticSpriteNode*>(ChildAtPath(GetRootNode(), MainMenuNames::Glow));
    if (!glow)
        return;
    ValueHandle<float> flashTime(SharedNames::ButtonFlashTime);
    const float seconds = flashTime ? flashTime.GetValue() : 0.0f;
    if (!(seconds > 0.0f))
    {
        // Missing, or a fade of no time, which would repeat for ever inside one update.
        Log("%s is missing or not above 0; the glow stays still\n", SharedNames::ButtonFlashTime.name);
        return;
    }
    glow->AddTask(new RepeatingTask(new NodeAlphaTask(0.0f, seconds), new NodeAlphaTask(1.0f, seconds)));
}

void MainMenuMode::StartTwinkles()
{
    SceneNode* sparkles = ChildAtPath(GetRootNode(), MainMenuNames::Sparkles);
    if (!sparkles)
        return;
    auto pause = std::make_shared<RandomNumberGenerator<float>>(0.0f, TwinkleMaxPause);
    const std::vector<SceneNode*> children(sparkles->GetChildren().begin(), sparkles->GetChildren().end());
    for (SceneNode* sparkle : children)
    {
        sparkle->SetVisible(false);
        sparkle->AddTask(
            new RepeatingTask(new BetterTimedTask(pause),
                              new SerialTask(new NodeVisibleTask(true), new SerialTask(new TimedTask(TwinkleShowTime),
                                                                                       new NodeVisibleTask(false)))));
    }
}

void MainMenuMode::ConnectLogoLinks()
{
    const std::wstring distributor = OptionalText("distributorURL");
    if (!distributor.empty())
    {
        if (SceneNode* logo = ChildAtPath(GetRootNode(), MainMenuNames::DistributorLogo))
        {
            logo->SetHitTest(true);
            logo->ConnectMouseDown([this, distributor](SceneNode*, MouseButton button, int, int) {
                if (button == MouseButtonLeft)
                    OpenURL(distributor);
            });
        }
    }
    if (ButtonNode* logo = dynamic_cast<ButtonNode*>(ChildAtPath(GetRootNode(), MainMenuNames::PelmoLogo)))
    {
        const std::wstring pelmo = OptionalText("PelmoURL");
        if (pelmo.empty())
            logo->SetHitTest(false);  // no link: the logo is a picture, not a button
        else
            logo->ConnectClicked([this, pelmo](ButtonNode*) { OpenURL(pelmo); });
    }
}

void MainMenuMode::OpenURL(const std::wstring& address)
{
    if (IPlatform* platform = GetPlatform())
        platform->OpenDocument(address);
}

// The menu music from its beginning.
void MainMenuMode::PlayMenuMusic()
{
    GameAudioManager::Instance().SetMusic(MusicMainMenu, true);
}

void MainMenuMode::Resume()
{
    PlayMenuMusic();
    if (IsBuilt())
    {
        const Account* account = AccountManager::Instance().GetCurrentAccount();
        SetScreenPlainText(
            dynamic_cast<StyledTextSpriteNode*>(ChildAtPath(GetRootNode(), MainMenuNames::Welcome)),
            LocalizedTextManager::Instance().GetText(
                (IsNewStylist(account) ? MainMenuNames::WelcomeNewText : MainMenuNames::WelcomeBackText).name));
        ShowProfileName(account ? account->GetName() : std::wstring());
    }
    if (AccountManager::Instance().HasAccount(std::wstring()))
        ScreenLinks::OpenFirstProfile();
    FrontEndScreen::Resume();
}

// The name on its one line: in the layout's font when it fits, else in a narrower one (when the
// data has it), and cut short with an ellipsis when even that is too wide (the name field
// measures in its own font). A profile is a file anyone may edit, so the name may be of any
// length: no more of it is laid out than the line can hold.
void MainMenuMode::ShowProfileName(const std::wstring& name)
{
    auto* node = dynamic_cast<StyledTextSpriteNode*>(ChildAtPath(GetRootNode(), MainMenuNames::CurrentProfile));
    if (!node)
        return;
    Graphics::TextStyle style = node->GetTextStyle();
    if (nameFont.IsEmpty())
        nameFont = style.font;
    style.font = nameFont;
    node->SetTextStyle(style);
    if (SetScreenWholeLineText(node, name))
        return;
    if (ResourceHandle<Font>(MainMenuNames::NarrowNameFont))
    {
        style.font = Label(MainMenuNames::NarrowNameFont);
        node->SetTextStyle(style);
    }
    SetScreenLineText(node, name);
}

void MainMenuMode::OnNodeEvent(const Label& event, const Label& subject)
{
    if (event != ButtonClickEvent())
        return;
    if (subject == RunwayButton())
    {
        GameProgress& progress = GameProgress::Instance();
        if (!progress.IsFirstLevelCompleted())
            ScreenLinks::OpenGame(progress.GetFirstLevel());
        else
            ScreenLinks::OpenLevelSelect();
    }
    else if (subject == DressUpButton())
        ScreenLinks::OpenDressUp();
    else if (subject == OptionsButton())
        ScreenLinks::OpenOptions();
    else if (subject == ProfileButton())
        ScreenLinks::OpenProfiles();
    else if (subject == QuitButton())
        ScreenLinks::OpenQuitConfirm(true, false);
    else if (subject == CreditsButton())
        ScreenLinks::OpenCredits();
    else if (subject == HelpButton())
        ScreenLinks::OpenHelp();
}

/*
 * Looks up localized strings by key among the values loaded from LocalizedText. Each getter builds
 * a key from a fixed prefix and a level name, stage number, text id or power-up name, and GetText
 * returns the value found or the text "Text not Found". The manager is a single instance made on
 * first use and deleted at shut-down through its registered destructor. LoadTexts reads the file
 * and shows a load error as a message instead of passing it on.
 */
#include "App/LocalizedTextManager.h"

#include "App/LocalizedTextNames.h"
#include "App/GameSingletons.h"

#include "App/GameConstants.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueHandle.h"
#include "Platform/System/System.h"
#include "Platform/System/TextFormat.h"

#include <exception>

using namespace Tavrin;

namespace {

LocalizedTextManager* theTextManager = nullptr;
GameSingletonDestructor textManagerDestructor(GameSingletonOrderText, [] { delete theTextManager; });
const wchar_t* const NotFound = L"Text not Found";

}

LocalizedTextManager& LocalizedTextManager::Instance()
{
    if (!theTextManager)
        theTextManager = new LocalizedTextManager();
    return *theTextManager;
}

LocalizedTextManager::~LocalizedTextManager()
{
    // The global is cleared only when it points at this object, so a later Instance() makes a
    // fresh manager.
    if (theTextManager == this)
        theTextManager = nullptr;
}

void LocalizedTextManager::LoadTexts()
{
    try
    {
        ResourceManager::Instance().LoadFile(L"LocalizedText", nullptr, true);
    }
    catch (const std::exception& error)
    {
        // The error becomes an on-screen message and the game goes on; as the message says, the
        // file can be fixed and reloaded with F5.
        ShowErrorMessage(WidenBytes(error.what()), std::wstring(L"There was an error loading ") + L"LocalizedText" +
                                                       L".xml. Fix the problem and press F5 to reload");
    }
}

std::wstring LocalizedTextManager::GetText(const std::string& key) const
{
    ValueHandle<std::wstring> text(key);
    // A missing key gives the visible not-found text, never an empty string.
    return text ? text.GetValue() : std::wstring(NotFound);
}

std::wstring LocalizedTextManager::GetTextById(int id) const
{
    // The id is range-checked before GameTextKeys is indexed, and an id out of range gives the
    // same not-found text.
    if (id < 0 || id >= GameTextIdCount)
        return NotFound;
    return GetText(GameTextKeys[id]);
}

std::wstring LocalizedTextManager::GetStageTitle(int stage) const
{
    return GetText(NumberedName(LocalizedTextNames::StageTitles.name, stage));
}

std::wstring LocalizedTextManager::GetIntroBubbleText(const Label& level, bool left) const
{
    // For a level labelled "L3", the left bubble's key is "LevelIntro.LeftBubble.L3".
    return GetText(std::string(left ? "LevelIntro.LeftBubble." : "LevelIntro.RightBubble.") + level.GetText());
}

std::wstring LocalizedTextManager::GetArticleText(const Label& level) const
{
    return GetText(std::string("LevelOutro.ArticleText.") + level.GetText());
}

std::wstring LocalizedTextManager::GetHeadline(const Label& level) const
{
    return GetText(std::string("LevelIntroOutro.Headline.") + level.GetText());
}

std::wstring LocalizedTextManager::GetPowerUpText(int type) const
{
    // A type out of range gives the not-found text instead of indexing PowerUpNames.
    if (type < 0 || type >= PowerUpTypeCount)
        return NotFound;
    return GetText("PowerUpText." + PowerUpNames[type]);
}

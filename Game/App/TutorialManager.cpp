/*
 * Decides which tutorial messages may show and queues them. It opens each message only once, as
 * recorded in viewed, unless the message is forced, and hands the opening to the opener callback.
 * The messages seen are kept as bits in the current account's "TutorialsViewed" value, loaded when
 * the manager is made and saved each time a message is shown.
 */
#include "App/TutorialManager.h"
#include "App/GameSingletons.h"

#include "App/GameProgress.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Platform/System/Log.h"

#include <exception>

using namespace Tavrin;

namespace {

TutorialManager* instance = nullptr;
GameSingletonDestructor tutorialManagerDestructor(GameSingletonOrderTutorials, [] { delete instance; });
const wchar_t* const ViewedKey = L"TutorialsViewed";

Account* ProfileForTutorials()
{
    // Null when no account manager exists, so loading leaves nothing viewed and saving is skipped.
    return HasAccountManager() ? AccountManager::Instance().GetCurrentAccount() : nullptr;
}

}

bool HasTutorialManager()
{
    return instance != nullptr;
}

TutorialManager& TutorialManager::Instance()
{
    if (!instance)
        instance = new TutorialManager();
    return *instance;
}

TutorialManager::TutorialManager()
{
    // Reads the account that is current when the manager is first made.
    LoadViewed();
}

TutorialManager::~TutorialManager()
{
    if (instance == this)
        instance = nullptr;
}

bool TutorialManager::IsTutorialAllowed(TutorialMessage message) const
{
    switch (message)
    {
    // Level numbers are positions within the current stage, as GameProgress reports them; for the
    // model chain, eventCount must also reach 3.
    case TutorialModelChain: return eventCount >= 3 && GameProgress::Instance().GetCurrentLevelNumberInStage() == 2;
    case TutorialStyleChain:
    case TutorialStyleCards: return GameProgress::Instance().GetCurrentLevelNumberInStage() == 2;
    case TutorialSignatureOutfits: return GameProgress::Instance().GetCurrentLevelNumberInStage() == 4;
    case TutorialAccessories: return GameProgress::Instance().GetCurrentLevelNumberInStage() == 5;
    default: return true;
    }
}

void TutorialManager::QueueTutorial(TutorialMessage message, Vector2<float> position)
{
    // Refused or already seen messages never enter the queue, but queueing does not mark a message
    // seen, so the same message can be queued more than once.
    if (!IsTutorialAllowed(message) || viewed.count(message))
        return;
    pending.push_back({message, position});
}

bool TutorialManager::ShowNextTutorial()
{
    if (pending.empty())
        return false;
    TutorialRequest request = pending.front();
    pending.pop_front();
    // Checked again here, so a duplicate in the queue shows only once; the call returns false for
    // it and leaves the rest queued.
    return ShowTutorial(request.message, request.position);
}

bool TutorialManager::ShowTutorial(TutorialMessage message, Vector2<float> position)
{
    if (!IsTutorialAllowed(message) || viewed.count(message))
        return false;
    // Marked and saved before opening, so the message counts as seen even when no opener is set.
    viewed.insert(message);
    SaveViewed();
    Open(message, position);
    return true;
}

void TutorialManager::ForceShowTutorial(TutorialMessage message, Vector2<float> position)
{
    Open(message, position);
}

void TutorialManager::Open(TutorialMessage message, Vector2<float> position)
{
    if (opener)
        opener(message, position);
    else
        Log("Tutorial %d asked for with no tutorial screen to show it\n", int(message));
}

void TutorialManager::LoadViewed()
{
    viewed.clear();
    int bits = 0;
    if (Account* account = ProfileForTutorials())
    {
        try
        {
            if (account->HasValue(ViewedKey))
                bits = account->GetInt(ViewedKey, 0);
        }
        catch (const std::exception& error)
        {
            // A failed read leaves bits at 0, so every message counts as unseen.
            Log("Could not read the tutorials seen: %s\n", error.what());
        }
    }
    // Bit i stands for message i, and only ids below TutorialMessageCount are read; for example,
    // bits equal to 9 mark messages 0 and 3.
    for (int i = 0; i < TutorialMessageCount; ++i)
        if (bits & (1 << i))
            viewed.insert(i);
}

void TutorialManager::SaveViewed()
{
    Account* account = ProfileForTutorials();
    if (!account)
        return;
    int bits = 0;
    for (int id : viewed)
        if (id >= 0 && id < TutorialMessageCount)
            bits |= 1 << id;
    try
    {
        account->SetInt(ViewedKey, bits);
    }
    catch (const std::exception& error)
    {
        // A failed save is only logged, and the in-memory set still holds the message.
        Log("Could not save the tutorials seen: %s\n", error.what());
    }
}

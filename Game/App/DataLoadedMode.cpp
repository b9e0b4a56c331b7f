/*
 * Sets up the data-loaded screen on entry: it loads the DataLoaded group, builds that group's
 * layout under the mode's root and fills in the title and message texts.
 */
#include "App/DataLoadedMode.h"

#include "App/LocalizedTextManager.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Platform/System/Log.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/TextSpriteNode.h"

#include <exception>

using namespace Tavrin;

void DataLoadedMode::Enter()
{
    SceneApplicationMode::Enter();
    // A failed load is only logged. The screen still opens, and any layout or text node that
    // cannot be found is skipped.
    try
    {
        ResourceManager::Instance().LoadFile(L"DataLoaded", nullptr, true);
    }
    catch (const std::exception& error)
    {
        Log("DataLoaded.xml could not be loaded: %s\n", error.what());
    }
    if (auto* layout = ResourceHandle<SceneLayout>("DataLoadedLayout").Get())
        InstantiateInMode(layout, this, root);
    const LocalizedTextManager& texts = LocalizedTextManager::Instance();
    if (auto* title = dynamic_cast<TextSpriteNode*>(FindByName("dataLoadedTitle")))
        title->SetText(texts.GetText("DataLoaded.Title"));
    if (auto* message = dynamic_cast<TextSpriteNode*>(FindByName("dataLoadedMessage")))
        message->SetText(texts.GetText("DataLoaded.Message"));
}

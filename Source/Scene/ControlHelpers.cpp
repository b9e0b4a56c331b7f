/*
 * Helpers for control nodes: broadcasting an event whose subject is a node's key, playing a named
 * sound from a list that may be null, and reading an attribute's text as a narrow label.
 */
#include "Scene/ControlHelpers.h"

#include "Audio/SoundList.h"
#include "Base/IAttributeContainer.h"
#include "Framework/ObjectDatabase.h"
#include "Scene/SceneNode.h"

using namespace Tavrin;

void BroadcastNodeEvent(SceneNode* node, const char* eventName)
{
    if (ObjectDatabase* database = GetObjectDatabase())
        database->Broadcast(Event(node->GetKey(), Label(eventName)));
}

void PlayListSound(SoundList* list, const char* name)
{
    if (list)
        list->Play(Label(name));
}

Label AttributeLabel(const IAttributeContainer& attributes, const wchar_t* name)
{
    return Label(ToNarrow(attributes.GetStringCopy(name)));
}

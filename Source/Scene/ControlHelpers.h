#pragma once
#include "Base/Label.h"

#include <string>

namespace Tavrin {
class IAttributeContainer;
class SoundList;
}

class SceneNode;

// Broadcasts the event (subject: the node's key) to the current mode's objects; nothing when
// no mode is current.
void BroadcastNodeEvent(SceneNode* node, const char* eventName);
// Plays the named sound of list; nothing for a null list or an unknown name.
void PlayListSound(Tavrin::SoundList* list, const char* name);
// The attribute's text as a label; the empty text when the attribute is absent.
Tavrin::Label AttributeLabel(const Tavrin::IAttributeContainer& attributes, const wchar_t* name);

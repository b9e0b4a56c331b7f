#pragma once
#include "Base/Label.h"
#include "Graphics/DrawSettings.h"

#include <string>

namespace Tavrin {
class IAttributeContainer;
class SoundList;
class IImageList;
}

class SceneNode;

// Broadcasts the event (subject: the node's key) to the current mode's objects; nothing when
// no mode is current.
void BroadcastNodeEvent(SceneNode* node, const char* eventName);
// Plays the named sound of list; nothing for a null list or an unknown name.
void PlayListSound(Tavrin::SoundList* list, const char* name);
// The attribute's text as a label; the empty text when the attribute is absent.
Tavrin::Label AttributeLabel(const Tavrin::IAttributeContainer& attributes, const wchar_t* name);
// The current draw settings with the node's world alpha and, when it clips, its clip rectangle.
Tavrin::Graphics::DrawSettings NodeDrawSettings(SceneNode& node);
// Alpha of the first picture at (x, y) from its top left, through the three-part brush of the given
// width when threeBrush; 0 outside the picture or for an empty list.
int PictureAlphaAt(Tavrin::IImageList* images, bool threeBrush, int x, int y, int width);

#pragma once
#include <boost/function.hpp>

namespace Tavrin {
class IEnable;
class SoundList;
}

class SceneNode;

// Press, hover and release handling shared by the push-like controls (button, check box, radio
// button). Holds the hot flag and the sound list; the owner keeps its own click action.
class Pressable
{
public:
    bool IsHot() const { return hot; }
    void SetSounds(Tavrin::SoundList* list) { sounds = list; }

    // Enter, Space and GamePadA: the keys that click a focused control.
    static bool IsActivateKey(int key) { return key == 13 || key == 32 || key == 258; }

protected:
    // Wires node's mouse signals: a press while enabled makes it hot, takes the capture and plays
    // "Down"; a release of that press while enabled runs click; the capture is let go on any
    // release; entering while enabled makes it hot and plays "Hot"; leaving clears hot (only
    // while enabled when leaveNeedsEnabled). node and enable are the owner itself.
    void ConnectPress(SceneNode& node, Tavrin::IEnable& enable, const boost::function<void()>& click,
                      bool leaveNeedsEnabled);

    bool hot = false;
    Tavrin::SoundList* sounds = nullptr;
};

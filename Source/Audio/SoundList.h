#pragma once
#include "Base/Label.h"
#include "Framework/IResourceFactory.h"

#include <map>

namespace Tavrin {

class ISound;

// A "soundlist" resource: event names mapped to sound resources (not owned).
class SoundList
{
public:
    virtual ~SoundList() = default;

    // Plays the event's sound with default parameters, keeping no channel; an unknown
    // event or a null entry does nothing.
    void Play(const Label& event);

    // A repeated event replaces the earlier entry; sound may be null.
    void SetSound(const Label& event, ISound* sound) { sounds[event] = sound; }
    // Null when the event is unknown or maps to nothing.
    ISound* FindSound(const Label& event) const;
    bool HasEvent(const Label& event) const { return sounds.count(event) != 0; }

private:
    std::map<Label, ISound*> sounds;
};

// Every descendant "sound" element maps its "event" to the sound resource named by its "src",
// looked up among the resources loaded so far (one defined later maps to nothing).
class SoundListResourceFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader& reader) override;
};

}

#pragma once

namespace Tavrin {

// A playable sound resource and its playing defaults. Sounds live as long as the resource
// manager keeps them; channels point at them without owning them.
class ISound
{
public:
    virtual ~ISound() = default;
    // 0 effect, 1 ambience, 2 music.
    virtual int GetKind() const = 0;
    // 0..1
    virtual float GetVolume() const = 0;
    // A factor of the file's own sample rate.
    virtual float GetRate() const = 0;
    // -1 (left) .. 1 (right)
    virtual float GetPan() const = 0;
    // The number of plays; 0 plays for ever.
    virtual int GetLoops() const = 0;
};

}

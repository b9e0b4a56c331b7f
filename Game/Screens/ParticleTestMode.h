#pragma once
#include "Screens/FrontEndScreen.h"

class ConformingParticleSystemNode;
class RectNode;
class StyledTextSpriteNode;

// A developer screen for tuning a particle emitter by hand: one conforming emitter inside a
// rectangle, eleven sliders that change the rectangle's size and the emitter live, and a text
// that shows the last value set. Its layout comes from a group loaded elsewhere; it has no
// group, keyboard focus or cursor sparkle of its own.
class ParticleTestMode : public FrontEndScreen
{
public:
    ParticleTestMode();
    ~ParticleTestMode() override = default;

    void Enter() override;

    RectNode* GetArea() const { return area; }
    ConformingParticleSystemNode* GetEmitter() const { return emitter; }

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    // Owned by the database.
    RectNode* area = nullptr;
    ConformingParticleSystemNode* emitter = nullptr;
    StyledTextSpriteNode* display = nullptr;
};

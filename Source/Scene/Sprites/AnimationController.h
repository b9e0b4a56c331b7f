#pragma once
#include "Framework/Object.h"
#include "Scene/Sprites/SpriteAnimation.h"

#include <deque>

// Plays a queue of sprite animations frame by frame; the front one is on screen. Lives in a
// mode's object database, which advances it each step. The animations are not owned and must
// outlive their use here (they live in their sprite type).
class AnimationController : public Tavrin::Object
{
public:
    AnimationController() = default;
    explicit AnimationController(Tavrin::Label name) : name(name) {}

    Tavrin::Label GetName() const override { return name; }
    void OnUpdate(float dt) override;

    // Null stops on frame 0. Otherwise the animation alone is queued; it carries on when it
    // was already at the front and restart is false, else it starts afresh.
    void Play(const SpriteAnimation* animation, bool restart);
    // Starts the animation ahead of the queue; the interrupted one restarts after it.
    void PlayNow(const SpriteAnimation* animation);
    // Appends; it starts at once only when nothing else is queued.
    void Enqueue(const SpriteAnimation* animation);
    // Empties the queue and stays on the given image-list index.
    void Stop(int frameIndex);

    int GetFrameIndex() const { return currentFrame.index; }
    // Empty label when idle.
    Tavrin::Label GetCurrentAnimationName() const;
    bool IsPlaying(const SpriteAnimation* animation) const;
    bool IsIdle() const { return queue.empty(); }

private:
    void Start();
    void Advance();

    Tavrin::Label name;
    std::deque<const SpriteAnimation*> queue;
    int framePosition = 0;
    int frameCount = 0;
    SpriteAnimationFrame currentFrame;
    int playsLeft = 0;
    bool reversed = false;
    float consumedTime = 0.0f;
    float elapsedTime = 0.0f;
};

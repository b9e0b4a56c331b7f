/*
 * Plays the front animation of a deque frame by frame. elapsedTime grows with each update, and
 * consumedTime advances by the duration of each frame that has finished. Start resets all play
 * state for the front animation. Advance steps forward or back and handles repeats and ping-pong;
 * at the end it pops the animation and either plays its linked one with the clock kept or starts
 * the next queued one.
 */
#include "Scene/Sprites/AnimationController.h"

#include <algorithm>

using namespace Tavrin;

void AnimationController::OnUpdate(float dt)
{
    if (queue.empty())
        return;
    elapsedTime += dt;
    // Catches up several frames in one long update: with 0.1 s frames and dt 0.35, the loop
    // advances three times and leaves 0.05 pending.
    while (!queue.empty() && elapsedTime - consumedTime > currentFrame.duration)
    {
        const float next = consumedTime + currentFrame.duration;
        // A zero duration, or one too small to change a large consumedTime, leaves the clock
        // unchanged.
        if (next == consumedTime)
        {
            // A frame too short to move the clock would never let the loop end: drop the
            // backlog and show the next frame.
            consumedTime = elapsedTime;
            Advance();
            break;
        }
        consumedTime = next;
        Advance();
    }
}

void AnimationController::Play(const SpriteAnimation* animation, bool restart)
{
    if (!animation)
    {
        Stop(0);
        return;
    }
    if (queue.empty())
    {
        queue.push_back(animation);
        Start();
        return;
    }
    const SpriteAnimation* front = queue.front();
    queue.clear();
    queue.push_back(animation);
    // Replaying the animation already at the front without restart keeps its frame position and
    // clock.
    if (animation != front || restart)
        Start();
}

void AnimationController::PlayNow(const SpriteAnimation* animation)
{
    if (!animation)
        return;
    queue.push_front(animation);
    Start();
}

void AnimationController::Enqueue(const SpriteAnimation* animation)
{
    if (!animation)
        return;
    queue.push_back(animation);
    if (queue.size() == 1)
        Start();
}

void AnimationController::Stop(int frameIndex)
{
    queue.clear();
    currentFrame.index = frameIndex;
}

Label AnimationController::GetCurrentAnimationName() const
{
    return queue.empty() ? Label() : queue.front()->name;
}

bool AnimationController::IsPlaying(const SpriteAnimation* animation) const
{
    return !queue.empty() && queue.front() == animation;
}

void AnimationController::Start()
{
    const SpriteAnimation* animation = queue.front();
    frameCount = int(animation->frames.size());
    framePosition = 0;
    playsLeft = animation->numPlays;
    currentFrame = frameCount > 0 ? animation->frames[0] : SpriteAnimationFrame();
    reversed = false;
    consumedTime = 0.0f;
    elapsedTime = 0.0f;
}

void AnimationController::Advance()
{
    const SpriteAnimation* animation = queue.front();
    framePosition += reversed ? -1 : 1;
    const bool runEnded = reversed ? framePosition < 0 : framePosition >= frameCount;
    if (!runEnded)
    {
        currentFrame = animation->frames[size_t(framePosition)];
        return;
    }
    // Negative playsLeft means endless play and is never counted down; numPlays 1 reaches 0 here
    // after the first run.
    if (playsLeft >= 0)
        --playsLeft;
    if (playsLeft != 0 && frameCount > 0)
    {
        if (animation->pingPong)
        {
            reversed = !reversed;
            // Turning back skips the frame just shown: four frames play 0,1,2,3,2,1,0,1. A single
            // frame gives -1 or 1, which the clamp turns into 0.
            framePosition = reversed ? frameCount - 2 : 1;
            framePosition = std::max(0, std::min(framePosition, frameCount - 1));
        }
        else
        {
            framePosition = 0;
        }
        currentFrame = animation->frames[size_t(framePosition)];
        return;
    }
    queue.pop_front();
    if (animation->linked)
    {
        // PlayNow calls Start, which zeroes both clocks; restoring them lets the catch-up loop in
        // OnUpdate go on with the leftover time.
        const float consumed = consumedTime, elapsed = elapsedTime;
        PlayNow(animation->linked);
        consumedTime = consumed;
        elapsedTime = elapsed;
        return;
    }
    // With nothing queued the controller goes idle but keeps showing the last frame.
    if (!queue.empty())
        Start();
}

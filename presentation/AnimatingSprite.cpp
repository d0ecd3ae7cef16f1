/*
 * Steps a sprite renderer through a list of frames, one step per timer tick. A tick carries out a
 * pending stop, draws a random frame, or moves the index one place in the direction of play;
 * running off the end then freezes, turns round or wraps. The position and the picture are
 * separate: frameIndex holds the position, and SetFrame only changes what is shown.
 */
#include "presentation/AnimatingSprite.h"

#include <string>

#include "engine/diag/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"

void AnimatingSprite::ManagedInitialize() {
    sR = gameObject().GetComponent<engine::SpriteRenderer>();
    if (frameOffset >= FrameCount() && frameOffset > 0) {
        // Starting outside the list would leave the animation stuck showing nothing.
        engine::Log::Error("AnimatingSprite on \"" + gameObject().Path() + "\": frameOffset " +
                           std::to_string(frameOffset) + " is outside its " + std::to_string(FrameCount()) +
                           " frames");
    } else if (frameOffset > 0) {
        frameIndex = frameOffset;
    }
    SetFrame(frameIndex);
}

void AnimatingSprite::StartFromBeginning() {
    SetEnabled(true);
    frameIndex = 0;
    SetFrame(0);
    Reset();
}

void AnimatingSprite::Resume() {
    SetEnabled(true);
    stopOnNextFrame = false;
}

void AnimatingSprite::StopAnimating() { stopOnNextFrame = true; }

void AnimatingSprite::Stop() {
    stopOnNextFrame = false;
    SetEnabled(false);
    SetFrame(0);
}

void AnimatingSprite::SkipToEnd() {
    // With an empty list this gives -1 in forward play, which SetFrame ignores.
    frameIndex = reversed ? 0 : FrameCount() - 1;
    SetFrame(frameIndex);
}

void AnimatingSprite::Clear() {
    if (engine::SpriteRenderer* renderer = sR.Get()) renderer->SetSprite(nullptr);
}

void AnimatingSprite::SetFrame(int index) {
    engine::SpriteRenderer* renderer = sR.Get();
    // An index outside the list (an empty list, a too-large offset) shows nothing new.
    if (!renderer || index < 0 || index >= FrameCount()) return;
    renderer->SetSprite(frames[static_cast<size_t>(index)]);
}

void AnimatingSprite::IterateFrame() {
    if (stopOnNextFrame) {
        Stop();
        return;
    }
    Reset();
    int count = FrameCount();
    if (count == 0) return;

    if (randomizeFrames) {
        // The count > 1 test lets a list of one frame leave the redraw loop, which could never
        // find a different frame.
        int n = engine::Random::Range(0, count);
        while (noRepeat && count > 1 && n == frameIndex) n = engine::Random::Range(0, count);
        frameIndex = n;
        SetFrame(frameIndex);
        return;
    }

    int step = reversed ? -1 : 1;
    frameIndex += step;
    if (frameIndex >= 0 && frameIndex < count) {
        SetFrame(frameIndex);
        return;
    }

    // Ran past the end of the sequence in the direction of play.
    if (stopAfterSingleIteration) {
        // Stepping back keeps frameIndex on the end frame, which stays on screen, unlike Stop,
        // which shows frame 0.
        SetEnabled(false);
        frameIndex -= step;
        SetFrame(frameIndex);
    } else if (pingpong) {
        // The end frame is held for a second tick before turning: three frames run 0, 1, 2, 2, 1,
        // 0, 0, 1.
        frameIndex -= step;
        SetFrame(frameIndex);
        reversed = !reversed;
    } else {
        frameIndex = reversed ? count - 1 : 0;
        SetFrame(frameIndex);
    }
}

#pragma once
#include <memory>
#include <vector>

#include "core/TimedBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"

// Flip-book animation of its object's sprite renderer. The timer's interval decides when the
// next frame is due; the modes pick which frame that is.
class AnimatingSprite : public TimedBehaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    bool randomizeFrames = false;
    bool noRepeat = false; // with randomizeFrames: never the same frame twice in a row
    int frameOffset = 0;   // frame to start on when greater than 0
    bool stopAfterSingleIteration = false;
    bool pingpong = false;
    engine::Ref<engine::SpriteRenderer> sR;
    int frameIndex = 0;
    bool stopOnNextFrame = false;

    bool Reversed() const { return reversed; }
    void SetReversed(bool value) { reversed = value; }
    int FrameCount() const { return static_cast<int>(frames.size()); }

    void StartFromBeginning();
    void Resume();
    // Stops at the next tick.
    void StopAnimating();
    // Stops now on frame 0; frameIndex is kept so Resume continues where it was.
    void Stop();
    void SkipToEnd();
    void Clear();
    // Shows a frame without storing it as the current one.
    void SetFrame(int frameIndex);
    void IterateFrame();

    void ManagedInitialize() override;
    void OnTimerReached() override { IterateFrame(); }

private:
    bool reversed = false;
};

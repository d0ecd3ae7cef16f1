#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class TextLabel;
} // namespace app

namespace app {

// The desktop host's stand-in for a rewarded video: a panel over the whole game, on a
// screen-space overlay canvas of its own, with a looping picture, a progress bar and a countdown
// of whole seconds. Its objects survive scene loads (the rebirth reloads the scene right after
// asking), and go when the overlay does.
class VideoOverlay {
public:
    static constexpr const char* OBJECT_NAME = "Host Video";
    static constexpr int SORTING_ORDER = 32000;

    VideoOverlay(std::string placement, double seconds);
    ~VideoOverlay();
    VideoOverlay(const VideoOverlay&) = delete;
    VideoOverlay& operator=(const VideoOverlay&) = delete;

    // Real seconds played; gives true once the whole video has played.
    bool Advance(double seconds);
    bool Finished() const { return elapsed_ >= duration_; }
    double Remaining() const;
    const std::string& Placement() const { return placement_; }
    // What the countdown shows: the whole seconds left, rounded up.
    std::string CountdownText() const;
    engine::GameObject* Root() const;

private:
    void Show();

    std::string placement_;
    double duration_ = 0;
    double elapsed_ = 0;
    std::array<std::shared_ptr<engine::Sprite>, 4> frames_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Image> picture_;
    engine::Ref<engine::Image> barFill_;
    engine::Ref<engine::TextLabel> countdown_;
};

} // namespace app

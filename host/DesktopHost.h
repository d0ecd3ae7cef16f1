#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/DesktopHostSettings.h"
#include "engine/host/HostBackend.h"

namespace app {

class VideoOverlay;

// The host the desktop game runs with, behaving as a phone's would: a rewarded placement plays
// a video overlay for a few seconds and then sends "Video_CallBack" to the object "ADManager";
// the service questions ("SetEmail", "SetMoreGame", "SetPolicy") are answered from the settings
// on the next frame, through the answer method and object the question named; "MoreGame" and
// "Policy" open their pages in the system browser (headless runs only trace them, as the
// "page" event with `url` and `opened`). Other placements are only traced, by HostCalls.
//
// Answers and the video advance in a hook after the update pass; the video counts real time,
// from the frame after its request. A rewarded request while a video plays starts it over: the
// game waits for one completion, that of its latest request.
class DesktopHost final : public engine::HostBackend {
public:
    static constexpr const char* VIDEO_TARGET = "ADManager";
    static constexpr const char* VIDEO_MESSAGE = "Video_CallBack";
    // The program that opens a page in the player's browser on a Linux desktop.
    static constexpr const char* PAGE_OPENER = "xdg-open";

    DesktopHost(DesktopHostSettings settings, bool headless);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Loads the settings and installs a desktop host as the game's host.
    static std::shared_ptr<DesktopHost> Install(bool headless);

    void Call(const std::string& method, const std::vector<std::string>& args) override;

    const DesktopHostSettings& Settings() const { return settings_; }
    bool VideoPlaying() const { return video_ != nullptr; }
    const VideoOverlay* Video() const { return video_.get(); }
    size_t PendingAnswers() const { return answers_.size(); }

private:
    struct Answer {
        std::string object;
        std::string method;
        std::string value;
    };

    void AfterUpdate();
    void Ask(const std::string& method, const std::vector<std::string>& args, const std::string& value);
    void OpenPage(const std::string& item, const std::string& url);
    static bool PageOpenerFound();

    DesktopHostSettings settings_;
    bool headless_;
    int hook_ = 0;
    std::vector<Answer> answers_;
    std::unique_ptr<VideoOverlay> video_;
    unsigned long long videoStartFrame_ = 0;
};

} // namespace app

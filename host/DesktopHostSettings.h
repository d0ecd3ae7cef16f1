#pragma once
#include <string>
#include <vector>

namespace engine {
class JsonNode;
}

namespace app {

// How the desktop host answers: the game's shipped defaults in the content file
// "host/desktop.json", then, key by key, the player's own "host.json" in the data folder.
//
//   { "email": "support",             mailbox name for the e-mail line ("" hides it)
//     "moreGameUrl": "https://...",    page of the more-games button ("" hides it)
//     "policyUrl": "https://...",      page of the privacy-policy button ("" hides it)
//     "hideEmail": false, "hideMoreGame": false, "hidePolicy": false,
//     "videoSeconds": 5,               how long a rewarded video plays
//     "rewarded": ["RebornVideo"] }    the placements that play a video and report completion
//
// Pages must be https addresses: the browser is handed nothing else.
struct DesktopHostSettings {
    static constexpr const char* CONTENT_PATH = "host/desktop.json";
    static constexpr const char* OVERRIDE_FILE = "host.json";

    std::string email;
    std::string moreGameUrl;
    std::string policyUrl;
    bool hideEmail = false;
    bool hideMoreGame = false;
    bool hidePolicy = false;
    double videoSeconds = 5;
    std::vector<std::string> rewarded{"RebornVideo"};

    // The answers to the service questions: "-1" hides the item.
    std::string EmailAnswer() const;
    std::string MoreGameAnswer() const;
    std::string PolicyAnswer() const;
    bool IsRewarded(const std::string& placement) const;

    // Never throws: a missing file is skipped, a bad one is logged with its position and the
    // settings read so far are kept.
    static DesktopHostSettings Load();
    // Applies the keys present in a settings object; throws ContentError at the faulty value.
    void Apply(const engine::JsonNode& root);

    static bool IsPageAddress(const std::string& url);
};

} // namespace app

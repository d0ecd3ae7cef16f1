#include "host/DesktopHost.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <utility>

#include "host/ProgramPath.h"
#include "host/VideoOverlay.h"
#include "engine/Engine.h"
#include "engine/render/Window.h"
#include "engine/diag/Log.h"
#include "engine/diag/Quote.h"
#include "engine/diag/Trace.h"
#include "engine/host/HostCalls.h"
#include "engine/host/HostMessages.h"
#include "engine/time/Time.h"

namespace app {

using namespace engine;

DesktopHost::DesktopHost(DesktopHostSettings settings, bool headless)
    : settings_(std::move(settings)), headless_(headless) {
    hook_ = Engine::AddHook(Engine::Stage::AfterUpdate, [this] { AfterUpdate(); });
}

DesktopHost::~DesktopHost() { Engine::RemoveHook(hook_); }

std::shared_ptr<DesktopHost> DesktopHost::Install(bool headless) {
    auto host = std::make_shared<DesktopHost>(DesktopHostSettings::Load(), headless);
    HostCalls::SetBackend(host);
    return host;
}

void DesktopHost::Call(const std::string& method, const std::vector<std::string>& args) {
    if (settings_.IsRewarded(method)) {
        video_ = std::make_unique<VideoOverlay>(method, settings_.videoSeconds);
        videoStartFrame_ = Time::FrameCount();
        Trace::Emit("video", {{"placement", method}, {"state", "playing"}});
    } else if (method == "SetEmail") {
        Ask(method, args, settings_.EmailAnswer());
    } else if (method == "SetMoreGame") {
        Ask(method, args, settings_.MoreGameAnswer());
    } else if (method == "SetPolicy") {
        Ask(method, args, settings_.PolicyAnswer());
    } else if (method == "MoreGame") {
        OpenPage(method, settings_.hideMoreGame ? std::string() : settings_.moreGameUrl);
    } else if (method == "Policy") {
        OpenPage(method, settings_.hidePolicy ? std::string() : settings_.policyUrl);
    }
}

void DesktopHost::Ask(const std::string& method, const std::vector<std::string>& args, const std::string& value) {
    // (object, answer method, test value): anything else is not a question this host knows.
    if (args.size() != 3 || args[0].empty() || args[1].empty()) {
        Log::Info("Desktop host: " + Quote(method) + " ignored: it takes an object, an answer method and a value");
        return;
    }
    answers_.push_back({args[0], args[1], value});
}

bool DesktopHost::PageOpenerFound() {
#ifdef _WIN32
    return true; // the system opens pages itself
#else
    return !ProgramPath::Find(PAGE_OPENER).empty();
#endif
}

void DesktopHost::OpenPage(const std::string& item, const std::string& url) {
    if (url.empty()) {
        Log::Info("Desktop host: no page set for " + Quote(item));
        return;
    }
    // Settings only hold https addresses; checked again here, as nothing else may reach the opener.
    if (!DesktopHostSettings::IsPageAddress(url)) {
        Log::Error("Desktop host: refused to open " + Quote(url) + ": not an https address");
        return;
    }
    bool opened = false;
    if (!headless_) {
#ifdef __EMSCRIPTEN__
        // A new tab that cannot reach back into the game's page (no window.opener). A popup
        // blocker's refusal shows only as no tab, which SDL's opener never reports.
        opened = EM_ASM_INT({
            var tab = window.open('', '_blank');
            if (!tab) return 0;
            tab.opener = null;
            tab.location.href = UTF8ToString($0);
            return 1;
        }, url.c_str());
        if (!opened) Log::Error("Desktop host: cannot open " + url + ": the browser refused a new tab");
#else
        // On Linux SDL hands the address to xdg-open in a process of its own and reports success
        // whether or not that program exists, so its absence is found out first.
        if (!PageOpenerFound()) {
            Log::Error("Desktop host: cannot open " + url + ": no " + PAGE_OPENER +
                       " on this system (the xdg-utils package has it)");
        } else {
            std::string error;
            opened = engine::Window::OpenUrl(url, error);
            if (!opened) Log::Error("Desktop host: cannot open " + url + ": " + error);
        }
#endif
    }
    Trace::Emit("page", {{"url", url}, {"opened", opened}});
}

void DesktopHost::AfterUpdate() {
    // Asked during this frame's delivery: answered next frame, as a real host's would be.
    std::vector<Answer> due = std::move(answers_);
    answers_.clear();
    for (const Answer& answer : due) HostMessages::Deliver(answer.object, answer.method, answer.value);

    if (!video_ || Time::FrameCount() == videoStartFrame_) return;
    if (!video_->Advance(Time::UnscaledDeltaTime())) return;
    const std::string placement = video_->Placement();
    video_.reset();
    Trace::Emit("video", {{"placement", placement}, {"state", "finished"}});
    HostMessages::Deliver(VIDEO_TARGET, VIDEO_MESSAGE, "");
}

} // namespace app

/*
 * Passes each text to the page's live region in a browser build, and to the system's speech when
 * self-voicing is on. Lines from the game's listener, texts given to Tell and the notice from
 * Update meet in Announce, which drops empty ones. Update compares this frame's voicing with the
 * last one's to speak the notice, stop the speech and set the ducking.
 */
#include "shell/Announcer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "shell/FrameTexts.h"
#include "shell/PlayerSettings.h"
#include "contract/GameContract.h"
#include "engine/diag/Trace.h"

namespace app {
namespace {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, buddy_live_region, (const char* text, const char* lang), {
    if (Module['announce']) Module['announce'](UTF8ToString(text), UTF8ToString(lang));
});
// clang-format on
#endif


} // namespace

Announcer::Announcer(PlayerSettings& settings, contract::GameContract& game, std::unique_ptr<Speech> speech)
    : settings_(settings), game_(game), speech_(std::move(speech)) {
    // The listener holds `this`, so the destructor has to remove it before the object goes.
    listener_ = game_.AddLineListener([this](const contract::ShownLine& line) { Announce(line.text, line.language); });
}

Announcer::~Announcer() { game_.RemoveLineListener(listener_); }

void Announcer::Tell(const std::string& text) { Announce(text, game_.CurrentLanguage()); }

void Announcer::Announce(const std::string& text, Language language) {
    if (text.empty()) return;
#ifdef __EMSCRIPTEN__
    buddy_live_region(text.c_str(), NamesOf(language).code.data());
#endif
    if (!Voicing()) return;
    engine::Trace::Emit("speech", {{"text", text}, {"language", std::string(NamesOf(language).code)}});
    speech_->Say(text, language);
}

bool Announcer::Voicing() {
    if (!settings_.Values().selfVoicing || !available_) return false;
    // One failed Open leaves `available_` false for the rest of this object's life, and the test
    // above then skips further tries.
    available_ = speech_->Open();
    return available_;
}

void Announcer::Update() {
    const bool voicing = Voicing();
    if (voicing && !voicingBefore_) {
        const Language language = game_.CurrentLanguage();
        Announce(FrameText("Self-voicing on", language), language);
    }
    if (!voicing && voicingBefore_) speech_->Stop();
    voicingBefore_ = voicing;
    settings_.SetSpeechDucked(voicing && speech_->Speaking());
}

void Announcer::ToggleVoicing() {
    Settings next = settings_.Values();
    // Only the setting changes here; the next Update notices it and speaks or stops.
    next.selfVoicing = !next.selfVoicing;
    settings_.Change(next);
}

} // namespace app

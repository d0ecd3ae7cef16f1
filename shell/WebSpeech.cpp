/*
 * Speaks lines through the browser's speechSynthesis by way of small inline JavaScript functions.
 * The first Open looks for the API and keeps the answer for good, so a missing API is logged once.
 * Say goes through Open, while Stop and Speaking read only the kept answer: before the first Open
 * they do nothing and report silence.
 */
#ifdef __EMSCRIPTEN__
#include "shell/WebSpeech.h"

#include <emscripten.h>

#include "engine/diag/Log.h"

namespace app {
namespace {

// clang-format off
EM_JS(int, buddy_speech_available, (), {
    return typeof window !== 'undefined' && 'speechSynthesis' in window &&
           typeof SpeechSynthesisUtterance !== 'undefined' ? 1 : 0;
});

// An exact match of the tag wins, then a voice that shares its first two letters: for en-US, an
// en-GB voice will do. The cancel comes first because speak only queues behind earlier utterances.
EM_JS(void, buddy_speech_say, (const char* text, const char* lang), {
    var synth = window.speechSynthesis;
    var utterance = new SpeechSynthesisUtterance(UTF8ToString(text));
    var tag = UTF8ToString(lang);
    utterance.lang = tag;
    var prefix = tag.slice(0, 2);
    var voices = synth.getVoices ? synth.getVoices() : [];
    var voice = voices.find(function (v) { return v.lang === tag; }) ||
                voices.find(function (v) { return (v.lang || '').slice(0, 2) === prefix; });
    if (voice) utterance.voice = voice;
    synth.cancel();
    synth.speak(utterance);
});

EM_JS(void, buddy_speech_stop, (), { window.speechSynthesis.cancel(); });

EM_JS(int, buddy_speech_speaking, (), { return window.speechSynthesis.speaking ? 1 : 0; });
// clang-format on

} // namespace

bool WebSpeech::Open() {
    if (!tried_) {
        tried_ = true;
        available_ = buddy_speech_available() != 0;
        if (!available_) engine::Log::Warning("self-voicing is not available: this browser has no speechSynthesis");
    }
    return available_;
}

void WebSpeech::Say(const std::string& text, Language language) {
    if (!Open() || text.empty()) return;
    buddy_speech_say(text.c_str(), NamesOf(language).tag.data());
}

void WebSpeech::Stop() {
    if (available_) buddy_speech_stop();
}

bool WebSpeech::Speaking() const { return available_ && buddy_speech_speaking() != 0; }

} // namespace app
#endif

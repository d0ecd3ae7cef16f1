/*
 * Picks the speech when the game is built: the browser's, speech-dispatcher's, or NoSpeech, which
 * stays silent and whose Open answers false.
 */
#include "shell/Speech.h"

#include "shell/SpeechDispatcher.h"
#include "shell/WebSpeech.h"
#include "engine/diag/Log.h"

namespace app {
namespace {

class NoSpeech final : public Speech {
public:
    bool Open() override {
        if (!told_) engine::Log::Warning("self-voicing is not available: this build has no speech");
        // Open may be called again and again; the warning is logged once per object.
        told_ = true;
        return false;
    }
    void Say(const std::string&, Language) override {}
    void Stop() override {}
    bool Speaking() const override { return false; }

private:
    bool told_ = false;
};

} // namespace

std::unique_ptr<Speech> Speech::ForPlatform() {
#if defined(__EMSCRIPTEN__)
    // Tested first, so a browser build takes WebSpeech even with BUDDY_HAVE_SPEECHD defined.
    return std::make_unique<WebSpeech>();
#elif defined(BUDDY_HAVE_SPEECHD)
    return std::make_unique<SpeechDispatcher>();
#else
    return std::make_unique<NoSpeech>();
#endif
}

} // namespace app

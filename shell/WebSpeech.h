#pragma once
#include "shell/Speech.h"

namespace app {

// Speech through the browser's speechSynthesis, with a Chinese or an English voice as the line
// asks (the browser's default voice for the language when it lists none).
class WebSpeech final : public Speech {
public:
    bool Open() override;
    void Say(const std::string& text, Language language) override;
    void Stop() override;
    bool Speaking() const override;

private:
    bool tried_ = false;
    bool available_ = false;
};

} // namespace app

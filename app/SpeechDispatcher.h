#pragma once
#include "app/Speech.h"

namespace app {

// Speech through speech-dispatcher, the service the desktop's screen readers speak through. It
// starts the service when none runs (as its clients do).
class SpeechDispatcher final : public Speech {
public:
    SpeechDispatcher() = default;
    ~SpeechDispatcher() override;
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    bool Open() override;
    void Say(const std::string& text, Language language) override;
    void Stop() override;
    bool Speaking() const override;

private:
    // An SPDConnection*: the library's header declares it as an unnamed struct, which cannot be
    // declared ahead here.
    void* connection_ = nullptr;
    bool tried_ = false;
};

} // namespace app

#pragma once
#include <memory>

#include "shell/Speech.h"

namespace app {

// Speech through speech-dispatcher, the service the desktop's screen readers speak through. It
// starts the service when none runs (as its clients do). The service is spoken to from a thread
// of its own: a service that is slow to start or stops answering never holds up a frame, and
// only the newest request waits to be sent.
class SpeechDispatcher final : public Speech {
public:
    SpeechDispatcher();
    ~SpeechDispatcher() override;
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    // True until the connection is known to have failed.
    bool Open() override;
    void Say(const std::string& text, Language language) override;
    void Stop() override;
    bool Speaking() const override;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace app

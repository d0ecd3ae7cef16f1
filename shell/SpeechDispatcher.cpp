#ifdef BUDDY_HAVE_SPEECHD
#include "shell/SpeechDispatcher.h"

#include <libspeechd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/diag/Log.h"

namespace app {

// What the game's thread and the speech thread share.
struct SpeechDispatcher::Shared {
    struct Request {
        std::string text; // empty: stop
        Language language = Language::English;
    };
    std::mutex mutex;
    std::condition_variable wake;
    bool started = false;
    bool quit = false;
    std::optional<Request> pending;
    std::atomic<bool> failed{false};
    std::string failure; // why, set before `failed`; logged by the game's thread
    bool failureLogged = false;
    std::promise<void> ended;
};

namespace {

// speech-dispatcher reports the start and end of each message on its own thread, through plain
// function pointers without a context: the one message being said is kept here (0: none).
std::atomic<size_t> saying{0};

void Began(size_t message, size_t, SPDNotificationType) { saying = message; }
void Ended(size_t message, size_t, SPDNotificationType) {
    size_t expected = message;
    saying.compare_exchange_strong(expected, 0);
}

void Serve(std::shared_ptr<SpeechDispatcher::Shared> shared) {
    char* error = nullptr;
    SPDConnection* connection = spd_open2("buddy", "self-voicing", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    if (!connection) {
        shared->failure = error ? error : "no connection";
        std::free(error);
        shared->failed = true;
        shared->ended.set_value();
        return;
    }
    connection->callback_begin = Began;
    connection->callback_end = Ended;
    connection->callback_cancel = Ended;
    spd_set_notification_on(connection, SPD_BEGIN);
    spd_set_notification_on(connection, SPD_END);
    spd_set_notification_on(connection, SPD_CANCEL);
    while (true) {
        std::unique_lock lock(shared->mutex);
        shared->wake.wait(lock, [&] { return shared->quit || shared->pending; });
        if (shared->quit) break;
        const auto request = *shared->pending;
        shared->pending.reset();
        lock.unlock();
        // Each line or name cuts off the one before, as a screen reader does.
        spd_cancel(connection);
        if (request.text.empty()) continue;
        spd_set_language(connection, NamesOf(request.language).code.data());
        spd_say(connection, SPD_TEXT, request.text.c_str());
    }
    spd_cancel(connection);
    spd_close(connection);
    saying = 0;
    shared->ended.set_value();
}

} // namespace

SpeechDispatcher::SpeechDispatcher() : shared_(std::make_shared<Shared>()) {}

SpeechDispatcher::~SpeechDispatcher() {
    if (!shared_->started) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->quit = true;
    }
    shared_->wake.notify_one();
    // A service that does not answer is left to the thread, which owns what it uses: the game
    // does not wait on it for more than a moment.
    shared_->ended.get_future().wait_for(std::chrono::seconds(1));
}

bool SpeechDispatcher::Open() {
    if (!shared_->started) {
        shared_->started = true;
        std::thread(Serve, shared_).detach();
    }
    if (!shared_->failed) return true;
    if (!shared_->failureLogged) {
        shared_->failureLogged = true;
        engine::Log::Warning("self-voicing is not available: speech-dispatcher: " + shared_->failure);
    }
    return false;
}

void SpeechDispatcher::Say(const std::string& text, Language language) {
    if (!Open() || text.empty()) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->pending = Shared::Request{text, language};
    }
    shared_->wake.notify_one();
}

void SpeechDispatcher::Stop() {
    if (!shared_->started) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->pending = Shared::Request{};
    }
    shared_->wake.notify_one();
}

bool SpeechDispatcher::Speaking() const { return shared_->started && !shared_->failed && saying != 0; }

} // namespace app
#endif

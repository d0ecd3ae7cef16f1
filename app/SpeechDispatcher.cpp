/*
 * Speaks one message at a time through a connection opened on first use. Say cancels what is being
 * said and queues the new text; the library's thread then reports begin and end, which set and
 * clear the shared atomic that Speaking reads.
 */
#ifdef BUDDY_HAVE_SPEECHD
#include "app/SpeechDispatcher.h"

#include <libspeechd.h>

#include <atomic>
#include <cstdlib>

#include "engine/diag/Log.h"

namespace app {
namespace {

// speech-dispatcher reports the start and end of each message on its own thread, through plain
// function pointers: the one message being said is kept here (0: none).
std::atomic<size_t> saying{0};

void Began(size_t message, size_t, SPDNotificationType) { saying = message; }
void Ended(size_t message, size_t, SPDNotificationType) {
    // Clears only its own message: if 5 has begun when the end of 4 arrives, 4 does not match and
    // 5 stays.
    size_t expected = message;
    saying.compare_exchange_strong(expected, 0);
}

SPDConnection* Connection(void* connection) { return static_cast<SPDConnection*>(connection); }

} // namespace

SpeechDispatcher::~SpeechDispatcher() {
    if (!connection_) return;
    spd_cancel(Connection(connection_));
    spd_close(Connection(connection_));
    saying = 0;
}

bool SpeechDispatcher::Open() {
    // One attempt per object: after a failure, later calls return false without trying again.
    if (connection_ || tried_) return connection_ != nullptr;
    tried_ = true;
    char* error = nullptr;
    SPDConnection* connection = spd_open2("buddy", "self-voicing", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    if (!connection) {
        engine::Log::Warning(std::string("self-voicing is not available: speech-dispatcher: ") +
                             (error ? error : "no connection"));
        std::free(error);
        return false;
    }
    connection->callback_begin = Began;
    connection->callback_end = Ended;
    // A cancelled message counts as ended too, or Speaking would stay true after Stop.
    connection->callback_cancel = Ended;
    spd_set_notification_on(connection, SPD_BEGIN);
    spd_set_notification_on(connection, SPD_END);
    spd_set_notification_on(connection, SPD_CANCEL);
    connection_ = connection;
    return true;
}

void SpeechDispatcher::Say(const std::string& text, Language language) {
    // Empty text returns before the cancel, so it does not interrupt current speech.
    if (!Open() || text.empty()) return;
    SPDConnection* connection = Connection(connection_);
    spd_cancel(connection);
    spd_set_language(connection, language == Language::Chinese ? "zh" : "en");
    spd_say(connection, SPD_TEXT, text.c_str());
}

void SpeechDispatcher::Stop() {
    if (connection_) spd_cancel(Connection(connection_));
}

// Turns true at the begin report, not at the call to Say.
bool SpeechDispatcher::Speaking() const { return connection_ && saying != 0; }

} // namespace app
#endif

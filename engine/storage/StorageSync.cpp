#include "engine/storage/StorageSync.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/diag/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

// Owns its strings, because the report outlives the caller's arguments by the length of a sync.
struct PendingReport {
    std::string event;
    std::vector<std::pair<std::string, TraceValue>> fields;

    void Emit() const {
        std::vector<TraceField> view;
        for (const auto& [name, value] : fields) view.emplace_back(name, value);
        Trace::Emit(event, view);
    }
};

struct SyncState {
    bool refused = false;
    bool inFlight = false;
    bool failing = false;
    int failures = 0;
    std::string cause; // of the failing syncs
    int ticket = 0;
    int waitingWrites = 0; // the reports below, and the writes that are not traced
    // Writes carried by the sync in flight, traced or not, for the failure message; it can exceed
    // the number of reports.
    int syncingWrites = 0;
    std::vector<PendingReport> waiting; // written since the sync in flight began
    std::vector<PendingReport> syncing; // carried by the sync in flight
};

SyncState& S() {
    static SyncState state;
    return state;
}

#ifdef __EMSCRIPTEN__
void StartSync() {
    SyncState& s = S();
    s.syncing = std::move(s.waiting);
    s.waiting.clear();
    s.syncingWrites = std::exchange(s.waitingWrites, 0);
    s.inFlight = true;
    EM_ASM({ Module['persistData']($0); }, ++s.ticket);
}
#endif

} // namespace

void StorageSync::Report(std::string_view event, std::initializer_list<TraceField> fields) {
#ifdef __EMSCRIPTEN__
    SyncState& s = S();
    if (!s.refused) {
        PendingReport report{std::string(event), {}};
        for (const auto& [name, value] : fields) report.fields.emplace_back(std::string(name), value);
        s.waiting.push_back(std::move(report));
        // Called after the report is queued: it may start a sync at once, which takes whatever is
        // waiting.
        Written();
        return;
    }
#endif
    Trace::Emit(event, fields);
}

void StorageSync::Written() {
#ifdef __EMSCRIPTEN__
    SyncState& s = S();
    if (s.refused) return;
    ++s.waitingWrites;
    // One sync runs at a time. If writes 2 and 3 arrive during the sync for write 1, a single
    // further sync carries both.
    if (!s.inFlight) StartSync();
#endif
}

void StorageSync::SetRefused() {
    SyncState& s = S();
    if (!s.refused) ++s.failures;
    s.refused = true;
}

int StorageSync::Failures() { return S().failures; }

} // namespace engine

#ifdef __EMSCRIPTEN__
namespace {

// Why the page's last sync failed, in words (Module.storageFailure).
std::string FailureCause() {
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        var cause = Module['storageFailure'] || 'the browser did not say why';
        return allocateUTF8(cause);
    }));
    std::string cause = text ? text : "";
    std::free(text);
    return cause;
}

} // namespace

// The page's answer to Module.persistData(ticket): ok is 0 when the sync failed or did not
// answer in time. An answer to an older sync than the last one started is stale: that sync was
// given up and its writes went with a later one.
extern "C" EMSCRIPTEN_KEEPALIVE void buddy_data_persisted(int ticket, int ok) {
    using namespace engine;
    SyncState& s = S();
    if (ticket != s.ticket || !s.inFlight) return;
    std::vector<PendingReport> done = std::move(s.syncing);
    s.syncing.clear();
    s.inFlight = false;
    if (ok) {
        for (const PendingReport& report : done) report.Emit();
        s.syncingWrites = 0;
        if (s.failing) Log::Info("Browser storage: the buddy's data is kept again");
        s.failing = false;
        s.cause.clear();
        if (s.waitingWrites > 0) StartSync();
        return;
    }
    // Kept for the next sync, ahead of what was written since.
    const int notKept = s.syncingWrites + s.waitingWrites;
    done.insert(done.end(), std::make_move_iterator(s.waiting.begin()), std::make_move_iterator(s.waiting.end()));
    s.waiting = std::move(done);
    s.waitingWrites = notKept;
    s.syncingWrites = 0;
    const std::string cause = FailureCause();
    if (!s.failing) ++s.failures;
    if (!s.failing || cause != s.cause) {
        Log::Error("Browser storage: " + cause + "; " + std::to_string(notKept) +
                   " write(s) are not kept yet and will be tried again");
    }
    s.failing = true;
    s.cause = cause;
}

// The page's retry a while after a failed sync: the writes still waiting go again.
extern "C" EMSCRIPTEN_KEEPALIVE void buddy_storage_retry() {
    using namespace engine;
    SyncState& s = S();
    if (!s.refused && !s.inFlight && s.waitingWrites > 0) StartSync();
}
#endif

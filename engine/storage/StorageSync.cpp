/*
 * Holds back the report of a write until the write is lasting. In a browser build Report queues a
 * copy and Written starts a sync unless one is running; the page answers through
 * buddy_data_persisted, which emits the carried reports and starts the next sync if more writes
 * came in. Elsewhere, or once storage is refused, reports go straight to the trace.
 */
#include "engine/storage/StorageSync.h"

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

void StorageSync::SetRefused() { S().refused = true; }

} // namespace engine

#ifdef __EMSCRIPTEN__
// The page's answer to Module.persistData(ticket): ok is 0 when the sync failed.
extern "C" EMSCRIPTEN_KEEPALIVE void buddy_data_persisted(int, int ok) {
    using namespace engine;
    SyncState& s = S();
    std::vector<PendingReport> done = std::move(s.syncing);
    s.syncing.clear();
    s.inFlight = false;
    if (ok) {
        for (const PendingReport& report : done) report.Emit();
    } else {
        Log::Error("Browser storage: " + std::to_string(s.syncingWrites) +
                   " write(s) did not reach the browser's storage");
    }
    s.syncingWrites = 0;
    if (s.waitingWrites > 0) StartSync();
}
#endif

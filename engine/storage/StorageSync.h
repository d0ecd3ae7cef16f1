#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/diag/Trace.h"

namespace engine {

// Reports a write to the data folder (a `kv` or `file` trace event) once the write is lasting.
// On the desktop a committed write is on disk when its call returns, so the report is made at
// once. In the browser the folders live in memory and reach the browser's storage (IndexedDB)
// only by an asynchronous sync, started after every write: its report waits for that sync and is
// made between frames, in the order of the writes. A sync that fails (a full quota, blocked
// site data, or no answer within a few seconds) is logged with its cause; its writes stay
// waiting and go with the next sync, started by the next write or by the page's retry a little
// later, and are reported once a sync has them.
class StorageSync {
public:
    static void Report(std::string_view event, std::initializer_list<TraceField> fields);
    // A write with no trace event (a file kept outside the data folder): in the browser it
    // reaches the browser's storage by the same syncs.
    static void Written();

    // The browser refused its storage (private browsing, a denied permission): the folder lasts
    // only as long as the page, and writes are reported at once.
    static void SetRefused();

    // How many times the browser's storage has stopped keeping the writes (a refusal at start,
    // or a sync failing after one that did not): the frame tells the player each time.
    static int Failures();
};

} // namespace engine

/*
 * Keeps typed values by string key in one SQLite file and turns each failure into a logged error
 * plus a default or false. Opening runs in stages: the files are looked at from outside, then
 * SQLite opens and checks them, then four statements are prepared that serve every later read and
 * write. A damaged file is renamed and the opening tried once more; other failures leave the store
 * closed, which shows as a null db_. Reads go through Find on the shared select statement, and
 * writes pass Ready, bind their values, go through Commit and are then reported. Each use of a
 * statement must end with a reset before the next one binds to it.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <ctime>
#include <memory>
#include <system_error>

#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"
#include "engine/platform/NativeFile.h"
#include "engine/platform/Utf8Path.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageSync.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps what was bound without converting it, and
// NULL is allowed because a NaN is stored that way. The names in the CHECK must match kTypeNames,
// or every write of the differing type is refused.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value"
    ") WITHOUT ROWID";

// Indexed by the numeric value of KeyValueStore::Type, so the order must follow that enum. The
// words are stored in each row: changing one makes existing entries of that type read as the
// default.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

#ifdef __EMSCRIPTEN__
// The browser's file system has no shared memory for a write-ahead log.
constexpr const char* kJournal = "delete";
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
#else
// The lower-case word SQLite answers with when the mode below is in effect; TryOpen compares the
// two.
constexpr const char* kJournal = "wal";
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
#endif

// Resets a statement when a read or write is done with it, whatever way the call leaves.
struct StatementReset {
    // A select left standing on a row keeps its read transaction open, and SQLite refuses new
    // bindings on a statement that has been stepped but not reset.
    sqlite3_stmt* stmt;
    ~StatementReset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

std::string Quote(const std::string& path) { return "\"" + path + "\""; }
std::string Quote(const fs::path& path) { return Quote(Utf8Path::Text(path)); }

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view may die before the statement
// is stepped. The size is passed along, so the text needs no terminating NUL.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs a statement that needs no parameters, reading its rows through onRow.
template <class OnRow>
bool Run(sqlite3* db, const char* sql, std::string& reason, OnRow onRow) {
    // Rows reach onRow as they are stepped, so some may have been delivered before a failure: a
    // caller must check the result before using what it collected.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) onRow(stmt);
    bool ok = rc == SQLITE_DONE;
    // Copied before the finalize, since the message belongs to the connection and later SQLite
    // calls may replace it.
    if (!ok) reason = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return ok;
}

bool Run(sqlite3* db, const char* sql, std::string& reason) {
    return Run(db, sql, reason, [](sqlite3_stmt*) {});
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // The text is asked for before its size, because that call may convert the value and the size
    // must be that of the converted form. A NULL column gives an empty string.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

TraceValue FloatTraceValue(float value) {
    // JSON has no NaN or infinity; the trace spells them out instead.
    if (std::isnan(value)) return std::string("nan");
    if (std::isinf(value)) return std::string(value > 0 ? "inf" : "-inf");
    return static_cast<double>(value);
}

// Local time as eight digits, a dash and six digits, 15 characters in all. Two calls within one
// second give the same text, which is why MoveAside adds a counter.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// What a look at the files before SQLite opens them finds. SQLite would take a foreign file's -wal
// for its own and remove it on closing, so a file that is plainly no database is caught first;
// and anything but a regular file (a FIFO would block the open for ever) is kept from SQLite.
enum class FileCheck { Usable, Bad, Folder };

FileCheck CheckFile(const std::string& path, std::string& reason) {
    std::error_code ec;
    // This follows links, so a link to a regular file passes. A missing file passes as well, since
    // SQLite is to create it.
    const fs::file_status st = fs::status(Utf8Path::From(path), ec);
    if (ec || !fs::exists(st)) return FileCheck::Usable; // missing, or for SQLite to report
    if (fs::is_directory(st)) {
        reason = Quote(path) + " is a folder, not a file";
        return FileCheck::Folder;
    }
    if (!fs::is_regular_file(st)) {
        reason = Quote(path) + " is not a regular file";
        return FileCheck::Bad;
    }
    return FileCheck::Usable;
}

// An empty file is a database with nothing checkpointed into it yet.
FileCheck CheckHeader(const std::string& path, std::string& reason) {
    NativeFile file = NativeFile::OpenToRead(Utf8Path::From(path));
    // On a first run there is no file to open, and that must not count as damage.
    if (!file.IsOpen()) return FileCheck::Usable;
    NativeFile::Kind kind = NativeFile::Kind::Other;
    std::uint64_t size = 0;
    char header[16] = {};
    long long got = 0;
    // Checked again on the open file: the name may have changed since it was looked at.
    const bool known = file.Stat(kind, size);
    const bool regular = known && kind == NativeFile::Kind::Regular;
    if (regular) got = file.ReadAt(header, sizeof header, 0);
    file.Close();
    if (!regular) {
        reason = Quote(path) + " is not a regular file";
        return known && kind == NativeFile::Kind::Folder ? FileCheck::Folder : FileCheck::Bad;
    }
    if (got < 0) return FileCheck::Usable; // an I/O error, for SQLite to report
    if (got == 0) return FileCheck::Usable;
    // The 16 bytes compared are 15 characters and the literal's closing NUL, which is part of the
    // SQLite header. A file of 1 to 15 bytes fails on its length: with 10 bytes, got is 10 and the
    // result is Bad.
    if (got == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0) return FileCheck::Usable;
    reason = "not a SQLite database file";
    return FileCheck::Bad;
}

// Only these say the file itself is damaged; any other failure (a full disk, an I/O error, a
// lock, no permission) says nothing about the bytes in it.
bool IsDamage(int code) {
    // Extended result codes carry the primary code in their low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Null until the first Instance() and again after CloseInstance(). Being a static, it also closes
// the database at normal process exit.
std::unique_ptr<KeyValueStore>& SharedStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

} // namespace

// A returned reference dies when the folder changes or CloseInstance() runs, so call this anew
// rather than keeping it. A store that failed to open is kept too: for the same folder, opening is
// not tried again until CloseInstance().
KeyValueStore& KeyValueStore::Instance() {
    auto& store = SharedStore();
    const fs::path& folder = DataFolder::Path();
    if (!store || store->Folder() != folder) {
        store.reset(); // the old database is closed before the new one opens
        store = std::make_unique<KeyValueStore>(folder);
    }
    return *store;
}

void KeyValueStore::CloseInstance() { SharedStore().reset(); }

KeyValueStore::KeyValueStore(const fs::path& folder) : folder_(folder) {
    if (folder_.empty()) return;
    std::string reason;
    const Opening first = TryOpen(reason);
    if (first == Opening::Open) return;
    std::error_code ec;
    // This only picks the message: with nothing at the path there is no file to speak of leaving
    // alone. A dangling link counts as present, since the link itself is tested.
    if (first == Opening::Unavailable && !fs::exists(fs::symlink_status(FilePath(), ec))) {
        Log::Error("Key-value store " + Quote(FilePath()) + " cannot be created (" + reason +
                   "); this run goes without a store: nothing is saved");
        return;
    }
    if (first == Opening::Unavailable) {
        // Nothing says the file is damaged: it stays as it is for a later run to use.
        Log::Error("Key-value store " + Quote(FilePath()) + " cannot be opened (" + reason +
                   "); it is left as it is and this run goes without a store: nothing is saved");
        return;
    }
    std::string moved;
    if (!MoveAside(moved)) {
        Log::Error("Key-value store " + Quote(FilePath()) + " is unreadable (" + reason +
                   ") and cannot be moved aside: " + moved + "; the store is not open");
        return;
    }
    Log::Error("Key-value store " + Quote(FilePath()) + " is unreadable (" + reason + "); moved it to " +
               Quote(moved) + " and started a fresh store");
    // The second result is only logged, never answered with another move, so opening cannot loop.
    if (TryOpen(reason) != Opening::Open) {
        Log::Error("Key-value store " + Quote(FilePath()) + " cannot be created: " + reason);
    }
}

KeyValueStore::~KeyValueStore() { CloseDb(); }

fs::path KeyValueStore::FilePath() const { return folder_ / kFileName; }

KeyValueStore::Opening KeyValueStore::TryOpen(std::string& reason) {
    CloseDb();
    const std::string path = Utf8Path::Text(FilePath());
    // SQLite opens the side files by name on its own, so they get the same look as the main file.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const FileCheck check = CheckFile(path + suffix, reason);
        if (check == FileCheck::Folder) return Opening::Unavailable; // the player's, never moved
        if (check == FileCheck::Bad) return Opening::Bad;
    }
    switch (CheckHeader(path, reason)) {
    case FileCheck::Usable: break;
    case FileCheck::Bad: return Opening::Bad;
    case FileCheck::Folder: return Opening::Unavailable;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // SQLite usually hands back a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return IsDamage(rc) ? Opening::Bad : Opening::Unavailable;
    }
    // Stored before the checks so that CloseDb can release it on every failing path below.
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    // Another instance of the game holding a write for a moment is no reason to fail.
    sqlite3_busy_timeout(db_, 2000);
    // Until the checks pass, closing must leave the files exactly as they were found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check;
    // A sound database gives the single row "ok"; otherwise there is a row per problem, and the
    // first is kept for the log. If the check itself cannot run, ok is false and the code falls
    // through to the failure branch below.
    bool ok = Run(db_, "PRAGMA quick_check", reason, [&](sqlite3_stmt* stmt) {
        if (check.empty()) check = ColumnText(stmt, 0);
    });
    if (ok && check != "ok") {
        reason = "integrity check: " + check;
        CloseDb();
        return Opening::Bad;
    }
    std::string journal;
    // SQLite answers with the mode really in effect, which may differ from the one asked for
    // without any error. From here each step runs only while ok holds, so after a failure no
    // further statement disturbs the error code read below.
    ok = ok && Run(db_, kJournalMode, reason,
                   [&](sqlite3_stmt* stmt) { journal = ColumnText(stmt, 0); });
    ok = ok && Run(db_, "PRAGMA synchronous=FULL", reason);
    ok = ok && Run(db_, kSchema, reason);

    auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
        if (!ok) return;
        // The persistent flag tells SQLite that the statement will be kept and reused for a long
        // time.
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            ok = false;
        }
    };
    prepare("SELECT type, value FROM entries WHERE key = ?1", &select_);
    // "excluded" is the row that could not be inserted, so an existing key takes both the new type
    // and the new value: a key set to 5 and then to "a" becomes a string.
    prepare("INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3)"
            " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
            &upsert_);
    prepare("DELETE FROM entries WHERE key = ?1", &delete_);
    prepare("DELETE FROM entries", &deleteAll_);
    if (!ok) {
        // Read before CloseDb, which closes the connection holding the code and clears db_.
        const bool damaged = IsDamage(sqlite3_extended_errcode(db_));
        CloseDb();
        return damaged ? Opening::Bad : Opening::Unavailable;
    }
    // The checks have passed, so closing may again fold the write-ahead log into the main file.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (journal != kJournal) {
        // Still durable: with synchronous=FULL every commit is synced in the rollback journal too.
        Log::Info("Key-value store " + Quote(path) + " uses journal mode \"" + journal +
                  "\": the folder does not allow a write-ahead log");
    }
    return Opening::Open;
}

bool KeyValueStore::MoveAside(std::string& moved) {
    CloseDb();
    const std::string base = Utf8Path::Text(FilePath());
    const std::string stem = base + ".corrupt-" + Timestamp();
    std::error_code ec;
    // All three names must be free, because a rename can silently replace an existing file. If the
    // plain stem is taken, "-1" is tried, then "-2"; the suffix comes last, as in "...-1-wal".
    auto taken = [&](const std::string& p) {
        for (const char* suffix : {"", "-wal", "-shm"})
            if (fs::exists(fs::symlink_status(Utf8Path::From(p + suffix), ec))) return true;
        return false;
    };
    std::string aside = stem;
    for (int n = 1; taken(aside); ++n) aside = stem + "-" + std::to_string(n);

    // The -wal and -shm files keep their suffix, so the moved set still opens as one database.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = base + suffix;
        if (!fs::exists(fs::symlink_status(Utf8Path::From(from), ec))) continue;
        fs::rename(Utf8Path::From(from), Utf8Path::From(aside + suffix), ec);
        if (ec) {
            moved = "renaming " + Quote(from) + ": " + ec.message();
            return false;
        }
    }
    // Puts the new names on disk before a fresh store is created under the old one. A failure is
    // logged there and does not stop the move from counting as done.
    DataFolder::SyncFolder(folder_);
    moved = aside;
    return true;
}

void KeyValueStore::CloseDb() {
    // The statements go first: sqlite3_close refuses to close a connection that still has any.
    // Nulling the pointers lets this run repeatedly, as TryOpen, MoveAside and the destructor do.
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// The caller must hold a StatementReset on select_, because on true the statement still stands on
// the row, with the type in column 0 and the value in column 1. False means either a missing key
// or a failed read; only the latter is logged.
bool KeyValueStore::Find(std::string_view key) const {
    if (!db_) return false;
    BindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::Error("Key-value store " + Quote(FilePath()) + ": cannot read \"" + std::string(key) +
                   "\": " + sqlite3_errmsg(db_));
    }
    return false;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    if (!db_) return defaultValue;
    StatementReset reset{select_};
    if (!Find(key)) return defaultValue;
    const std::string type = ColumnText(select_, 0);
    if (type == kTypeNames[static_cast<int>(Type::Int)]) {
        sqlite3_int64 v = sqlite3_column_int64(select_, 1);
        // SetInt never stores a wider number, but the column can hold 64 bits: 3000000000 reads as
        // 2147483647.
        return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    }
    if (type == kTypeNames[static_cast<int>(Type::Float)]) {
        if (sqlite3_column_type(select_, 1) == SQLITE_NULL) return defaultValue; // NaN
        // Truncation turns 2.9 into 2 and -2.9 into -2. The limits are tested before the cast,
        // since casting a double outside the int range is undefined; 1e10 and infinity both give
        // INT_MAX.
        double v = std::trunc(sqlite3_column_double(select_, 1));
        return v >= static_cast<double>(INT_MAX) ? INT_MAX
               : v <= static_cast<double>(INT_MIN) ? INT_MIN
                                                   : static_cast<int>(v);
    }
    return defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!db_) return defaultValue;
    StatementReset reset{select_};
    if (!Find(key)) return defaultValue;
    const std::string type = ColumnText(select_, 0);
    if (type == kTypeNames[static_cast<int>(Type::Int)]) {
        // A float has 24 bits of precision, so larger integers may be rounded: 16777217 reads as
        // 16777216.
        return static_cast<float>(sqlite3_column_int64(select_, 1));
    }
    if (type == kTypeNames[static_cast<int>(Type::Float)]) {
        // SQLite keeps a NaN as NULL.
        if (sqlite3_column_type(select_, 1) == SQLITE_NULL) return std::nanf("");
        return static_cast<float>(sqlite3_column_double(select_, 1));
    }
    return defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!db_) return std::string(defaultValue);
    StatementReset reset{select_};
    // The type is read only after Find succeeds, as there is no current row otherwise. A stored
    // empty string is returned as such, not replaced by the default.
    if (!Find(key) || ColumnText(select_, 0) != kTypeNames[static_cast<int>(Type::String)]) {
        return std::string(defaultValue);
    }
    return ColumnText(select_, 1);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    if (!db_) return false;
    StatementReset reset{select_};
    return Find(key);
}

// Guards the writes, whose statements are null while the store is closed. The getters test db_
// themselves and return their default without logging. An empty key leaves the quoted name out of
// the message.
bool KeyValueStore::Ready(std::string_view operation, std::string_view key) const {
    if (db_) return true;
    Log::Error("Key-value store: cannot " + std::string(operation) +
               (key.empty() ? std::string() : " \"" + std::string(key) + "\"") +
               ": the store is not open" +
               (folder_.empty() ? std::string(" (no data folder)") : " (" + Quote(FilePath()) + ")"));
    return false;
}

// No transaction is opened around the statement, so SQLite commits it by itself and SQLITE_DONE
// means the commit succeeded. The reset runs on leaving, after the error message has been read.
bool KeyValueStore::Commit(sqlite3_stmt* stmt, std::string_view key, std::string_view what) {
    StatementReset reset{stmt};
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    Log::Error("Key-value store " + Quote(FilePath()) + ": cannot " + std::string(what) +
               (key.empty() ? std::string() : " \"" + std::string(key) + "\"") + ": " + sqlite3_errmsg(db_));
    return false;
}

// Fills the first two parameters; the caller must bind the third before Commit. Left unbound it
// would be stored as NULL, which a float entry reads back as NaN.
void KeyValueStore::BindEntry(std::string_view key, Type type) {
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, kTypeNames[static_cast<int>(type)]);
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    if (!Ready("write", key)) return false;
    BindEntry(key, Type::Int);
    sqlite3_bind_int64(upsert_, 3, value);
    if (!Commit(upsert_, key, "write")) return false;
    StorageSync::Report("kv", {{"op", std::string("set")}, {"key", std::string(key)}, {"value", int64_t{value}}});
    return true;
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    if (!Ready("write", key)) return false;
    BindEntry(key, Type::Float);
    if (std::isnan(value)) {
        sqlite3_bind_null(upsert_, 3);
    } else {
        // Every float widens to a double exactly, so the narrowing in GetFloat returns the same
        // value.
        sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    }
    if (!Commit(upsert_, key, "write")) return false;
    StorageSync::Report("kv", {{"op", std::string("set")}, {"key", std::string(key)}, {"value", FloatTraceValue(value)}});
    return true;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!Ready("write", key)) return false;
    BindEntry(key, Type::String);
    BindText(upsert_, 3, value);
    if (!Commit(upsert_, key, "write")) return false;
    StorageSync::Report("kv", {{"op", std::string("set")}, {"key", std::string(key)}, {"value", std::string(value)}});
    return true;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!Ready("delete", key)) return false;
    BindText(delete_, 1, key);
    // Deleting a key that is not there also ends in SQLITE_DONE, so it returns true and is
    // reported like any other delete.
    if (!Commit(delete_, key, "delete")) return false;
    StorageSync::Report("kv", {{"op", std::string("delete")}, {"key", std::string(key)}});
    return true;
}

bool KeyValueStore::DeleteAll() {
    if (!Ready("erase all entries", {})) return false;
    // Only the rows go; the table stays, so the prepared statements remain usable.
    if (!Commit(deleteAll_, {}, "erase all entries")) return false;
    StorageSync::Report("kv", {{"op", std::string("erase-all")}});
    return true;
}

} // namespace engine

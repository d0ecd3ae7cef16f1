#pragma once
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store: integers, floats and strings by string key, in the SQLite
// database "prefs.sqlite3" of a folder. Every write is committed (WAL journal, synchronous=FULL)
// before the call returns, and only then traced as a `kv` event.
//
// The game uses one store, the one in the data folder: KeyValueStore::Instance().GetInt("Dead").
// Instance() opens it on first use and reopens it when DataFolder::Init moves the folder; before
// the data folder is set it is a closed store. Tests and tools may construct their own store on
// any folder.
//
// Each entry keeps the type it was last written with. Reading with another type:
//   GetInt of a float: rounded toward zero, held to the int range (NaN gives the default).
//   GetFloat of an int: the nearest float.
//   A number read as a string, or a string read as a number: the default (no parsing).
// Integers are 32-bit; a float may be NaN or infinite and reads back as written.
//
// A database that is damaged (not a SQLite file, not a regular file, failing `PRAGMA quick_check`)
// is logged as an error and renamed, with its -wal and -shm files, to
// "prefs.sqlite3.corrupt-<time>"; a fresh store is then created in its place. One that cannot be
// used for any other reason (a full disk, an I/O error, a lock held by another process, no
// permission, a folder of that name) is left exactly where it is, and the run goes without a
// store: it reads every key as missing, and its writes fail with a logged error. Nothing is
// opened before it is known to be a regular file, so a FIFO in its place cannot block.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // The game's store, in DataFolder::Path().
    static KeyValueStore& Instance();
    // Closes the game's store (end of the run, tests); the next Instance() opens it again.
    static void CloseInstance();

    // Opens (creating when needed) folder/prefs.sqlite3. An empty folder gives a closed store.
    explicit KeyValueStore(const std::filesystem::path& folder);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FilePath() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Each returns true once the write is committed; false (with the error logged) otherwise.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    // Removing a missing key succeeds. Traced as {"op":"delete","key":...}.
    bool DeleteKey(std::string_view key);
    // Erases every entry.
    bool DeleteAll();

private:
    enum class Type { Int = 0, Float = 1, String = 2 };

    // Bad: the file itself is damaged. Unavailable: it could not be used for another reason (a
    // full disk, an I/O error, a lock, no permission, a folder in its place).
    enum class Opening { Open, Bad, Unavailable };
    // Opens, checks and prepares the database; on failure closes it again and says why.
    Opening TryOpen(std::string& reason);
    // Renames the database and its -wal and -shm files; gives the new name or why not.
    bool MoveAside(std::string& moved);
    void CloseDb();
    // Steps the reset select statement for key; true with a row ready to read.
    bool Find(std::string_view key) const;
    void BindEntry(std::string_view key, Type type);
    // Steps a bound write statement; logs and gives false unless it committed.
    bool Commit(sqlite3_stmt* stmt, std::string_view key, std::string_view what);
    bool Ready(std::string_view operation, std::string_view key) const;

    std::filesystem::path folder_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

} // namespace engine

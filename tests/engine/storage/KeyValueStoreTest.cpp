/*
 * Exercises a store of typed values kept in the SQLite file prefs.sqlite3. Many tests write
 * through one store, let it close at the end of a block and read through a second one on the same
 * folder, so that the values must come from disk. A successful set leaves a "kv" line in the log
 * and a failed one an "error" line, while a read that finds nothing gives the caller's default.
 * The failure tests keep two cases apart: a file whose contents are no sound database is moved
 * aside and a fresh store started, but a sound store that cannot be reached, because of a lock or
 * a disk fault, is left alone and the run does without it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sqlite3.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#include <unistd.h>

#include "support/Posix.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/FaultyVfs.h"
#include "engine/storage/StorageFixture.h"

#include <algorithm>
#include <functional>

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::KeyValueStore;

namespace {

// Adds the closing of the shared store to the storage fixture, and a way to find the files that
// were moved aside as corrupt.
class KeyValueStoreTest : public StorageFixture {
protected:
    void TearDown() override {
        // The shared store would otherwise outlive the test that opened it. It is closed first, so
        // that it no longer has its database open when the base fixture tears down.
        KeyValueStore::CloseInstance();
        StorageFixture::TearDown();
    }

    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(root)) {
            if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) out.push_back(entry.path());
        }
        // directory_iterator promises no order. Sorting puts a database before its own -shm and
        // -wal files, because a name that is the start of another sorts first.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(KeyValueStoreTest, EveryTypeSurvivesReopening) {
    {
        KeyValueStore store(root);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.SetInt("Dead", 1));
        EXPECT_TRUE(store.SetFloat("Volume", 0.25f));
        EXPECT_TRUE(store.SetString("Name", "Bubbo 小伙伴"));
        EXPECT_TRUE(store.SetInt("Holiday", 1));
        EXPECT_TRUE(store.SetInt("Holiday", 0)); // overwritten, not added
    }
    EXPECT_TRUE(fs::exists(root / "prefs.sqlite3"));
    KeyValueStore store(root);
    EXPECT_EQ(store.GetInt("Dead"), 1);
    // Exact comparison is fair: SQLite's 8-byte reals hold any finite float without loss.
    EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store.GetString("Name"), "Bubbo 小伙伴");
    // The default 7 tells a stored 0 from a missing key, which would both read as 0 without it.
    EXPECT_EQ(store.GetInt("Holiday", 7), 0);
}

// Each write must be on disk when the call returns, not when the store closes: a child process
// writes and ends abruptly, without closing anything.
#ifndef _WIN32
TEST_F(KeyValueStoreTest, WriteIsCommittedBeforeTheCallReturns) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore* store = new KeyValueStore(root); // never closed
        // The outcome travels in the exit code, since a failed EXPECT would be recorded only in
        // the child's copy of the test state. _exit then runs no destructors or exit handlers, so
        // nothing closes the store, and the child does not go on to run the remaining tests.
        bool ok = store->SetInt("Dead", 1) && store->SetString("Name", "kept");
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    // Waiting also makes sure the child and its file locks are gone before the parent opens the
    // same store.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    KeyValueStore store(root);
    EXPECT_EQ(store.GetInt("Dead"), 1);
    EXPECT_EQ(store.GetString("Name"), "kept");
}
#else
// Keeps the test's name in the Windows build, where there is no fork().
TEST_F(KeyValueStoreTest, WriteIsCommittedBeforeTheCallReturns) { BUDDY_POSIX_ONLY("a child made by fork() ends without closing the store"); }
#endif

TEST_F(KeyValueStoreTest, MissingKeysReadAsTheDefault) {
    KeyValueStore store(root);
    EXPECT_FALSE(store.HasKey("Dead"));
    // A call without a default falls back to 0, 0.0f or an empty string.
    EXPECT_EQ(store.GetInt("Dead"), 0);
    EXPECT_EQ(store.GetInt("Dead", 5), 5);
    EXPECT_EQ(store.GetFloat("Dead"), 0.0f);
    EXPECT_EQ(store.GetFloat("Dead", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("Dead"), "");
    EXPECT_EQ(store.GetString("Dead", "none"), "none");
}

TEST_F(KeyValueStoreTest, ReadingAnotherTypeConvertsNumbersOnly) {
    KeyValueStore store(root);
    struct Case {
        const char* key;
        std::function<void()> write;
        int asInt;      // read with default -1
        float asFloat;  // read with default -1
        std::string asString; // read with default "-"
    };
    const float inf = INFINITY;
    // The defaults -1 and "-" show where a conversion was refused: a number never reads as a
    // string, and the string "5" never as a number. Floats lose their fraction towards zero as
    // integers (2.9 gives 2, -2.9 gives -2), and those out of range stop at the limits: 1e20 gives
    // INT_MAX, -infinity INT_MIN. A plain cast would be undefined there. In the last row the
    // second write replaces the type too, so the 3 is gone.
    const Case cases[] = {
        {"int", [&] { store.SetInt("int", 7); }, 7, 7.0f, "-"},
        {"negative int", [&] { store.SetInt("negative int", INT_MIN); }, INT_MIN, static_cast<float>(INT_MIN), "-"},
        {"float", [&] { store.SetFloat("float", 2.9f); }, 2, 2.9f, "-"},
        {"negative float", [&] { store.SetFloat("negative float", -2.9f); }, -2, -2.9f, "-"},
        {"huge float", [&] { store.SetFloat("huge float", 1e20f); }, INT_MAX, 1e20f, "-"},
        {"infinity", [&] { store.SetFloat("infinity", -inf); }, INT_MIN, -inf, "-"},
        {"numeric string", [&] { store.SetString("numeric string", "5"); }, -1, -1.0f, "5"},
        {"empty string", [&] { store.SetString("empty string", ""); }, -1, -1.0f, ""},
        {"retyped", [&] { store.SetInt("retyped", 3); store.SetString("retyped", "x"); }, -1, -1.0f, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.write();
        EXPECT_TRUE(store.HasKey(c.key));
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "-"), c.asString);
    }

    // SQLite has no NaN: it must still read back as one, and as the default integer.
    ASSERT_TRUE(store.SetFloat("nan", NAN));
    // isnan, because a NaN is not equal even to itself.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    // Infinity is held at a limit of int, but a NaN has no nearest integer, so the default is the
    // answer.
    EXPECT_EQ(store.GetInt("nan", -1), -1);
}

// Keys and values are data, never SQL; odd bytes pass through unchanged.
TEST_F(KeyValueStoreTest, KeysAndValuesAreStoredVerbatim) {
    // The explicit length keeps the null byte and the "b" after it, which a plain C string would
    // lose.
    const std::string nul("a\0b", 3);
    const std::string hostile = "x'); DELETE FROM entries; --";
    {
        KeyValueStore store(root);
        ASSERT_TRUE(store.SetInt("Dead", 1));
        ASSERT_TRUE(store.SetString(hostile, hostile));
        ASSERT_TRUE(store.SetString(nul, nul));
        ASSERT_TRUE(store.SetInt("", 4));
    }
    KeyValueStore store(root);
    // Pasted into a statement as text, the hostile key could have ended it early and deleted this
    // entry.
    EXPECT_EQ(store.GetInt("Dead"), 1);
    EXPECT_EQ(store.GetString(hostile), hostile);
    EXPECT_EQ(store.GetString(nul), nul);
    // A key cut short at its null byte would have been stored as "a".
    EXPECT_FALSE(store.HasKey("a"));
    // The empty string is a key like others.
    EXPECT_EQ(store.GetInt(""), 4);
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllLastAcrossReopening) {
    {
        KeyValueStore store(root);
        store.SetInt("Dead", 1);
        store.SetInt("Holiday", 1);
        store.SetString("Name", "Bubbo");
        EXPECT_TRUE(store.DeleteKey("Name"));
        // Deleting a key that is not there counts as success: afterwards it is absent, as asked.
        EXPECT_TRUE(store.DeleteKey("never written"));
        EXPECT_FALSE(store.HasKey("Name"));
        EXPECT_EQ(store.GetInt("Dead"), 1);
    }
    {
        KeyValueStore store(root);
        EXPECT_FALSE(store.HasKey("Name"));
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_FALSE(store.HasKey("Dead"));
        EXPECT_TRUE(store.SetInt("After", 2)); // still usable
    }
    KeyValueStore store(root);
    // The third opening shows that both the erasing and the write after it reached the disk.
    EXPECT_EQ(store.GetInt("Dead"), 0);
    EXPECT_EQ(store.GetInt("Holiday"), 0);
    EXPECT_EQ(store.GetInt("After"), 2);
}

TEST_F(KeyValueStoreTest, WritesAreTracedWithTheirValues) {
    KeyValueStore store(root);
    store.SetInt("Dead", 1);
    store.SetFloat("Volume", 0.5f);
    // JSON has no number for NaN, so the trace carries the string "nan" in its place.
    store.SetFloat("Odd", NAN);
    store.SetString("Name", "say \"hi\"");
    store.DeleteKey("Name");
    store.DeleteAll();
    std::vector<std::string> bodies;
    for (const auto& line : Lines("kv")) bodies.push_back(Body(line));
    // One line per call, in the order of the calls. DeleteAll leaves a single line, not one for
    // each entry it removes.
    const std::vector<std::string> expected = {
        R"("event":"kv","op":"set","key":"Dead","value":1})",
        R"("event":"kv","op":"set","key":"Volume","value":0.5})",
        R"("event":"kv","op":"set","key":"Odd","value":"nan"})",
        R"("event":"kv","op":"set","key":"Name","value":"say \"hi\""})",
        R"("event":"kv","op":"delete","key":"Name"})",
        R"("event":"kv","op":"erase-all"})",
    };
    EXPECT_EQ(bodies, expected);
    EXPECT_TRUE(Lines("error").empty());
}

TEST_F(KeyValueStoreTest, UnusableFolderFailsEveryWriteLoudly) {
    const fs::path notAFolder = root / "file";
    WriteFile(notAFolder, "x");
    // A regular file stands where the folder should be, so no database can be made inside it.
    KeyValueStore store(notAFolder);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(Lines("error").empty());

    EXPECT_EQ(store.GetInt("Dead", 3), 3);
    EXPECT_FALSE(store.HasKey("Dead"));
    // Counted after the reads and before the writes, so the difference of 3 belongs to the three
    // failed writes alone.
    const size_t errors = Lines("error").size();
    EXPECT_FALSE(store.SetInt("Dead", 1));
    EXPECT_FALSE(store.SetString("Name", "x"));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_EQ(Lines("error").size(), errors + 3);
    EXPECT_TRUE(Lines("kv").empty());
    EXPECT_EQ(ReadFile(notAFolder), "x");
}

TEST_F(KeyValueStoreTest, FailedWriteIsReportedNotTraced) {
    BUDDY_POSIX_ONLY("file permissions as chmod sets them (under wine, run as root, they bind nothing either)");
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    {
        KeyValueStore store(root);
        // The store is closed before the permissions change, because POSIX checks them when a file
        // is opened, not at each write.
        ASSERT_TRUE(store.SetInt("Dead", 1));
    }
    fs::permissions(root / "prefs.sqlite3", fs::perms::owner_read);
    KeyValueStore store(root);
    // A store that can be read but not written still counts as open: reads go on working and only
    // the writes fail.
    ASSERT_TRUE(store.IsOpen());
    // Drops the "kv" line of the successful write above, which would spoil the check that the
    // failed ones leave none.
    lines.clear();
    EXPECT_FALSE(store.SetInt("Dead", 2));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_EQ(Lines("error").size(), 2u);
    EXPECT_TRUE(Lines("kv").empty());
    EXPECT_EQ(store.GetInt("Dead"), 1);
}

// A valid store with enough entries for several pages, then one page overwritten with garbage.
void DamagePages(const fs::path& folder) {
    {
        // The block closes the store before the file is read. On the last close SQLite folds its
        // write-ahead log into the main file, so the bytes below hold the entries.
        KeyValueStore store(folder);
        // The values alone come to 300 * 100 = 30,000 bytes, well over the 3 * 4096 = 12,288 asked
        // for below.
        for (int i = 0; i < 300; ++i) store.SetString("key " + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = StorageFixture::ReadFile(folder / "prefs.sqlite3");
    // ASSERT needs a function that returns void, and it leaves only this helper, not the test that
    // called it.
    ASSERT_GT(bytes.size(), 3u * 4096);
    // Overwrites bytes 4096 to 8191 and spares the first 4096, with SQLite's file header in them,
    // so the file still starts like a database and the damage shows only further in. The cast
    // keeps the low 8 bits, so the garbage changes from byte to byte: 0xA5 at 4096, then 0xA5 ^
    // 0x1F = 0xBA at 4097.
    for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    StorageFixture::WriteFile(folder / "prefs.sqlite3", bytes);
}

TEST_F(KeyValueStoreTest, CorruptStoreIsMovedAsideAndAFreshOneStarts) {
    struct Case {
        const char* name;
        std::function<void()> corrupt;
    };
    const Case cases[] = {
        {"not a database", [&] { WriteFile(root / "prefs.sqlite3", "Dead=1\nthis is no database at all\n"); }},
        {"not a database, with a write-ahead log",
         [&] {
             WriteFile(root / "prefs.sqlite3", std::string(8192, 'z'));
             WriteFile(root / "prefs.sqlite3-wal", "wal bytes");
         }},
        {"damaged pages", [&] { DamagePages(root); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one root, so the fresh store and the moved files of the case before have
        // to go.
        for (const auto& entry : fs::directory_iterator(root)) fs::remove(entry.path());
        lines.clear();
        c.corrupt();
        // Taken after the damage and before the store opens, to compare with the file that was
        // moved.
        const std::string original = ReadFile(root / "prefs.sqlite3");
        const bool hadWal = fs::exists(root / "prefs.sqlite3-wal");
        const std::string wal = hadWal ? ReadFile(root / "prefs.sqlite3-wal") : "";
        {
            KeyValueStore store(root);
            ASSERT_TRUE(store.IsOpen());
            // The damaged database did hold "key 1", so its absence shows that the new store
            // starts empty and takes nothing over.
            EXPECT_FALSE(store.HasKey("key 1"));
            EXPECT_TRUE(store.SetInt("Dead", 1));
        }
        ASSERT_EQ(Lines("error").size(), 1u);
        EXPECT_NE(Lines("error")[0].find("moved it to"), std::string::npos) << Lines("error")[0];

        // Nothing is lost: the old bytes are kept under the new name, the log beside them.
        const auto aside = AsideFiles();
        ASSERT_FALSE(aside.empty());
        const fs::path moved = aside[0]; // sorted: the database before its -shm and -wal
        for (const auto& p : aside) {
            const std::string name = p.string();
            // Database and log must keep a common name, since SQLite finds a log by adding -wal to
            // the name of its database.
            EXPECT_TRUE(p == moved || name == moved.string() + "-wal" || name == moved.string() + "-shm") << name;
        }
        EXPECT_EQ(ReadFile(moved), original);
        if (hadWal) {
            // The contents count, not just the name: the log must not have been emptied or
            // rewritten on the way.
            EXPECT_EQ(ReadFile(moved.string() + "-wal"), wal);
        }
        KeyValueStore reopened(root);
        EXPECT_EQ(reopened.GetInt("Dead"), 1);
        // Still the one error from the recovery: the fresh store opens without another.
        EXPECT_EQ(Lines("error").size(), 1u);
    }
}

TEST_F(KeyValueStoreTest, SecondCorruptionInTheSameSecondGetsItsOwnName) {
    // The store of round 0 closes at the end of its pass, then round 1 writes garbage over the
    // fresh database it left. A name built from the time in seconds alone could repeat here, and
    // the second move would replace the first file.
    for (int round = 0; round < 2; ++round) {
        WriteFile(root / "prefs.sqlite3", "garbage " + std::to_string(round));
        KeyValueStore store(root);
        EXPECT_TRUE(store.IsOpen());
    }
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    // Sorted by content, since which of the two names comes first does not matter here.
    std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1"}));
}

TEST_F(KeyValueStoreTest, InstanceIsTheStoreOfTheDataFolder) {
    ASSERT_TRUE(DataFolder::Init(root / "a"));
    EXPECT_TRUE(KeyValueStore::Instance().SetInt("Dead", 1));
    EXPECT_EQ(KeyValueStore::Instance().FilePath(), root / "a" / "prefs.sqlite3");

    ASSERT_TRUE(DataFolder::Init(root / "b"));
    // Instance() has followed the data folder to "b", where the key was never written.
    EXPECT_EQ(KeyValueStore::Instance().GetInt("Dead"), 0);

    ASSERT_TRUE(DataFolder::Init(root / "a"));
    // Back in "a" the earlier value is found again, so changing folders loses nothing.
    EXPECT_EQ(KeyValueStore::Instance().GetInt("Dead"), 1);

    // A data folder that failed to start leaves a store that refuses writes, not one on "/".
    WriteFile(root / "file", "");
    EXPECT_FALSE(DataFolder::Init(root / "file" / "sub"));
    EXPECT_FALSE(KeyValueStore::Instance().IsOpen());
    EXPECT_FALSE(KeyValueStore::Instance().SetInt("Dead", 1));
}

// A store with the buddy's death and holiday in it, written by another program in SQLite's
// default rollback-journal mode, so the game's first open still has to switch it to WAL.
sqlite3* RollbackStore(const fs::path& folder) {
    sqlite3* db = nullptr;
    // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and this function
    // has to return one.
    EXPECT_EQ(sqlite3_open((folder / "prefs.sqlite3").string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
                           " WITHOUT ROWID;"
                           "INSERT INTO entries VALUES ('Dead', 'int', 1), ('Holiday', 'int', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Returned open so that the caller can take a lock with it. The caller has to close it.
    return db;
}

TEST_F(KeyValueStoreTest, DiskFaultsAndLocksLeaveAHealthyStoreWhereItIs) {
    struct Case {
        const char* name;
        bool wal;   // the store was last written by the game (WAL mode) rather than another program
        bool lock;  // another connection holds an exclusive lock while the game opens it
        // The SQLite result code set as the write fault for the case; SQLITE_OK in the cases that
        // are not about writes.
        int failWrites;
        bool failReads;
    };
    const Case cases[] = {
        {"full disk while setting up WAL", false, false, SQLITE_FULL, false},
        {"write error while setting up WAL", false, false, SQLITE_IOERR_WRITE, false},
        {"full disk with a WAL store", true, false, SQLITE_FULL, false},
        {"read error", true, false, SQLITE_OK, true},
        {"exclusive lock held by another connection", false, true, SQLITE_OK, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directory(root);
        sqlite3* other = RollbackStore(root);
        if (c.wal) {
            sqlite3_close(other);
            // Null marks the connection as closed, so that the clean-up below does not close it
            // twice.
            other = nullptr;
            // Lives only to the end of this block, so the store is closed again before its bytes
            // are read and the faults begin.
            KeyValueStore game(root); // switches it to WAL
            ASSERT_TRUE(game.IsOpen());
        }
        if (c.lock) {
            // EXCLUSIVE takes the lock at once instead of at the first write, and in
            // rollback-journal mode it keeps other connections from reading too.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        const std::string before = ReadFile(root / "prefs.sqlite3");
        lines.clear();
        {
            // Declared before the store and therefore destroyed after it, so the faults last from
            // its opening to its closing.
            FaultyVfs disk;
            disk.failWrites = c.failWrites;
            disk.failReads = c.failReads;
            KeyValueStore store(root);
            EXPECT_FALSE(store.IsOpen());
            // The file holds 1 for this key, but a store that did not open gives the default.
            EXPECT_EQ(store.GetInt("Dead", 7), 7);
            EXPECT_FALSE(store.SetInt("Dead", 2));
        }
        if (other) {
            // Releases the lock so that the healthy store can open. In the cases without a lock no
            // transaction is open, and the error COMMIT then returns is ignored.
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        ASSERT_EQ(Lines("error").size(), 2u); // the open, then the write
        EXPECT_NE(Lines("error")[0].find("left as it is and this run goes without a store"), std::string::npos)
            << Lines("error")[0];
        EXPECT_TRUE(AsideFiles().empty());
        // Byte for byte the same: the failed opening and the refused write changed nothing.
        EXPECT_EQ(ReadFile(root / "prefs.sqlite3"), before);

        // With the fault or lock gone, the same file opens and still has both entries.
        KeyValueStore healthy(root);
        EXPECT_EQ(healthy.GetInt("Dead"), 1);
        EXPECT_EQ(healthy.GetInt("Holiday"), 1);
    }
}

TEST_F(KeyValueStoreTest, StoreThatIsNoRegularFileNeverBlocks) {
    BUDDY_POSIX_ONLY("FIFOs in the store's place");
    // A folder is the player's own and stays; a FIFO (which would block any open) is moved aside.
    fs::create_directory(root / "prefs.sqlite3");
    WriteFile(root / "prefs.sqlite3" / "mine.txt", "keep");
    {
        KeyValueStore store(root);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_FALSE(store.SetInt("Dead", 1));
    }
    // One line for the opening and one for the refused write.
    ASSERT_EQ(Lines("error").size(), 2u);
    EXPECT_NE(Lines("error")[0].find("is a folder"), std::string::npos) << Lines("error")[0];
    EXPECT_EQ(ReadFile(root / "prefs.sqlite3" / "mine.txt"), "keep");
    EXPECT_TRUE(AsideFiles().empty());

    for (const char* fifo : {"prefs.sqlite3", "prefs.sqlite3-wal"}) {
        SCOPED_TRACE(fifo);
        fs::remove_all(root);
        fs::create_directory(root);
        lines.clear();
        // A FIFO in the log's place needs a real database beside it. The temporary store writes
        // one and closes at the end of the statement, when SQLite removes its own log and so frees
        // the name for mkfifo.
        if (std::string(fifo) != "prefs.sqlite3") KeyValueStore(root).SetInt("Dead", 1);
        ASSERT_EQ(::mkfifo((root / fifo).c_str(), 0644), 0);
        KeyValueStore store(root);
        // Getting here at all is part of the test, since a blocked open would never return.
        EXPECT_TRUE(store.IsOpen());
        ASSERT_EQ(Lines("error").size(), 1u);
        EXPECT_NE(Lines("error")[0].find("is not a regular file"), std::string::npos) << Lines("error")[0];
        // The FIFO was moved, not deleted, and its old name is free for the store to use.
        EXPECT_FALSE(AsideFiles().empty());
        EXPECT_TRUE(store.SetInt("Dead", 1));
    }
}

} // namespace

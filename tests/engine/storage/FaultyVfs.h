/*
 * Puts a thin layer between SQLite and its file system so that tests can make the disk fail. The
 * constructor copies the default VFS, swaps in its own open function and registers the copy as the
 * new default. Each file opened through it gets a table of functions that look at the owner's
 * switches where a fault can be set, then call the real file stored behind the wrapper. The object
 * must outlive the connections opened under it, since their files point back to it.
 */
#pragma once
#include <sqlite3.h>

#include <cstring>

// While alive, the default SQLite file system of the process, passing every call on to the one it
// replaced except those its switches fail: writes (as a full disk or an I/O error), reads (as an
// I/O error) and the shared-memory index of the write-ahead log. For stores the disk fails under.
class FaultyVfs {
public:
    // Returned as it is by writes and truncation; SQLITE_OK is 0 and lets them through. It is read
    // at each call, so it can change while a database is open.
    int failWrites = SQLITE_OK; // e.g. SQLITE_FULL, SQLITE_IOERR_WRITE
    bool failReads = false;

    FaultyVfs() {
        // Null asks for the current default, so this must come before the registration below, or
        // the wrapper would find itself.
        real_ = sqlite3_vfs_find(nullptr);
        // Functions not replaced below remain those of the real VFS, so deleting a file or asking
        // whether it exists ignores the switches.
        vfs_ = *real_;
        vfs_.zName = "faulty";
        vfs_.pAppData = this;
        // SQLite allocates this many bytes for each file, so it makes room for the wrapper with
        // the real file right behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() { sqlite3_vfs_unregister(&vfs_); }
    // SQLite keeps the address of vfs_, and open files keep the address of this object, so a copy
    // could not stand in for it.
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

private:
    struct File {
        // Must stay the first member: SQLite only knows this base, and F casts its address back to
        // File.
        sqlite3_file base;
        FaultyVfs* owner;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File* F(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* R(sqlite3_file* f) { return F(f)->real(); }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        File* f = F(file);
        // Leaves pMethods null until the end of a successful open, which tells SQLite that there
        // is nothing to close after a failed one.
        std::memset(f, 0, sizeof(File));
        int rc = self->real_->xOpen(self->real_, name, f->real(), flags, outFlags);
        if (rc != SQLITE_OK || !f->real()->pMethods) return rc;
        f->owner = self;
        // One table serves all files of this object. That works because its functions hold no
        // state and find the real methods through the file they are given.
        self->methods_ = *f->real()->pMethods;
        self->methods_.xClose = [](sqlite3_file* p) {
            int r = R(p)->pMethods->xClose(R(p));
            p->pMethods = nullptr;
            return r;
        };
        self->methods_.xRead = [](sqlite3_file* p, void* buf, int n, sqlite3_int64 at) {
            if (F(p)->owner->failReads) return SQLITE_IOERR_READ;
            return R(p)->pMethods->xRead(R(p), buf, n, at);
        };
        self->methods_.xWrite = [](sqlite3_file* p, const void* buf, int n, sqlite3_int64 at) {
            if (int rc = F(p)->owner->failWrites) return rc;
            return R(p)->pMethods->xWrite(R(p), buf, n, at);
        };
        self->methods_.xTruncate = [](sqlite3_file* p, sqlite3_int64 size) {
            if (int rc = F(p)->owner->failWrites) return rc;
            return R(p)->pMethods->xTruncate(R(p), size);
        };
        self->methods_.xSync = [](sqlite3_file* p, int flags) { return R(p)->pMethods->xSync(R(p), flags); };
        self->methods_.xFileSize = [](sqlite3_file* p, sqlite3_int64* size) {
            return R(p)->pMethods->xFileSize(R(p), size);
        };
        self->methods_.xLock = [](sqlite3_file* p, int lock) { return R(p)->pMethods->xLock(R(p), lock); };
        self->methods_.xUnlock = [](sqlite3_file* p, int lock) { return R(p)->pMethods->xUnlock(R(p), lock); };
        self->methods_.xCheckReservedLock = [](sqlite3_file* p, int* out) {
            return R(p)->pMethods->xCheckReservedLock(R(p), out);
        };
        self->methods_.xFileControl = [](sqlite3_file* p, int op, void* arg) {
            return R(p)->pMethods->xFileControl(R(p), op, arg);
        };
        self->methods_.xSectorSize = [](sqlite3_file* p) { return R(p)->pMethods->xSectorSize(R(p)); };
        self->methods_.xDeviceCharacteristics = [](sqlite3_file* p) {
            return R(p)->pMethods->xDeviceCharacteristics(R(p));
        };
        self->methods_.xShmMap = [](sqlite3_file* p, int page, int size, int extend, void volatile** out) {
            // Uses the write switch but reports its own code, whatever failWrites holds.
            if (F(p)->owner->failWrites) return SQLITE_IOERR_SHMMAP;
            return R(p)->pMethods->xShmMap(R(p), page, size, extend, out);
        };
        self->methods_.xShmLock = [](sqlite3_file* p, int offset, int n, int flags) {
            return R(p)->pMethods->xShmLock(R(p), offset, n, flags);
        };
        self->methods_.xShmBarrier = [](sqlite3_file* p) { R(p)->pMethods->xShmBarrier(R(p)); };
        self->methods_.xShmUnmap = [](sqlite3_file* p, int del) { return R(p)->pMethods->xShmUnmap(R(p), del); };
        // Version 3's memory-mapped reads would bypass xRead.
        self->methods_.iVersion = 2;
        self->methods_.xFetch = nullptr;
        self->methods_.xUnfetch = nullptr;
        file->pMethods = &self->methods_;
        return rc;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    sqlite3_io_methods methods_{};
};

#include "engine/storage/DataFolder.h"

#include <cstdint>
#include <cstdlib>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"
#include "engine/platform/KnownFolders.h"
#include "engine/platform/NativeFile.h"
#include "engine/platform/Utf8Path.h"
#include "engine/storage/StorageSync.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct FolderState {
    fs::path path;
    bool ready = false;
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::string Quote(const fs::path& path) { return "\"" + Utf8Path::Text(path) + "\""; }

// Always returns false, so Init can log, fill the optional error and leave in one statement. The
// message is logged before it is moved from.
bool Fail(std::string message, std::string* error) {
    Log::Error(message);
    if (error) *error = std::move(message);
    return false;
}

constexpr std::string_view kProbePrefix = ".write-test-";

// Probes left by runs killed in the middle of their write test.
void SweepProbes(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == kProbePrefix.size() + 6 && name.rfind(kProbePrefix, 0) == 0 &&
            it->is_regular_file(ec)) {
            std::string ignored;
            bool missing = false;
            NativeFile::Remove(it->path(), ignored, missing);
        }
    }
}

// A write test that leaves nothing behind: create a unique file, sync it, remove it.
bool CanWriteIn(const fs::path& folder, std::string& reason) {
    SweepProbes(folder);
    NativeFile probe = NativeFile::CreateUnique(folder, std::string(kProbePrefix));
    if (!probe.IsOpen()) {
        reason = probe.Error();
        return false;
    }
    const bool ok = probe.WriteAll("ok", 2) && probe.Sync();
    if (!ok) reason = probe.Error();
    probe.Close();
    std::string ignored;
    bool missing = false;
    NativeFile::Remove(probe.Path(), ignored, missing);
    return ok;
}

// The path of a name inside the ready folder, or empty after logging why it cannot be used.
fs::path Resolve(std::string_view name, std::string_view operation) {
    const FolderState& s = State();
    if (!DataFolder::IsValidName(name)) {
        Log::Error("Data folder: refused to " + std::string(operation) + " \"" + std::string(name) +
                   "\": not a plain file name inside the data folder");
        return {};
    }
    if (!s.ready) {
        Log::Error("Data folder: cannot " + std::string(operation) + " \"" + std::string(name) +
                   "\": the data folder is not set");
        return {};
    }
    return s.path / Utf8Path::From(name);
}

} // namespace

fs::path DataFolder::DefaultPath() {
#ifdef _WIN32
    // Windows sets no XDG folders and seldom HOME: the roaming application data, as its games do.
    const fs::path appData = KnownFolders::RoamingAppData();
    return appData.empty() ? fs::path() : appData / "Buddy";
#else
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, by the base-directory convention.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "buddy";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) return {};
    return fs::path(home) / ".local" / "share" / "buddy";
#endif
}

bool DataFolder::Init(const fs::path& path, std::string* error) {
    FolderState& s = State();
    // Unset first, so that each failing return below leaves no folder in use, even if an earlier
    // Init had succeeded.
    s.ready = false;
    s.path.clear();

    fs::path folder = path.empty() ? DefaultPath() : path;
    if (folder.empty()) {
        return Fail("Data folder: no folder given and no home folder to put one in (use --data-dir)",
                    error);
    }
    std::error_code ec;
    // Made absolute, then tidied as text only: in working folder /w, "a/../b" becomes "/w/b".
    // Symbolic links are not looked up for this.
    folder = fs::absolute(folder, ec).lexically_normal();
    if (ec) return Fail("Data folder " + Quote(path) + ": " + ec.message(), error);
    // "a/b/" normalises to "a/b/" with an empty last element; drop it so Join gives clean paths.
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path()) {
        folder = folder.parent_path();
    }

    fs::create_directories(folder, ec);
    if (ec) return Fail("Data folder " + Quote(folder) + " cannot be created: " + ec.message(), error);
    if (!fs::is_directory(folder, ec)) {
        return Fail("Data folder " + Quote(folder) + " is not a folder", error);
    }
    std::string reason;
    if (!CanWriteIn(folder, reason)) {
        // A full disk or a read-only mount still lets the game read the marks it holds: the
        // buddy's death must not be forgotten because nothing new can be saved.
        Log::Error("Data folder " + Quote(folder) + " is not writable (" + reason +
                   "); it is read as it is and nothing is saved this run");
    }
    s.path = std::move(folder);
    s.ready = true;
    return true;
}

bool DataFolder::IsReady() { return State().ready; }

const fs::path& DataFolder::Path() { return State().path; }

bool DataFolder::IsValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is given because the set contains a NUL, at which a plain C string would end.
    // Dots inside a longer name, as in "a..b", are accepted.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

fs::path DataFolder::Join(std::string_view name) { return Resolve(name, "use"); }

bool DataFolder::Exists(std::string_view name) {
    fs::path file = Resolve(name, "test");
    if (file.empty()) return false;
    // With an error code passed in, a lookup that fails counts as not existing instead of
    // throwing.
    std::error_code ec;
    // A link counts as the name existing, whatever it points to.
    return fs::exists(fs::symlink_status(file, ec));
}

bool DataFolder::CreateEmpty(std::string_view name) {
    fs::path file = Resolve(name, "create");
    if (file.empty()) return false;
    NativeFile out = NativeFile::Create(file);
    NativeFile::Kind kind = NativeFile::Kind::Other;
    std::uint64_t size = 0;
    if (out.IsOpen() && (!out.Stat(kind, size) || kind != NativeFile::Kind::Regular)) {
        Log::Error("Data folder: cannot create " + Quote(file) + ": something that is not a file is in its place");
        return false;
    }
    if (!out.IsOpen()) {
        Log::Error("Data folder: cannot create " + Quote(file) + ": " + out.Error());
        return false;
    }
    if (!out.Sync() || !out.Close()) {
        Log::Error("Data folder: cannot write " + Quote(file) + ": " + out.Error());
        return false;
    }
    if (!SyncFolder(State().path)) return false;
    StorageSync::Report("file", {{"op", std::string("create")}, {"name", std::string(name)}});
    return true;
}

bool DataFolder::Delete(std::string_view name) {
    fs::path file = Resolve(name, "delete");
    if (file.empty()) return false;
    std::string error;
    bool missing = false;
    if (!NativeFile::Remove(file, error, missing)) {
        if (missing) return true;
        Log::Error("Data folder: cannot delete " + Quote(file) + ": " + error);
        return false;
    }
    if (!SyncFolder(State().path)) return false;
    StorageSync::Report("file", {{"op", std::string("delete")}, {"name", std::string(name)}});
    return true;
}

bool DataFolder::SyncFolder(const fs::path& folder) {
    std::string error;
    if (NativeFile::SyncFolder(folder, error)) return true;
    Log::Error("Data folder: cannot sync " + Quote(folder) + ": " + error);
    return false;
}

} // namespace engine

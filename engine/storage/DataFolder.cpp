#include "engine/storage/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"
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

std::string Quote(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string ErrnoText(int err) { return std::strerror(err); }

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
            it->is_regular_file(ec))
            ::unlink(it->path().c_str());
    }
}

// A write test that leaves nothing behind: create a unique file, sync it, remove it.
bool CanWriteIn(const fs::path& folder, std::string& reason) {
    SweepProbes(folder);
    std::string probe = (folder / (std::string(kProbePrefix) + "XXXXXX")).string();
    int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        reason = ErrnoText(errno);
        return false;
    }
    bool ok = ::write(fd, "ok", 2) == 2 && ::fsync(fd) == 0;
    if (!ok) reason = ErrnoText(errno);
    ::close(fd);
    ::unlink(probe.c_str());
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
    return s.path / fs::path(std::string(name));
}

} // namespace

fs::path DataFolder::DefaultPath() {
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
}

bool DataFolder::Init(const fs::path& path, std::string* error) {
    FolderState& s = State();
    s.ready = false;
    s.path.clear();

    fs::path folder = path.empty() ? DefaultPath() : path;
    if (folder.empty()) {
        return Fail("Data folder: no folder given and no home folder to put one in (use --data-dir)",
                    error);
    }
    std::error_code ec;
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
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

fs::path DataFolder::Join(std::string_view name) { return Resolve(name, "use"); }

bool DataFolder::Exists(std::string_view name) {
    fs::path file = Resolve(name, "test");
    if (file.empty()) return false;
    std::error_code ec;
    // A link counts as the name existing, whatever it points to.
    return fs::exists(fs::symlink_status(file, ec));
}

bool DataFolder::CreateEmpty(std::string_view name) {
    fs::path file = Resolve(name, "create");
    if (file.empty()) return false;
    // Non-blocking, so that a FIFO in the file's place fails here instead of waiting for a reader.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st{};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        Log::Error("Data folder: cannot create " + Quote(file) + ": something that is not a file is in its place");
        return false;
    }
    if (fd < 0) {
        Log::Error("Data folder: cannot create " + Quote(file) + ": " + ErrnoText(errno));
        return false;
    }
    bool synced = ::fsync(fd) == 0;
    int syncErr = errno;
    bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        Log::Error("Data folder: cannot write " + Quote(file) + ": " + ErrnoText(synced ? errno : syncErr));
        return false;
    }
    if (!SyncFolder(State().path)) return false;
    StorageSync::Report("file", {{"op", std::string("create")}, {"name", std::string(name)}});
    return true;
}

bool DataFolder::Delete(std::string_view name) {
    fs::path file = Resolve(name, "delete");
    if (file.empty()) return false;
    if (::unlink(file.c_str()) != 0) {
        if (errno == ENOENT) return true;
        Log::Error("Data folder: cannot delete " + Quote(file) + ": " + ErrnoText(errno));
        return false;
    }
    if (!SyncFolder(State().path)) return false;
    StorageSync::Report("file", {{"op", std::string("delete")}, {"name", std::string(name)}});
    return true;
}

bool DataFolder::SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Data folder: cannot open " + Quote(folder) + " to sync it: " + ErrnoText(errno));
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok) Log::Error("Data folder: cannot sync " + Quote(folder) + ": " + ErrnoText(err));
    return ok;
}

} // namespace engine

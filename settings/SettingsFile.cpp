/*
 * Finds, reads and writes the player's settings as JSON text. In Load, each check that fails logs
 * its reason and falls back to the defaults, and a document that parses goes through
 * Settings::FromJson, which sorts the good keys from the bad. Save goes the other way through
 * ToJson, into a temporary sibling that takes the real name only after its bytes are synced.
 * Nothing is kept between calls, so the caller passes the path each time.
 */
#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/diag/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageSync.h"

namespace fs = std::filesystem;

fs::path SettingsFile::DefaultFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative value is passed over, since it would depend on the folder the game was started
    // from: "conf" falls through to HOME.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "buddy";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / "buddy";
    return {};
}

Settings SettingsFile::Load(const fs::path& file) {
    std::error_code ec;
    // With an error code passed, a path that cannot be examined answers false instead of throwing,
    // and so is treated like a first run.
    if (!fs::exists(file, ec)) {
        engine::Log::Info("settings: no " + file.string() + " yet; using the defaults");
        return Settings{};
    }
    if (!fs::is_regular_file(file, ec)) {
        engine::Log::Error("settings: " + file.string() + " is not a regular file; using the defaults");
        return Settings{};
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        engine::Log::Error("settings: cannot read " + file.string() + "; using the defaults");
        return Settings{};
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        engine::Log::Error("settings: " + file.string() + " is not valid JSON (at byte " +
                           std::to_string(e.byte) + "); using the defaults");
        return Settings{};
    }
    std::string problems;
    Settings settings = Settings::FromJson(json, problems);
    if (!problems.empty())
        engine::Log::Error("settings: " + file.string() + ": " + problems + "; those keep their defaults");
    return settings;
}

bool SettingsFile::Save(const fs::path& file, const Settings& settings) {
    std::error_code ec;
    // A folder that could not be made shows up as the open below failing.
    fs::create_directories(file.parent_path(), ec);
    // settings.json gives settings.json.tmp. The same folder keeps both names on one file system,
    // which rename() needs.
    const fs::path temp = file.string() + ".tmp";
    const std::string text = settings.ToJson().dump(2) + "\n";
    // The cause is read before the clean-up below can overwrite errno.
    auto fail = [&](const char* what, int err) {
        engine::Log::Error("settings: cannot " + std::string(what) + " " + file.string() + ": " +
                           std::strerror(err));
        return false;
    };
    // O_TRUNC empties a leftover from an interrupted save; O_NOFOLLOW makes the open fail if the
    // temporary name is a symbolic link.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail("write", errno);
    size_t done = 0;
    // write() may take less than it is offered: if 200 of 300 bytes go out, done is 200 and the
    // next call offers the last 100.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so ENOSPC is supplied for the log line.
            const int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("write", err);
        }
        done += static_cast<size_t>(n);
    }
    // Must come before the rename, or a crash could leave the real name on data that never reached
    // the disk.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("sync", err);
    }
    ::close(fd);
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return fail("replace", err);
    }
    // The rename changes the folder's entries, which the fsync of the file does not cover.
    engine::DataFolder::SyncFolder(file.parent_path());
    engine::StorageSync::Written();
    return true;
}

/*
 * Finds, loads and saves the settings file. Load reads the text under a size limit and hands it to
 * Parse, which first streams through it to judge syntax and depth, then builds the JSON tree and
 * lets Settings::FromJson pick out the values. A fault is logged and answered with defaults, and
 * `unusable` carries the one fact the next Save needs: whether the file there has to be moved
 * aside before it is replaced.
 */
#include "settings/SettingsFile.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/content/RegularFile.h"
#include "engine/diag/Log.h"
#include "engine/platform/KnownFolders.h"
#include "engine/platform/NativeFile.h"
#include "engine/storage/StorageSync.h"

namespace fs = std::filesystem;

namespace {

// Checks a text's syntax and nesting without building anything; the first fault is kept.
class Precheck : public nlohmann::json::json_sax_t {
public:
    explicit Precheck(std::string_view text) : text_(text) {}
    std::string fault;
    std::optional<engine::JsonPos> at; // where the fault is, when it has a place

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& e) override {
        // `position` counts the bytes read, the wrong one included. 406: a number too large for a
        // double (1e400), placed at the number's start as the content reader places it.
        // A text that ends too early is placed at its end.
        const std::size_t read = std::min(position, text_.size());
        // `{"a":}` fails at byte 6, so one byte is taken back and the offset is 5, the stray
        // brace. In `[1e400]` the number ends at byte 6 and is 5 long, which gives offset 1. A
        // position of 6 in a text of 5 bytes means the end was reached, and offset 5 is kept.
        const std::size_t back = e.id == 406 ? std::min(read, token.size())
                                 : position > text_.size() ? 0
                                                           : std::min<std::size_t>(read, 1);
        at = engine::JsonReader::PositionOf(text_, read - back);
        fault = e.id == 406 ? "a number out of range" : "not valid JSON";
        return false;
    }

private:
    // Level 64 passes and level 65 stops the parse, because answering false makes sax_parse give
    // up. `at` stays empty, so this fault is logged without a line and column.
    bool Enter() {
        if (++depth_ <= SettingsFile::kMaxDepth) return true;
        fault = "nests deeper than " + std::to_string(SettingsFile::kMaxDepth) + " levels";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
    std::string_view text_;
};

std::string TimeStamp() {
    // Local time to the second, as 15 characters without colons, which Windows does not allow in a
    // file name.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

fs::path SettingsFile::DefaultFolder() {
#ifdef _WIN32
    // Beside the data, in %APPDATA%\Buddy: Windows has no separate place for settings.
    const fs::path appData = engine::KnownFolders::RoamingAppData();
    // An unknown folder must stay an empty path: appending to it would give the relative path
    // "Buddy", which depends on the working directory.
    return appData.empty() ? fs::path() : appData / "Buddy";
#else
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "buddy";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / "buddy";
    return {};
#endif
}

Settings SettingsFile::Load(const fs::path& file, bool* unusable) {
    if (unusable) *unusable = false;
    const engine::RegularFile::Result read = engine::RegularFile::Read(file.string(), kMaxBytes);
    // Asked before the general failure, since a missing file is normal on a first run: it is
    // logged as information and `unusable` stays false, so there is nothing to set aside.
    if (read.missing) {
        engine::Log::Info("settings: no " + file.string() + " yet; using the defaults");
        return Settings{};
    }
    if (!read) {
        engine::Log::Error("settings: " + file.string() + ": " + read.error + "; using the defaults");
        if (unusable) *unusable = true;
        return Settings{};
    }
    return Parse(read.text, file.string(), unusable);
}

Settings SettingsFile::Parse(std::string_view text, const std::string& name, bool* unusable) {
    if (unusable) *unusable = false;
    // "FILE:LINE:COL: fault" where the fault has a place, as content errors are written; else
    // "FILE fault".
    auto refuse = [&](const std::string& fault, std::optional<engine::JsonPos> at = std::nullopt) {
        const std::string where =
            at ? engine::ContentError::Format(name, at->line, at->column, fault) : name + " " + fault;
        engine::Log::Error("settings: " + where + "; using the defaults");
        if (unusable) *unusable = true;
        return Settings{};
    };
    // The streaming pass comes first so that a tree deeper than kMaxDepth is not built at all; it
    // also supplies the place of a syntax error for the log.
    Precheck check(text);
    if (!nlohmann::json::sax_parse(text, &check)) return refuse(check.fault, check.at);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return refuse(std::string("cannot be read (") + e.what() + ")");
    }
    // A bare number or an array is valid JSON and passes the precheck, so it is turned away here.
    if (!json.is_object()) return refuse("holds no JSON object");
    std::string problems;
    Settings settings = Settings::FromJson(json, problems);
    // Single bad values do not set `unusable`: the rest of the file was used, so it counts as a
    // working file.
    if (!problems.empty())
        engine::Log::Error("settings: " + name + ": " + problems + "; those keep their defaults");
    return settings;
}

void SettingsFile::SweepLeftovers(const fs::path& file) {
    const fs::path temp = engine::RegularFile::TempPathFor(file);
    std::error_code ec;
    // symlink_status looks at the name itself and not at what a link points to. A directory is
    // left alone because fs::remove would delete an empty one. When nothing is there, remove
    // answers false and nothing is logged.
    if (fs::is_directory(fs::symlink_status(temp, ec))) return;
    if (fs::remove(temp, ec)) engine::Log::Info("settings: removed " + temp.string() + ", left by a save that did not finish");
}

bool SettingsFile::Save(const fs::path& file, const Settings& settings, bool setAsideFirst) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Asking for the link's own status makes a link with a missing target count as present, so it
    // is moved aside as well.
    if (setAsideFirst && fs::exists(fs::symlink_status(file, ec))) {
        fs::path aside = file;
        aside += ".bad-" + TimeStamp();
        std::string why;
        if (!engine::NativeFile::Replace(file, aside, why)) {
            engine::Log::Error("settings: cannot move the unusable " + file.string() + " aside: " + why);
            // Stopping here keeps the unusable file: going on would replace it with the new
            // settings.
            return false;
        }
        engine::Log::Info("settings: the unusable " + file.string() + " was kept as " + aside.string());
    }
    std::string error;
    if (!engine::RegularFile::Replace(file, settings.ToJson().dump(2) + "\n", error)) {
        engine::Log::Error("settings: cannot save " + file.string() + ": " + error);
        return false;
    }
    // Reached only after the file was replaced, as both failures above have returned.
    engine::StorageSync::Written();
    return true;
}

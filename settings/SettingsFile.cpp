#include "settings/SettingsFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/diag/Log.h"
#include "engine/platform/KnownFolders.h"
#include "engine/platform/NativeFile.h"
#include "engine/platform/Utf8Path.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageSync.h"

namespace fs = std::filesystem;

fs::path SettingsFile::DefaultFolder() {
#ifdef _WIN32
    // Beside the data, in %APPDATA%\Buddy: Windows has no separate place for settings.
    const fs::path appData = engine::KnownFolders::RoamingAppData();
    return appData.empty() ? fs::path() : appData / "Buddy";
#else
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "buddy";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / "buddy";
    return {};
#endif
}

Settings SettingsFile::Load(const fs::path& file) {
    std::error_code ec;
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
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".tmp";
    const std::string text = settings.ToJson().dump(2) + "\n";
    auto fail = [&](const char* what, const std::string& why) {
        engine::Log::Error("settings: cannot " + std::string(what) + " " + engine::Utf8Path::Text(file) + ": " + why);
        std::string ignored;
        bool missing = false;
        engine::NativeFile::Remove(temp, ignored, missing);
        return false;
    };
    engine::NativeFile out = engine::NativeFile::Create(temp);
    if (!out.IsOpen()) {
        engine::Log::Error("settings: cannot write " + engine::Utf8Path::Text(file) + ": " + out.Error());
        return false;
    }
    if (!out.WriteAll(text.data(), text.size())) return fail("write", out.Error());
    if (!out.Sync()) return fail("sync", out.Error());
    out.Close();
    std::string error;
    if (!engine::NativeFile::Replace(temp, file, error)) return fail("replace", error);
    engine::DataFolder::SyncFolder(file.parent_path());
    engine::StorageSync::Written();
    return true;
}

#pragma once
#include <filesystem>

#include "settings/Settings.h"

// settings.json in the player's configuration folder. It lives apart from the data folder, so a
// change of settings never touches the saves.
class SettingsFile {
public:
    static constexpr const char* kFileName = "settings.json";

    // $XDG_CONFIG_HOME/buddy when that is an absolute path, else ~/.config/buddy; empty when no
    // home folder is known.
    static std::filesystem::path DefaultFolder();

    // The settings in `file`. A missing, unreadable or malformed file, or a bad value in it,
    // gives the defaults for what could not be read, with a log line saying why.
    static Settings Load(const std::filesystem::path& file);
    // Writes a temporary file beside `file`, syncs it and renames it over `file`, so a crash
    // leaves the old or the new settings, never half of them. Creates the folder. Logs and
    // answers false on failure.
    static bool Save(const std::filesystem::path& file, const Settings& settings);
};

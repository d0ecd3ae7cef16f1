#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "settings/Settings.h"

// settings.json in the player's configuration folder. It lives apart from the data folder, so a
// change of settings never touches the saves.
class SettingsFile {
public:
    static constexpr const char* kFileName = "settings.json";

    // $XDG_CONFIG_HOME/buddy when that is an absolute path, else ~/.config/buddy; empty when no
    // home folder is known.
    static std::filesystem::path DefaultFolder();

    // Deeper nesting than this is refused: copying or reading it would risk the stack.
    static constexpr int kMaxDepth = 64;
    // A settings file is a few hundred bytes; anything this large is not one.
    static constexpr std::size_t kMaxBytes = 1 << 20;

    // The settings in `file`. A missing, unreadable or malformed file, or a bad value in it,
    // gives the defaults for what could not be read, with a log line naming the file and the
    // fault. `unusable`, when given, tells whether the file was there but could not be used at
    // all (the next Save moves it aside); the file itself is left as it is.
    static Settings Load(const std::filesystem::path& file, bool* unusable = nullptr);
    // The settings in a file's text, as Load reads them; `name` names it in the log.
    static Settings Parse(std::string_view text, const std::string& name, bool* unusable = nullptr);
    // Writes a temporary file beside `file`, syncs it and renames it over `file`, so a crash
    // leaves the old or the new settings, never half of them. Creates the folder. With
    // `setAsideFirst` the file there is first renamed to `file`.bad-<time> (the player's
    // broken file is kept, not overwritten). Logs and answers false on failure.
    static bool Save(const std::filesystem::path& file, const Settings& settings, bool setAsideFirst = false);
    // Removes the temporary file a run killed while saving left beside `file`.
    static void SweepLeftovers(const std::filesystem::path& file);
};

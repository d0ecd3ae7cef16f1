#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "settings/Settings.h"

namespace contract {
class GameContract;
}

namespace app {

// The player's settings for this run: read from settings.json at start, applied to the mixer,
// the window, the language and the game's readers at once, and written back after each change.
class PlayerSettings {
public:
    // `configDir` empty: SettingsFile::DefaultFolder(). `languageOverride` ("en", "zh" or empty)
    // is --language: it wins over the file for this run. `game` is told the language and when to
    // type its line again.
    PlayerSettings(contract::GameContract& game, const std::string& configDir, std::string languageOverride);

    const Settings& Values() const { return Settings::Current(); }
    const std::filesystem::path& File() const { return file_; }

    // Applies everything (after the sound and the window have started).
    void ApplyAll();
    // Sets the values, applies what changed and saves the file.
    void Change(const Settings& next);
    // The sound while the game is paused: ducked under the menu, silent while the window is
    // minimised or hidden.
    enum class PauseSound { Full, Ducked, Silent };
    void SetPauseSound(PauseSound sound);
    // The buddy's voice blips while the self-voicing speaks: quieter.
    void SetSpeechDucked(bool ducked);
    // A "settings" trace line with the values in use.
    void TraceValues() const;
    // Remembers the window's size, maximised and fullscreen state for the next start (saved at
    // the end).
    void RememberWindow();
    // The Display setting follows a window that left or entered fullscreen by itself (the quit
    // evasion's shrink, the browser's own Escape); call once a frame.
    void FollowWindow();

private:
    void ApplyAudio();
    void ApplyLanguage(bool refreshShown);
    void ApplyWindow();
    void Save();

    contract::GameContract& game_;
    std::filesystem::path file_;
    std::string languageOverride_;
    PauseSound pauseSound_ = PauseSound::Full;
    bool speechDucked_ = false;
    bool setAside_ = false; // the file could not be used: the first save moves it aside
};

} // namespace app

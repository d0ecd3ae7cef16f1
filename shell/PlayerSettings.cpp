/*
 * Moves the settings between the file, the shared Settings::Current and the systems that obey
 * them. The constructor only loads; ApplyAll pushes the values out once sound and window run, and
 * Change repeats the parts that need it, then saves and traces. The chosen values live in
 * Settings::Current, while the members add what is true for this run alone, such as the language
 * override, the pause sound and the speech ducking. ApplyAudio works out the levels from both.
 */
#include "shell/PlayerSettings.h"

#include "contract/GameContract.h"
#include "engine/audio/AudioSystem.h"
#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"
#include "engine/render/Window.h"
#include "engine/platform/Utf8Path.h"
#include "settings/SettingFields.h"
#include "settings/SettingsFile.h"

namespace app {
namespace {

constexpr float kDuckDecibels = -12.0f;
constexpr float kSpeechDuckDecibels = -15.0f;

} // namespace

PlayerSettings::PlayerSettings(contract::GameContract& game, const std::string& configDir, std::string languageOverride)
    : game_(game), languageOverride_(std::move(languageOverride)) {
    std::filesystem::path folder = configDir.empty() ? SettingsFile::DefaultFolder() : engine::Utf8Path::From(configDir);
    // Made absolute, so a later change of working directory does not move the file.
    if (!folder.empty()) file_ = std::filesystem::absolute(folder) / SettingsFile::kFileName;
    // With no folder to be had, the run uses the default settings and Save writes nothing.
    if (file_.empty()) {
        Settings::SetCurrent(Settings{});
        return;
    }
    SettingsFile::SweepLeftovers(file_);
    Settings::SetCurrent(SettingsFile::Load(file_, &setAside_));
}

void PlayerSettings::ApplyAll() {
    ApplyAudio();
    ApplyLanguage(false);
    ApplyWindow();
}

void PlayerSettings::TraceValues() const {
    const Settings& s = Settings::Current();
    std::vector<engine::TraceField> fields;
    for (const SettingField& field : SettingFields()) {
        if (!field.traced) continue;
        const nlohmann::json value = field.Write(s);
        // A traced field has to write a boolean, a string or a number: get<int64_t> throws on
        // anything else.
        if (value.is_boolean()) fields.emplace_back(field.key, value.get<bool>());
        else if (value.is_string()) fields.emplace_back(field.key, value.get<std::string>());
        else fields.emplace_back(field.key, value.get<int64_t>());
    }
    engine::Trace::Emit("settings", fields);
}

void PlayerSettings::Change(const Settings& next) {
    // A copy, as the comparisons below need the old values after SetCurrent has replaced them.
    const Settings before = Settings::Current();
    Settings::SetCurrent(next);
    ApplyAudio();
    // Against what is shown too: under --language the saved choice may already be the one picked.
    if (next.language != before.language || (!languageOverride_.empty() && next.language != languageOverride_)) {
        // Chosen in the menu, the language holds from now on, --language or not.
        languageOverride_.clear();
        ApplyLanguage(true);
    }
    if (next.fullscreen != before.fullscreen) ApplyWindow();
    // The line on screen is shown again in the new colours.
    if (next.highContrast != before.highContrast) game_.RetypeLine();
    Save();
    TraceValues();
}

void PlayerSettings::SetPauseSound(PauseSound sound) {
    // Only a real change goes on, so repeated calls neither log nor set the levels again.
    if (sound == pauseSound_) return;
    if (sound == PauseSound::Silent) engine::Log::Info("sound: silent while the game waits in the background");
    else if (pauseSound_ == PauseSound::Silent) engine::Log::Info("sound: back, the game is in front again");
    pauseSound_ = sound;
    ApplyAudio();
}

void PlayerSettings::SetSpeechDucked(bool ducked) {
    if (ducked == speechDucked_) return;
    speechDucked_ = ducked;
    ApplyAudio();
}

void PlayerSettings::RememberWindow() {
    engine::Window* window = engine::Window::Instance();
    if (!window || window->Headless()) return;
    Settings next = Settings::Current();
    window->WindowedSize(next.windowWidth, next.windowHeight);
    next.fullscreen = window->Fullscreen();
    // Fullscreen keeps whether the window under it was maximised.
    if (!next.fullscreen) next.windowMaximised = window->Maximised();
    const Settings& now = Settings::Current();
    if (next.windowWidth == now.windowWidth && next.windowHeight == now.windowHeight &&
        next.fullscreen == now.fullscreen && next.windowMaximised == now.windowMaximised)
        return;
    Settings::SetCurrent(next);
    Save();
}

void PlayerSettings::FollowWindow() {
    engine::Window* window = engine::Window::Instance();
    // Equal states return here, so a call every frame does not run Change and its save every
    // frame.
    if (!window || window->Headless() || window->Fullscreen() == Settings::Current().fullscreen) return;
    Settings next = Settings::Current();
    next.fullscreen = window->Fullscreen();
    Change(next);
}

void PlayerSettings::ApplyAudio() {
    // With no sound running, the pause and ducking states stay in the members and count at the
    // next call, such as ApplyAll's.
    if (!engine::AudioSystem::Running()) return;
    const Settings& s = Settings::Current();
    engine::AudioMixer& mixer = engine::AudioSystem::Instance().Mixer();
    for (const SettingField& field : SettingFields()) {
        if (field.mixerGroup.empty()) continue;
        // Decibels add up: a voice set to -6 dB goes to -21 dB during speech.
        const float ducked = field.mixerGroup == engine::AudioMixer::kVoice && speechDucked_ ? kSpeechDuckDecibels : 0.0f;
        mixer.SetLevel(field.mixerGroup, Settings::PercentToDecibels(field.get(s)) + ducked);
    }
    // Mute all and the silent pause both win over ducking, and work on the master alone, so the
    // group levels stay as set.
    const bool silent = s.muteAll || pauseSound_ == PauseSound::Silent;
    mixer.SetLevel(engine::AudioMixer::kMaster,
                   silent ? -80.0f : pauseSound_ == PauseSound::Ducked ? kDuckDecibels : 0.0f);
}

void PlayerSettings::ApplyLanguage(bool refreshShown) {
    // The override wins while it is set; a code that names no language leaves the game's language
    // untouched.
    const std::string& chosen = languageOverride_.empty() ? Settings::Current().language : languageOverride_;
    std::optional<Language> language = LanguageOfCode(chosen);
    if (!language) return; // the scene's own
    game_.SetLanguage(*language, refreshShown);
}

void PlayerSettings::ApplyWindow() {
    if (engine::Window* window = engine::Window::Instance()) window->SetFullscreen(Settings::Current().fullscreen);
}

void PlayerSettings::Save() {
    // An unusable file stays as it was until the first change, which keeps it aside.
    if (!file_.empty() && SettingsFile::Save(file_, Settings::Current(), setAside_)) setAside_ = false;
}

} // namespace app
